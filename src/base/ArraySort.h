#pragma once
// Comparator-driven sorting and searching of plain arrays and of vectors. A comparator class
// derives from one of these templates and supplies IsLess and IsGreater (one strict order); the
// template supplies the algorithm: a stable merge sort, a binary search and an insertion search.
// The vector templates run the array algorithms over the vector's elements.
#include "platform/core/WinTypes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace ArraySortDetail {

// A stable bottom-up merge sort: O(n log n) comparisons and moves whatever the input, with
// scratch room for count elements. Runs of 16 are sorted by insertion first.
template <class U, class Less>
void StableSort(U* data, U* scratch, int count, Less less)
{
    constexpr int Run = 16;
    for (int start = 0; start < count; start += Run) {
        const int end = start + Run < count ? start + Run : count;
        for (int i = start + 1; i < end; ++i) {
            if (!less(data[i], data[i - 1]))
                continue;
            U moving = std::move(data[i]);
            int j = i;
            do {
                data[j] = std::move(data[j - 1]);
                --j;
            } while (j > start && less(moving, data[j - 1]));
            data[j] = std::move(moving);
        }
    }
    U* from = data;
    U* to = scratch;
    for (int width = Run; width < count; width *= 2) {
        for (int start = 0; start < count; start += 2 * width) {
            const int middle = start + width < count ? start + width : count;
            const int end = start + 2 * width < count ? start + 2 * width : count;
            int left = start, right = middle, at = start;
            // Taking from the right only when strictly less keeps equal elements in order.
            while (left < middle && right < end)
                to[at++] = less(from[right], from[left]) ? std::move(from[right++]) : std::move(from[left++]);
            while (left < middle)
                to[at++] = std::move(from[left++]);
            while (right < end)
                to[at++] = std::move(from[right++]);
        }
        std::swap(from, to);
    }
    if (from != data) {
        for (int i = 0; i < count; ++i)
            data[i] = std::move(from[i]);
    }
}

// The iterative three-way partition quicksort: each range is split around its middle element
// into the elements less than it, those neither less nor greater, and the greater ones, each
// group in its input order. For a strict weak order this is the order of any stable sort; an
// element that compares neither way with others stays with the equal group of the first pivot
// it meets, which is what places it when the order is not a strict weak one.
template <class U, class Less, class Greater>
void PartitionSort(U* data, int count, Less less, Greater greater)
{
    std::vector<U> lessGroup, equalGroup, greaterGroup;
    std::vector<std::pair<int, int>> ranges{{0, count - 1}};
    while (!ranges.empty()) {
        const auto [lo, hi] = ranges.back();
        ranges.pop_back();
        const int n = hi - lo + 1;
        if (n < 2)
            continue;
        if (n == 2) {
            if (less(data[hi], data[lo]))
                std::swap(data[lo], data[hi]);
            continue;
        }
        lessGroup.clear();
        equalGroup.clear();
        greaterGroup.clear();
        const U& pivot = data[lo + n / 2];
        for (int i = lo; i <= hi; ++i)
            (less(data[i], pivot) ? lessGroup : greater(data[i], pivot) ? greaterGroup : equalGroup).push_back(data[i]);
        U* to = data + lo;
        for (const std::vector<U>* group : {&lessGroup, &equalGroup, &greaterGroup})
            to = std::copy(group->begin(), group->end(), to);
        const int lessCount = static_cast<int>(lessGroup.size());
        const int greaterCount = static_cast<int>(greaterGroup.size());
        if (lessCount > 1)
            ranges.emplace_back(lo, lo + lessCount - 1);
        if (greaterCount >= 2)
            ranges.emplace_back(hi - greaterCount + 1, hi);
    }
}

} // namespace ArraySortDetail

template <class T>
class ArraySort {
public:
    ArraySort() = default;
    ArraySort(const ArraySort&) = delete;
    ArraySort& operator=(const ArraySort&) = delete;
    virtual ~ArraySort() { FreeBuffers(); }

    // Grows the scratch buffer to hold n elements. The new buffer is made before the old one
    // goes, so a failed allocation leaves the sorter exactly as it was.
    virtual void Reserve(int n)
    {
        if (n <= m_capacity)
            return;
        const std::uint64_t bytes = static_cast<std::uint64_t>(n) * sizeof(T);
        if (bytes > std::numeric_limits<std::uint32_t>::max())
            throw std::bad_alloc();
        m_scratch = std::make_unique<T[]>(static_cast<std::size_t>(n));
        m_capacity = n;
    }

