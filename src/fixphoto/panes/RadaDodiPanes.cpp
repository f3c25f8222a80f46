/*
 * Each pane describes its brush settings as rules, every one tying a slider, edit box and spin to
 * a getter and setter of the filter, and leaves the editing to FixPhotoValuePane. A changed value
 * goes into a copy of the studio's filter, which MakeCommand wraps and RunCommand runs. Two panes
 * do more: one shows a colour and switches the view to its picker tool, the other collects slider
 * changes in m_pending until a timer tick or the end of the scroll issues them.
 */
#include "src/fixphoto/panes/RadaDodiPanes.h"

#include "platform/gdi/DC.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtn.h"
#include "src/fixphoto/commands/CmdRadaDodiFilter.h"
#include "src/fixphoto/filters/RadaDodiFilter.h"
#include "src/fixphoto/BitmapWndTool.h"
#include "src/fixphoto/panes/FixPhotoAdjustmentPanes.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/RadaDodiBitmapWnd.h"

namespace {

using Rule = FixPhotoValuePane::ValueRule;
using Getter = int (RadaDodiFilter::*)() const;
using Setter = void (RadaDodiFilter::*)(int);

constexpr int MaxBrushSize = 256;

// The parameters come as slider, edit, spin, while ValueRule starts with the edit box, so the
// first two swap places in the return. The offset of 0 makes a control's position equal to its
// value. Given a filter of another class, the rule reads 0 and writes nothing.
Rule Ranged(UINT slider, UINT edit, UINT spin, int rangeMin, int rangeMax, Getter get, Setter set)
{
    return Rule{edit, slider, spin, rangeMin, rangeMax, 0, TRUE,
                [get](const FixPhotoFilter& f) {
                    const auto* filter = dynamic_cast<const RadaDodiFilter*>(&f);
                    return filter != nullptr ? (filter->*get)() : 0;
                },
                [set](FixPhotoFilter& f, int v) {
                    if (auto* filter = dynamic_cast<RadaDodiFilter*>(&f))
                        (filter->*set)(v);
                }};
}

Rule Size(UINT slider, UINT edit, UINT spin, Getter get, Setter set)
{
    return Ranged(slider, edit, spin, 1, MaxBrushSize, get, set);
}

Rule Opacity(UINT slider, UINT edit, UINT spin, Getter get, Setter set)
{
    return Ranged(slider, edit, spin, 0, 100, get, set);
}

RadaDodiBitmapWnd* RadaDodiAfterView(FixPhotoDlg* owner)
{
    FixPhotoMainBitmapWnd* main = owner != nullptr ? owner->GetMainWnd() : nullptr;
    return main != nullptr ? dynamic_cast<RadaDodiBitmapWnd*>(main->GetAfterWnd()) : nullptr;
}

} // namespace

RadaDodiFilterDlg::RadaDodiFilterDlg(FixPhotoDlg* owner, UINT templateId, FixPhotoFilterType::Type type,
                                     std::vector<ValueRule> rules)
    : FixPhotoValuePane(owner, templateId, type, std::move(rules), {})
{
    IgnoreTypingOutOfRange();
    // A new filter reads the user's saved settings: what the pane shows until it reads the studio's.
    const Kernel::CPtr<FixPhotoFilter> saved(new RadaDodiFilter);
    // The base class has already stored the rules, so their getters can run on the fresh filter. A
    // value's index is its rule's place in the list the derived pane passed.
    for (int i = 0; i < GetValueCount(); ++i)
        SetInitialValue(i, GetRule(i).get(*saved));
}

Cmd* RadaDodiFilterDlg::MakeCommand(const Kernel::CPtr<FixPhotoFilter>& changed)
{
    return new CmdRadaDodiFilter(m_owner, IDS_FIX_PHOTO, TRUE, changed, GetType());
}

void RadaDodiFilterDlg::RunCommand(Cmd* command)
{
    // A brush setting is not an undo step: Undo takes back strokes only.
    RunFixPhotoCmd(command);
}

WhitenTeethDlg::WhitenTeethDlg(FixPhotoDlg* owner)
    : RadaDodiFilterDlg(owner, IDD_RADADODI_WHITEN_TEETH, FixPhotoFilterType::TypeWhitenTeeth,
                        {Size(1748, 1749, 1750, &RadaDodiFilter::GetWhitenTeethBrushSize,
                              &RadaDodiFilter::SetWhitenTeethBrushSize),
                         Opacity(1743, 1744, 1745, &RadaDodiFilter::GetWhitenTeethOpacity,
                                 &RadaDodiFilter::SetWhitenTeethOpacity)})
{
}

