// The data exchange between a dialog's controls and its members, with the validation messages
// that keep the dialog open on a bad field.
#include <algorithm>

#include "platform/core/Exceptions.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"

namespace {

// Writing an edit's own text back would move its caret to the start, so a field the user is
// typing in, refreshed from a change notification, would take the next key in front.
void SetEditText(HWND control, const CString& text)
{
    if (GetControlText(control) != text)
        ::SetWindowText(control, text);
}

} // namespace

BOOL ParseDialogInteger(const CString& text, LONGLONG minimum, LONGLONG maximum, LONGLONG& value)
{
    CString trimmed = text;
    trimmed.Trim();
    const std::u16string& s = trimmed.Str();
    size_t i = 0;
    const bool negative = !s.empty() && s[0] == u'-';
    if (!s.empty() && (s[0] == u'-' || s[0] == u'+'))
        ++i;
    if (i == s.size())
        return FALSE;
    LONGLONG result = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < u'0' || s[i] > u'9')
            return FALSE;
        result = result * 10 + (s[i] - u'0');
        if (result > maximum - minimum + 1)
            return FALSE;
    }
    value = negative ? -result : result;
    return value >= minimum && value <= maximum ? TRUE : FALSE;
}

namespace {

// Tells the user and ends the exchange on the failing control.
[[noreturn]] void FailWith(CDataExchange* pDX, const CString& message)
{
    AfxMessageBox(message, MB_ICONEXCLAMATION);
    pDX->Fail();
}

CString Number(long long value)
{
    CString text;
    text.Format(u"%lld", value);
    return text;
}

void ExchangeWhole(CDataExchange* pDX, int nIDC, long long minimum, long long maximum, UINT message,
                   long long& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (control == nullptr)
        return;
    if (!pDX->m_bSaveAndValidate) {
        SetEditText(control, Number(value));
        return;
    }
    LONGLONG parsed = 0;
    if (!ParseDialogInteger(GetControlText(control), minimum, maximum, parsed))
        FailWith(pDX, LoadResString(message));
    value = parsed;
}

void CheckRange(CDataExchange* pDX, long long value, long long minimum, long long maximum)
{
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    CString message;
    AfxFormatString2(message, AFX_IDP_PARSE_INT_RANGE, Number(minimum), Number(maximum));
    FailWith(pDX, message);
}

} // namespace

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    m_hWndLastControl = m_pDlgWnd != nullptr ? ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), nIDC) : nullptr;
    m_bEditLastControl = FALSE;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND control = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return control;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl != nullptr && ::IsWindow(m_hWndLastControl)) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    AfxThrowUserException();
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    HWND control = pDX->PrepareEditCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = GetControlText(control);
    else
        SetEditText(control, value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    long long wide = value;
    ExchangeWhole(pDX, nIDC, -2147483648LL, 2147483647LL, AFX_IDP_PARSE_INT, wide);
    value = static_cast<int>(wide);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    long long wide = value;
    ExchangeWhole(pDX, nIDC, 0, 4294967295LL, AFX_IDP_PARSE_UINT, wide);
    value = static_cast<UINT>(wide);
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(::SendMessage(control, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(control, BM_SETCHECK, static_cast<WPARAM>(std::clamp(value, 0, 2)), 0);
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    HWND first = pDX->PrepareCtrl(nIDC);
    if (first == nullptr)
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    const std::vector<HWND> group = GetControlGroup(first);
    for (auto h = std::find(group.begin(), group.end(), first); h != group.end(); ++h) {
        if ((::SendMessage(*h, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) == 0)
            continue;
        if (pDX->m_bSaveAndValidate) {
            if (::SendMessage(*h, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            ::SendMessage(*h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        ++index;
    }
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    if (rControl.GetSafeHwnd() != nullptr)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (control != nullptr)
        rControl.SubclassWindow(control);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal)
{
    CheckRange(pDX, value, minVal, maxVal);
}

void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars)
{
    if (!pDX->m_bSaveAndValidate) {
        if (pDX->m_hWndLastControl != nullptr && pDX->m_bEditLastControl)
            ::SendMessage(pDX->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(nChars), 0);
        return;
    }
    if (value.GetLength() <= nChars)
        return;
    CString message;
    AfxFormatString1(message, AFX_IDP_PARSE_STRING_SIZE, Number(nChars));
    FailWith(pDX, message);
}

namespace {

// Replaces %1..%9 with the given texts in one pass, so that inserted text is never scanned again.
CString FormatPositional(const CString& format, const std::vector<LPCTSTR>& texts)
{
    std::u16string out;
    const std::u16string& s = format.Str();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'%' && i + 1 < s.size() && s[i + 1] >= u'1' && s[i + 1] <= u'9') {
            const size_t index = static_cast<size_t>(s[i + 1] - u'1');
            if (index < texts.size()) {
                if (texts[index] != nullptr)
                    out += texts[index];
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return CString(std::move(out));
}

} // namespace

void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1)
{
    rString = FormatPositional(LoadResString(nIDS), {lpsz1});
}

void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2)
{
    rString = FormatPositional(LoadResString(nIDS), {lpsz1, lpsz2});
}
