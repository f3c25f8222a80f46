#pragma once
// CountedList: a list of counted objects that holds one reference on each entry. Adding takes a
// reference; removing an entry, emptying the list and destroying it give them back. The list is
// emptied before anything is released, so a release that reaches back into the list finds it in
// its final state.
#include "platform/core/Collections.h"

#include <utility>

template <class T>
class CountedList {
public:
    using Array = CTypedPtrArray<CPtrArray, T*>;

    CountedList() = default;
    // A copy holds references of its own.
    CountedList(const CountedList& other) { Append(other.Items()); }
    CountedList(CountedList&& other) noexcept : m_entries(std::move(other.m_entries)) { other.m_entries.RemoveAll(); }
    CountedList& operator=(const CountedList& other)
    {
        Assign(other.Items());
        return *this;
    }
    CountedList& operator=(CountedList&& other) noexcept
    {
        if (this != &other) {
            Array previous(std::move(m_entries));
            m_entries = std::move(other.m_entries);
            other.m_entries.RemoveAll();
            ReleaseEach(previous);
        }
        return *this;
    }
    ~CountedList() { RemoveAll(); }

    // A null entry is not added (-1).
    INT_PTR Add(T* entry)
    {
        if (!entry)
            return -1;
        entry->AddRef();
        return m_entries.Add(entry);
    }
    // The entries of a pointer list of T, nulls left out.
    void Append(const CPtrArray& entries)
    {
        for (INT_PTR i = 0; i < entries.GetSize(); ++i)
            Add(static_cast<T*>(entries[i]));
    }
    void InsertAt(INT_PTR index, T* entry)
    {
        if (!entry)
            return;
        entry->AddRef();
        m_entries.InsertAt(index, entry);
    }
    // The new entries are referenced before the old ones are released, so an entry in both stays.
    void Assign(const CPtrArray& entries)
    {
        Array previous(std::move(m_entries));
        m_entries.RemoveAll();
        Append(entries);
        ReleaseEach(previous);
    }
    void RemoveAt(INT_PTR index)
    {
        T* entry = m_entries[index];
        m_entries.RemoveAt(index);
        entry->Release();
    }
    // The first entry holding that object; FALSE when there is none.
    BOOL Remove(const T* entry)
    {
        for (INT_PTR i = 0; i < GetSize(); ++i) {
            if (m_entries[i] == entry) {
                RemoveAt(i);
                return TRUE;
            }
        }
        return FALSE;
    }
    void RemoveAll()
    {
        Array previous(std::move(m_entries));
        m_entries.RemoveAll();
        ReleaseEach(previous);
    }

    INT_PTR GetSize() const { return m_entries.GetSize(); }
    BOOL IsEmpty() const { return m_entries.IsEmpty(); }
    T* GetAt(INT_PTR index) const { return m_entries[index]; }
    T* operator[](INT_PTR index) const { return m_entries[index]; }
    T* const* GetData() const { return m_entries.GetData(); }
    // The entries as a pointer list, as the calls that take one read them.
    const CPtrArray& Items() const { return m_entries; }
    // For arranging the entries in place (sorting, moving one elsewhere): what is added to or
    // removed from this array is not counted.
    Array& Entries() { return m_entries; }

private:
    static void ReleaseEach(Array& entries)
    {
        for (INT_PTR i = 0; i < entries.GetSize(); ++i)
            entries[i]->Release();
    }

    Array m_entries;
};
