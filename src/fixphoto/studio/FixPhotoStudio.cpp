/*
 * Feeds the panel's panes from two sides: the setters pass on the photo, type and transform, while
 * broadcast hints enter through OnBroadcast and reach OnHint. OnHint either refreshes the panes or
 * calls OffsetFilter or TransformFilter, which change clones of the dialog's filter and hand them
 * to filter commands. CreatePanes has to run before the window is created, because OnCreate makes
 * windows only for pane objects that already exist. Until then the forwarding calls find null
 * pointers and skip the panes.
 */
#include "src/fixphoto/studio/FixPhotoStudio.h"

#include "resources/ResourceIds.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/FixPhotoHint.h"
#include "src/fixphoto/studio/FixPhotoControlPanelDlg.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/panes/FixPhotoHelpDlg.h"
#include "src/fixphoto/panes/FixPhotoToolPropertiesDlg.h"

#include <cmath>

BEGIN_MESSAGE_MAP(FixPhotoStudio, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// Rounds to the nearest pixel, halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. A bare
// cast would cut towards zero and let mapped points drift.
CPoint Mapped(const O2DLtBase& transform, const CPoint& point)
{
    double x = point.x, y = point.y;
    transform.ApplyTo(x, y);
    return CPoint(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

// A rectangle of the same size whose centre lands where the mapping takes the old centre.
CRect Moved(const O2DLtBase& mapping, const CRect& rect)
{
    // For the rectangle (10, 10, 30, 20) the centre is (20, 15); if the mapping takes that to (50,
    // 40), the shift is (30, 25) and the result (40, 35, 60, 45).
    const CPoint centre = rect.CenterPoint();
    const CPoint target = Mapped(mapping, centre);
    CRect moved = rect;
    moved.OffsetRect(target.x - centre.x, target.y - centre.y);
    return moved;
}

// TRUE just for the two rotations and two mirrorings listed, each matched within 1e-6 to absorb
// rounding in the matrix. The identity matches none of them and gives FALSE.
BOOL IsRightAngle(const O2DLtGeneral& transform)
{
    static const O2DLtGeneral kCases[] = {O2DLtRotate(9000), O2DLtRotate(27000), O2DLtScale(-1.0, 1.0),
                                          O2DLtScale(1.0, -1.0)};
    for (const O2DLtGeneral& known : kCases) {
        if (transform.IsAlmostEqual(known, 1e-6))
            return TRUE;
    }
    return FALSE;
}

} // namespace

FixPhotoStudio::FixPhotoStudio(FixPhotoDlg* owner) : m_owner(owner) {}

FixPhotoStudio::~FixPhotoStudio()
{
    // Released by hand to fix the order: left to the members' own destruction, the control panel
    // would go before the tool properties.
    m_toolProperties.reset();
    m_controlPanel.reset();
    m_helpPane.reset();
}

FixPhotoControlPanelDlg* FixPhotoStudio::CreatePanes()
{
    return CreatePanesWith(IDD_FIX_PHOTO_TOOL_PROPERTIES);
}

// The studio owns all three objects, so the returned pointer must not be deleted and dies with the
// studio or with a second call, which replaces them.
FixPhotoControlPanelDlg* FixPhotoStudio::CreatePanesWith(UINT toolPropertiesTemplate)
{
    m_helpPane = std::make_unique<FixPhotoHelpDlg>(m_owner);
    m_toolProperties = std::make_unique<FixPhotoToolPropertiesDlg>(m_owner, toolPropertiesTemplate);
    m_controlPanel = std::make_unique<FixPhotoControlPanelDlg>(m_owner);
    return m_controlPanel.get();
}

int FixPhotoStudio::OnCreate(LPCREATESTRUCT createStruct)
{
    if (CWnd::OnCreate(createStruct) == -1)
        return -1;
    if (m_toolProperties)
        m_toolProperties->CreatePane(this);
    if (m_controlPanel)
        m_controlPanel->Create(FixPhotoControlPanelDlg::IDD, this);
    if (m_helpPane)
        m_helpPane->CreatePane(this);
    LayoutPanes();
    return 0;
}

void FixPhotoStudio::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    LayoutPanes();
}

// Stacks the panes from the bottom up, the lower two keeping their heights and the help pane
// taking the rest. In a client area 800 high, with a control panel of 200 and tool properties of
// 250, they lie at 600 to 800 and 350 to 600, and the help pane gets 0 to 350. A pane without a
// window takes no room.
void FixPhotoStudio::LayoutPanes()
{
    if (GetSafeHwnd() == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    int bottom = client.bottom;
    if (m_controlPanel && m_controlPanel->GetSafeHwnd() != nullptr) {
        CRect rect;
        m_controlPanel->GetWindowRect(&rect);
        bottom -= rect.Height();
        m_controlPanel->MoveWindow(client.left, bottom, client.Width(), rect.Height(), TRUE);
    }
    if (m_toolProperties && m_toolProperties->GetSafeHwnd() != nullptr) {
        const int height = m_toolProperties->GetPaneHeight();
        bottom -= height;
        m_toolProperties->MoveWindow(client.left, bottom, client.Width(), height, TRUE);
    }
    if (m_helpPane && m_helpPane->GetSafeHwnd() != nullptr)
        m_helpPane->MoveWindow(client.left, client.top, client.Width(), std::max(0, bottom - static_cast<int>(client.top)), TRUE);
}

void FixPhotoStudio::SetBitmap(const LtUserMemBitmapPtr& bitmap)
{
    // Kept because OnHint hands the same picture to the control panel again after a crop or a
    // baked transform.
    m_bitmap = bitmap;
    if (m_controlPanel)
        m_controlPanel->SetBitmap(bitmap);
}

// The type is not stored here, so one set before CreatePanes reaches no pane and has to be set
// again.
void FixPhotoStudio::SetCurrentType(FixPhotoFilterType::Type type)
{
    if (m_toolProperties)
        m_toolProperties->ShowPane(type);
    if (m_controlPanel)
        m_controlPanel->SetCurrentType(type);
    if (m_helpPane)
        m_helpPane->ShowPane(type);
}

void FixPhotoStudio::SetTransform(const O2DLtGeneral& transform)
{
    if (m_controlPanel)
        m_controlPanel->SetTransform(transform);
}

void FixPhotoStudio::UpdateEnabled()
{
    if (m_toolProperties)
        m_toolProperties->UpdateEnabled();
    if (m_controlPanel)
        m_controlPanel->UpdateEnabled();
    if (m_helpPane)
        m_helpPane->UpdateEnabled();
}

void FixPhotoStudio::OnToolChanged()
{
    if (m_toolProperties)
        m_toolProperties->OnToolChanged();
}

void FixPhotoStudio::SetNavigatorDrawMode(int maxFilterSize)
{
    if (m_controlPanel)
        m_controlPanel->SetNavigatorDrawMode(maxFilterSize);
}

void FixPhotoStudio::OnBroadcast(FixPhotoDlg* sender, UINT code, FixPhotoHint* hint)
{
    if (code == HintBroadcastCode && hint != nullptr)
        OnHint(sender, hint);
}

BOOL FixPhotoStudio::OnHint(FixPhotoDlg* sender, FixPhotoHint* hint)
{
    (void)sender;
    switch (hint->GetId()) {
    case HintFixPhotoSetCrop:
    case HintFixPhotoResetCrop:
        if (auto* crop = dynamic_cast<FixPhotoCropHint*>(hint)) {
            if (m_controlPanel)
                m_controlPanel->SetBitmap(m_bitmap);
            // A crop that moves the image's corner from (0, 0) to (100, 50) gives the offset
            // (-100, -50), so an eye at (150, 80) ends at (50, 30). Flag 2 alone leaves the
            // filter's crop rectangle where it is.
            const CPoint offset = crop->GetImageRectBefore().TopLeft() - crop->GetImageRectAfter().TopLeft();
            OffsetFilter(offset, 2);
        }
        break;
    case HintFixPhotoFilter:
    case HintFixPhotoFixedCrop:
        if (m_toolProperties)
            m_toolProperties->UpdateFromFilter();
        break;
    case HintFixPhotoTransform:
        // A transform that is not baked leaves the filter's areas and crop alone. The cast also
        // turns away a hint that has this id but another class.
        if (auto* transform = dynamic_cast<FixPhotoTransformHint*>(hint); transform != nullptr && transform->IsBaked()) {
            if (m_controlPanel)
                m_controlPanel->SetBitmap(m_bitmap);
            TransformFilter(transform->GetBitmapRectBefore(), transform->GetBitmapRectAfter(),
                            transform->GetTransformBefore(), transform->GetTransformAfter(), 3);
        }
        break;
    case HintFixPhotoZoom:
    case HintFixPhotoZoomToFit:
        if (m_controlPanel) {
            m_controlPanel->RepaintNavigator();
            m_controlPanel->SyncZoomSlider();
        }
        UpdateEnabled();
        break;
    case HintFixPhotoScrollPos:
    case HintFixPhotoRefreshLayout:
        if (m_controlPanel)
            m_controlPanel->RepaintNavigator();
        break;
    default: break;
    }
    return TRUE;
}

void FixPhotoStudio::OffsetFilter(const CPoint& offset, UINT flags)
{
    if (m_owner == nullptr || !m_owner->GetFilter())
        return;
    // The dialog's filter is not edited directly: changes go into a clone, which a command then
    // carries.
    Kernel::CPtr<FixPhotoFilter> working = m_owner->GetFilter()->Clone();
    if ((flags & 2) != 0 && working->GetRedEyeAreaCount() > 0) {
        Kernel::CPtr<FixPhotoFilter> moved = working->Clone();
        for (int i = 0; i < moved->GetRedEyeAreaCount(); ++i) {
            RedEyeArea area;
            moved->GetRedEyeArea(i, area);
            // Remembered and written back after SetRect and SetPoint, so that the area keeps its
            // kind whatever those two setters do to it.
            const int kind = area.GetKind();
            CRect rect = area.GetRect();
            rect.OffsetRect(offset);
            area.SetRect(rect);
            area.SetPoint(area.GetPoint() + offset);
            area.SetKind(kind);
            moved->SetRedEyeArea(i, area);
        }
        RunFixPhotoCmd(new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, TRUE, moved, FixPhotoFilterType::TypeRedEye));
        // The command now holds the moved filter, so the crop step works on a fresh clone that
        // already has the moved areas.
        working = moved->Clone();
    }
    if ((flags & 1) != 0) {
        CRect crop = working->GetCrop();
        crop.OffsetRect(offset);
        working->SetCrop(crop);
        RunFixPhotoCmd(new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, TRUE, working, FixPhotoFilterType::TypeCrop));
    }
}

