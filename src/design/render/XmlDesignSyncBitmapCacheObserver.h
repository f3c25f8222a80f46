#pragma once
// XmlDesignSyncBitmapCacheObserver: told on the UI thread which items of a design bitmap cache
// finished loading in the background, or had their background load replaced by a direct one.
#include "platform/core/Guid.h"

#include <vector>

class XmlDesignSyncBitmapCacheObserver {
public:
    virtual ~XmlDesignSyncBitmapCacheObserver() = default;
    virtual void OnBitmapsLoaded(const std::vector<GUID>& ids) = 0;
    virtual void OnBitmapsCancelled(const std::vector<GUID>& ids) = 0;
};
