/*
 * Builds the effects studio's settings panes from tables of value rules, and runs the black and
 * white pane, whose single set of controls serves three modes. A rule ties an edit box, a slider
 * and a spin button to a getter and setter of the effects filter, and the base pane works through
 * it. A change is made on a clone of the owner's filter, which a command then carries. In the
 * black and white pane ShowMode swaps the rule, title, checked button and hue strip together, and
 * the value must be read again after it, since ShowMode does not do so.
 */
#include "src/fixphoto/panes/DezavirArovudPanes.h"

#include "platform/ui/Resources.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "src/controls/ColourModeWnd.h"
#include "src/controls/ThemeBtn.h"
#include "src/fixphoto/commands/CmdDezavirArovudFilter.h"
#include "src/fixphoto/filters/DezavirArovudFilter.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"

#include <cmath>

namespace {

using Rule = FixPhotoValuePane::ValueRule;
using Getter = int (DezavirArovudFilter::*)() const;
using Setter = void (DezavirArovudFilter::*)(int);

// An effect value shown as it is, from its low to its high end.
Rule Effect(UINT slider, UINT edit, UINT spin, int low, int high, Getter get, Setter set, int offset = 0)
{
    // The slider id comes first among the arguments but the edit id first in the rule, so the two
    // are swapped here. The shown number is the filter's value plus the offset. A filter of
    // another kind reads as 0 and is left unchanged by the setter.
    return Rule{edit,
                slider,
                spin,
                low,
                high,
                offset,
                TRUE,
                [get](const FixPhotoFilter& f) {
                    const auto* effects = dynamic_cast<const DezavirArovudFilter*>(&f);
                    return effects != nullptr ? (effects->*get)() : 0;
                },
                [set](FixPhotoFilter& f, int v) {
                    if (auto* effects = dynamic_cast<DezavirArovudFilter*>(&f))
                        (effects->*set)(v);
                }};
}

using DA = DezavirArovudFilter;

// The black and white modes: the button, its picture and caption, the title and the value.
struct BlackWhiteMode {
    // Picture, caption and title are resource ids, while button is the command id that OnCommand
    // looks for. The shown range runs from 0 to rangeMax, and offset is subtracted from a shown
    // number to get the stored one.
    UINT button;
    UINT picture;
    UINT caption;
    UINT title;
    int rangeMax;
    int offset;
    Getter get;
    Setter set;
};

constexpr UINT kBlackWhiteSlider = 1705;
constexpr UINT kBlackWhiteEdit = 1706;
constexpr UINT kBlackWhiteSpin = 1707;
constexpr UINT kBlackWhiteTitle = 1720;
constexpr UINT kBlackWhiteBarPlace = 1722;
constexpr UINT kBlackWhiteSeparator = 1727;

// The position in this table is the mode number stored in the filter, so the order must stay as it
// is; the hue strip also depends on sepia being entry 2. Contrast and saturation show 0 to 200 for
// stored -100 to 100, so a stored -25 shows as 75, while the hue is shown as stored.
const BlackWhiteMode kModes[] = {
    {1723, IDB_EFFECT_MODE_BLACK_WHITE, IDS_BLACK_AND_WHITE, IDS_CONTRAST, 200, 100, &DA::GetBlackWhiteBWContrast,
     &DA::SetBlackWhiteBWContrast},
    {1724, IDB_EFFECT_MODE_COLOUR, IDS_MODE_COLOUR, IDS_SATURATION, 200, 100, &DA::GetBlackWhiteColourSaturation,
     &DA::SetBlackWhiteColourSaturation},
    {1725, IDB_EFFECT_MODE_SEPIA, IDS_MODE_SEPIA, IDS_HUE, 359, 0, &DA::GetBlackWhiteSepiaHue,
     &DA::SetBlackWhiteSepiaHue},
};

Rule ModeRule(int mode)
{
    // There is no range check: the index has to be 0, 1 or 2, which KnownMode ensures for values
    // read from a filter.
    const BlackWhiteMode& entry = kModes[mode];
    return Effect(kBlackWhiteSlider, kBlackWhiteEdit, kBlackWhiteSpin, 0, entry.rangeMax, entry.get, entry.set,
                  entry.offset);
}

// A stored mode other than colour or sepia is plain black and white.
int KnownMode(int mode)
{
    return mode == 1 || mode == 2 ? mode : 0;
}

// The child's rectangle in the pane's client coordinates, which is what creating a sibling window
// at that place needs. A missing child gives an empty rectangle at the origin.
CRect ChildRect(CWnd& pane, UINT id)
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* child = pane.GetDlgItem(static_cast<int>(id))) {
        child->GetWindowRect(&rect);
        pane.ScreenToClient(&rect);
    }
    return rect;
}

} // namespace