void FixPhotoStudio::TransformFilter(const CRect& oldRect, const CRect& newRect, const O2DLtGeneral& before,
                                     const O2DLtGeneral& after, UINT flags)
{
    if (m_owner == nullptr || !m_owner->GetFilter())
        return;
    const CPoint oldCentre = oldRect.CenterPoint();
    const CPoint newCentre = newRect.CenterPoint();
    // Built step by step: bring the old centre to the origin, undo the old transform, apply the
    // new one, then go to the new centre. With plain rotations about the origin, a photo turned
    // from 400 x 300 to 300 x 400 has its centre (200, 150) go to (0, 0) and end at (150, 200).
    O2DLtGeneral mapping = O2DLtTranslate(-oldCentre.x, -oldCentre.y);
    mapping += before.GetInverse();
    mapping += after;
    mapping += O2DLtTranslate(newCentre.x, newCentre.y);
    // One match is enough for rectangles to be mapped as they are, which lets width and height
    // swap; otherwise they keep their size and follow their centres.
    const BOOL rightAngle = IsRightAngle(after) || IsRightAngle(before);
    Kernel::CPtr<FixPhotoFilter> working = m_owner->GetFilter()->Clone();
    if ((flags & 2) != 0 && working->GetRedEyeAreaCount() > 0) {
        for (int i = 0; i < working->GetRedEyeAreaCount(); ++i) {
            RedEyeArea area;
            working->GetRedEyeArea(i, area);
            // A clicked area's rectangle is empty, so only its point says where the eye is.
            if (area.GetKind() == RedEyeArea::kPoint)
                area.SetPoint(Mapped(mapping, area.GetPoint()));
            else
                area.SetRect(rightAngle ? mapping.ApplyTo(area.GetRect()) : Moved(mapping, area.GetRect()));
            working->SetRedEyeArea(i, area);
        }
        RunFixPhotoCmd(new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, TRUE, working, FixPhotoFilterType::TypeRedEye));
        // Cloned anew from the dialog, so that the crop change builds on the filter the red-eye
        // command left and not on the object handed to it.
        working = m_owner->GetFilter()->Clone();
    }
    if ((flags & 1) != 0) {
        working->SetCrop(rightAngle ? mapping.ApplyTo(working->GetCrop()) : Moved(mapping, working->GetCrop()));
        RunFixPhotoCmd(new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, TRUE, working, FixPhotoFilterType::TypeCrop));
    }
}
