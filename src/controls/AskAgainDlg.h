#pragma once
// AskAgainDlg: a Yes / No question or a one-button notice with a check box that lets the user
// silence it for good; the caller keeps the answer in its own per-user setting.
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"

class AskAgainDlg : public CDialog {
public:
    static constexpr UINT IDD = IDD_ASK_AGAIN;

    // The texts are loaded from the string table when the dialog opens.
    AskAgainDlg(CWnd* pParentWnd, UINT captionId, UINT messageId, BOOL isQuestion, int extraWidth = 0,
                int extraHeight = 0);
    AskAgainDlg(CWnd* pParentWnd, const CString& caption, const CString& message, BOOL isQuestion,
                int extraWidth = 0, int extraHeight = 0);

    // The callers' way of asking: only while `show` is on, storing there the negation of the box
    // that was shown; IDOK without asking once the user silenced the question.
    INT_PTR DoModalWhileShown(BOOL& show);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    UINT captionId;
    UINT messageId;
    // The check boxes as they were when the dialog closed, whichever button closed it.
    BOOL dontAskAgain = FALSE;
    BOOL dontTellAgain = FALSE;
    BOOL isQuestion;
    int extraWidth;
    int extraHeight;
    CString captionText;
    CString messageText;

protected:
    // The dialog grows to the right and bottom; the message grows with it and the check boxes
    // and buttons keep their distance from the bottom right corner.
    void GrowBy(int dx, int dy);
};