DezavirArovudValuePane::DezavirArovudValuePane(FixPhotoDlg* owner, UINT templateId, FixPhotoFilterType::Type type,
                                               std::vector<ValueRule> rules, std::vector<EndIcon> icons)
    : FixPhotoValuePane(owner, templateId, type, std::move(rules), std::move(icons))
{
    IgnoreTypingOutOfRange();
}

Cmd* DezavirArovudValuePane::MakeCommand(const Kernel::CPtr<FixPhotoFilter>& changed)
{
    // The command takes the changed clone and the pane's own filter type. It is returned as a raw
    // pointer, which OnModeButton passes on to RunCommand.
    return new CmdDezavirArovudFilter(m_owner, IDS_FIX_PHOTO, TRUE, changed, GetType());
}

// The rules have been moved into the base by the time the body runs, so the loop reads them back
// through GetRule and not from the parameter, which may be empty by then. Subtracting the offset
// turns the shown low end into a stored value.
DezavirArovudPainterlyDlg::DezavirArovudPainterlyDlg(FixPhotoDlg* owner, UINT templateId, FixPhotoFilterType::Type type,
                                                     std::vector<ValueRule> rules, std::vector<EndIcon> icons)
    : DezavirArovudValuePane(owner, templateId, type, std::move(rules), std::move(icons))
{
    // The low end of each range shows until the filter's values arrive.
    for (int i = 0; i < GetValueCount(); ++i)
        SetInitialValue(i, GetRule(i).rangeMin - GetRule(i).offset);
}

// The caller receives a newly allocated pane. Stained glass, comic book and black and white have
// panes of their own outside this family and give null here, as does any other type, so the result
// must be checked.
DezavirArovudPainterlyDlg* DezavirArovudPainterlyDlg::Create(FixPhotoFilterType::Type type, FixPhotoDlg* owner)
{
    switch (type) {
    case FixPhotoFilterType::TypeExpressionist: return new DezavirArovudExpressionistDlg(owner);
    case FixPhotoFilterType::TypeImpressionist: return new DezavirArovudImpressionistDlg(owner);
    case FixPhotoFilterType::TypeSwirlist: return new DezavirArovudSwirlistDlg(owner);
    case FixPhotoFilterType::TypeOil: return new DezavirArovudOilDlg(owner);
    case FixPhotoFilterType::TypePencil: return new DezavirArovudPencilDlg(owner);
    case FixPhotoFilterType::TypePointillist: return new DezavirArovudPointillistDlg(owner);
    case FixPhotoFilterType::TypeWaterColour: return new DezavirArovudWaterColour1Dlg(owner);
    default: return nullptr;
    }
}

