// The photowell's changes of the chosen photos, each one undo step: the studio on one photo,
// Auto Fix, the quarter turns and the flips.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/commands/CmdAlbumItemTransform.h"
#include "src/document/Cmd.h"
#include "src/fixphoto/items/CmdItemAutoCorrection.h"
#include "src/fixphoto/items/CmdItemFixPhoto.h"
#include "src/fixphoto/studio/DezavirArovudDlg.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/studio/RadaDodiDlg.h"
#include "src/items/AlbumItem.h"

#include <memory>

namespace {

// The same entry for every item.
CArray<int, int> Repeated(int value, INT_PTR count)
{
    CArray<int, int> list;
    for (INT_PTR i = 0; i < count; ++i)
        list.Add(value);
    return list;
}

INT_PTR RunStudio(FixPhotoDlg& studio)
{
    return studio.DoModal();
}

AlbumPhotowellModeCT::StudioRunner g_studioRunner = RunStudio;

} // namespace

void AlbumPhotowellModeCT::SetStudioRunner(StudioRunner runner)
{
    g_studioRunner = runner != nullptr ? runner : RunStudio;
}

void AlbumPhotowellModeCT::OnStudio()
{
    OpenFixPhotoStudio();
}

void AlbumPhotowellModeCT::OpenFixPhotoStudio()
{
    OpenStudio(ActionFixPhotoStudio, [](AlbumItem* item) { return std::make_unique<FixPhotoDlg>(item); });
}

void AlbumPhotowellModeCT::OnRadaDodi()
{
    OpenStudio(ActionRadadodiStudio, [](AlbumItem* item) -> std::unique_ptr<FixPhotoDlg> {
        return std::make_unique<RadaDodiDlg>(item);
    });
}

void AlbumPhotowellModeCT::OnDezavirArovud()
{
    OpenStudio(ActionDezavirArovudStudio, [](AlbumItem* item) -> std::unique_ptr<FixPhotoDlg> {
        return std::make_unique<DezavirArovudDlg>(item);
    });
}

void AlbumPhotowellModeCT::OpenStudio(int actionId, const std::function<std::unique_ptr<FixPhotoDlg>(AlbumItem*)>& make)
{
    CPtrArray items;
    if (!GatherItems(actionId, AskNothing, items) || items.GetSize() == 0)
        return;
    auto* item = static_cast<AlbumItem*>(items[0]);
    std::unique_ptr<FixPhotoDlg> studio = make(item);
    if (g_studioRunner(*studio) != IDOK)
        return;
    // After a Save As the edit lands on the new item; when that failed, on nothing.
    SaveStudioResultAsNewItem(*studio, item);
    LtUserMemBitmapPtr result = studio->GetResultBitmap();
    const O2DLtGeneral transform = studio->GetTransform();
    const BOOL fixPhoto = actionId == ActionFixPhotoStudio;
    if (fixPhoto && !result && studio->GetWorkingBitmap() && studio->GetMainWnd() != nullptr)
        result = studio->GetMainWnd()->GetSourceBitmap();
    studio.reset();
    if (item == nullptr)
        return;
    if (result) {
        CTypedPtrArray<CPtrArray, AlbumItem*> photos;
        photos.Add(item);
        const Kernel::CPtr<Cmd> command =
            new CmdItemFixPhoto(IDS_FIX_PHOTO_ITEM, TRUE, actionId, photos, result, transform);
        ExecuteUndoable(command.GetPtr());
    } else if (fixPhoto && !transform.IsAlmostEqual(item->GetDisplayTransform(), 1e-6)) {
        CPtrArray one;
        one.Add(item);
        CArray<O2DLtGeneral, O2DLtGeneral> transforms;
        transforms.Add(transform);
        const Kernel::CPtr<Cmd> command = new CmdAlbumItemTransform(IDS_TRANSFORM_PHOTOS, TRUE, one, transforms, FALSE, TRUE);
        ExecuteUndoable(command.GetPtr());
    }
}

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
    RunOnGatheredItems(ActionAutoContrast, [this](const CPtrArray& items) -> Cmd* {
        CTypedPtrArray<CPtrArray, AlbumItem*> photos;
        for (INT_PTR i = 0; i < items.GetSize(); ++i)
            photos.Add(static_cast<AlbumItem*>(items[i]));
        // A run over photos it could never change would be an undo step that undoes nothing: the
        // user is told why they are left as they are.
        const auto tell = [this](UINT textId, const CStringArray& files) {
            if (!files.IsEmpty())
                ShowMessage(CmdItemCorrectPhoto::FileListText(textId, files), IDS_PRODUCT_NAME, MB_OK | MB_ICONWARNING);
        };
        tell(IDS_PHOTOS_NOT_REPLACEABLE, CmdItemCorrectPhoto::TakeOutUnreplaceablePhotos(photos));
        tell(IDS_PHOTOS_NOT_WRITABLE, CmdItemCorrectPhoto::TakeOutUnwritablePhotos(photos));
        if (photos.GetSize() == 0 && items.GetSize() != 0)
            return nullptr;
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
    // A maker that finds nothing it could change makes no command, and so no undo step.
    if (const Kernel::CPtr<Cmd> command = make(items))
        ExecuteUndoable(command.GetPtr());
}
