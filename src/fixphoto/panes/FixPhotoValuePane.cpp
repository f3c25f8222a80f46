/*
 * Keeps a slider, a spin button and an edit box for each number in step with one another and with
 * the studio's filter. A user's change comes in through OnCommand or the scroll handlers, is
 * stored in m_values and goes out through OnValueChanged as a command with a changed clone of the
 * filter; UpdateFromFilter carries the studio's filter back into the controls. While m_updating is
 * set, change notices from the boxes issue nothing. m_typing shields the box being typed in, and
 * m_merge tells whether the next command may join the undo step before it.
 */
#include "src/fixphoto/panes/FixPhotoValuePane.h"

#include "platform/uihost/controls/SliderCtrl.h"
#include "platform/uihost/controls/SpinButtonCtrl.h"
#include "platform/uihost/host/Input.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"

#include <algorithm>
#include <climits>

BEGIN_MESSAGE_MAP(FixPhotoValuePane, FixPhotoFilterDialog)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

CString Formatted(int value)
{
    CString text;
    text.Format(u"%li", static_cast<long>(value));
    return text;
}

BOOL IsDigit(wchar_t c)
{
    return c >= u'0' && c <= u'9';
}

// Keeps a flag set for the length of a scope.
class FlagScope {
public:
    // The old value is saved before the flag is set, so the end of an inner scope does not clear
    // the flag of an outer one.
    explicit FlagScope(BOOL& flag) : m_flag(flag), m_was(flag) { m_flag = TRUE; }
    ~FlagScope() { m_flag = m_was; }

private:
    BOOL& m_flag;
    BOOL m_was;
};

} // namespace

FixPhotoValuePane::FixPhotoValuePane(FixPhotoDlg* owner, UINT templateId, FixPhotoFilterType::Type type,
                                     std::vector<ValueRule> rules, std::vector<EndIcon> icons)
    : FixPhotoFilterDialog(owner, templateId), m_type(type), m_icons(std::move(icons))
{
    for (ValueRule& rule : rules)
        m_values.push_back(Value{std::move(rule), 0, CString()});
}

BOOL FixPhotoValuePane::IsValidUnsigned(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (!IsDigit(text[i]))
            return FALSE;
    }
    return TRUE;
}

BOOL FixPhotoValuePane::IsValidSigned(const CString& text)
{
    if (text.IsEmpty())
        return FALSE;
    // A single character must be a digit, so a minus sign on its own is not yet a number. "-5" and
    // "12" pass; "+5", "5-" and "--5" do not.
    if (text.GetLength() == 1)
        return IsDigit(text[0]);
    if (text[0] != u'-' && !IsDigit(text[0]))
        return FALSE;
    return IsValidUnsigned(text.Mid(1));
}

