/*
 * Turns the crop pane's list and buttons into commands on the studio. The aspect is not kept here:
 * it lives in the after view's crop tool, and GetMatchingEntry translates it back to a list row
 * when the list must follow. OnRatioChange, OnCrop and OnReset gather their steps in one
 * CmdSession, with a changed clone of the studio's filter where the frame moves, so that the steps
 * go out as one command.
 */
#include "src/fixphoto/panes/FixPhotoCropDlg.h"

#include "outside/kernel/PixelMath.h"
#include "platform/ui/Resources.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/CmdFixPhotoGeometry.h"
#include "src/fixphoto/panes/FixPhotoAdjustmentPanes.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndCropTool.h"
#include "src/imaging/BitmapRect.h"
#include "src/settings/LocalMachine.h"

#include <cmath>

BEGIN_MESSAGE_MAP(FixPhotoCropDlg, FixPhotoFilterDialog)
ON_BN_CLICKED(IDC_FIX_CROP, OnCrop)
ON_BN_CLICKED(IDC_FIX_CROP_RESET, OnReset)
ON_CBN_SELCHANGE(IDC_FIX_CROP_RATIO, OnRatioChange)
END_MESSAGE_MAP()

namespace {

// Ratios are quotients of doubles, so they are compared with a small allowance and not for
// equality.
constexpr double kRatioTolerance = 0.000001;

FixPhotoBitmapWndCropTool* CropToolOf(FixPhotoDlg* owner)
{
    // A non-null result also proves that the owner, its main window and the after view exist.
    FixPhotoMainBitmapWnd* main = owner != nullptr ? owner->GetMainWnd() : nullptr;
    FixPhotoBitmapWnd* after = main != nullptr ? main->GetAfterWnd() : nullptr;
    return after != nullptr ? dynamic_cast<FixPhotoBitmapWndCropTool*>(after->GetCropTool()) : nullptr;
}

// The rectangle made smaller by a twentieth of its size on each side.
CRect WithMargin(const CRect& rect)
{
    CRect inner = rect;
    // A 400 by 300 photo loses 20 at the left and right and 15 at the top and bottom, which leaves
    // 360 by 270.
    inner.DeflateRect(RoundToInt(0.05 * rect.Width()), RoundToInt(0.05 * rect.Height()));
    return inner;
}

// A turn or flip can swap a rectangle's corners; IsRectEmpty would then call it empty, and its
// width or height would be negative.
CRect Normalised(CRect rect)
{
    rect.NormalizeRect();
    return rect;
}

// The waiting cursor for the length of a scope.
class WaitCursorScope {
public:
    WaitCursorScope() : m_previous(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
    ~WaitCursorScope() { ::SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};

} // namespace

BOOL FixPhotoCropDlg::OnInitDialog()
{
    const BOOL result = FixPhotoFilterDialog::OnInitDialog();
    m_ratioList.AddString(LoadResString(IDS_NO_RESTRICTION, TRUE));
    m_ratioList.AddString(LoadResString(IDS_USE_PHOTO_RATIO, TRUE));
    CArray<double, double> widths, heights;
    if (g_pAlbumDoc != nullptr) {
        if (LocalMachine* machine = g_pAlbumDoc->GetMachine())
            machine->GetCropAspects(widths, heights);
    }
    // Rows 0 and 1 have no entry in m_ratios, so row i + 2 belongs to m_ratios[i]. A pair without
    // a positive height is skipped in both, which avoids a division by zero and keeps them in
    // step: if the second of three pairs is dropped, the third becomes row 3 and m_ratios[1].
    for (INT_PTR i = 0; i < widths.GetSize() && i < heights.GetSize(); ++i) {
        if (heights[i] <= 0.0)
            continue;
        CString text;
        text.Format(u"%.1f x %.1f", widths[i], heights[i]);
        m_ratioList.AddString(text);
        m_ratios.Add(widths[i] / heights[i]);
    }
    return result;
}

void FixPhotoCropDlg::DoDataExchange(CDataExchange* pDX)
{
    FixPhotoFilterDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FIX_CROP_RATIO, m_ratioList);
}

int FixPhotoCropDlg::GetMatchingEntry() const
{
    const FixPhotoBitmapWndCropTool* tool = CropToolOf(m_owner);
    if (tool == nullptr)
        return 0;
    int mode = 0;
    double ratio = 0.0;
    tool->GetFixedRatio(mode, ratio);
    if (mode == 1)
        return 1;
    if (mode != 2)
        return 0;
    // The first match wins: 6 x 4 and 3 x 2 both give 1.5, so the earlier row stands for both.
    for (INT_PTR i = 0; i < m_ratios.GetSize(); ++i) {
        if (std::fabs(m_ratios[i] - ratio) <= kRatioTolerance)
            return static_cast<int>(i) + 2;
    }
    return 0;
}

void FixPhotoCropDlg::UpdateFromFilter()
{
    if (m_ratioList.GetSafeHwnd() == nullptr)
        return;
    // SetCurSel sends no CBN_SELCHANGE, so following the tool does not run OnRatioChange.
    const int entry = GetMatchingEntry();
    if (m_ratioList.GetCurSel() != entry)
        m_ratioList.SetCurSel(entry);
}

void FixPhotoCropDlg::UpdateEnabled()
{
    EnableControls(*this, IsStudioReady(), {IDC_FIX_CROP, IDC_FIX_CROP_RESET});
}

void FixPhotoCropDlg::OnRatioChange()
{
    const int entry = m_ratioList.GetCurSel();
    FixPhotoBitmapWndCropTool* tool = CropToolOf(m_owner);
    // Nothing is issued when no row is selected or the row already stands for the tool's aspect.
    // The tool is tested before the filter because a tool implies an owner to ask.
    if (entry < 0 || tool == nullptr || entry == GetMatchingEntry() || !m_owner->GetFilter())
        return;
    const O2DLtGeneral shown = m_owner->GetTransform();
    const CRect cropShown = Normalised(shown.ApplyTo(m_owner->GetFilter()->GetCrop()));
    const LtUserMemBitmapPtr source = m_owner->GetMainWnd()->GetSourceBitmap();
    const CRect bounds = source ? CRect(0, 0, source->GetWidth(), source->GetHeight()) : CRect();
    const CRect boundsShown = source ? Normalised(shown.ApplyTo(bounds)) : CRect();
    if (cropShown.IsRectEmpty() || boundsShown.IsRectEmpty())
        return;
    int mode = 0;
    double ratio = 0.0;
    tool->GetFixedRatio(mode, ratio);
    if (entry == 0) {
        // Free cropping changes the mode alone: the ratio read from the tool is handed on as it
        // was, and the frame stays.
        mode = 0;
    } else if (entry == 1) {
        // The ratio is that of the photo as shown: 400 by 300 gives 1.333, and after a quarter
        // turn 300 by 400 gives 0.75.
        mode = 1;
        ratio = static_cast<double>(boundsShown.Width()) / static_cast<double>(boundsShown.Height());
    } else if (entry - 2 < m_ratios.GetSize()) {
        mode = 2;
        ratio = m_ratios[entry - 2];
    } else {
        return;
    }
    const Kernel::CPtr<Cmd> session(new CmdSession(IDS_FIX_PHOTO));
    static_cast<CmdSession*>(session.GetPtr())
        ->Add(new CmdFixPhotoSetFixedCrop(m_owner, IDS_CROP_ASPECT, FALSE, mode, ratio), TRUE);
    if (entry != 0) {
        // A frame of the new aspect, as large as fits in the photo as shown with a margin, taken
        // back into the photo's own coordinates.
        const CRect frame = WithMargin(boundsShown);
        // This rectangle supplies the aspect and may be wider than the photo: a ratio of 1.5 on
        // 400 by 300 makes it 450 by 300, still to be fitted into a frame of 360 by 270.
        const CRect wanted(0, 0, RoundToInt(boundsShown.Height() * ratio), boundsShown.Height());
        const CRect fitted = FitRectInRect(wanted, frame, FALSE);
        const CPoint centre = boundsShown.CenterPoint();
        O2DLtGeneral back = O2DLtTranslate(-centre.x, -centre.y);
        back += shown.GetInverse();
        back += O2DLtTranslate(centre.x, centre.y);
        Kernel::CPtr<FixPhotoFilter> changed = m_owner->GetFilter()->Clone();
        changed->SetCrop(Normalised(back.ApplyTo(fitted)));
        static_cast<CmdSession*>(session.GetPtr())
            ->Add(new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, FALSE, changed, FixPhotoFilterType::TypeCrop), TRUE);
    }
    IssueFixPhotoCmd(m_owner, session.GetPtr());
}

