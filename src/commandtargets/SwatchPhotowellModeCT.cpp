/*
 * Builds a photowell command target that takes its commands from a swatch's group instead of the
 * main frame's.
 */
#include "src/commandtargets/SwatchPhotowellModeCT.h"

#include "outside/common/ResString.h"
#include "resources/ResourceIds.h"
#include "src/frame/MainFrame.h"
#include "src/views/swatch/PhotowellSwatch.h"

IMPLEMENT_DYNAMIC(SwatchPhotowellModeCT, AlbumPhotowellModeCT)

SwatchPhotowellModeCT::SwatchPhotowellModeCT(PhotowellSwatch* swatch, PhotowellMode* mode)
    : AlbumPhotowellModeCT(mode)
{
    // The base constructor has already run here, so registrations made there can be undone. A name
    // without a group is skipped.
    if (MainFrame* frame = MainFrame::GetMainFrame())
        for (INT_PTR i = 0; i < GetGroupNames().GetSize(); ++i)
            if (OUIBroadcast* group = frame->GetCmdGrpMgr()->GetGroup(GetGroupNames()[i]))
                group->DelObserver(this);
    // Without a swatch the target joins no new group.
    if (swatch != nullptr)
        swatch->GetCmdGrpMgr()->RegisterObserver(OCResString(IDS_SWATCH_MENU_TOOLBAR_MESSAGE_GROUP), this, 1);
}

OUICmdTarget* SwatchPhotowellModeCT::Make(PhotowellSwatch* swatch, PhotowellMode* mode)
{
    return new SwatchPhotowellModeCT(swatch, mode);
}
