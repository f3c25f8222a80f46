// The photowell's disc command: "Photo Disc" over the chosen items.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "src/actions/ActionState.h"
#include "src/dialogs/QuickPhotoDiscProject.h"
#include "src/frame/MainFrame.h"

void AlbumPhotowellModeCT::OnPhotoDisc()
{
    CPtrArray items;
    // Ends quietly when gathering succeeds but leaves no items, so RunPhotoDisc is called with at
    // least one.
    if (!GatherItems(ActionPhotoDisc, AskWholeAlbum, items) || items.IsEmpty())
        return;
    RunPhotoDisc(items);
}

// The project lives on the stack and is destroyed on return, as soon as Write comes back.
void AlbumPhotowellModeCT::RunPhotoDisc(const CPtrArray& items)
{
    QuickPhotoDiscProject project;
    project.Write(MainFrame::GetMainFrame(), items);
}
