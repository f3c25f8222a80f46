#pragma once
// Property sheets and wizards: pages made from dialog templates under a row of tabs (or, as a
// wizard, one at a time with Back, Next and Finish), the sheet's buttons, and the PSN_
// notifications through which the sheet asks its pages to activate, leave, apply and cancel.
#include <vector>

#include "platform/core/CString.h"
#include "platform/uihost/dialogs/Dialog.h"

// Notifications the sheet sends to its pages in WM_NOTIFY, with a PSHNOTIFY.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_WIZBACK (PSN_FIRST - 6)
#define PSN_WIZNEXT (PSN_FIRST - 7)
#define PSN_WIZFINISH (PSN_FIRST - 8)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)

// Answers to PSN_APPLY.
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// Messages a sheet takes.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLE (WM_USER + 111)
#define PSM_SETWIZBUTTONS (WM_USER + 112)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_SETFINISHTEXT (WM_USER + 115)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

// Buttons for PSM_PRESSBUTTON.
#define PSBTN_BACK 0
#define PSBTN_NEXT 1
#define PSBTN_FINISH 2
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

// Wizard buttons for SetWizardButtons.
#define PSWIZB_BACK 0x00000001
#define PSWIZB_NEXT 0x00000002
#define PSWIZB_FINISH 0x00000004
#define PSWIZB_DISABLEDFINISH 0x00000008

// Sheet and page flags.
#define PSH_DEFAULT 0x00000000
#define PSH_PROPTITLE 0x00000001
#define PSH_WIZARD 0x00000020
#define PSH_NOAPPLYNOW 0x00000080
#define PSH_USECALLBACK 0x00000100
#define PSH_HASHELP 0x00000200
#define PSH_MODELESS 0x00000400
#define PSP_DEFAULT 0x00000000
#define PSP_USETITLE 0x00000008
#define PSP_HASHELP 0x00000020

// Ids of the sheet's buttons.
#ifndef IDHELP
#define IDHELP 9
#endif
#define ID_APPLY_NOW 0x3021
#define ID_WIZBACK 0x3023
#define ID_WIZNEXT 0x3024
#define ID_WIZFINISH 0x3025
// The etched line between a wizard's pages and its buttons.
#define ID_WIZLINE 0x3026

struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam = 0; // PSN_APPLY: TRUE when the sheet closes (OK), FALSE for Apply
};
using LPPSHNOTIFY = PSHNOTIFY*;

// The styles of the sheet's window, which the sheet's callback may change before it is made.
struct DLGTEMPLATE {
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
};
// The callback of PSH_USECALLBACK: PSCB_PRECREATE comes before the window exists (null window,
// lParam the DLGTEMPLATE), PSCB_INITIALIZED once the pages are made.
#define PSCB_INITIALIZED 1
#define PSCB_PRECREATE 2
using PFNPROPSHEETCALLBACK = int (*)(HWND hwnd, UINT message, LPARAM lParam);

struct PROPSHEETHEADER {
    DWORD dwSize = sizeof(PROPSHEETHEADER);
    DWORD dwFlags = PSH_DEFAULT;
    HWND hwndParent = nullptr;
    LPCTSTR pszCaption = nullptr;
    UINT nPages = 0;
    UINT nStartPage = 0;
    PFNPROPSHEETCALLBACK pfnCallback = nullptr;
};

struct PROPSHEETPAGE {
    DWORD dwSize = sizeof(PROPSHEETPAGE);
    DWORD dwFlags = PSP_DEFAULT;
    LPCTSTR pszTemplate = nullptr;
    LPCTSTR pszTitle = nullptr;
    LPARAM lParam = 0;
};

class CPropertySheet;

