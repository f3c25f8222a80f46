#pragma once
// The window the revert-history and device thumbnail commands report to, as the tests see it:
// the items it was given (one reference each) and the status reports, from any thread.
#include "src/base/StatusInfo.h"
#include "src/import/RevertHistoryOwner.h"
#include "src/items/AlbumItem.h"

#include <mutex>
#include <vector>

class RecordingOwner : public RevertHistoryOwner {
public:
    ~RecordingOwner() override
    {
        for (void* item : items)
            static_cast<AlbumItem*>(item)->Release();
    }
    void ReceiveItems(const CPtrArray& received) override
    {
        for (void* item : received) {
            static_cast<AlbumItem*>(item)->AddRef();
            items.Add(item);
        }
    }
    void PostStatus(const StatusInfo& status) override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        statuses.push_back(status);
    }
    std::vector<StatusInfo> Statuses()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return statuses;
    }

    CPtrArray items;

private:
    std::mutex mutex;
    std::vector<StatusInfo> statuses;
};

