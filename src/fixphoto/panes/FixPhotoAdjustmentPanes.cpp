/*
 * Supplies the photo studio's adjustment panes: value panes described by rules, and small dialogs
 * for automatic contrast, straightening and red eye. Changes to the filter are made on a clone and
 * sent as a command through IssueFixPhotoCmd, while rotations and flips are sent as transforms
 * without touching the filter. UpdateFromFilter carries the state the other way, from the filter
 * to the controls. The red-eye hide option goes straight to the tool in the view and issues no
 * command.
 */
#include "src/fixphoto/panes/FixPhotoAdjustmentPanes.h"

#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/commands/CmdFixPhotoGeometry.h"
#include "src/fixphoto/studio/FixPhotoBitmapWnd.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/fixphoto/tools/FixPhotoBitmapWndRedEyeTool.h"
#include "src/items/ItemTransforms.h"

namespace {

using Rule = FixPhotoValuePane::ValueRule;

// A value from -100 to 100 shown from 0 to 200, and one from 0 to 100 shown as it is.
Rule Centred(UINT edit, UINT slider, UINT spin, int (FixPhotoFilter::*get)() const, void (FixPhotoFilter::*set)(int))
{
    // The offset of 100 is added for display: a stored -30 shows as 70 and a stored 0 sits in the
    // middle at 100. The edit id comes before the slider id here, in the rule's own order.
    return Rule{edit, slider, spin, 0, 200, 100, TRUE, [get](const FixPhotoFilter& f) { return (f.*get)(); },
                [set](FixPhotoFilter& f, int v) { (f.*set)(v); }};
}

Rule FromZero(UINT edit, UINT slider, UINT spin, int (FixPhotoFilter::*get)() const, void (FixPhotoFilter::*set)(int))
{
    return Rule{edit, slider, spin, 0, 100, 0, FALSE, [get](const FixPhotoFilter& f) { return (f.*get)(); },
                [set](FixPhotoFilter& f, int v) { (f.*set)(v); }};
}

void AddTransform(FixPhotoDlg* owner, const O2DLtGeneral& transform)
{
    // The command is allocated here and handed over to IssueFixPhotoCmd; the pane keeps no pointer
    // to it.
    IssueFixPhotoCmd(owner, new CmdFixPhotoAddTransform(owner, IDS_ADD_FIX_PHOTO_TRANSFORM, TRUE, transform, FALSE));
}

O2DLtGeneral Turned(int angle)
{
    O2DLtGeneral transform;
    RotateTransform(angle, transform);
    return transform;
}

} // namespace

// Gives the keyboard focus to the view of the result. Each link from the owner to the window is
// tested, so nothing happens while the view has not been created.
void FocusAfterView(FixPhotoDlg* owner)
{
    FixPhotoMainBitmapWnd* main = owner != nullptr ? owner->GetMainWnd() : nullptr;
    if (main != nullptr && main->GetAfterWnd() != nullptr && main->GetAfterWnd()->GetSafeHwnd() != nullptr)
        main->GetAfterWnd()->SetFocus();
}

// Ids without a control in the pane are passed over, so a list may name controls that a template
// lacks.
void EnableControls(CWnd& pane, BOOL enabled, std::initializer_list<UINT> ids)
{
    for (UINT id : ids) {
        if (CWnd* control = pane.GetDlgItem(static_cast<int>(id)))
            control->EnableWindow(enabled);
    }
}

FixPhotoBrightnessContrastDlg::FixPhotoBrightnessContrastDlg(FixPhotoDlg* owner)
    : FixPhotoValuePane(owner, IDD_FIX_PHOTO_BRIGHTNESS_CONTRAST, FixPhotoFilterType::TypeBrightnessContrast,
                        {Centred(1131, 1132, 1089, &FixPhotoFilter::GetBrightness, &FixPhotoFilter::SetBrightness),
                         Centred(1129, 1130, 1091, &FixPhotoFilter::GetContrast, &FixPhotoFilter::SetContrast)},
                        {{1100, 276}, {1101, 275}, {1102, 277}, {1103, 278}})
{
}