void FixPhotoCropDlg::OnCrop()
{
    FixPhotoMainBitmapWnd* main = m_owner != nullptr ? m_owner->GetMainWnd() : nullptr;
    if (main == nullptr || main->GetAfterWnd() == nullptr || !m_owner->GetFilter())
        return;
    Kernel::CPtr<FixPhotoFilter> changed = m_owner->GetFilter()->Clone();
    const CRect requested = changed->GetCrop();
    const CRect bounds = main->GetAfterWnd()->GetBitmapRect();
    CRect clipped;
    clipped.IntersectRect(&requested, &bounds);
    const WaitCursorScope waiting;
    const Kernel::CPtr<Cmd> session(new CmdSession(IDS_CROP));
    session->SetMergeable(FALSE);
    auto* steps = static_cast<CmdSession*>(session.GetPtr());
    steps->Add(new CmdFixPhotoSetCrop(m_owner, IDS_CROP, TRUE, requested), TRUE);
    // A frame wholly outside the photo gets no second step. One from (-10, 20) to (200, 150) on a
    // 400 by 300 photo is clipped to 200 by 130, and the new frame is (0, 0, 200, 130).
    if (!clipped.IsRectEmpty()) {
        // After the cut the frame covers the whole cut photo.
        changed->SetCrop(CRect(0, 0, clipped.Width(), clipped.Height()));
        steps->Add(new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, FALSE, changed, FixPhotoFilterType::TypeCrop), TRUE);
    }
    IssueFixPhotoCmd(m_owner, session.GetPtr());
    FocusAfterView(m_owner);
}

