// The photowell's sharing commands: the uploads of the chosen items to the web services.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "src/actions/upload/UploadCommand.h"
#include "src/document/Cmd.h"
#include "src/frame/MainFrame.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

void AlbumPhotowellModeCT::Upload(int actionId)
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(actionId, AskWholeAlbum, items, &linkPaths))
        return;
    RunUploadDialogs(actionId, items, linkPaths.Detach());
}

void AlbumPhotowellModeCT::RunUploadDialogs(int actionId, const CPtrArray& items, Cmd* linkPaths)
{
    const CommandScopeContext context = AlbumScopeContext();
    if (context.user == nullptr || context.machine == nullptr) {
        UndoLinkPaths(linkPaths);
        if (linkPaths != nullptr)
            linkPaths->Release();
        return;
    }
    // The upload's dialogs hand the link paths to the request they queue, or undo them.
    UploadCommand command(*context.user, *context.machine, MainFrame::GetAppSeam().GetAsyncQueue(),
                          MainFrame::GetMainFrame());
    command.Run(actionId, items, linkPaths);
}
