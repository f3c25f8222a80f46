#pragma once
// ArchiveHistory: the album's past backups, oldest first: at most one full backup followed by
// the incremental ones made after it.
#include "platform/archive/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "src/archive/ArchiveSession.h"
#include "src/base/ArraySort.h"

class AlbumItem;

class ArchiveSessionSort : public ArraySort<ArchiveSession*> {
public:
    BOOL IsLess(ArchiveSession* const* a, ArchiveSession* const* b) override;
    BOOL IsGreater(ArchiveSession* const* a, ArchiveSession* const* b) override { return IsLess(b, a); }
};

class ArchiveHistory : public CObject {
    DECLARE_SERIAL(ArchiveHistory)

public:
    ArchiveHistory() = default;
    ~ArchiveHistory() override;
    ArchiveHistory(const ArchiveHistory&) = delete;
    ArchiveHistory& operator=(const ArchiveHistory&) = delete;

    void Serialize(CArchive& ar) override;

    // Takes ownership; a full backup first removes every earlier session.
    void AddSession(ArchiveSession* session);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(m_sessions.GetSize()); }
    // Oldest first; null outside the list.
    ArchiveSession* GetSession(int index);
    // The newest session that holds the item, or null.
    ArchiveSession* FindLatestSessionWith(const AlbumItem* item);
    // What an incremental backup takes: an item no session holds, or one with a file modified
    // after the newest session that holds it.
    BOOL IsNewOrChanged(const AlbumItem* item);

private:
    void Sort();

    CTypedPtrArray<CPtrArray, ArchiveSession*> m_sessions;
    BOOL m_unsorted = FALSE;
};
