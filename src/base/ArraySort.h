#pragma once
// Comparator-driven sorting and searching of plain arrays and of vectors. A comparator class
// derives from one of these templates and supplies IsLess and IsGreater (one strict order); the
// template supplies the algorithm: a stable, iterative three-way quicksort, a binary search and
// an insertion search. The vector templates run the array algorithms over the vector's elements.
#include "platform/core/WinTypes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

template <class T>
class ArraySort {
public:
    ArraySort() = default;
    ArraySort(const ArraySort&) = delete;
    ArraySort& operator=(const ArraySort&) = delete;
    virtual ~ArraySort() { FreeBuffers(); }

    // Grows the four scratch buffers to hold n elements. The new buffers are made before the old
    // ones go, so a failed allocation leaves the sorter exactly as it was.
    virtual void Reserve(int n)
    {
        if (n <= m_capacity)
            return;
        const std::uint64_t bytes = static_cast<std::uint64_t>(n) * sizeof(T);
        if (bytes > std::numeric_limits<std::uint32_t>::max())
            throw std::bad_alloc();
        Buffers fresh;
        for (auto& buffer : fresh)
            buffer = std::make_unique<T[]>(static_cast<std::size_t>(n));
        m_buffers = std::move(fresh);
        m_capacity = n;
    }

    virtual void Sort(BOOL ascending, T* data, int count)
    {
        if (count < 2 || !data)
            return;
        Reserve(count);
        QuickSort(data, count);
        if (!ascending) {
            for (int i = 0; i < count / 2; ++i)
                std::swap(data[i], data[count - 1 - i]);
        }
    }

    virtual BOOL IsLess(const T* a, const T* b) = 0;
    virtual BOOL IsGreater(const T* a, const T* b) = 0;

    void FreeBuffers()
    {
        for (auto& buffer : m_buffers)
            buffer.reset();
        m_capacity = 0;
    }

    int GetCapacity() const { return m_capacity; }
    static constexpr int GetElementSize() { return static_cast<int>(sizeof(T)); }

private:
    using Buffers = std::array<std::unique_ptr<T[]>, 4>;
    enum { Less, Equal, Greater, Assembly };

    void QuickSort(T* data, int count)
    {
        // Pending ranges live on an explicit stack, never on the call stack.
        std::vector<std::pair<int, int>> pending;
        pending.reserve(100);
        pending.emplace_back(0, count - 1);
        while (!pending.empty()) {
            const auto [lo, hi] = pending.back();
            pending.pop_back();
            Partition(data, lo, hi, pending);
        }
    }

    void Partition(T* data, int lo, int hi, std::vector<std::pair<int, int>>& pending)
    {
        const int n = hi - lo + 1;
        if (n < 2)
            return;
        if (n == 2) {
            if (IsLess(&data[hi], &data[lo]))
                std::swap(data[lo], data[hi]);
            return;
        }
        const T pivot = data[lo + static_cast<int>(n * 0.5)];
        T* less = m_buffers[Less].get();
        T* equal = m_buffers[Equal].get();
        T* greater = m_buffers[Greater].get();
        int lessCount = 0, equalCount = 0, greaterCount = 0;
        // Elements are moved, so the buffers keep no copies (no references) once the sort is done.
        for (int i = lo; i <= hi; ++i) {
            if (IsLess(&data[i], &pivot))
                less[lessCount++] = std::move(data[i]);
            else if (IsGreater(&data[i], &pivot))
                greater[greaterCount++] = std::move(data[i]);
            else
                equal[equalCount++] = std::move(data[i]);
        }
        T* assembly = m_buffers[Assembly].get();
        int at = 0;
        for (int i = 0; i < lessCount; ++i)
            assembly[at++] = std::move(less[i]);
        for (int i = 0; i < equalCount; ++i)
            assembly[at++] = std::move(equal[i]);
        for (int i = 0; i < greaterCount; ++i)
            assembly[at++] = std::move(greater[i]);
        for (int i = 0; i < n; ++i)
            data[lo + i] = std::move(assembly[i]);
        if (lessCount > 1)
            pending.emplace_back(lo, lo + lessCount - 1);
        if (greaterCount >= 2)
            pending.emplace_back(hi - greaterCount + 1, hi);
    }

    Buffers m_buffers;
    int m_capacity = 0;
};

// Binary search for an element equal to the key; the index is left untouched when there is none.
template <class T, class Key = T>
class ArraySearch {
public:
    virtual ~ArraySearch() = default;

    virtual BOOL Find(BOOL ascending, const T* data, const Key& key, int count, int* index)
    {
        int lo = 0, hi = count - 1;
        while (data && hi >= lo) {
            const int mid = static_cast<int>((static_cast<double>(lo) + hi) * 0.5);
            if (ascending ? IsLess(&data[mid], key) : IsGreater(&data[mid], key)) {
                lo = mid + 1;
            } else if (ascending ? IsGreater(&data[mid], key) : IsLess(&data[mid], key)) {
                hi = mid - 1;
            } else {
                if (index)
                    *index = mid;
                return TRUE;
            }
        }
        return FALSE;
    }