// The order of the rules sets the value indices: the jitter is value 0 and the brush size value 1.
// The pairs after them join a picture's control to its bitmap, two for each value. No offset is
// given, so the numbers shown are the ones stored.
DezavirArovudExpressionistDlg::DezavirArovudExpressionistDlg(FixPhotoDlg* owner)
    : DezavirArovudPainterlyDlg(owner, IDD_EFFECT_EXPRESSIONIST, FixPhotoFilterType::TypeExpressionist,
                                {Effect(1665, 1666, 1667, 0, 255, &DA::GetExpressionistColourJitter,
                                        &DA::SetExpressionistColourJitter),
                                 Effect(1670, 1671, 1672, 2, 20, &DA::GetExpressionistBrushSize,
                                        &DA::SetExpressionistBrushSize)},
                                {{1663, 1044}, {1664, 1041}, {1668, 1042}, {1669, 1043}})
{
}

DezavirArovudImpressionistDlg::DezavirArovudImpressionistDlg(FixPhotoDlg* owner)
    : DezavirArovudPainterlyDlg(owner, IDD_EFFECT_IMPRESSIONIST, FixPhotoFilterType::TypeImpressionist,
                                {Effect(1639, 1640, 1641, 0, 255, &DA::GetImpressionistColourStrength,
                                        &DA::SetImpressionistColourStrength),
                                 Effect(1642, 1643, 1644, 2, 40, &DA::GetImpressionistScale, &DA::SetImpressionistScale)},
                                {{1635, 1036}, {1636, 1033}, {1637, 1034}, {1638, 1035}})
{
}

DezavirArovudSwirlistDlg::DezavirArovudSwirlistDlg(FixPhotoDlg* owner)
    : DezavirArovudPainterlyDlg(owner, IDD_EFFECT_SWIRLIST, FixPhotoFilterType::TypeSwirlist,
                                {Effect(1651, 1652, 1653, 0, 255, &DA::GetSwirlistColourStrength,
                                        &DA::SetSwirlistColourStrength),
                                 Effect(1656, 1657, 1658, 2, 40, &DA::GetSwirlistBrushSize, &DA::SetSwirlistBrushSize)},
                                {{1649, 1039}, {1650, 1040}, {1654, 1037}, {1655, 1038}})
{
}

DezavirArovudOilDlg::DezavirArovudOilDlg(FixPhotoDlg* owner)
    : DezavirArovudPainterlyDlg(owner, IDD_EFFECT_OIL, FixPhotoFilterType::TypeOil,
                                {Effect(1628, 1629, 1630, 1, 100, &DA::GetOilAccuracy, &DA::SetOilAccuracy),
                                 Effect(1625, 1626, 1627, 2, 20, &DA::GetOilBrushSize, &DA::SetOilBrushSize)},
                                {{1623, 1029}, {1624, 1030}, {1621, 1031}, {1622, 1032}})
{
}

DezavirArovudPencilDlg::DezavirArovudPencilDlg(FixPhotoDlg* owner)
    : DezavirArovudPainterlyDlg(owner, IDD_EFFECT_PENCIL, FixPhotoFilterType::TypePencil,
                                {Effect(1611, 1612, 1613, 0, 100, &DA::GetPencilEdgeStrength, &DA::SetPencilEdgeStrength),
                                 Effect(1614, 1615, 1616, 0, 127, &DA::GetPencilContrast, &DA::SetPencilContrast)},
                                {{1607, 1027}, {1608, 1028}, {1609, 1025}, {1610, 1026}})
{
}

DezavirArovudPointillistDlg::DezavirArovudPointillistDlg(FixPhotoDlg* owner)
    : DezavirArovudPainterlyDlg(owner, IDD_EFFECT_POINTILLIST, FixPhotoFilterType::TypePointillist,
                                {Effect(1600, 1601, 1602, 0, 255, &DA::GetPointillistColourJitter,
                                        &DA::SetPointillistColourJitter),
                                 Effect(1597, 1598, 1599, 2, 20, &DA::GetPointillistDotSize, &DA::SetPointillistDotSize)},
                                {{1595, 1023}, {1596, 1024}, {1593, 1021}, {1594, 1022}})
{
}

