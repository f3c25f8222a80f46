#pragma once
// PhotowellInfoAreaDlg: the embedded dialog of an information area, on a painted bar background.
// It hands its buttons, radio buttons and history list to the information mode's command target
// through the main frame's group "App Wide PhotowellInfoMode Command Group"; Enter and Escape
// never end it. TagSearchInfoAreaDlg shows what the tag search matches, ImportInfoAreaDlg the
// import session on show and the history of every import.
#include <vector>

#include "outside/ui/CmdGrpMgr.h"
#include "outside/ui/Dialog.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/controls/ListBox.h"
#include "src/controls/ThemeBtnBarBkGnd.h"
#include "src/imaging/LtUserMemBitmap.h"

class ImportSession;
class PhotowellInfoArea;

class PhotowellInfoAreaDlg : public OUIDialog, public OUIBroadcast {
public:
    // The main frame's command groups, which the program gives at start-up; null without a frame.
    using CommandGroupsFinder = OUICmdGrpMgr* (*)();
    static void SetCommandGroupsFinder(CommandGroupsFinder finder);

    PhotowellInfoAreaDlg(PhotowellInfoArea* area, UINT templateId);
    ~PhotowellInfoAreaDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual void UpdateAll() = 0;

    UINT GetTemplateId() const { return m_templateId; }
    PhotowellInfoArea* GetArea() const { return m_area; }
    // The painted background in the client size, made again when the size changed.
    void UpdateBackground();
    const LtUserMemBitmapPtr& GetBackground() const { return m_background; }

protected:
    void OnPaint();
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    // The background is painted whole, never erased first.
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    PhotowellInfoArea* m_area;
    UINT m_templateId;
    ThemeBtnBarBkGnd m_painter;
    LtUserMemBitmapPtr m_background;

private:
    BOOL m_registered = FALSE;

    DECLARE_MESSAGE_MAP()
};

class TagSearchInfoAreaDlg : public PhotowellInfoAreaDlg {
public:
    explicit TagSearchInfoAreaDlg(PhotowellInfoArea* area);
    ~TagSearchInfoAreaDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateAll() override;
    virtual void UpdateMatchMode();
    virtual void UpdateCounts();

    int m_matchAny = 0;
    CButton m_showAllButton;
    CString m_allCountText;
    CString m_anyCountText;

private:
    // 0 for an AND search, 1 for an OR search: of the photowell, or of the user's setting.
    static int CurrentMatchAny();
};

class ImportInfoAreaDlg : public PhotowellInfoAreaDlg {
public:
    explicit ImportInfoAreaDlg(PhotowellInfoArea* area);
    ~ImportInfoAreaDlg() override;

    void DoDataExchange(CDataExchange* pDX) override;
    void UpdateAll() override;
    virtual void UpdateSessionText();
    virtual void FillHistory();
    virtual void SelectCurrentSession();

    ImportSession* GetCurrentSession() const { return m_currentSession; }
    const std::vector<ImportSession*>& GetListedSessions() const { return m_listedSessions; }

    CString m_sessionText;
    CComboBox m_history;

private:
    void ReleaseListedSessions();

    std::vector<ImportSession*> m_listedSessions;
    ImportSession* m_currentSession = nullptr;
};
