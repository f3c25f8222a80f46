#pragma once
// A set of item indices kept as runs, so a list of a million items selected at once costs one
// entry: the selection of a list view that keeps no items of its own (LVS_OWNERDATA).
#include <map>

class IndexRanges {
public:
    bool Contains(int index) const;
    // Adds or removes the indices from `first` to `last`, both included.
    void Set(int first, int last, bool on);
    void Clear() { m_runs.clear(); }
    bool Empty() const { return m_runs.empty(); }
    long long Count() const;
    // The first index after `after` in the set, or -1.
    int Next(int after) const;
    // Forgets the indices from `count` on.
    void Truncate(int count);
    // The item at `index` went: it leaves the set and the later indices move down by one.
    void Erase(int index);

private:
    std::map<int, int> m_runs; // first index to last index, runs apart and in order
};
