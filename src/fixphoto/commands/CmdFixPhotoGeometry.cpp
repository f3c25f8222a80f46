/*
 * Runs and reverses the changes to the photo's shape, which are spread over the main view's
 * picture and the dialog's working bitmap, crop and transforms. Constructors record the state to
 * return to, so a command has to be built before anything it changes is touched. Do and Redo
 * compute from that recorded state and Undo puts it back; each path ends by broadcasting a hint.
 * The two crop commands share one sequence in their base class and supply only the new picture,
 * its crop rectangle and the hint id.
 */
#include "src/fixphoto/commands/CmdFixPhotoGeometry.h"

#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndCropTool.h"
#include "src/imaging/ApplyTransform.h"
#include "src/imaging/BitmapFill.h"

IMPLEMENT_DYNAMIC(CmdFixPhotoAddTransform, CmdFixPhoto)
IMPLEMENT_DYNAMIC(CmdFixPhotoCropBase, CmdFixPhoto)
IMPLEMENT_DYNAMIC(CmdFixPhotoSetCrop, CmdFixPhotoCropBase)
IMPLEMENT_DYNAMIC(CmdFixPhotoResetCrop, CmdFixPhotoCropBase)
IMPLEMENT_DYNAMIC(CmdFixPhotoSetFixedCrop, CmdFixPhoto)

namespace {

constexpr COLORREF kBakeBackground = 0xFFFFFF;

FixPhotoMainBitmapWnd* MainWnd(FixPhotoDlg* dlg)
{
    return dlg != nullptr ? dlg->GetMainWnd() : nullptr;
}

// An empty rectangle stands for a missing main or after view, so the hints can still be filled in.
CRect AfterBitmapRect(FixPhotoDlg* dlg)
{
    FixPhotoMainBitmapWnd* main = MainWnd(dlg);
    return main != nullptr && main->GetAfterWnd() != nullptr ? main->GetAfterWnd()->GetBitmapRect() : CRect();
}

LtUserMemBitmapPtr SourceBitmap(FixPhotoDlg* dlg)
{
    FixPhotoMainBitmapWnd* main = MainWnd(dlg);
    return main != nullptr ? main->GetSourceBitmap() : LtUserMemBitmapPtr();
}

// Works on a copy, so the recorded transforms passed in stay as they were for Undo and Redo. The
// order of the arguments matters: a turn followed by a flip is in general not the flip followed by
// the turn.
O2DLtGeneral Composed(const O2DLtGeneral& first, const O2DLtGeneral& then)
{
    O2DLtGeneral result = first;
    result += then;
    return result;
}

// Null when the dialog, a view or the tool is absent, or when the tool is of another class.
FixPhotoBitmapWndCropTool* CropToolOf(FixPhotoDlg* dlg)
{
    FixPhotoMainBitmapWnd* main = MainWnd(dlg);
    FixPhotoBitmapWnd* after = main != nullptr ? main->GetAfterWnd() : nullptr;
    return after != nullptr ? dynamic_cast<FixPhotoBitmapWndCropTool*>(after->GetCropTool()) : nullptr;
}

} // namespace

CmdFixPhotoAddTransform::CmdFixPhotoAddTransform(FixPhotoDlg* dlg, UINT textId, BOOL modifies,
                                                 const O2DLtGeneral& added, BOOL bake)
    : CmdFixPhoto(dlg, textId, modifies), m_added(added), m_bake(bake)
{
    if (dlg == nullptr)
        return;
    m_transform = dlg->GetTransform();
    m_bakedTransform = dlg->GetBakedTransform();
    // Only a bake replaces the picture, so only a bake pays for keeping it; a shown transform is
    // undone from m_transform alone.
    if (m_bake) {
        if (const LtUserMemBitmapPtr source = SourceBitmap(dlg))
            m_kept.Keep(source, u".png", 32);
    }
}

LtUserMemBitmapPtr CmdFixPhotoAddTransform::MakeBakedBitmap(const LtUserMemBitmapPtr& working,
                                                            const O2DLtGeneral& transform)
{
    if (!working)
        return LtUserMemBitmapPtr();
    LtUserMemBitmapArray bitmaps;
    // The transform is applied to a clone, because the working bitmap must stay unresampled as the
    // starting point of later bakes.
    bitmaps.Add(working->Clone());
    // An identity transform skips the resampling, so the pixels come through exactly.
    if (transform != O2DLtGeneral() && !ApplyTransformToBitmaps(bitmaps, transform, kBakeBackground))
        return LtUserMemBitmapPtr();
    LtUserMemBitmapPtr result = bitmaps[0];
    if (result->GetBitsPerPixel() != 32)
        return result;
    CRect visible;
    GetAlphaBounds32(result.GetPtr(), visible);
    // With no visible pixel there is nothing to trim to, and with all of the area visible there is
    // nothing to trim. Otherwise a 100 x 80 result visible in (10, 5, 90, 75) becomes an 80 x 70
    // bitmap whose origin is the old pixel (10, 5).
    if (visible.Width() <= 0 || visible.Height() <= 0 || visible.Size() == CSize(result->GetWidth(), result->GetHeight()))
        return result;
    LtUserMemBitmapPtr trimmed(new LtUserMemBitmap);
    if (!trimmed->Create(visible.Size(), 32, result->GetColourOrder(), result->GetViewPerspective()))
        return result;
    CopyBitmapRect(trimmed.GetPtr(), CRect(CPoint(0, 0), visible.Size()), result.GetPtr(), visible);
    return trimmed;
}