// Both values run from 0 and are shown as stored. Control ids such as 1102 and 1094 occur in other
// panes too; they need to be unique only within one dialog template.
FixPhotoDarkenLightenDlg::FixPhotoDarkenLightenDlg(FixPhotoDlg* owner)
    : FixPhotoValuePane(owner, IDD_FIX_PHOTO_DARKEN_LIGHTEN, FixPhotoFilterType::TypeDarkenLighten,
                        {FromZero(1093, 1083, 1094, &FixPhotoFilter::GetHighlightIntensity,
                                  &FixPhotoFilter::SetHighlightIntensity),
                         FromZero(1095, 1084, 1096, &FixPhotoFilter::GetShadowIntensity, &FixPhotoFilter::SetShadowIntensity)},
                        {{1102, 279}, {1103, 280}, {1104, 281}, {1105, 282}})
{
}

// Three values around a neutral middle of 100, with the rule order setting the value indices. Only
// two picture controls are filled here, unlike the panes with a pair for each value.
FixPhotoColourCastDlg::FixPhotoColourCastDlg(FixPhotoDlg* owner)
    : FixPhotoValuePane(owner, IDD_FIX_PHOTO_COLOUR_CAST, FixPhotoFilterType::TypeColourCast,
                        {Centred(1097, 1086, 1090, &FixPhotoFilter::GetCyanRedLevel, &FixPhotoFilter::SetCyanRedLevel),
                         Centred(1133, 1087, 1092, &FixPhotoFilter::GetMagentaGreenLevel,
                                 &FixPhotoFilter::SetMagentaGreenLevel),
                         Centred(1134, 1088, 1094, &FixPhotoFilter::GetYellowBlueLevel, &FixPhotoFilter::SetYellowBlueLevel)},
                        {{1104, 1113}, {1105, 1112}})
{
}

FixPhotoColourSaturationDlg::FixPhotoColourSaturationDlg(FixPhotoDlg* owner)
    : FixPhotoValuePane(owner, IDD_FIX_PHOTO_SATURATION, FixPhotoFilterType::TypeSaturation,
                        {Centred(1098, 1085, 1099, &FixPhotoFilter::GetSaturation, &FixPhotoFilter::SetSaturation)},
                        {{1106, 289}, {1107, 290}})
{
}

FixPhotoSharpenDlg::FixPhotoSharpenDlg(FixPhotoDlg* owner)
    : FixPhotoValuePane(owner, IDD_FIX_PHOTO_SHARPEN, FixPhotoFilterType::TypeSharpen,
                        {FromZero(1135, 1136, 1092, &FixPhotoFilter::GetSharpenAmount, &FixPhotoFilter::SetSharpenAmount)},
                        {{1108, 359}, {1109, 360}})
{
}

BEGIN_MESSAGE_MAP(FixPhotoAutoDlg, FixPhotoFilterDialog)
ON_BN_CLICKED(IDC_FIX_AUTO_ENABLE, OnEnable)
END_MESSAGE_MAP()

BOOL FixPhotoAutoDlg::OnInitDialog()
{
    // The base call comes first, so that the dialog is set up before the pictures are put into its
    // controls.
    const BOOL result = FixPhotoFilterDialog::OnInitDialog();
    static constexpr EndIcon kIcons[] = {{IDC_FIX_AUTO_ICON_LEFT, IDB_FIXPHOTO_AUTO_OFF},
                                         {IDC_FIX_AUTO_ICON_RIGHT, IDB_FIXPHOTO_AUTO_ON}};
    CreateEndIcons(kIcons);
    return result;
}

void FixPhotoAutoDlg::DoDataExchange(CDataExchange* pDX)
{
    FixPhotoFilterDialog::DoDataExchange(pDX);
    // Serves both directions: UpdateData(FALSE) sets the box from m_enabled, and UpdateData(TRUE)
    // reads the box into it.
    DDX_Check(pDX, IDC_FIX_AUTO_ENABLE, m_enabled);
}

void FixPhotoAutoDlg::UpdateFromFilter()
{
    // UpdateData needs an existing window, so the handle is tested along with the owner and the
    // filter. Setting the box from code sends no click, so this does not lead back into OnEnable.
    if (m_owner == nullptr || !m_owner->GetFilter() || GetSafeHwnd() == nullptr)
        return;
    m_enabled = m_owner->GetFilter()->GetAutoContrast();
    UpdateData(FALSE);
}

void FixPhotoAutoDlg::UpdateEnabled()
{
    EnableControls(*this, IsStudioReady(), {IDC_FIX_AUTO_ENABLE});
}

