#pragma once
// Helpers of the album records: a stored count checked before anything is read for it, and one
// array kept in address or date order as its last lookup needed.
#include "platform/archive/Archive.h"

// A signed 32-bit count; negative counts and counts the bytes left cannot hold are refused.
inline int ReadRecordCount(CArchive& ar, ULONGLONG minBytesEach)
{
    int count = 0;
    ar >> count;
    if (count < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
    ar.RequireBytes(static_cast<ULONGLONG>(count), minBytesEach);
    return count;
}

// Sorts only when the order asked for differs from the current one or elements were added.
template <class T, class PointerSort, class DateSort>
class LazyTwoOrder {
public:
    LazyTwoOrder()
    {
        m_pointerSort.Reserve(100);
        m_dateSort.Reserve(100);
    }

    void MarkStale() { m_stale = TRUE; }
    // Gives back the sorters' scratch memory; the next sort takes what it needs again.
    void FreeBuffers()
    {
        m_pointerSort.FreeBuffers();
        m_dateSort.FreeBuffers();
    }
    void SortByPointer(T* data, int count)
    {
        if (m_pointerOrder && !m_stale)
            return;
        m_pointerOrder = TRUE;
        m_stale = FALSE;
        m_pointerSort.Sort(TRUE, data, count);
    }
    void SortByDate(T* data, int count)
    {
        if (!m_pointerOrder && !m_stale)
            return;
        m_pointerOrder = FALSE;
        m_stale = FALSE;
        m_dateSort.Sort(TRUE, data, count);
    }

private:
    PointerSort m_pointerSort;
    DateSort m_dateSort;
    BOOL m_stale = TRUE;
    BOOL m_pointerOrder = FALSE;
};

// Runs a record's load; when it fails, what the record holds so far is let go before the
// failure goes on, since the archive frees nothing of an object it could not finish.
template <class Load, class Drop>
void LoadOrDrop(Load&& load, Drop&& drop)
{
    try {
        load();
    } catch (...) {
        drop();
        throw;
    }
}
