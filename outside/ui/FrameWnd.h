#pragma once
// OUIFrameWnd: the UI library's top-level frame: its menu and accelerators come from the
// resource id it is loaded with, it translates its accelerators, closes after asking whether it
// may, and deletes itself once its window is gone.
#include "platform/core/CString.h"
#include "platform/ui/DocView.h"

class OUIFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(OUIFrameWnd)
public:
    OUIFrameWnd() = default;
    ~OUIFrameWnd() override;

    // Also loads menu and accelerator table nIDResource, which the window gets when it is created,
    // and shows icon nIDResource as its big and small icon.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // Key messages that match the frame's accelerators become its commands.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HACCEL GetDefaultAccelerator() const { return m_hAccelTable; }
    UINT GetResourceId() const { return m_nIDResource; }

    // Sets the title from the document name: "name - application" with FWS_ADDTOTITLE, else the
    // application name alone.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    // The title's application part (the first line of the resource string).
    const CString& GetAppTitle() const { return m_strTitle; }

    // A window class of that name (made on first use) with the frame's cursor and background,
    // for frames that must be found by their class name.
    static LPCTSTR RegisterFrameClass(LPCTSTR className);

    // Whether the frame deletes itself after its window is destroyed (frames made by a
    // document template do).
    BOOL m_bAutoDelete = TRUE;

protected:
    // Asked by the close before the window goes; FALSE keeps the window.
    virtual BOOL CanCloseFrame();
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnClose();
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()

private:
    UINT m_nIDResource = 0;
    HACCEL m_hAccelTable = nullptr;
    CString m_strTitle;
};