void CmdFixPhotoAddTransform::Apply(int step)
{
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    // Read before the picture or the transform changes, since the hint reports the rectangle on
    // both sides of the change.
    const CRect before = AfterBitmapRect(dlg);
    if (m_bake) {
        // The first bake adopts the view's picture as the working bitmap. This has to precede
        // SetBitmap, after which the view would hand out the baked result instead.
        if (!dlg->GetWorkingBitmap())
            dlg->SetWorkingBitmap(SourceBitmap(dlg));
        // The whole composed transform is applied to the working bitmap, not the added part to the
        // picture on view. Straightening by 2 and then 3 degrees thus resamples the original
        // pixels once by 5, and the blur does not build up. Starting from the recorded transform
        // also makes Redo give the same result as Do.
        const O2DLtGeneral baked = Composed(m_bakedTransform, m_added);
        if (FixPhotoMainBitmapWnd* main = MainWnd(dlg))
            main->SetBitmap(MakeBakedBitmap(dlg->GetWorkingBitmap(), baked));
        dlg->SetBakedTransform(baked);
    } else {
        dlg->SetTransform(Composed(m_transform, m_added));
    }
    FixPhotoTransformHint hint(dlg, HintFixPhotoTransform, step);
    hint.SetBaked(m_bake);
    hint.SetTransforms(m_transform, Composed(m_transform, m_added));
    hint.SetBitmapRects(before, AfterBitmapRect(dlg));
    Broadcast(hint);
}

void CmdFixPhotoAddTransform::Do()
{
    CmdFixPhoto::Do();
    Apply(HintStepDo);
}

void CmdFixPhotoAddTransform::Redo()
{
    Apply(HintStepRedo);
}

void CmdFixPhotoAddTransform::Undo()
{
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    const CRect before = AfterBitmapRect(dlg);
    if (m_bake) {
        // The kept picture is put back instead of turning the pixels the other way, as resampling
        // cannot be reversed exactly.
        if (FixPhotoMainBitmapWnd* main = MainWnd(dlg))
            main->SetBitmap(m_kept.Restore());
        dlg->SetBakedTransform(m_bakedTransform);
    } else {
        dlg->SetTransform(m_transform);
    }
    FixPhotoTransformHint hint(dlg, HintFixPhotoTransform, HintStepUndo);
    hint.SetBaked(m_bake);
    hint.SetTransforms(Composed(m_transform, m_added), m_transform);
    hint.SetBitmapRects(before, AfterBitmapRect(dlg));
    Broadcast(hint);
}

CmdFixPhotoCropBase::CmdFixPhotoCropBase(FixPhotoDlg* dlg, UINT textId, BOOL modifies)
    : CmdFixPhoto(dlg, textId, modifies)
{
    if (dlg != nullptr) {
        m_cropAtConstruction = dlg->GetCrop();
        m_bakedAtConstruction = dlg->GetBakedTransform();
    }
}

BOOL CmdFixPhotoCropBase::KeepSource()
{
    const LtUserMemBitmapPtr source = SourceBitmap(GetFixPhotoDlg());
    if (!source)
        return FALSE;
    m_kept.Keep(source, CString(), 0);
    return TRUE;
}

void CmdFixPhotoCropBase::TakeWorkingBitmap()
{
    // Uses the dialog unchecked, so callers test it first. The view must already hold the new
    // picture when this runs, because that picture is what becomes the working bitmap.
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    dlg->SetWorkingBitmap(SourceBitmap(dlg));
}

void CmdFixPhotoCropBase::SendHint(int step, const CRect& before, const CRect& after) const
{
    FixPhotoCropHint hint(GetFixPhotoDlg(), GetHintId(), step);
    hint.SetImageRects(before, after);
    Broadcast(hint);
}

void CmdFixPhotoCropBase::Apply(int step)
{
    // The studio is marked changed on Do alone; Redo passes through here without it.
    if (step == HintStepDo)
        CmdFixPhoto::Do();
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    // ChangePicture comes first: it swaps the view's picture, which TakeWorkingBitmap then reads,
    // and returns the crop that matches it.
    dlg->SetCrop(ChangePicture(dlg));
    // The straightenings are in the new picture's pixels (the photo as opened carries none).
    dlg->SetBakedTransform(O2DLtGeneral());
    TakeWorkingBitmap();
    SendHint(step, m_imageBefore, m_imageAfter);
}