// The one painting style with a single value, and so with one rule and one pair of end pictures.
DezavirArovudWaterColour1Dlg::DezavirArovudWaterColour1Dlg(FixPhotoDlg* owner)
    : DezavirArovudPainterlyDlg(owner, IDD_EFFECT_WATER_COLOUR, FixPhotoFilterType::TypeWaterColour,
                                {Effect(1590, 1591, 1592, 0, 100, &DA::GetWaterColour1Detail, &DA::SetWaterColour1Detail)},
                                {{1588, 1020}, {1589, 1019}})
{
}

EffectStainGlassDlg::EffectStainGlassDlg(FixPhotoDlg* owner)
    : DezavirArovudValuePane(owner, IDD_EFFECT_STAINED_GLASS, FixPhotoFilterType::TypeStainedGlass,
                             {Effect(1679, 1680, 1681, 1, 20, &DA::GetStainGlassBorderThickness,
                                     &DA::SetStainGlassBorderThickness),
                              Effect(1684, 1685, 1686, 5, 100, &DA::GetStainGlassCellSize, &DA::SetStainGlassCellSize)},
                             {{1677, 1047}, {1678, 1048}, {1682, 1045}, {1683, 1046}})
{
}

EffectComicBookDlg::EffectComicBookDlg(FixPhotoDlg* owner)
    : DezavirArovudValuePane(owner, IDD_EFFECT_COMIC_BOOK, FixPhotoFilterType::TypeComicBook,
                             {Effect(1693, 1694, 1695, 2, 8, &DA::GetComicBookLevels, &DA::SetComicBookLevels)},
                             {{1691, 1049}, {1692, 1050}})
{
}

BEGIN_MESSAGE_MAP(EffectBlackWhiteDlg, DezavirArovudValuePane)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_COLOURMODE_POSITION, OnHueStrip)
END_MESSAGE_MAP()

EffectBlackWhiteDlg::EffectBlackWhiteDlg(FixPhotoDlg* owner)
    : DezavirArovudValuePane(owner, IDD_EFFECT_BLACK_WHITE, FixPhotoFilterType::TypeBlackAndWhite, {ModeRule(0)}, {})
{
}

// Defined here and not in the header, where ColourModeWnd is only declared: the unique_ptr needs
// the complete type to delete the strip.
EffectBlackWhiteDlg::~EffectBlackWhiteDlg() = default;

// The base goes first, since ShowMode works on the dialog's controls. Without an owner, or with a
// filter of another kind, the pane opens in plain black and white.
BOOL EffectBlackWhiteDlg::OnInitDialog()
{
    const BOOL result = DezavirArovudValuePane::OnInitDialog();
    const Kernel::CPtr<FixPhotoFilter> filter = m_owner != nullptr ? m_owner->GetFilter() : Kernel::CPtr<FixPhotoFilter>();
    const auto* effects = dynamic_cast<const DezavirArovudFilter*>(filter.GetPtr());
    ShowMode(KnownMode(effects != nullptr ? effects->GetBlackWhiteType() : 0));
    return result;
}

// Makes the pane show a mode without touching the filter. The rule is replaced but its value is
// not fetched, so OnModeButton and UpdateFromFilter call the base's UpdateFromFilter afterwards.
void EffectBlackWhiteDlg::ShowMode(int mode)
{
    m_mode = mode;
    SetRule(0, ModeRule(mode));
    SetDlgItemText(static_cast<int>(kBlackWhiteTitle), LoadResString(kModes[mode].title));
    // Needed before the loop, which finds the buttons in the bar by their ids. On later calls it
    // returns at once.
    CreateModeBar();
    for (int i = 0; i < static_cast<int>(std::size(kModes)); ++i) {
        if (ThemeBtn* button = m_modeBar.ThemeBtnBar::GetButton(kModes[i].button)) {
            const UINT state = button->GetState();
            // Only the checked bit changes, so the button's other state bits are kept.
            button->SetState(i == mode ? state | ThemeBtn::StateChecked : state & ~ThemeBtn::StateChecked);
        }
    }
    // Also called for the modes without a strip, so the window can exist while hidden. SW_SHOWNA
    // shows it without activating it.
    CreateHueStrip();
    if (m_hueStrip && m_hueStrip->GetSafeHwnd() != nullptr)
        m_hueStrip->ShowWindow(mode == 2 ? SW_SHOWNA : SW_HIDE);
    Invalidate(TRUE);
}