// Reads blanks, one sign and then digits up to the first other character, so it also takes text
// the checks above refuse: " -12abc" gives -12, and "-" or an empty text gives 0. Beyond int the
// result is the nearest limit.
int FixPhotoValuePane::ReadWholeNumber(const CString& text)
{
    int i = 0;
    while (i < text.GetLength() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    BOOL negative = FALSE;
    if (i < text.GetLength() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    long long number = 0;
    for (; i < text.GetLength() && IsDigit(text[i]); ++i) {
        number = number * 10 + (text[i] - u'0');
        // One past INT_MAX is let through because it is the size of INT_MIN. Stopping above it
        // keeps number from overflowing however many digits follow: 99999999999 stops at
        // 9999999999 and is clamped to 2147483647.
        if (number > static_cast<long long>(INT_MAX) + 1)
            break;
    }
    if (negative)
        number = -number;
    return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

CSliderCtrl* FixPhotoValuePane::Slider(const Value& value) const
{
    return static_cast<CSliderCtrl*>(GetDlgItem(static_cast<int>(value.rule.sliderId)));
}

CSpinButtonCtrl* FixPhotoValuePane::Spin(const Value& value) const
{
    return static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(value.rule.spinId)));
}

int FixPhotoValuePane::Clamped(const Value& value, int number) const
{
    // The rule's range is in control positions, and a position is the number plus the offset. With
    // a range of 0 to 200 and an offset of 100, numbers run from -100 to 100, so 150 becomes 100.
    return std::clamp(number, value.rule.rangeMin - value.rule.offset, value.rule.rangeMax - value.rule.offset);
}

BOOL FixPhotoValuePane::OnInitDialog()
{
    const BOOL result = FixPhotoFilterDialog::OnInitDialog();
    for (Value& value : m_values) {
        if (CSliderCtrl* slider = Slider(value)) {
            // The range is set before the position, because a trackbar pulls a position outside
            // its range back to the nearest end.
            slider->SetRange(value.rule.rangeMin, value.rule.rangeMax, FALSE);
            slider->SetPos(value.value + value.rule.offset);
        }
        if (CSpinButtonCtrl* spin = Spin(value)) {
            spin->SetRange32(value.rule.rangeMin, value.rule.rangeMax);
            spin->SetPos32(value.value + value.rule.offset);
        }
        value.text = Formatted(value.value);
    }
    {
        // Filling the boxes is not the user's typing: it issues nothing.
        const FlagScope filling(m_updating);
        UpdateData(FALSE);
    }
    CreateEndIcons(m_icons);
    return result;
}

void FixPhotoValuePane::DoDataExchange(CDataExchange* pDX)
{
    FixPhotoFilterDialog::DoDataExchange(pDX);
    for (Value& value : m_values)
        DDX_Text(pDX, static_cast<int>(value.rule.editId), value.text);
}

BOOL FixPhotoValuePane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    if (code == EN_CHANGE || code == EN_KILLFOCUS) {
        if (Value* value = FindValueOfEdit(LOWORD(wParam))) {
            if (code == EN_CHANGE)
                OnEditChange(*value);
            else
                OnEditKillFocus(*value);
            return TRUE;
        }
    }
    return FixPhotoFilterDialog::OnCommand(wParam, lParam);
}

FixPhotoValuePane::Value* FixPhotoValuePane::FindValueOfEdit(UINT id)
{
    for (Value& value : m_values) {
        if (value.rule.editId == id)
            return &value;
    }
    return nullptr;
}

void FixPhotoValuePane::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    Default();
    OnScroll(code, reinterpret_cast<CWnd*>(scrollBar), FALSE, static_cast<int>(position));
}

void FixPhotoValuePane::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    Default();
    // A spin button reports its position in 16 bits, and the cast to short brings the sign back:
    // 65526 is -10.
    OnScroll(code, reinterpret_cast<CWnd*>(scrollBar), TRUE, static_cast<int>(static_cast<short>(position)));
}

void FixPhotoValuePane::OnScroll(UINT code, CWnd* control, BOOL fromSpin, int position)
{
    // The end of a drag or a click ends the undo step.
    if (code == SB_ENDSCROLL) {
        OnEndScroll();
        // The hand has let go: its last value is composed without waiting for more.
        if (m_owner != nullptr && m_owner->GetMainWnd() != nullptr)
            m_owner->GetMainWnd()->ComposeNow();
        return;
    }
    if (control == nullptr)
        return;
    Value* changed = nullptr;
    for (Value& value : m_values) {
        if (control->GetSafeHwnd() == ::GetDlgItem(m_hWnd, static_cast<int>(fromSpin ? value.rule.spinId : value.rule.sliderId)))
            changed = &value;
    }
    if (changed == nullptr)
        return;
    // A trackbar sends its position with just some of the scroll codes, so it is asked for it. A
    // position of 130 with an offset of 100 is the number 30.
    const int shown = fromSpin ? position : static_cast<int>(::SendMessage(control->GetSafeHwnd(), TBM_GETPOS, 0, 0));
    changed->value = shown - changed->rule.offset;
    FormatTexts();
    // The user is working one kind of control, so just the other kind is moved.
    for (Value& value : m_values) {
        if (fromSpin) {
            if (CSliderCtrl* slider = Slider(value))
                slider->SetPos(value.value + value.rule.offset);
        } else if (CSpinButtonCtrl* spin = Spin(value)) {
            spin->SetPos32(value.value + value.rule.offset);
        }
    }
    {
        // The boxes follow the controls; the change goes out once, below.
        const FlagScope following(m_updating);
        UpdateData(FALSE);
    }
    OnValueChanged(IndexOf(*changed), TRUE);
}

