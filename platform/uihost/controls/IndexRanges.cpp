// Runs of indices: each change cuts the runs it overlaps and joins the runs it touches.
#include "platform/uihost/controls/IndexRanges.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <utility>
#include <vector>

// Keeps a sorted map from each run's first index to its last, and answers membership, counting and
// stepping from it. Set does the cutting and joining, and Truncate and the first step of Erase go
// through it, so runs never overlap or touch. Contains and Next rely on that: just the last run
// that starts at or before an index can hold it.
bool IndexRanges::Contains(int index) const
{
    auto it = m_runs.upper_bound(index);
    if (it == m_runs.begin())
        return false;
    --it;
    return index <= it->second;
}

void IndexRanges::Set(int first, int last, bool on)
{
    if (first > last)
        return;
    // Cut every run that overlaps first..last down to what lies outside it.
    auto it = m_runs.upper_bound(first);
    if (it != m_runs.begin() && std::prev(it)->second >= first)
        --it;
    // The left rest of a run has the same key as the run itself, so it can go back only after the
    // erase. Removing 3..5 from 1..9 keeps 1..2 and 6..9.
    std::vector<std::pair<int, int>> kept;
    while (it != m_runs.end() && it->first <= last) {
        if (it->first < first)
            kept.emplace_back(it->first, first - 1);
        if (it->second > last)
            kept.emplace_back(last + 1, it->second);
        it = m_runs.erase(it);
    }
    for (const auto& [from, to] : kept)
        m_runs[from] = to;
    if (!on)
        return;
    int from = first, to = last;
    if (auto before = m_runs.lower_bound(first); before != m_runs.begin() && std::prev(before)->second == first - 1) {
        from = std::prev(before)->first;
        m_runs.erase(std::prev(before));
    }
    // At INT_MAX no run can follow, and last + 1 would overflow.
    if (last < INT_MAX)
        if (auto after = m_runs.find(last + 1); after != m_runs.end()) {
            to = after->second;
            m_runs.erase(after);
        }
    m_runs[from] = to;
}

long long IndexRanges::Count() const
{
    long long count = 0;
    // Widened before subtracting, as 0..INT_MAX holds one index more than an int can count.
    for (const auto& [first, last] : m_runs)
        count += static_cast<long long>(last) - first + 1;
    return count;
}

int IndexRanges::Next(int after) const
{
    if (after == INT_MAX)
        return -1;
    // Passing -1 starts at index 0. With runs 2..4 and 8..9, Next(4) looks for 5, finds no run
    // holding it and answers 8.
    const int wanted = std::max(after + 1, 0);
    if (Contains(wanted))
        return wanted;
    auto it = m_runs.upper_bound(wanted);
    return it != m_runs.end() ? it->first : -1;
}

void IndexRanges::Truncate(int count)
{
    Set(std::max(count, 0), INT_MAX, false);
}

void IndexRanges::Erase(int index)
{
    Set(index, index, false);
    std::map<int, int> moved;
    for (const auto& [first, last] : m_runs) {
        // With 5 erased, runs 0..4 and 6..9 become 0..4 and 5..8, stored as 0..8.
        const int from = first > index ? first - 1 : first, to = last > index ? last - 1 : last;
        // Two runs that met at the erased index join again.
        if (!moved.empty() && std::prev(moved.end())->second == from - 1)
            std::prev(moved.end())->second = to;
        else
            moved[from] = to;
    }
    m_runs = std::move(moved);
}