    virtual BOOL IsLess(const T* element, const Key& key) = 0;
    virtual BOOL IsGreater(const T* element, const Key& key) = 0;
};

// Finds where a key belongs in a sorted array: always succeeds.
template <class T, class Key = T>
class ArrayInsertionSearch {
public:
    virtual ~ArrayInsertionSearch() = default;

    virtual BOOL Find(BOOL ascending, const T* data, const Key& key, int count, int* index)
    {
        int position = 0;
        if (count > 0 && data) {
            int lo = 0, hi = count - 1, mid = 0;
            bool lastLess = false;
            while (hi >= lo) {
                mid = static_cast<int>((static_cast<double>(lo) + hi) * 0.5);
                lastLess = ascending ? IsLess(&data[mid], key) : IsGreater(&data[mid], key);
                if (lastLess) {
                    lo = mid + 1;
                } else if (ascending ? IsGreater(&data[mid], key) : IsLess(&data[mid], key)) {
                    hi = mid - 1;
                } else {
                    lo = hi + 1;
                    lastLess = false;
                    break;
                }
            }
            position = lastLess ? mid + 1 : mid;
        }
        if (index)
            *index = position;
        return TRUE;
    }

    virtual BOOL IsLess(const T* element, const Key& key) = 0;
    virtual BOOL IsGreater(const T* element, const Key& key) = 0;
};

// The vector forms: a sort compares two elements, a search compares one element with the key its
// subclass holds.
template <class T>
class VectorSort {
public:
    VectorSort() = default;
    VectorSort(const VectorSort&) = delete;
    VectorSort& operator=(const VectorSort&) = delete;
    virtual ~VectorSort() = default;

    virtual void Reserve(size_t count) { m_sorter.Reserve(static_cast<int>(count)); }
    // Descending is the ascending order reversed, so equal elements come out in reverse.
    virtual void Sort(BOOL ascending, std::vector<T>& vector)
    {
        m_sorter.Sort(ascending, vector.data(), static_cast<int>(vector.size()));
    }

    virtual BOOL IsLess(const T& a, const T& b) = 0;
    virtual BOOL IsGreater(const T& a, const T& b) = 0;

private:
    class Sorter : public ArraySort<T> {
    public:
        explicit Sorter(VectorSort& owner) : m_owner(owner) {}
        BOOL IsLess(const T* a, const T* b) override { return m_owner.IsLess(*a, *b); }
        BOOL IsGreater(const T* a, const T* b) override { return m_owner.IsGreater(*a, *b); }

    private:
        VectorSort& m_owner;
    };
    Sorter m_sorter{*this};
};

// Runs an array search over a vector, comparing each element with the key its owner holds.
template <class T, class Owner, template <class, class> class Search>
class HeldKeySearch : public Search<T, std::nullptr_t> {
public:
    explicit HeldKeySearch(Owner& owner) : m_owner(owner) {}
    BOOL IsLess(const T* element, const std::nullptr_t&) override { return m_owner.IsLess(*element); }
    BOOL IsGreater(const T* element, const std::nullptr_t&) override { return m_owner.IsGreater(*element); }
    BOOL Run(BOOL ascending, const std::vector<T>& vector, int& result)
    {
        return this->Find(ascending, vector.data(), nullptr, static_cast<int>(vector.size()), &result);
    }

private:
    Owner& m_owner;
};

// A search over a vector with one of the array algorithms; the subclass holds the key.
template <class T, template <class, class> class Algorithm>
class HeldKeyVectorSearch {
public:
    virtual ~HeldKeyVectorSearch() = default;

    virtual BOOL Search(BOOL ascending, const std::vector<T>& vector, int& result)
    {
        return HeldKeySearch<T, HeldKeyVectorSearch, Algorithm>(*this).Run(ascending, vector, result);
    }

    virtual BOOL IsLess(const T& element) = 0;
    virtual BOOL IsGreater(const T& element) = 0;
};

// Finds an element equal to the key; result is left unchanged when nothing matches.
template <class T>
using VectorSearch = HeldKeyVectorSearch<T, ArraySearch>;
// Finds where the key belongs: inserting there keeps the vector sorted. Always TRUE.
template <class T>
using VectorInsertionSearch = HeldKeyVectorSearch<T, ArrayInsertionSearch>;

// Comparators over 32-bit unsigned values.
class DWORDSort : public ArraySort<DWORD> {
public:
    BOOL IsLess(const DWORD* a, const DWORD* b) override { return *a < *b; }
    BOOL IsGreater(const DWORD* a, const DWORD* b) override { return *a > *b; }
};

class DWORDSearch : public ArraySearch<DWORD> {
public:
    BOOL IsLess(const DWORD* element, const DWORD& key) override { return *element < key; }
    BOOL IsGreater(const DWORD* element, const DWORD& key) override { return *element > key; }
};

class DWORDInsersionSearch : public ArrayInsertionSearch<DWORD> {
public:
    BOOL IsLess(const DWORD* element, const DWORD& key) override { return *element < key; }
    BOOL IsGreater(const DWORD* element, const DWORD& key) override { return *element > key; }
};