SunTanDlg::SunTanDlg(FixPhotoDlg* owner)
    : RadaDodiFilterDlg(owner, IDD_RADADODI_SUN_TAN, FixPhotoFilterType::TypeSunTan,
                        {Size(1762, 1763, 1764, &RadaDodiFilter::GetSunTanBrushSize, &RadaDodiFilter::SetSunTanBrushSize),
                         Opacity(1757, 1758, 1759, &RadaDodiFilter::GetSunTanOpacity,
                                 &RadaDodiFilter::SetSunTanOpacity)})
{
}

BrightenEyesDlg::BrightenEyesDlg(FixPhotoDlg* owner)
    : RadaDodiFilterDlg(owner, IDD_RADADODI_BRIGHTEN_EYES, FixPhotoFilterType::TypeBrightenEyes,
                        {Size(1808, 1809, 1810, &RadaDodiFilter::GetBrightenEyesBrushSize,
                              &RadaDodiFilter::SetBrightenEyesBrushSize),
                         Opacity(1803, 1804, 1805, &RadaDodiFilter::GetBrightenEyesOpacity,
                                 &RadaDodiFilter::SetBrightenEyesOpacity)})
{
}

BlemishRemovalDlg::BlemishRemovalDlg(FixPhotoDlg* owner)
    : RadaDodiFilterDlg(owner, IDD_RADADODI_BLEMISH_REMOVAL, FixPhotoFilterType::TypeBlemishRemoval,
                        {Ranged(1818, 1819, 1820, 5, MaxBrushSize, &RadaDodiFilter::GetBlemishRemovalBrushSize,
                               &RadaDodiFilter::SetBlemishRemovalBrushSize)})
{
}

BEGIN_MESSAGE_MAP(DarkCircleRemovalDlg, RadaDodiFilterDlg)
ON_WM_PAINT()
ON_COMMAND(DarkCircleRemovalDlg::PickerCommand, OnPicker)
END_MESSAGE_MAP()

DarkCircleRemovalDlg::DarkCircleRemovalDlg(FixPhotoDlg* owner)
    : RadaDodiFilterDlg(owner, IDD_RADADODI_DARK_CIRCLES, FixPhotoFilterType::TypeDarkCircles,
                        {Size(1784, 1785, 1786, &RadaDodiFilter::GetDarkCircleRemovalBrushSize,
                              &RadaDodiFilter::SetDarkCircleRemovalBrushSize),
                         Opacity(1779, 1780, 1781, &RadaDodiFilter::GetDarkCircleRemovalOpacity,
                                 &RadaDodiFilter::SetDarkCircleRemovalOpacity)})
{
    const RadaDodiFilter saved;
    m_colour = static_cast<COLORREF>(saved.GetDarkCircleRemovalColour());
}

BOOL DarkCircleRemovalDlg::OnInitDialog()
{
    const BOOL result = RadaDodiFilterDlg::OnInitDialog();
    FormatRgbText();
    SetDlgItemText(static_cast<int>(IDC_RADADODI_CIRCLES_RGB), m_rgbText);
    CRect place(0, 0, 0, 0);
    // The placeholder marks where the bar goes. Its rectangle comes in screen coordinates and must
    // be converted to the pane's own before Create; without the control the bar gets an empty
    // rectangle.
    if (CWnd* placeholder = GetDlgItem(static_cast<int>(IDC_RADADODI_CIRCLES_PICKER_PLACE))) {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    m_pickerBar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, PickerBarId);
    m_pickerBar.Invalidate(TRUE);
    m_pickerBar.OpenTheme();
    auto* button = new ThemeBtn;
    button->Create(&m_pickerBar, PickerCommand, IDB_RADADODI_PICKER, u"PNG");
    button->SetCentre(CPoint(place.Width() / 2, place.Height() / 2));
    m_pickerBar.AddButton(button);
    // The picker button did not exist until now, and SetPickerState skips a bar without a window,
    // so the button's disabled state has to be settled here.
    UpdateEnabled();
    return result;
}

void DarkCircleRemovalDlg::DoDataExchange(CDataExchange* pDX)
{
    RadaDodiFilterDlg::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(IDC_RADADODI_CIRCLES_RGB), m_rgbText);
}

