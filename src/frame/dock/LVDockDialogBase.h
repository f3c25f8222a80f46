#pragma once
// LVDockDialogBase: the base of the modeless child dialogs that fill the docked panes. It keeps
// the main window's accelerators working while a pane has the focus, offers the pane's part of
// the main frame's context-menu routing, and keeps Enter and Escape from ending the pane.
#include "outside/ui/Dialog.h"
#include "platform/core/Geometry.h"

class CMenu;

class LVDockDialogBase : public OUIDialog {
public:
    // The main window's accelerator table, which the panes translate for the main frame.
    static constexpr UINT AcceleratorTableId = 128;

    explicit LVDockDialogBase(UINT templateId);
    ~LVDockDialogBase() override;
    LVDockDialogBase(const LVDockDialogBase&) = delete;
    LVDockDialogBase& operator=(const LVDockDialogBase&) = delete;

    UINT GetTemplateId() const { return m_templateId; }
    // Makes the dialog's window from its template as a child of the pane; hidden until shown.
    BOOL CreateInPane(CWnd* pane);

    // Extra items for the pane's shed menu; no pane adds any.
    virtual CMenu* GetShedMenu() { return nullptr; }
    // TRUE when the dialog took the context menu at the screen point; by default the control
    // that fills the pane takes it when the cursor is over it.
    virtual BOOL OnPaneContextMenu(CWnd* source, CPoint point);
    virtual BOOL AllowAccelerators(MSG* pMsg);
    // The main frame's accelerators for the message, sent to the main frame; TRUE when translated.
    virtual BOOL TranslatePaneAccelerator(MSG* pMsg);
    // Idle-time command state of what the dialog shows.
    virtual void DoUpdateCmdUI(BOOL disableIfNoHandler);
    // A new pane set of the view mode was built: the dialog's control fills itself.
    virtual void LoadPaneContents(int modeId);

    // Sends the control WM_CONTEXTMENU when the cursor lies in its client area; TRUE then.
    static BOOL SendContextMenuIfUnderCursor(CWnd* control);

    BOOL OnInitDialog() override;
    // Enter and Escape never end a pane.
    void OnOK() override;
    void OnCancel() override;

    HACCEL GetAccelerators() const { return m_accelerators; }

protected:
    // The control that fills the pane: it follows the pane's size and is left out of its erase.
    // Null for a pane that lays out its own controls.
    virtual CWnd* GetFillControl() { return nullptr; }
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    // The control fills the client area; for subclasses' WM_SIZE.
    static void FillClient(CWnd* dialog, CWnd* control);
    // Leaves the window's rectangle out of the dialog's erase, so the control does not flicker.
    void ExcludeFromErase(CDC* dc, CWnd* control);
    // The program's icon as the dialog's small and large icon.
    void SetProgramIcon();

private:
    UINT m_templateId;
    HACCEL m_accelerators = nullptr;
};
