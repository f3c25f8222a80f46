#pragma once
// IntPair: two ints (the design tool keeps an item and its score in one); IntPairSort orders
// them by either member, stably, over the program's sorted-array template.
#include "src/base/ArraySort.h"

#include <utility>

class IntPair : public std::pair<int, int> {
public:
    IntPair() : std::pair<int, int>(0, 0) {}
    IntPair(int a, int b) : std::pair<int, int>(a, b) {}
    virtual ~IntPair() = default;
    IntPair(const IntPair&) = default;
    IntPair& operator=(const IntPair&) = default;
    virtual void CopyFrom(const IntPair& other) { *this = other; }
};

class IntPairSort : public ArraySort<IntPair> {
public:
    BOOL IsLess(const IntPair* a, const IntPair* b) override
    {
        return (m_byFirst ? a->first < b->first : a->second < b->second) ? TRUE : FALSE;
    }
    BOOL IsGreater(const IntPair* a, const IntPair* b) override { return IsLess(b, a); }
    // Descending order is the ascending one reversed: of equal elements the last comes first.
    virtual void SortByFirst(bool ascending, IntPair* data, int count)
    {
        m_byFirst = TRUE;
        Sort(ascending ? TRUE : FALSE, data, count);
    }
    virtual void SortBySecond(bool ascending, IntPair* data, int count)
    {
        m_byFirst = FALSE;
        Sort(ascending ? TRUE : FALSE, data, count);
    }

private:
    BOOL m_byFirst = FALSE;
};
