#pragma once
// MetaDataSyncNotify: the hidden window the metadata write-back thread posts to. On the UI thread
// it takes what was written, lowers those items' change counters and tells the album's views.
#include "src/base/NotifyWnd.h"

class MetaDataSync;

class MetaDataSyncNotify : public NotifyWnd {
public:
    explicit MetaDataSyncNotify(MetaDataSync* owner) : m_owner(owner) {}

protected:
    LRESULT OnMetaDataWritten(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    MetaDataSync* m_owner;
};