// Builds the bar once, over the placeholder control's rectangle. The window handle tells whether
// that has been done, so ShowMode can call this freely.
void EffectBlackWhiteDlg::CreateModeBar()
{
    if (m_modeBar.GetSafeHwnd() != nullptr)
        return;
    const CRect place = ChildRect(*this, kBlackWhiteBarPlace);
    m_modeBar.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, place, this, ModeBarId);
    m_modeBar.OpenTheme();
    m_modeBar.SetFlat(TRUE);
    m_modeBar.SetBackgroundColour(COLOR_BTNFACE);
    std::vector<ThemeBtn*> buttons;
    for (const BlackWhiteMode& entry : kModes) {
        auto* button = new ThemeBtn;
        button->Create(&m_modeBar, entry.button, entry.picture, u"PNG");
        // Caption, alignment and frame margin are set before the layout below, which measures the
        // button with its caption and frame.
        button->SetText(LoadResString(entry.caption), u"Arial", 10);
        button->SetAlignment(7, CSize(0, 5));
        button->SetFrameMargin(0);
        buttons.push_back(button);
    }
    // Three buttons side by side, each centred in its third of the bar with its caption under
    // it, so that captions as wide as "Black & White" neither overlap nor leave the bar.
    const int width = place.Width();
    const int height = place.Height();
    const int count = static_cast<int>(buttons.size());
    for (int i = 0; i < count; ++i) {
        // The whole of picture, frame and caption is to be centred, but SetCentre places the
        // button's own centre, so that centre is moved by the distance between the two middles. In
        // a bar 300 wide the thirds have their middles at 50, 150 and 250. With a button centre at
        // y 20, bounds centred at 28 and a wanted 30, the new centre is 22.
        const CRect bounds = buttons[i]->GetRect(ThemeBtn::PartImage | ThemeBtn::PartFrame | ThemeBtn::PartLabel);
        const CPoint centre = buttons[i]->GetCentre();
        const CPoint wanted(width * (2 * i + 1) / (2 * count), height / 2);
        buttons[i]->SetCentre(CPoint(centre.x + wanted.x - bounds.CenterPoint().x, centre.y + wanted.y - bounds.CenterPoint().y));
        m_modeBar.AddButton(buttons[i]);
    }
}

// Creates the strip once and hidden, as the style lacks WS_VISIBLE; ShowMode then shows it for
// sepia only.
void EffectBlackWhiteDlg::CreateHueStrip()
{
    if (m_hueStrip)
        return;
    CRect rect = ChildRect(*this, kBlackWhiteSlider);
    // The separator's left edge serves as the inset on both sides; if the separator is missing,
    // this is 0 and the strip is as wide as the slider.
    const int inset = ChildRect(*this, kBlackWhiteSeparator).left;
    rect.DeflateRect(inset, 0);
    // Moves the strip up by its own height and 8 pixels more: a slider from 100 to 130 puts the
    // strip from 62 to 92, which leaves a gap of 8 above the slider.
    rect.OffsetRect(0, -(rect.Height() + 8));
    m_hueStrip = std::make_unique<ColourModeWnd>();
    if (!m_hueStrip->Create(nullptr, u"", WS_CHILD | WS_BORDER, rect, this, static_cast<UINT>(-1))) {
        // A failed creation leaves the pointer null, so the pane works without a strip and the
        // next ShowMode tries again.
        m_hueStrip.reset();
        return;
    }
    m_hueStrip->SetColour(0, 0, 100, 0, ColourModeWnd::ModelHSL, ColourModeWnd::ChannelHue);
}

