#pragma once
// ImportHistoryListCtrlCT: the import history list's command target. It takes no commands; it
// hears the thumbnail cache's hints and has the list redraw the shown rows whose import holds
// one of the items whose thumbnails came in or were given up.
#include "platform/core/Collections.h"
#include "platform/core/Guid.h"
#include "src/commandtargets/BaseCT.h"

class ImportSession;

// What the target asks of the import history list.
class ImportHistoryListRows {
public:
    virtual ~ImportHistoryListRows() = default;
    // The rows shown now, first to last.
    virtual void GetVisibleRows(int& first, int& last) = 0;
    // The import session of a row, or null.
    virtual ImportSession* GetRowSession(int row) = 0;
    virtual void RedrawRow(int row) = 0;
};

class ImportHistoryListCtrlCT : public BaseCT {
    DECLARE_DYNAMIC(ImportHistoryListCtrlCT)
public:
    // The list's window may be null; the rows may be null, and then nothing is redrawn.
    ImportHistoryListCtrlCT(CWnd* listWindow, ImportHistoryListRows* rows);

    int OnHint(Hint* hint) override;

private:
    ImportHistoryListRows* m_rows;
};
