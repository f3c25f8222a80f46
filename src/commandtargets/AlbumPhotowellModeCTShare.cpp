// The photowell's sharing commands: the uploads of the chosen items to the web services.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "src/actions/upload/UploadCommand.h"
#include "src/frame/MainFrame.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

void AlbumPhotowellModeCT::Upload(int actionId)
{
    CPtrArray items;
    if (!GatherItems(actionId, AskWholeAlbum, items))
        return;
    RunUploadDialogs(actionId, items);
}

void AlbumPhotowellModeCT::RunUploadDialogs(int actionId, const CPtrArray& items)
{
    const CommandScopeContext context = AlbumScopeContext();
    if (context.user == nullptr || context.machine == nullptr)
        return;
    UploadCommand command(*context.user, *context.machine, MainFrame::GetAppSeam().GetAsyncQueue(),
                          MainFrame::GetMainFrame());
    command.Run(actionId, items, nullptr);
}
