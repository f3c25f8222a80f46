#pragma once
// ImportReportDlg: "Import Report", shown after an add has loaded when some files were left out:
// where the import came from, how many files became items, and the reasons tree of the others.
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/uihost/controls/TreeCtrl.h"
#include "resources/ResourceIds.h"
#include "src/import/DuplicateItemAdd.h"
#include "src/import/ImportSessionInfo.h"

class ImportReportDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_IMPORT_REPORT;
    static constexpr int MinimumTrackSide = 400;
    // The registry value of the window placement, by string id.

    // Copies the four; the items stay the caller's while the dialog runs.
    ImportReportDlg(const ImportSessionInfo& info, const CPtrArray& items, const CPtrArray& failed,
                    const CArray<DuplicateItemAdd, DuplicateItemAdd>& duplicates, CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    const CString& GetSourceText() const { return m_sourceText; }
    CTreeCtrl& GetTree() { return m_tree; }

protected:
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void ShowCounts();
    void BuildReasonsTree();
    void Layout(int cx, int cy);
    CRect ChildRect(int id) const;
    void RestorePlacement();
    void SavePlacement();

    ImportSessionInfo m_info;
    CString m_sourceText;
    CPtrArray m_items;
    CPtrArray m_failed;
    CArray<DuplicateItemAdd, DuplicateItemAdd> m_duplicates;
    CSize m_lastClientSize;
    CTreeCtrl m_tree;
};