// A COLORREF keeps red in its lowest byte: 0x0080FF gives 255, 128, 0. The casts fix the type of
// the variadic arguments, which the resource's placeholders must match.
void DarkCircleRemovalDlg::FormatRgbText()
{
    m_rgbText.Format(LoadResString(IDS_RGB_VALUE), static_cast<long>(GetRValue(m_colour)),
                     static_cast<long>(GetGValue(m_colour)), static_cast<long>(GetBValue(m_colour)));
}

void DarkCircleRemovalDlg::UpdateFromFilter()
{
    RadaDodiFilterDlg::UpdateFromFilter();
    const auto* filter = m_owner != nullptr ? dynamic_cast<const RadaDodiFilter*>(m_owner->GetFilter().GetPtr()) : nullptr;
    // Without a filter of this class, or without a window, the old colour and text stay.
    if (filter == nullptr || GetSafeHwnd() == nullptr)
        return;
    m_colour = static_cast<COLORREF>(filter->GetDarkCircleRemovalColour());
    // Only the swatch needs repainting. OnPaint reads m_colour, so the new colour has to be stored
    // before the repaint.
    const CRect swatch = GetSwatchRect();
    InvalidateRect(&swatch, TRUE);
    FormatRgbText();
    SetDlgItemText(static_cast<int>(IDC_RADADODI_CIRCLES_RGB), m_rgbText);
}

CRect DarkCircleRemovalDlg::GetSwatchRect() const
{
    CRect rect(0, 0, 0, 0);
    if (GetSafeHwnd() == nullptr)
        return rect;
    if (CWnd* swatch = GetDlgItem(static_cast<int>(IDC_RADADODI_CIRCLES_SWATCH))) {
        swatch->GetWindowRect(&rect);
        ScreenToClient(&rect);
    }
    return rect;
}

void DarkCircleRemovalDlg::OnPaint()
{
    // The paint DC is built before the early return because it validates the update region;
    // otherwise Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    const CRect swatch = GetSwatchRect();
    if (swatch.IsRectEmpty())
        return;
    CRect inside = swatch;
    inside.DeflateRect(1, 1);
    dc.FillSolidRect(&inside, m_colour);
    // The frame keeps a white or pale colour visible on the pane.
    dc.FillSolidRect(swatch.left, swatch.top, swatch.Width(), 1, RGB(0, 0, 0));
    // Right and bottom lie just outside a CRect, hence the minus one: a swatch from 10 to 30 has
    // its last column at 29.
    dc.FillSolidRect(swatch.left, swatch.bottom - 1, swatch.Width(), 1, RGB(0, 0, 0));
    dc.FillSolidRect(swatch.left, swatch.top, 1, swatch.Height(), RGB(0, 0, 0));
    dc.FillSolidRect(swatch.right - 1, swatch.top, 1, swatch.Height(), RGB(0, 0, 0));
}

// Changes one state bit and keeps the others, so disabling the button does not lose its checked
// state: state 1 with bit 2 set becomes 3, and clearing that bit gives 1 again. Before
// OnInitDialog has created the bar the call does nothing.
void DarkCircleRemovalDlg::SetPickerState(UINT bit, BOOL set)
{
    if (m_pickerBar.GetSafeHwnd() == nullptr)
        return;
    if (ThemeBtn* button = m_pickerBar.ThemeBtnBar::GetButton(PickerCommand)) {
        const UINT state = button->GetState();
        const UINT wanted = set ? state | bit : state & ~bit;
        if (wanted != state)
            button->SetState(wanted);
    }
}

void DarkCircleRemovalDlg::UpdateEnabled()
{
    RadaDodiFilterDlg::UpdateEnabled();
    const BOOL enabled = IsStudioReady();
    EnableControls(*this, enabled, {IDC_RADADODI_CIRCLES_RGB});
    SetPickerState(ThemeBtn::StateDisabled, !enabled);
}

void DarkCircleRemovalDlg::OnToolChanged()
{
    const RadaDodiBitmapWnd* view = RadaDodiAfterView(m_owner);
    const BitmapWndTool* tool = view != nullptr ? view->GetCurrentTool() : nullptr;
    SetPickerState(ThemeBtn::StateChecked, tool != nullptr && tool->IsRadaDodiColourPickerTool());
}

