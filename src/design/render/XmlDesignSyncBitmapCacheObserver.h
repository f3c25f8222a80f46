#pragma once
// XmlDesignSyncBitmapCacheObserver: told on the UI thread which items of a design bitmap cache
// finished loading in the background, or had their background load replaced by a direct one.
#include "platform/core/Guid.h"

#include <vector>

class XmlDesignSyncBitmapCache;

class XmlDesignSyncBitmapCacheObserver {
public:
    virtual ~XmlDesignSyncBitmapCacheObserver() = default;
    virtual void OnBitmapsLoaded(const std::vector<GUID>& ids) = 0;
    virtual void OnBitmapsCancelled(const std::vector<GUID>& ids) = 0;

    // For each page of the open design whose photos include a file that is one of the cache's
    // items of those ids: the page's index and the indices of those photos. Pages without such
    // photos are not listed.
    static void FindAffectedPhotos(XmlDesignSyncBitmapCache* cache, const std::vector<GUID>& ids,
                                   std::vector<int>& pages, std::vector<std::vector<int>>& photos);
};
