/*
 * Searches and sorts vectors by an order that a subclass supplies through two strict tests, IsLess
 * and IsGreater; an element for which neither holds counts as equal. The two searches test an
 * element against a key kept in the subclass, and descending order swaps the roles of the tests.
 * The sort compares two elements, splits each range into three buckets and keeps the ranges still
 * to be split on its own stack. The buckets are members that every split reuses, so one sorter
 * must not run two sorts at once.
 */
#pragma once
// Binary search, insertion search and stable sorting of vectors; a comparator class derives
// from one of these templates and supplies IsLess and IsGreater (one strict order).
#include "platform/core/WinTypes.h"

#include <utility>
#include <vector>

// Finds an element equal to the key the subclass holds.
template <class T>
class VectorSearch {
public:
    virtual ~VectorSearch() = default;

    // result is left unchanged when nothing matches.
    virtual BOOL Search(BOOL ascending, const std::vector<T>& vector, int& result)
    {
        if (vector.empty())
            return FALSE;
        // The bounds are signed because high becomes -1 when the key belongs before element 0.
        int low = 0;
        int high = int(vector.size()) - 1;
        while (high >= low) {
            const int mid = low + (high - low) / 2;
            const T& element = vector[size_t(mid)];
            if (ascending ? IsLess(element) : IsGreater(element))
                low = mid + 1;
            else if (ascending ? IsGreater(element) : IsLess(element))
                high = mid - 1;
            else {
                result = mid;
                return TRUE;
            }
        }
        return FALSE;
    }

    // Says whether the element comes before the key, not the key before the element.
    virtual BOOL IsLess(const T& element) = 0;
    virtual BOOL IsGreater(const T& element) = 0;
};

// Finds the position where the key belongs; inserting there keeps the vector sorted.
template <class T>
class VectorInsertionSearch {
public:
    virtual ~VectorInsertionSearch() = default;

    virtual BOOL Search(BOOL ascending, const std::vector<T>& vector, int& result)
    {
        // An empty vector skips the loop and keeps this 0, the only place to insert.
        result = 0;
        int low = 0;
        int high = int(vector.size()) - 1;
        int mid = 0;
        while (high >= low) {
            mid = low + (high - low) / 2;
            const T& element = vector[size_t(mid)];
            if (ascending ? IsLess(element) : IsGreater(element))
                low = mid + 1;
            else if (ascending ? IsGreater(element) : IsLess(element))
                high = mid - 1;
            else {
                // Among equal elements this is whichever the halving meets first, not necessarily
                // the first or last of them.
                result = mid;
                return TRUE;
            }
        }
        if (!vector.empty()) {
            const T& last = vector[size_t(mid)];
            // The last element probed is a neighbour of the gap. In 10, 20, 40 ascending, key 30
            // probes 20, then 40, and gives 2; key 50 probes the same two and gives 3, the
            // vector's size.
            result = (ascending ? IsLess(last) : IsGreater(last)) ? mid + 1 : mid;
        }
        return TRUE;
    }

    virtual BOOL IsLess(const T& element) = 0;
    virtual BOOL IsGreater(const T& element) = 0;
};

// A stable three-way quicksort with an explicit stack; descending order is the ascending
// order reversed, so equal elements come out in reverse.
template <class T>
class VectorSort {
public:
    virtual ~VectorSort() = default;

    virtual void Reserve(size_t count)
    {
        // One bucket may take a whole range, so each gets room for the full count.
        for (auto* bucket : {&m_less, &m_equal, &m_greater, &m_assembly})
            bucket->reserve(count);
    }

    virtual void Sort(BOOL ascending, std::vector<T>& vector)
    {
        if (vector.size() < 2)
            return;
        Reserve(vector.size());
        std::vector<std::pair<size_t, size_t>> pending{{0, vector.size() - 1}};
        while (!pending.empty()) {
            // Copied, not referenced, since the entry is popped and Partition may grow the stack.
            const auto [low, high] = pending.back();
            pending.pop_back();
            Partition(vector, low, high, pending);
        }
        if (!ascending) {
            for (size_t i = 0, j = vector.size() - 1; i < j; ++i, --j)
                std::swap(vector[i], vector[j]);
        }
    }

    virtual BOOL IsLess(const T& a, const T& b) = 0;
    virtual BOOL IsGreater(const T& a, const T& b) = 0;

private:
    void Partition(std::vector<T>& vector, size_t low, size_t high, std::vector<std::pair<size_t, size_t>>& pending)
    {
        const size_t count = high - low + 1;
        if (count < 2)
            return;
        if (count == 2) {
            // Swaps only on a strict less, so an equal pair keeps its order.
            if (IsLess(vector[high], vector[low]))
                std::swap(vector[low], vector[high]);
            return;
        }
        // A copy, because the loop below moves the elements, the pivot's own among them, out of
        // the vector.
        const T pivot = vector[low + count / 2];
        m_less.clear();
        m_equal.clear();
        m_greater.clear();
        for (size_t i = low; i <= high; ++i) {
            T& element = vector[i];
            if (IsLess(element, pivot))
                m_less.push_back(std::move(element));
            else if (IsGreater(element, pivot))
                m_greater.push_back(std::move(element));
            else
                m_equal.push_back(std::move(element));
        }
        const size_t less = m_less.size();
        const size_t equal = m_equal.size();
        size_t out = low;
        // With 3, 1, 2, 1 the pivot is 2 and the buckets give 1, 1, 2, 3; only the range 0 to 1 is
        // left to split. The equal run is final, and as it holds at least the pivot, every new
        // range is shorter.
        for (auto* bucket : {&m_less, &m_equal, &m_greater}) {
            for (T& element : *bucket)
                vector[out++] = std::move(element);
            bucket->clear();
        }
        if (less > 1)
            pending.emplace_back(low, low + less - 1);
        if ((count - less - equal) >= 2)
            pending.emplace_back(low + less + equal, high);
    }


    std::vector<T> m_less;
    std::vector<T> m_equal;
    std::vector<T> m_greater;
    std::vector<T> m_assembly;
};
