#pragma once
// RestoreErrorReportDlg: "Restore", the photos a restore could not put back, sorted, and whether
// to keep the restored album without them (OK) or give it up (Cancel). A list of nothing but
// empty paths is not shown and counts as OK.
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/uihost/controls/ListBox.h"
#include "resources/ResourceIds.h"

class RestoreErrorReportDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_RESTORE_ERROR_REPORT;

    RestoreErrorReportDlg(CWnd* parent, const CStringArray& paths);

    INT_PTR DoModal() override;
    // The width the list scrolls across: its widest path in its font and one average character.
    int GetHorizontalExtent() const { return m_list.GetHorizontalExtent(); }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CListBox m_list;
    CString m_hint;
    CStringArray m_paths;
};
