#pragma once
// CompressedBitmapCacheKeys: the keys of the thumbnail cache in order, kept as they come and go.
// They lie in short sorted runs, so an insert touches a few cache lines and moves a few kilobytes
// whatever the count, where a tree scatters one node a key over memory.
#include "platform/core/Guid.h"

#include <cstddef>
#include <vector>

class CompressedBitmapCacheKeys {
public:
    // A key already held is not held twice.
    void Insert(const GUID& key);
    void Erase(const GUID& key);
    void Clear();
    size_t GetCount() const { return m_count; }
    // Every key, in ascending order.
    std::vector<GUID> GetKeys() const;

    // A run that grows beyond twice this is split in two.
    static constexpr size_t RunLength = 256;

private:
    // The run that holds key, or would hold it.
    size_t RunOf(const GUID& key) const;

    std::vector<std::vector<GUID>> m_runs;
    // The last key of every run, searched first: small enough to stay in the cache.
    std::vector<GUID> m_lastKeys;
    size_t m_count = 0;
};