void FixPhotoValuePane::FormatTexts()
{
    for (Value& value : m_values)
        value.text = Formatted(value.value);
}

void FixPhotoValuePane::OnEditChange(Value& value)
{
    if (m_updating)
        return;
    UpdateData(TRUE);
    // Half-typed text such as "-" or an empty box leaves the number and the filter as they were.
    if (!(value.rule.isSigned ? IsValidSigned(value.text) : IsValidUnsigned(value.text)))
        return;
    const int typed = ReadWholeNumber(value.text);
    // With the flag set, an out-of-range number is dropped. Otherwise it is clamped: with a limit
    // of 100, typing 500 issues 100 while the box still reads 500.
    if (m_typingOutOfRangeIgnored && Clamped(value, typed) != typed)
        return;
    value.value = Clamped(value, typed);
    if (CSliderCtrl* slider = Slider(value))
        slider->SetPos(value.value + value.rule.offset);
    if (CSpinButtonCtrl* spin = Spin(value))
        spin->SetPos32(value.value + value.rule.offset);
    // What the user typed stays in the box until it loses the focus, even out of range.
    m_typing = &value;
    OnValueChanged(IndexOf(value), FALSE);
    m_typing = nullptr;
}

void FixPhotoValuePane::OnEditKillFocus(Value& value)
{
    if (m_updating)
        return;
    UpdateData(TRUE);
    // Leaving the box settles what OnEditChange let stand: 500 becomes the limit, "-" becomes 0
    // and "007" becomes 7.
    value.value = Clamped(value, ReadWholeNumber(value.text));
    if (CSliderCtrl* slider = Slider(value))
        slider->SetPos(value.value + value.rule.offset);
    if (CSpinButtonCtrl* spin = Spin(value))
        spin->SetPos32(value.value + value.rule.offset);
    const CString formatted = Formatted(value.value);
    if (formatted != value.text) {
        value.text = formatted;
        // The rewritten text issues the number it shows through the box's own change notice.
        SetDlgItemText(static_cast<int>(value.rule.editId), formatted);
    }
    // Cleared last, since a command issued by the rewritten text sets m_merge again. That command
    // may still join the typing before it; the next change starts a new undo step.
    m_merge = FALSE;
}

void FixPhotoValuePane::OnValueChanged(int index, BOOL /*scrolled*/)
{
    if (m_owner == nullptr || !m_owner->GetFilter())
        return;
    const Value& value = m_values[static_cast<std::size_t>(index)];
    // The studio's own filter is not written to here; the clone carries this one number changed
    // and the others as they stand.
    Kernel::CPtr<FixPhotoFilter> changed = m_owner->GetFilter()->Clone();
    value.rule.set(*changed, value.value);
    IssueFilter(changed);
}

void FixPhotoValuePane::IssueFilter(const Kernel::CPtr<FixPhotoFilter>& changed)
{
    Cmd* command = MakeCommand(changed);
    if (command == nullptr)
        return;
    // The first command after m_merge was cleared cannot join the step before it, while those that
    // follow may merge: a drag through 10, 20 and 30 can become one undo step.
    command->SetMergeable(m_merge);
    RunCommand(command);
    m_merge = TRUE;
}

