#pragma once
// MetaDataSyncNotify: the hidden window the metadata write-back thread posts to. On the UI thread
// it takes what was written, lowers those items' change counters and tells the album's views,
// and tells the user which files could not be written.
#include "src/base/NotifyWnd.h"

class MetaDataSync;

class MetaDataSyncNotify : public NotifyWnd {
public:
    explicit MetaDataSyncNotify(MetaDataSync* owner) : m_owner(owner) {}

    // Tells the user, in one message, which photo files could not be written (nothing when none).
    static void ReportUnwritten(const CStringArray& paths);

protected:
    LRESULT OnMetaDataWritten(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    // Lowers the written items' counters and tells the views.
    void ReportWritten();

    MetaDataSync* m_owner;
};