void FixPhotoCropDlg::OnReset()
{
    if (m_owner == nullptr || !m_owner->GetFilter())
        return;
    // The new frame is measured on the bitmap as opened, since that is the photo it lies on after
    // the reset step; the current one may have been cut smaller.
    const LtUserMemBitmapPtr opened = m_owner->GetOpenedBitmap();
    const CRect bounds = opened ? CRect(0, 0, opened->GetWidth(), opened->GetHeight()) : CRect();
    Kernel::CPtr<FixPhotoFilter> changed = m_owner->GetFilter()->Clone();
    const WaitCursorScope waiting;
    const Kernel::CPtr<Cmd> session(new CmdSession(IDS_FIX_PHOTO_RESET_CROP));
    session->SetMergeable(FALSE);
    auto* steps = static_cast<CmdSession*>(session.GetPtr());
    steps->Add(new CmdFixPhotoResetCrop(m_owner, IDS_FIX_PHOTO_RESET_CROP, TRUE), TRUE);
    if (!bounds.IsRectEmpty()) {
        changed->SetCrop(WithMargin(bounds));
        steps->Add(new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, FALSE, changed, FixPhotoFilterType::TypeCrop), TRUE);
    }
    IssueFixPhotoCmd(m_owner, session.GetPtr());
    FocusAfterView(m_owner);
}