    // Stable for ascending order (equal elements keep their order); descending is the ascending
    // result reversed, so equal elements end in reverse order.
    virtual void Sort(BOOL ascending, T* data, int count)
    {
        if (count < 2 || !data)
            return;
        if (count == 2) {
            Reserve(count);
            if (IsLess(&data[1], &data[0]))
                std::swap(data[0], data[1]);
        } else if (!IsInOrder(data, count)) {
            // Input already in order, as a large album's items mostly come, needs neither the
            // scratch buffer nor the merge.
            Reserve(count);
            ArraySortDetail::StableSort(data, m_scratch.get(), count,
                                        [this](const T& a, const T& b) { return IsLess(&a, &b) != FALSE; });
        }
        if (!ascending)
            Reverse(data, count);
    }

    virtual BOOL IsLess(const T* a, const T* b) = 0;
    virtual BOOL IsGreater(const T* a, const T* b) = 0;

    // Whether no element is less than the one before it: the stable sort would leave it as it is.
    BOOL IsInOrder(const T* data, int count)
    {
        for (int i = 1; i < count; ++i)
            if (IsLess(&data[i], &data[i - 1]))
                return FALSE;
        return TRUE;
    }

    void FreeBuffers()
    {
        m_scratch.reset();
        m_capacity = 0;
    }

    int GetCapacity() const { return m_capacity; }
    static constexpr int GetElementSize() { return static_cast<int>(sizeof(T)); }

protected:
    T* Scratch() { return m_scratch.get(); }
    static void Reverse(T* data, int count)
    {
        for (int i = 0; i < count / 2; ++i)
            std::swap(data[i], data[count - 1 - i]);
    }

private:
    std::unique_ptr<T[]> m_scratch;
    int m_capacity = 0;
};

// A sort by one key per element, each key read once: the keys are sorted side by side with the
// elements' places, so a large array is not visited again for every comparison. The order is that
// of KeyLess over the keys, which must be a strict weak order; IsLess and IsGreater agree with it.
template <class T, class Key, class KeyLess = std::less<Key>>
class KeyedArraySort : public ArraySort<T> {
public:
    virtual Key KeyOf(const T& element) = 0;

    BOOL IsLess(const T* a, const T* b) override { return KeyLess()(KeyOf(*a), KeyOf(*b)) ? TRUE : FALSE; }
    BOOL IsGreater(const T* a, const T* b) override { return KeyLess()(KeyOf(*b), KeyOf(*a)) ? TRUE : FALSE; }

    void Sort(BOOL ascending, T* data, int count) override
    {
        if (count < 2 || !data)
            return;
        this->Reserve(count);
        m_keyed.resize(static_cast<std::size_t>(count));
        m_keyedScratch.resize(static_cast<std::size_t>(count));
        bool inOrder = true;
        for (int i = 0; i < count; ++i) {
            m_keyed[static_cast<std::size_t>(i)] = {KeyOf(data[i]), i};
            inOrder = inOrder && (i == 0 || !KeyLess()(m_keyed[static_cast<std::size_t>(i)].key,
                                                         m_keyed[static_cast<std::size_t>(i - 1)].key));
        }
        // Keys already in order, as a day's or an album's items mostly come, need neither the
        // merge nor the two moves of every element: the stable sort would leave them as they are.
        if (inOrder) {
            if (!ascending)
                this->Reverse(data, count);
            return;
        }
        ArraySortDetail::StableSort(m_keyed.data(), m_keyedScratch.data(), count,
                                    [](const Keyed& a, const Keyed& b) { return KeyLess()(a.key, b.key); });
        T* placed = this->Scratch();
        for (int i = 0; i < count; ++i)
            placed[i] = std::move(data[m_keyed[static_cast<std::size_t>(i)].index]);
        for (int i = 0; i < count; ++i)
            data[i] = std::move(placed[i]);
        if (!ascending)
            this->Reverse(data, count);
    }

private:
    struct Keyed {
        Key key;
        int index;
    };
    std::vector<Keyed> m_keyed;
    std::vector<Keyed> m_keyedScratch;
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