void CmdFixPhotoCropBase::Undo()
{
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr || !m_kept.IsKept())
        return;
    // The picture is restored before any state is written, so a failed restore leaves the view and
    // the dialog as they are.
    const LtUserMemBitmapPtr kept = m_kept.Restore();
    if (!kept)
        return;
    if (FixPhotoMainBitmapWnd* main = MainWnd(dlg))
        main->SetBitmap(kept);
    dlg->SetCrop(m_cropAtConstruction);
    dlg->SetBakedTransform(m_bakedAtConstruction);
    TakeWorkingBitmap();
    SendHint(HintStepUndo, m_imageAfter, m_imageBefore);
}

CmdFixPhotoSetCrop::CmdFixPhotoSetCrop(FixPhotoDlg* dlg, UINT textId, BOOL modifies, const CRect& crop)
    : CmdFixPhotoCropBase(dlg, textId, modifies), m_requested(crop)
{
    if (dlg == nullptr)
        return;
    const CRect bitmap = AfterBitmapRect(dlg);
    CRect part;
    // The request is clipped to the bitmap; one lying wholly outside gives an empty part, and the
    // dialog's crop then stays as it was.
    part.IntersectRect(&m_requested, &bitmap);
    if (const LtUserMemBitmapPtr source = SourceBitmap(dlg)) {
        m_imageBefore = CRect(0, 0, source->GetWidth(), source->GetHeight());
        KeepSource();
        m_imageAfter = part;
    }
    m_cropToSet = m_cropAtConstruction;
    // Each edge moves inwards by what this crop cuts off that side. With a crop of (100, 50, 900,
    // 700) over an 800 x 650 bitmap, taking (10, 20, 700, 600) gives (110, 70, 800, 650), which is
    // again 690 x 580 like the part itself.
    if (!part.IsRectEmpty()) {
        // Successive crops accumulate in the one rectangle the dialog keeps.
        m_cropToSet.left += part.left - bitmap.left;
        m_cropToSet.top += part.top - bitmap.top;
        m_cropToSet.right -= bitmap.right - part.right;
        m_cropToSet.bottom -= bitmap.bottom - part.bottom;
    }
}

int CmdFixPhotoSetCrop::GetHintId() const
{
    return HintFixPhotoSetCrop;
}

CRect CmdFixPhotoSetCrop::ChangePicture(FixPhotoDlg* dlg)
{
    if (FixPhotoMainBitmapWnd* main = MainWnd(dlg))
        main->CropBitmap(m_requested);
    return m_cropToSet;
}

CmdFixPhotoResetCrop::CmdFixPhotoResetCrop(FixPhotoDlg* dlg, UINT textId, BOOL modifies)
    : CmdFixPhotoCropBase(dlg, textId, modifies)
{
    // Without a picture nothing is kept, and Undo then returns without doing anything.
    if (dlg == nullptr || !SourceBitmap(dlg))
        return;
    m_imageBefore = m_cropAtConstruction;
    KeepSource();
    if (const LtUserMemBitmapPtr opened = dlg->GetOpenedBitmap())
        m_imageAfter = CRect(0, 0, opened->GetWidth(), opened->GetHeight());
}

int CmdFixPhotoResetCrop::GetHintId() const
{
    return HintFixPhotoResetCrop;
}

CRect CmdFixPhotoResetCrop::ChangePicture(FixPhotoDlg* dlg)
{
    // A clone goes to the view, so work on the shown picture cannot reach the opened photo, which
    // later resets need intact.
    if (FixPhotoMainBitmapWnd* main = MainWnd(dlg))
        main->SetBitmap(dlg->GetOpenedBitmap() ? dlg->GetOpenedBitmap()->Clone() : LtUserMemBitmapPtr());
    return dlg->GetFullCrop();
}

CmdFixPhotoSetFixedCrop::CmdFixPhotoSetFixedCrop(FixPhotoDlg* dlg, UINT textId, BOOL modifies, int ratioMode,
                                                 double ratio)
    : CmdFixPhoto(dlg, textId, modifies), m_mode(ratioMode), m_ratio(ratio)
{
    // Without a crop tool the defaults remain, and Undo would go back to mode 0 with ratio 1.0.
    if (FixPhotoBitmapWndCropTool* tool = CropToolOf(dlg))
        tool->GetFixedRatio(m_modeAtConstruction, m_ratioAtConstruction);
}

void CmdFixPhotoSetFixedCrop::Apply(int mode, double ratio, int step)
{
    FixPhotoDlg* dlg = GetFixPhotoDlg();
    if (dlg == nullptr)
        return;
    if (FixPhotoBitmapWndCropTool* tool = CropToolOf(dlg))
        tool->SetFixedRatio(mode, ratio);
    // Sent even when there is no crop tool to set; this hint is given no image rectangles.
    FixPhotoCropHint hint(dlg, HintFixPhotoFixedCrop, step);
    Broadcast(hint);
}

void CmdFixPhotoSetFixedCrop::Do()
{
    CmdFixPhoto::Do();
    Apply(m_mode, m_ratio, HintStepDo);
}

void CmdFixPhotoSetFixedCrop::Undo()
{
    Apply(m_modeAtConstruction, m_ratioAtConstruction, HintStepUndo);
}

void CmdFixPhotoSetFixedCrop::Redo()
{
    Apply(m_mode, m_ratio, HintStepRedo);
}
