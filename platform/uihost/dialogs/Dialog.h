#pragma once
// Dialogs: templates laid out in dialog units of the dialog's font, the dialog keys (Tab, arrows
// in radio groups, Enter, Esc, mnemonics), CDialog modal and modeless, the data exchange between
// controls and members with its validation messages, and message boxes.
#include <functional>

#include "platform/core/CString.h"
#include "platform/ui/FrameworkIds.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/dialogs/DialogText.h"

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// Message-box buttons, icons and default buttons.
#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0L
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFMASK 0x00000F00L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L

// Pixels of the average character width (cx) and the height (cy) of the font; dialog units are
// a quarter of the one and an eighth of the other.
SIZE GetDialogBaseUnitsOfFont(HFONT font);
// The font a template asks for; the caller deletes it.
HFONT CreateDialogFont(const DialogText::Template& dialogTemplate);
// Dialog units of the dialog to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// Parses the DIALOG resource `name` of the module (the resource handle's, then the program's when
// null); FALSE when there is none or it is malformed.
BOOL LoadDialogTemplate(HINSTANCE instance, LPCTSTR name, DialogText::Template& dialogTemplate);

// The next (or previous) visible, enabled WS_TABSTOP control after `control`, wrapping around;
// the first one when `control` is null.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
// The next (or previous) visible, enabled control of `control`'s group, wrapping within it.
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Handles the dialog keys of messages for the dialog and its controls, dispatching the others
// that belong to it; FALSE for messages of other windows.
BOOL IsDialogMessage(HWND dialog, LPMSG msg);

BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
BOOL SetDlgItemText(HWND dialog, int id, LPCTSTR text);
UINT GetDlgItemText(HWND dialog, int id, LPTSTR buffer, int maxCount);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
// A whole number typed in a field: an optional sign, blanks around it; FALSE when it is not one
// or lies outside the range.
BOOL ParseDialogInteger(const CString& text, LONGLONG minimum, LONGLONG maximum, LONGLONG& value);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);

class CDataExchange;

// Shows a window made for DoModal and runs the modal loop, unless it ended while being made;
// then hides and destroys it and gives the focus back. The loop's result, else earlyResult.
int RunModalWindow(CWnd& window, HWND focusBefore, bool endedEarly, int earlyResult);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: the dialog stays until DestroyWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    using CWnd::Create;
    BOOL CreateIndirect(const DialogText::Template& dialogTemplate, CWnd* pParentWnd = nullptr);
    // Uses this template instead of a resource, for dialogs built in code.
    void InitModalIndirect(const DialogText::Template& dialogTemplate, CWnd* pParentWnd = nullptr);
    // Runs the dialog with its owner disabled; the result of EndDialog, or -1 when it could not be made.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);
    // Controls to members when bSaveAndValidate, else members to controls; FALSE when a field failed.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void MapDialogRect(LPRECT lpRect) const;
    BOOL IsModal() const { return m_modal ? TRUE : FALSE; }
    BOOL CheckDlgButton(int nIDButton, UINT nCheck) { return ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
    {
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
    }
    void SetDlgItemText(int nID, LPCTSTR lpszString) { ::SetDlgItemText(m_hWnd, nID, lpszString); }
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE) { ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned); }
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const
    {
        return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
    }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    UINT m_nIDHelp = 0;
    LPCTSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreateFromTemplate(const DialogText::Template& dialogTemplate, CWnd* pParentWnd);
    void DestroyFont();

    DialogText::Template m_template;
    bool m_hasTemplate = false;
    bool m_modal = false;
    bool m_endedEarly = false;
    int m_earlyResult = 0;
    HFONT m_font = nullptr;
    UINT m_defaultId = IDOK;
};

// Carries UpdateData's direction and the control the last exchange used, so that a failure
// can put the focus there.
class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last control (selecting an edit field's text) and ends the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
};

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of its group; value is the checked one's index, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Attaches the control to the object the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

// Replaces %1 (and %2) in the string of that id.
void AfxFormatString1(CString& rString, UINT nIDS, LPCTSTR lpsz1);
void AfxFormatString2(CString& rString, UINT nIDS, LPCTSTR lpsz1, LPCTSTR lpsz2);

// Shows the text with the buttons and icon of `type` and gives the button chosen (IDOK, IDYES...).
int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type);
// The caption is the application's title.
int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// Answers message boxes without showing them while set (tests); an answer of 0 shows the box.
using MessageBoxAnswer = std::function<int(const CString& text, const CString& caption, UINT type)>;
void SetMessageBoxAnswer(MessageBoxAnswer answer);
