/*
 * Shows one dialog template as either a question or a notice. OnInitDialog hides the controls that
 * do not apply, sets the texts and grows the dialog until the message fits. OnOK and OnCancel both
 * read the check boxes back before closing, which lets DoModalWhileShown store the choice
 * whichever button was used.
 */
#include "src/controls/AskAgainDlg.h"

#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

namespace {

// A given text wins over the id. An id of -1 means none, so an empty text passed to the
// constructor that takes strings stays empty instead of being looked up.
CString TextOf(const CString& text, UINT id)
{
    if (!text.IsEmpty())
        return text;
    return id == static_cast<UINT>(-1) ? CString() : LoadResString(id, TRUE);
}

// Moves a control by (dx, dy) and widens it by (dw, dh), in the dialog's client coordinates.
void Shift(CWnd* dialog, int id, int dx, int dy, int dw, int dh)
{
    CWnd* control = dialog->GetDlgItem(id);
    if (control == nullptr)
        return;
    // GetWindowRect answers in screen coordinates, while MoveWindow places a child in its parent's
    // client coordinates.
    RECT rect;
    control->GetWindowRect(&rect);
    dialog->ScreenToClient(&rect);
    control->MoveWindow(rect.left + dx, rect.top + dy, rect.right - rect.left + dw, rect.bottom - rect.top + dh, TRUE);
}

} // namespace

AskAgainDlg::AskAgainDlg(CWnd* pParentWnd, UINT captionId, UINT messageId, BOOL isQuestion, int extraWidth,
                         int extraHeight)
    : CDialog(IDD, pParentWnd), captionId(captionId), messageId(messageId), isQuestion(isQuestion),
      extraWidth(extraWidth), extraHeight(extraHeight)
{
}

AskAgainDlg::AskAgainDlg(CWnd* pParentWnd, const CString& caption, const CString& message, BOOL isQuestion,
                         int extraWidth, int extraHeight)
    : CDialog(IDD, pParentWnd), captionId(static_cast<UINT>(-1)), messageId(static_cast<UINT>(-1)),
      isQuestion(isQuestion), extraWidth(extraWidth), extraHeight(extraHeight), captionText(caption),
      messageText(message)
{
}

INT_PTR AskAgainDlg::DoModalWhileShown(BOOL& show)
{
    if (!show)
        return IDOK;
    const INT_PTR result = DoModal();
    show = (isQuestion ? dontAskAgain : dontTellAgain) ? FALSE : TRUE;
    return result;
}

void AskAgainDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DONT_ASK_AGAIN, dontAskAgain);
    DDX_Check(pDX, IDC_DONT_TELL_AGAIN, dontTellAgain);
}

BOOL AskAgainDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* hidden = GetDlgItem(isQuestion ? IDC_DONT_TELL_AGAIN : IDC_DONT_ASK_AGAIN))
        hidden->ShowWindow(SW_HIDE);
    if (!isQuestion) {
        CWnd* ok = GetDlgItem(IDOK);
        CWnd* cancel = GetDlgItem(IDCANCEL);
        if (ok != nullptr && cancel != nullptr) {
            RECT rect;
            cancel->GetWindowRect(&rect);
            ScreenToClient(&rect);
            // A notice has one button, so OK takes over the place of Cancel.
            ok->MoveWindow(&rect, TRUE);
            cancel->ShowWindow(SW_HIDE);
            ok->SetWindowText(LoadResString(IDS_OK, TRUE));
        }
    }
    SetWindowText(TextOf(captionText, captionId));
    // Done before measuring, because a wider message control wraps the text into fewer lines.
    GrowBy(extraWidth, extraHeight);

    const CString message = TextOf(messageText, messageId);
    if (CWnd* control = GetDlgItem(IDC_ASK_AGAIN_MESSAGE)) {
        RECT client;
        control->GetClientRect(&client);
        RECT measured{0, 0, client.right, 0};
        CClientDC dc(control);
        // The text is measured in the control's own font; the DC's default font would give another
        // height. DT_CALCRECT keeps the width and sets the bottom: text 64 high in a control 40
        // high grows the dialog by 24.
        HGDIOBJ old = SelectObject(dc.m_hDC, reinterpret_cast<HGDIOBJ>(control->SendMessage(WM_GETFONT)));
        DrawText(dc.m_hDC, message, message.GetLength(), &measured, DT_CALCRECT | DT_WORDBREAK);
        SelectObject(dc.m_hDC, old);
        if (measured.bottom > client.bottom)
            GrowBy(0, measured.bottom - client.bottom);
        control->SetWindowText(message);
    }
    return TRUE;
}

void AskAgainDlg::GrowBy(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    RECT window;
    GetWindowRect(&window);
    // With dx 20 and dy 10 the message becomes 20 wider and 10 taller, the check boxes move down
    // 10, and the buttons move right 20 and down 10.
    MoveWindow(window.left, window.top, window.right - window.left + dx, window.bottom - window.top + dy, TRUE);
    Shift(this, IDC_ASK_AGAIN_MESSAGE, 0, 0, dx, dy);
    Shift(this, IDC_DONT_ASK_AGAIN, 0, dy, 0, 0);
    Shift(this, IDC_DONT_TELL_AGAIN, 0, dy, 0, 0);
    Shift(this, IDOK, dx, dy, 0, 0);
    Shift(this, IDCANCEL, dx, dy, 0, 0);
}

void AskAgainDlg::OnOK()
{
    UpdateData(TRUE);
    CDialog::OnOK();
}

void AskAgainDlg::OnCancel()
{
    // Read while the controls still exist; otherwise a tick made before cancelling would be lost.
    UpdateData(TRUE);
    CDialog::OnCancel();
}