// Sets the ranges but no number, text or position; those follow with the next IssueValue or
// UpdateFromFilter. The index must lie within m_values.
void FixPhotoValuePane::SetRule(int index, ValueRule rule)
{
    Value& value = m_values[static_cast<std::size_t>(index)];
    value.rule = std::move(rule);
    if (CSliderCtrl* slider = Slider(value))
        slider->SetRange(value.rule.rangeMin, value.rule.rangeMax, TRUE);
    if (CSpinButtonCtrl* spin = Spin(value))
        spin->SetRange32(value.rule.rangeMin, value.rule.rangeMax);
}

void FixPhotoValuePane::IssueValue(int index, int number)
{
    Value& value = m_values[static_cast<std::size_t>(index)];
    value.value = Clamped(value, number);
    value.text = Formatted(value.value);
    if (CSpinButtonCtrl* spin = Spin(value))
        spin->SetPos32(value.value + value.rule.offset);
    {
        // The flag is down again before OnValueChanged, so the new text issues nothing itself and
        // the number goes out once. The slider is left to UpdateFromFilter.
        const FlagScope following(m_updating);
        SetDlgItemText(static_cast<int>(value.rule.editId), value.text);
    }
    OnValueChanged(index, FALSE);
}

Cmd* FixPhotoValuePane::MakeCommand(const Kernel::CPtr<FixPhotoFilter>& changed)
{
    return new CmdFixPhotoFilter(m_owner, IDS_FIX_PHOTO, TRUE, changed, m_type);
}

void FixPhotoValuePane::RunCommand(Cmd* command)
{
    IssueFixPhotoCmd(m_owner, command);
}

void FixPhotoValuePane::UpdateFromFilter()
{
    if (m_owner == nullptr || GetSafeHwnd() == nullptr)
        return;
    // Without the flag, writing a box would send EN_CHANGE, and OnEditChange would issue a new
    // command for a number that came from the filter.
    const FlagScope updating(m_updating);
    for (Value& value : m_values) {
        const Kernel::CPtr<FixPhotoFilter> filter = m_owner->GetFilter();
        if (!filter)
            continue;
        value.value = value.rule.get(*filter);
        const int position = value.value + value.rule.offset;
        if (CSliderCtrl* slider = Slider(value); slider != nullptr && slider->GetPos() != position)
            slider->SetPos(position);
        if (CSpinButtonCtrl* spin = Spin(value); spin != nullptr && spin->GetPos32() != position)
            spin->SetPos32(position);
        const CString formatted = Formatted(value.value);
        // Equal text is not written again and the box being typed in is skipped, since new text
        // would move the caret.
        if (&value != m_typing && formatted != value.text) {
            value.text = formatted;
            SetDlgItemText(static_cast<int>(value.rule.editId), formatted);
        }
    }
}

void FixPhotoValuePane::UpdateEnabled()
{
    const BOOL enabled = IsStudioReady();
    for (const Value& value : m_values) {
        for (UINT id : {value.rule.sliderId, value.rule.editId, value.rule.spinId}) {
            if (CWnd* control = GetDlgItem(static_cast<int>(id)))
                control->EnableWindow(enabled);
        }
    }
}

void FixPhotoValuePane::SetDefaultFocus()
{
    SetFocus();
}

BOOL FixPhotoValuePane::PreTranslateMessage(MSG* pMsg)
{
    const BOOL result = FixPhotoFilterDialog::PreTranslateMessage(pMsg);
    // Each release of a moving key ends the undo step; a held key repeats only its presses.
    if (pMsg->message == WM_KEYUP) {
        // Three taps of an arrow key make three undo steps; holding it down makes one, as m_merge
        // stays set until the release.
        switch (pMsg->wParam) {
        case VK_PRIOR:
        case VK_NEXT:
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: m_merge = FALSE; break;
        default: break;
        }
    }
    return result;
}
