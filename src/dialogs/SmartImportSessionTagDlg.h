#pragma once
// SmartImportSessionTagDlg: "Filter by History", the album's imports newest first in the import
// history list, any number of them selected, and a preview of the first selected import's
// items. On OK it builds the command that gives the smart import-session tag the chosen imports;
// the caller adds its own steps and runs the whole.
#include <memory>

#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/ImportHistoryListCtrl.h"

class CmdSession;
class ImportSession;
class PhotowellSwatch;
class SmartImportSessionTag;

class SmartImportSessionTagDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_SMART_IMPORT_SESSION_TAG;
    static constexpr int MinimumWidth = 500;
    static constexpr int MinimumHeight = 400;
    static constexpr int PreviewBottomMargin = 50;
    static constexpr int ListPreviewGap = 20;

    explicit SmartImportSessionTagDlg(SmartImportSessionTag* tag, CWnd* parent = nullptr);
    ~SmartImportSessionTagDlg() override;

    // After IDOK the command is built and, with no import chosen, the newest one is taken.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // The command built by OK (no reference for the caller), else null.
    CmdSession* GetCommand() const { return m_command.GetPtr(); }
    BOOL IsInUse() const { return m_inUse; }
    const CArray<GUID>& GetSelectedSessions() const { return m_selected; }
    ImportHistoryListCtrl& GetList() { return m_list; }
    PhotowellSwatch* GetPreview() const { return m_preview; }

    // The album's import sessions, newest first.
    static void GetSessionsNewestFirst(CPtrArray& out);
    // The text of the Images column: the items the import holds now, of all it handled.
    static CString ImagesText(const ImportSession& session);

protected:
    void OnListItemChanged(NMHDR* notify, LRESULT* result);
    void OnClear();
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void FillList();
    void RefreshPreview();
    void Layout();
    void RestorePlacement();
    void SavePlacement();

    Kernel::CPtr<SmartImportSessionTag> m_tag;
    CArray<GUID> m_selected;
    ImportHistoryListCtrl m_list;
    PhotowellSwatch* m_preview = nullptr;
    CRect m_lastClient{0, 0, 0, 0};
    Kernel::CPtr<CmdSession> m_command;
    BOOL m_inUse = FALSE;
    BOOL m_filling = FALSE;
};