// One page of a sheet: a child dialog whose data moves to its members as it is left and when
// the sheet is confirmed.
class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    CPropertyPage() = default;
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    void Construct(UINT nIDTemplate, UINT nIDCaption = 0);
    void Construct(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    // Uses this template instead of a resource, for pages built in code.
    void SetTemplate(const DialogText::Template& pageTemplate);

    // Tells the sheet that the page holds changes that Apply would keep.
    void SetModified(BOOL bChanged = TRUE);
    // Sends PSM_QUERYSIBLINGS to the sheet, which passes it to each page until one answers non-zero.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);

    virtual BOOL OnSetActive();
    // Moves the controls' data to the members; FALSE keeps the page active.
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    void OnOK() override;
    void OnCancel() override;
    virtual BOOL OnQueryCancel();
    // 0 goes to the adjacent page, -1 stays, a template id goes to that page.
    virtual LRESULT OnWizardBack();
    virtual LRESULT OnWizardNext();
    // FALSE keeps the wizard open.
    virtual BOOL OnWizardFinish();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETPAGE m_psp;
    CString m_strCaption;

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The sheet this page is shown in, or nullptr.
    CPropertySheet* GetParentSheet() const;

private:
    friend class CPropertySheet;
    friend class SheetTabRow;
    BOOL CreatePage(CWnd* sheet);
    CString Title() const;

    UINT m_captionId = 0;
    DialogText::Template m_pageTemplate;
    bool m_hasPageTemplate = false;
    bool m_firstSetActive = true;
};

// The sheet: tabs, the active page and the buttons; modal through DoModal, modeless through Create.
class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;
    void Construct(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    void Construct(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Leaves the active page (which may refuse) and shows this one; before the sheet exists it
    // chooses the first page shown.
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);

    void SetWizardMode() { m_psh.dwFlags |= PSH_WIZARD; }
    BOOL IsWizardMode() const { return (m_psh.dwFlags & PSH_WIZARD) != 0 ? TRUE : FALSE; }
    void SetWizardButtons(DWORD dwFlags);
    // Shows Finish with this text in place of Back and Next.
    void SetFinishText(LPCTSTR lpszText);
    // Acts as a click on one of the PSBTN_ buttons.
    BOOL PressButton(int nButton);
    void EndDialog(int nEndID);

    // IDOK, IDCANCEL, ID_WIZFINISH, or -1 when the sheet could not be made.
    virtual INT_PTR DoModal();
    // A modeless sheet; without the wizard style it has no OK, Cancel and Apply buttons.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = static_cast<DWORD>(-1), DWORD dwExStyle = 0);
    using CWnd::Create;
    virtual BOOL OnInitDialog();
    BOOL PreTranslateMessage(MSG* pMsg) override;

    PROPSHEETHEADER m_psh;
    CWnd* m_pParentWnd = nullptr;
    CString m_strCaption;

    // The row of tabs, null in a wizard.
    HWND GetTabControl() const { return m_tabRow; }
    // The frame around the pages, below the tabs, in client coordinates.
    const RECT& GetPageFrame() const { return m_frameRect; }
    // Moves the pages' frame (a sheet that lays itself out differently, a resizable one): the
    // tabs keep its width above it and every page window fills it.
    void SetPageFrame(const RECT& frame);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    friend class SheetTabRow;
    BOOL CreateSheet(CWnd* parent, DWORD style, DWORD exStyle, bool modal);
    void CreateButtons(bool withStandardButtons);
    void LayOut();
    // A wizard's line just below the pages' frame.
    void PlaceWizardLine();
    BOOL Activate(int index, bool leaveFirst);
    LRESULT NotifyPage(CPropertyPage* page, UINT code, LPARAM lParam = 0);
    int PageOfResult(LRESULT result, int fallback) const;
    void WizardStep(bool forward);
    void Finish();
    bool ApplyAll(bool closing);
    void Cancel();
    void UpdateButtons();
    HWND Button(int id) const;
    bool HandleSheetKey(MSG* pMsg);
    void FocusFirstControl();
    bool IsPageWindow(HWND hwnd) const;

    std::vector<CPropertyPage*> m_pages;
    std::vector<HWND> m_changed; // pages holding unapplied changes
    int m_active = -1;
    DWORD m_wizardButtons = PSWIZB_BACK | PSWIZB_NEXT;
    CString m_finishText;
    HFONT m_font = nullptr;
    SIZE m_baseUnits{6, 13};
    HWND m_tabRow = nullptr;
    RECT m_frameRect{}; // the page area's frame, below the tabs
    RECT m_pageRect{};  // where pages are placed
    bool m_modal = false;
    bool m_endedEarly = false;
    int m_earlyResult = 0;
    bool m_standardButtons = true;
};
