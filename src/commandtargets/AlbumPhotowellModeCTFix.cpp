// The photowell's one-click changes of the chosen photos, each one undo step: Auto Fix, the
// quarter turns and the flips.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/commands/CmdAlbumItemTransform.h"
#include "src/document/Cmd.h"
#include "src/fixphoto/items/CmdItemAutoCorrection.h"
#include "src/items/AlbumItem.h"

namespace {

// The same entry for every item.
CArray<int, int> Repeated(int value, INT_PTR count)
{
    CArray<int, int> list;
    for (INT_PTR i = 0; i < count; ++i)
        list.Add(value);
    return list;
}

} // namespace

void AlbumPhotowellModeCT::OnAutoFix()
{
    AutoFix();
}

void AlbumPhotowellModeCT::OnRotate(UINT nID)
{
    // Rotate -90º turns the photo left: a quarter turn stored as 90, its opposite as 270.
    Turn(nID == ID_PHOTO_ROTATE_LEFT ? 90 : 270);
}

void AlbumPhotowellModeCT::OnFlip(UINT nID)
{
    Flip(nID == ID_PHOTO_FLIP_HORIZONTAL ? TRUE : FALSE);
}

void AlbumPhotowellModeCT::AutoFix()
{
    RunOnGatheredItems(ActionAutoContrast, [](const CPtrArray& items) -> Cmd* {
        CTypedPtrArray<CPtrArray, AlbumItem*> photos;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            photos.Add(static_cast<AlbumItem*>(items[i]));
        return new CmdItemAutoContrast(IDS_AUTO_CONTRAST, TRUE, photos, AutoContrastFilter());
    });
}

void AlbumPhotowellModeCT::Turn(int angle)
{
    RunOnGatheredItems(ActionRotate, [angle](const CPtrArray& items) -> Cmd* {
        return new CmdAlbumItemRotate(IDS_ROTATE_PHOTOS, TRUE, items, Repeated(angle, items.GetSize()), TRUE);
    });
}

void AlbumPhotowellModeCT::Flip(BOOL horizontal)
{
    RunOnGatheredItems(ActionFlip, [horizontal](const CPtrArray& items) -> Cmd* {
        return new CmdAlbumItemFlip(IDS_FLIP_PHOTOS, TRUE, items, Repeated(horizontal ? 1 : 0, items.GetSize()), TRUE);
    });
}

void AlbumPhotowellModeCT::RunOnGatheredItems(int actionId, const std::function<Cmd*(const CPtrArray&)>& make)
{
    CPtrArray items;
    if (!GatherItems(actionId, AskWholeAlbum, items))
        return;
    const Kernel::CPtr<Cmd> command = make(items);
    ExecuteUndoable(command.GetPtr());
}