void EffectBlackWhiteDlg::UpdateFromFilter()
{
    // The local pointer holds the filter while its mode is compared. The mode is switched before
    // the base reads the value, because the base reads through the rule ShowMode installs; in the
    // other order it would show the old mode's value. An unchanged mode skips the switch and its
    // repaint.
    const Kernel::CPtr<FixPhotoFilter> filter = m_owner != nullptr ? m_owner->GetFilter() : Kernel::CPtr<FixPhotoFilter>();
    if (const auto* effects = dynamic_cast<const DezavirArovudFilter*>(filter.GetPtr());
        effects != nullptr && GetSafeHwnd() != nullptr && KnownMode(effects->GetBlackWhiteType()) != m_mode)
        ShowMode(KnownMode(effects->GetBlackWhiteType()));
    DezavirArovudValuePane::UpdateFromFilter();
}

BOOL EffectBlackWhiteDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    for (int mode = 0; mode < static_cast<int>(std::size(kModes)); ++mode) {
        // A high word of 0 is a click (BN_CLICKED). Other notifications and ids go to the base,
        // which handles the value controls.
        if (kModes[mode].button == id && HIWORD(wParam) == 0) {
            OnModeButton(mode);
            return TRUE;
        }
    }
    return DezavirArovudValuePane::OnCommand(wParam, lParam);
}

// Shows the mode first and then issues the change as a command on a clone, so the owner's current
// filter is not altered directly. Only the mode is set in the clone; the values kept for the other
// modes stay as they were.
void EffectBlackWhiteDlg::OnModeButton(int mode)
{
    // The base's UpdateFromFilter is named outright after this. The override would find the old
    // mode still in the filter and switch the pane back to it.
    ShowMode(mode);
    // The new mode's value, read before the filter has the mode.
    DezavirArovudValuePane::UpdateFromFilter();
    if (m_owner == nullptr || !m_owner->GetFilter())
        return;
    Kernel::CPtr<FixPhotoFilter> changed = m_owner->GetFilter()->Clone();
    if (auto* effects = dynamic_cast<DezavirArovudFilter*>(changed.GetPtr()))
        effects->SetBlackWhiteType(mode);
    Cmd* command = MakeCommand(changed);
    // A mode change joins the step before as the value changes do, and leaves the merge as it is.
    command->SetMergeable(m_merge);
    RunCommand(command);
}

// A nonzero wParam brings no position and only clears m_merge, the flag OnModeButton gives its
// command. Otherwise lParam is the address of a double that must stay valid during the call, and a
// null one counts as fraction 0.
LRESULT EffectBlackWhiteDlg::OnHueStrip(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0) {
        m_merge = FALSE;
        return 0;
    }
    const double fraction = lParam != 0 ? *reinterpret_cast<const double*>(lParam) : 0.0;
    const ValueRule& rule = GetRule(0);
    // Halves go to the even neighbour.
    const int number = static_cast<int>(std::nearbyint(rule.rangeMin + (rule.rangeMax - rule.rangeMin) * fraction));
    IssueValue(0, number - rule.offset);
    return 0;
}

// Cuts the visible strip and bar out of the clip region before the base fills the background, so
// they are not painted over and do not flicker. A hidden strip is not cut out, which lets its old
// place be erased when the mode changes.
BOOL EffectBlackWhiteDlg::OnEraseBkgnd(CDC* dc)
{
    for (CWnd* child : {static_cast<CWnd*>(m_hueStrip.get()), static_cast<CWnd*>(&m_modeBar)}) {
        if (child != nullptr && child->GetSafeHwnd() != nullptr && child->IsWindowVisible()) {
            CRect rect;
            child->GetWindowRect(&rect);
            ScreenToClient(&rect);
            dc->ExcludeClipRect(&rect);
        }
    }
    return DezavirArovudValuePane::OnEraseBkgnd(dc);
}
