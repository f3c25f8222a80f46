/*
 * Keeps two forms of one path in step: the real path that the owner reads and the display text
 * that the user edits. SetPath goes from the real path to the window through ShowPath, while
 * OnChange goes from the window back to both stored forms. The notification arrives after the text
 * has changed, so OnChange relies on the selection that the key and mouse handlers stored
 * beforehand. A shared flag stops the control's own text changes from re-entering OnChange.
 */
#include "src/controls/CUEdit.h"

#include "platform/uihost/host/Input.h"

namespace {

// One flag for every CUEdit: the text changes the controls make themselves are not processed again.
bool g_changeInProgress = false;

} // namespace

IMPLEMENT_DYNAMIC(CUEdit, CEdit)

BEGIN_MESSAGE_MAP(CUEdit, CEdit)
ON_WM_CREATE()
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_WM_KEYDOWN()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONUP()
END_MESSAGE_MAP()

CUEdit::CUEdit(const CString& profileFolder) : m_forms(profileFolder) {}

void CUEdit::SetPath(const CString& path)
{
    m_realPath = path;
    ShowPath(TRUE);
}

void CUEdit::PreSubclassWindow()
{
    CEdit::PreSubclassWindow();
    // A path set before the window existed was just stored, as ShowPath writes nothing without a
    // handle; this call puts it in the control.
    ShowPath(TRUE);
}

int CUEdit::OnCreate(LPCREATESTRUCT createStruct)
{
    const int result = CEdit::OnCreate(createStruct);
    ShowPath(TRUE);
    return result;
}

void CUEdit::ShowPath(BOOL force)
{
    const CString shown = m_forms.ToDisplayPath(m_realPath);
    BOOL changed = force;
    // Once text has been set, the window is left alone, caret included, if the path has no
    // shortened form and is already displayed.
    if (force && m_bTextSet && !m_displayText.IsEmpty())
        changed = shown != m_realPath || shown != m_displayText;
    m_displayText = shown;
    if (changed && GetSafeHwnd() != nullptr) {
        m_bTextSet = TRUE;
        // The old value is restored rather than cleared, so a call made during another change
        // leaves that change protected.
        const bool wasInProgress = g_changeInProgress;
        g_changeInProgress = true;
        SetWindowText(m_displayText);
        g_changeInProgress = wasInProgress;
    }
}

void CUEdit::OnChange()
{
    if (g_changeInProgress)
        return;
    g_changeInProgress = true;
    CString text;
    GetWindowText(text);
    const bool oldAbbreviated = ProfilePathForms::HasPrefix(m_displayText, m_forms.GetDisplayPrefix());
    const bool newAbbreviated = ProfilePathForms::HasPrefix(text, m_forms.GetDisplayPrefix());
    if (oldAbbreviated) {
        EditAbbreviated(text, newAbbreviated);
    } else if (ProfilePathForms::HasPrefix(text, m_forms.GetRealPrefix())) {
        Abbreviate(text);
    } else {
        m_displayText = text;
        m_realPath = text;
    }
    g_changeInProgress = false;
    RememberSelection();
}

// An edit that breaks the shortened prefix is replayed on the full path. m_displayText and the
// stored selection still describe the state before the edit, which is what the position mapping
// needs.
void CUEdit::EditAbbreviated(const CString& text, bool stillAbbreviated)
{
    if (stillAbbreviated) {
        m_displayText = text;
        m_realPath = m_forms.ToRealPath(m_displayText);
        return;
    }
    int caretStart = 0;
    int caretEnd = 0;
    GetSel(caretStart, caretEnd);
    int p = m_forms.DisplayToRealPos(m_displayText, m_selectionStart);
    int q = m_forms.DisplayToRealPos(m_displayText, m_selectionEnd);
    // The typed characters lie between the old selection start and the new caret: typing one
    // letter at 3 moves the caret to 4, so Mid(3, 1) yields it.
    const CString typed = caretEnd > m_selectionStart ? text.Mid(m_selectionStart, caretEnd - m_selectionStart) : CString();
    if (typed.IsEmpty() && p == q) {
        // A deletion without a selection: Backspace moved the caret left, Delete did not.
        if (p != 0 && m_selectionStart != caretStart)
            --p;
        else
            ++q;
    }
    SetWindowText(m_realPath);
    m_bTextSet = TRUE;
    SetSel(p, q, FALSE);
    ReplaceSel(typed, FALSE);
    GetWindowText(m_displayText);
    m_realPath = m_forms.ToRealPath(m_displayText);
}

void CUEdit::Abbreviate(const CString& text)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // The caret is mapped before SetWindowText, which would reset it.
    const int pos = m_forms.RealToDisplayPos(text, start);
    const int tailLength = text.GetLength() - m_forms.GetRealPrefix().GetLength();
    m_realPath = m_forms.GetRealPrefix() + (tailLength > 0 ? text.Right(tailLength) : CString());
    m_displayText = m_forms.ToDisplayPath(m_realPath);
    SetWindowText(m_displayText);
    SetSel(pos, pos);
}

void CUEdit::RememberSelection()
{
    GetSel(m_selectionStart, m_selectionEnd);
}

void CUEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Moving keys change the selection themselves; for the others the selection before the key counts.
    if (nChar >= VK_PRIOR && nChar <= VK_DOWN) {
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
        RememberSelection();
    } else {
        RememberSelection();
        CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

void CUEdit::OnLButtonUp(UINT nFlags, CPoint point)
{
    CEdit::OnLButtonUp(nFlags, point);
    RememberSelection();
}

void CUEdit::OnRButtonUp(UINT nFlags, CPoint point)
{
    // The base handler can open the edit's context menu, and a Paste there needs the selection as
    // it was before.
    RememberSelection();
    CEdit::OnRButtonUp(nFlags, point);
}