// The click only selects the tool; the button's checked look is left to OnToolChanged, which reads
// the tool the view really has.
void DarkCircleRemovalDlg::OnPicker()
{
    if (!IsStudioReady())
        return;
    if (RadaDodiBitmapWnd* view = RadaDodiAfterView(m_owner)) {
        if (BitmapWndTool* picker = view->GetDarkCircleRemovalColourTool())
            view->SetCurrentTool(picker);
    }
}

namespace {

// The blur size's place in the rule list that SmoothSkinDlg's constructor passes; reordering that
// list means changing this number.
constexpr int SmoothSkinBlurIndex = 2;

} // namespace

BEGIN_MESSAGE_MAP(SmoothSkinDlg, RadaDodiFilterDlg)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

SmoothSkinDlg::SmoothSkinDlg(FixPhotoDlg* owner)
    : RadaDodiFilterDlg(owner, IDD_RADADODI_SMOOTH_SKIN, FixPhotoFilterType::TypeSmoothSkin,
                        {Size(1840, 1841, 1842, &RadaDodiFilter::GetSmoothSkinBrushSize,
                              &RadaDodiFilter::SetSmoothSkinBrushSize),
                         Opacity(1845, 1846, 1847, &RadaDodiFilter::GetSmoothSkinOpacity,
                                 &RadaDodiFilter::SetSmoothSkinOpacity),
                         Ranged(1835, 1836, 1837, 1, 25, &RadaDodiFilter::GetSmoothSkinBlurSize,
                               &RadaDodiFilter::SetSmoothSkinBlurSize)})
{
}

// A slider or spin change made while the timer runs goes into m_pending and stops there; anything
// else reaches the base, which issues it at once. Dragging the blur from 5 to 8 in steps less than
// 250 ms apart thus sends one command, carrying 8. A size or opacity scroll in that time joins the
// copy but does not prolong the wait.
void SmoothSkinDlg::OnValueChanged(int index, BOOL scrolled)
{
    // Every blur step of a drag would blur the photo again: the blur size waits for a pause.
    if (scrolled && index == SmoothSkinBlurIndex)
        RestartTimer();
    // Changes meanwhile join the held-back ones, so none of them is lost when it goes out.
    if (m_pending)
        GetRule(index).set(*m_pending, GetValue(index));
    // SetTimer returns 0 when it fails; the change then falls through to the base instead of
    // waiting for a tick that never comes.
    if (scrolled && m_timerId != 0) {
        if (!m_pending && m_owner != nullptr && m_owner->GetFilter()) {
            m_pending = m_owner->GetFilter()->Clone();
            GetRule(index).set(*m_pending, GetValue(index));
        }
        return;
    }
    // A number typed during the wait goes out here and is also in m_pending, which would otherwise
    // bring back the older value when it is issued.
    RadaDodiFilterDlg::OnValueChanged(index, scrolled);
}

// Killing the old timer first makes the delay count from the latest step.
void SmoothSkinDlg::RestartTimer()
{
    if (m_timerId != 0) {
        KillTimer(m_timerId);
        m_timerId = 0;
    }
    m_timerId = SetTimer(BlurTimerId, m_timerDelay, nullptr);
}

void SmoothSkinDlg::StopTimer()
{
    if (m_timerId == 0)
        return;
    KillTimer(m_timerId);
    m_timerId = 0;
    Flush();
}

void SmoothSkinDlg::Flush()
{
    if (!m_pending)
        return;
    // The member is emptied before the command runs, so a nested Flush finds nothing and the copy
    // cannot go out twice. The local pointer keeps the filter alive meanwhile.
    const Kernel::CPtr<FixPhotoFilter> pending = m_pending;
    m_pending = nullptr;
    IssueFilter(pending);
}

void SmoothSkinDlg::OnTimer(UINT_PTR id)
{
    Default();
    if (id != BlurTimerId)
        return;
    // A window timer ticks repeatedly until killed, so the first tick has to stop it. The Flush
    // inside StopTimer then finds nothing left to issue.
    Flush();
    StopTimer();
}

// A change still held back is dropped, not issued. The timer is killed while its window still
// exists.
void SmoothSkinDlg::OnDestroy()
{
    if (m_timerId != 0)
        KillTimer(m_timerId);
    m_timerId = 0;
    m_pending = nullptr;
    RadaDodiFilterDlg::OnDestroy();
}