void FixPhotoAutoDlg::OnEnable()
{
    if (m_owner == nullptr || !m_owner->GetFilter())
        return;
    // The box has already changed when the click arrives, so it must be read before m_enabled is
    // put into the clone.
    UpdateData(TRUE);
    Kernel::CPtr<FixPhotoFilter> changed = m_owner->GetFilter()->Clone();
    changed->SetAutoContrast(m_enabled);
    auto* command = new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, TRUE, changed, FixPhotoFilterType::TypeAuto);
    // Keeps one click from being merged with another, so that each can be undone by itself.
    command->SetMergeable(FALSE);
    IssueFixPhotoCmd(m_owner, command);
}

BEGIN_MESSAGE_MAP(FixPhotoStraightenDlg, FixPhotoFilterDialog)
ON_BN_CLICKED(IDC_FIX_ROTATE_LEFT, OnRotateLeft)
ON_BN_CLICKED(IDC_FIX_ROTATE_RIGHT, OnRotateRight)
ON_BN_CLICKED(IDC_FIX_FLIP_HORIZONTAL, OnFlipHorizontal)
ON_BN_CLICKED(IDC_FIX_FLIP_VERTICAL, OnFlipVertical)
END_MESSAGE_MAP()

void FixPhotoStraightenDlg::UpdateEnabled()
{
    EnableControls(*this, IsStudioReady(),
                   {IDC_FIX_ROTATE_LEFT, IDC_FIX_ROTATE_RIGHT, IDC_FIX_FLIP_HORIZONTAL, IDC_FIX_FLIP_VERTICAL});
}

void FixPhotoStraightenDlg::OnRotateLeft()
{
    // The angle counts towards the left, so a quarter turn right is given below as 270, three
    // quarters of a turn left.
    AddTransform(m_owner, Turned(90));
}

void FixPhotoStraightenDlg::OnRotateRight()
{
    AddTransform(m_owner, Turned(270));
}

void FixPhotoStraightenDlg::OnFlipHorizontal()
{
    // A factor of -1 on x mirrors left and right; the vertical flip negates y in the same way.
    AddTransform(m_owner, O2DLtScale(-1.0, 1.0));
}

void FixPhotoStraightenDlg::OnFlipVertical()
{
    AddTransform(m_owner, O2DLtScale(1.0, -1.0));
}

BEGIN_MESSAGE_MAP(FixPhotoRedEyeDlg, FixPhotoFilterDialog)
ON_BN_CLICKED(IDC_FIX_RED_EYE_RESET, OnReset)
ON_BN_CLICKED(IDC_FIX_RED_EYE_AUTO_HIDE, OnAutoHide)
END_MESSAGE_MAP()

void FixPhotoRedEyeDlg::DoDataExchange(CDataExchange* pDX)
{
    FixPhotoFilterDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_FIX_RED_EYE_AUTO_HIDE, m_autoHide);
}

void FixPhotoRedEyeDlg::UpdateEnabled()
{
    EnableControls(*this, IsStudioReady(), {IDC_FIX_RED_EYE_RESET, IDC_FIX_RED_EYE_AUTO_HIDE});
}

// Removes the red-eye areas from a clone and issues the result as one step that does not merge, so
// a single undo brings them all back. The focus moves to the view only after the command has been
// issued.
void FixPhotoRedEyeDlg::OnReset()
{
    if (m_owner == nullptr || !m_owner->GetFilter())
        return;
    Kernel::CPtr<FixPhotoFilter> changed = m_owner->GetFilter()->Clone();
    // Always takes the first area, so no index has to follow the shrinking list; an empty list
    // skips the loop.
    while (changed->GetRedEyeAreaCount() > 0)
        changed->RemoveRedEyeArea(0);
    auto* command = new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, TRUE, changed, FixPhotoFilterType::TypeRedEye);
    command->SetMergeable(FALSE);
    IssueFixPhotoCmd(m_owner, command);
    FocusAfterView(m_owner);
}

// Changes only what the view displays, so the filter is not cloned and there is nothing to undo. A
// ticked box means that not all areas are shown, hence the negation.
void FixPhotoRedEyeDlg::OnAutoHide()
{
    UpdateData(TRUE);
    FixPhotoMainBitmapWnd* main = m_owner != nullptr ? m_owner->GetMainWnd() : nullptr;
    FixPhotoBitmapWnd* after = main != nullptr ? main->GetAfterWnd() : nullptr;
    if (after != nullptr) {
        // The cast gives null when there is no tool or one of another class; the setting is then
        // not passed on, but the view still gets the focus.
        if (auto* tool = dynamic_cast<FixPhotoBitmapWndRedEyeTool*>(after->GetRedEyeTool()))
            tool->SetShowAll(!m_autoHide);
    }
    FocusAfterView(m_owner);
}
