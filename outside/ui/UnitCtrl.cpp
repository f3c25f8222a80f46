/*
 * Edits a length in a chosen unit: the exact value is kept in m_value while the box shows it as
 * rounded text. GetValue compares the box with the text last written and parses it only when the
 * user changed it; SetValue clamps and writes the text anew. Arrow clicks and keys go through
 * Step, which uses both. The edit controls supply the text through GetShownText and SetShownText,
 * and the spinning edit also tells its parent of steps and of Enter.
 */
#include "outside/ui/UnitCtrl.h"

#include "platform/uihost/host/Input.h"

#include <algorithm>
#include <cstdlib>
#include <string>

void OUIUnitCtrl::SetDisplayUnit(const OCUnit::UnitId& unit)
{
    // Typed text must be read while m_unit is still the old unit; after the switch its number
    // would count in the new one.
    m_value = GetValue();
    m_unit = unit;
    ShowValue();
}

void OUIUnitCtrl::SetRange(const OCUnit& minimum, const OCUnit& maximum)
{
    m_ranged = true;
    // The bounds may come in either order: 10 and 2 give a range from 2 to 10. They are compared
    // by base value, so their units may differ.
    m_minimum = minimum.GetBaseValue() <= maximum.GetBaseValue() ? minimum : maximum;
    m_maximum = minimum.GetBaseValue() <= maximum.GetBaseValue() ? maximum : minimum;
    m_value = Clamp(m_value);
}

void OUIUnitCtrl::SetValue(const OCUnit& value)
{
    m_value = Clamp(value);
    ShowValue();
}

OCUnit OUIUnitCtrl::GetValue() const
{
    const CString shown = GetShownText();
    // The text as the unit wrote it is rounded for show: the length behind it is the exact one.
    if (shown == m_shownText)
        return m_value;
    const std::string text = shown.ToUtf8();
    char* end = nullptr;
    const double typed = std::strtod(text.c_str(), &end);
    // Nothing numeric at the start, or an empty box, leaves the last value. Text after the number
    // is ignored, so "2.5 cm" reads as 2.5 in the display unit.
    if (end == text.c_str())
        return m_value;
    return Clamp(OCUnit(typed, m_unit));
}

void OUIUnitCtrl::Step(int steps)
{
    const double shown = GetValue().GetValue(m_unit);
    SetValue(OCUnit(shown + steps * SpinStep(m_unit), m_unit));
}

double OUIUnitCtrl::SpinStep(const OCUnit::UnitId& unit)
{
    return unit.type == OCUnit::Inch || unit.type == OCUnit::Centimetre ? 0.1 : 1.0;
}

void OUIUnitCtrl::ShowValue()
{
    // Recorded before the box changes, because setting an edit's text can notify the parent at
    // once, and a GetValue from there must recognise the text as untouched.
    m_shownText = m_value.FormatNum(m_unit, TRUE, TRUE, TRUE);
    SetShownText(m_shownText);
}

OCUnit OUIUnitCtrl::Clamp(const OCUnit& value) const
{
    if (!m_ranged)
        return value;
    if (value.GetBaseValue() < m_minimum.GetBaseValue())
        return m_minimum;
    if (value.GetBaseValue() > m_maximum.GetBaseValue())
        return m_maximum;
    return value;
}

LRESULT OUIUnitEditSpin::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Left, the box writes what was typed as the unit writes it.
    if (message == WM_KILLFOCUS && m_hWnd != nullptr)
        SetValue(GetValue());
    return CEdit::WindowProc(message, wParam, lParam);
}

CString OUIUnitEditSpin::GetShownText() const
{
    // Without a window the text is empty, which makes GetValue fall back to the stored value.
    if (m_hWnd == nullptr)
        return CString();
    CString text;
    GetWindowText(text);
    return text;
}

void OUIUnitEditSpin::SetShownText(const CString& text)
{
    if (m_hWnd != nullptr)
        SetWindowText(text);
}

BOOL OUIUnitSpin::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && m_buddy != nullptr) {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (change != nullptr && change->hdr.code == UDN_DELTAPOS) {
            // The delta counts along the range; an upper arrow always makes the length longer.
            int lower = 0, upper = 0;
            GetRange32(lower, upper);
            // Only the sign of the delta counts: with a range from 100 down to 0 the upper arrow
            // gives -1, and false == false still means up.
            const bool up = (change->iDelta > 0) == (lower <= upper);
            m_buddy->Step(up ? m_stepsPerClick : -m_stepsPerClick);
            if (pResult != nullptr)
                *pResult = 1; // refused: the spin's position stays, the box holds the length
            return TRUE;
        }
    }
    return CSpinButtonCtrl::OnChildNotify(message, wParam, lParam, pResult);
}

LRESULT OUIUnitSpinningEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NOTIFY: {
        const auto* change = reinterpret_cast<const NMUPDOWN*>(lParam);
        if (change != nullptr && change->hdr.hwndFrom == m_arrows.m_hWnd && change->hdr.code == UDN_DELTAPOS) {
            // The delta counts along the arrows' range; the upper arrow always makes the value larger.
            int lower = 0, upper = 0;
            m_arrows.GetRange32(lower, upper);
            StepAndNotify((change->iDelta > 0) == (lower <= upper) ? 1 : -1);
            // Refused: the arrows' own position never moves, the box holds the value.
            return 1;
        }
        break;
    }
    case WM_GETDLGCODE: {
        LRESULT code = OUIUnitEditSpin::WindowProc(message, wParam, lParam);
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        // Enter takes the typed value here rather than pressing the dialog's default button.
        if (msg != nullptr && msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN)
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            StepAndNotify(wParam == VK_UP ? 1 : -1);
            // Not passed on, or the edit would move its caret as well.
            return 0;
        }
        if (wParam == VK_RETURN) {
            // The value is taken over and rewritten first, so the parent reads the final one when
            // notified.
            SetValue(GetValue());
            NotifyParent(SpinValueEntered);
            return 0;
        }
        break;
    case WM_CHAR:
        // The character that follows the Enter key is swallowed, since a single-line edit would
        // beep at it.
        if (wParam == VK_RETURN)
            return 0;
        break;
    default:
        break;
    }
    const LRESULT result = OUIUnitEditSpin::WindowProc(message, wParam, lParam);
    // Runs after the base class has handled the message; the first call creates the arrows and
    // later ones move them.
    if (message == WM_SIZE || message == WM_CREATE)
        PlaceArrows();
    return result;
}

void OUIUnitSpinningEdit::PlaceArrows()
{
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    // In a box narrower than the arrows, they start at its left edge rather than outside it.
    const CRect place(std::max(client.left, client.right - ArrowsWidth), client.top, client.right, client.bottom);
    if (m_arrows.m_hWnd == nullptr)
        m_arrows.Create(WS_CHILD | WS_VISIBLE, place, this, 1);
    else
        m_arrows.MoveWindow(&place);
}

// The parent is told after the step, even when the range kept the value where it was.
void OUIUnitSpinningEdit::StepAndNotify(int steps)
{
    Step(steps);
    NotifyParent(SpinValueStepped);
}

// Sent like an edit's own notifications, with the control ID in the low word and the code in the
// high word; the parent has handled it when this returns.
void OUIUnitSpinningEdit::NotifyParent(UINT code)
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), code), reinterpret_cast<LPARAM>(m_hWnd));
}
