#pragma once
// The import history list's target as the list holds it: the command target over the list's
// rows, made by the factory the program installs for every new list.
#include <memory>

#include "src/commandtargets/ImportHistoryListCtrlCT.h"
#include "src/dialogs/ImportHistoryListCtrl.h"

class ImportHistoryListTargetCT : public ImportHistoryListTarget, public ImportHistoryListRows {
public:
    explicit ImportHistoryListTargetCT(ImportHistoryListCtrl& list);

    static std::unique_ptr<ImportHistoryListTarget> Make(ImportHistoryListCtrl& list);

    void GetVisibleRows(int& first, int& last) override { m_list.GetVisibleRows(first, last); }
    ImportSession* GetRowSession(int row) override { return m_list.GetRowSession(row); }
    void RedrawRow(int row) override { m_list.RedrawRow(row); }

    ImportHistoryListCtrlCT& GetCommandTarget() { return m_target; }

private:
    ImportHistoryListCtrl& m_list;
    ImportHistoryListCtrlCT m_target;
};
