#pragma once
// CreatedTempItem: one album item's temporary copy, made on a worker thread, with the item's
// status as it was before anything changed. Always used through counted pointers.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "src/base/RefCount.h"

#include <memory>

class AlbumItem;
class AlbumItemStatus;
class CmdAlbumItemCreateTempItemThread;
class CreatedTempItem;

// Album item to its temporary item; the holder of a map keeps one reference on each value.
using CreatedTempItemMap = CMap<AlbumItem*, AlbumItem*, CreatedTempItem*, CreatedTempItem*>;

// Whether the path lies on a fixed or a network drive: the only drives whose files the
// preparation changes or shows thumbnails of.
BOOL IsOnFixedOrNetworkDrive(const CString& path);

// Calls visit(item, tempItem) for every entry, in the order they were added.
template <class Visit>
void ForEachTempItem(const CreatedTempItemMap& map, Visit visit)
{
    POSITION position = map.GetStartPosition();
    while (position) {
        AlbumItem* item = nullptr;
        CreatedTempItem* tempItem = nullptr;
        map.GetNextAssoc(position, item, tempItem);
        visit(item, tempItem);
    }
}

// Releases every value and empties the map.
void ReleaseTempItems(CreatedTempItemMap& map);
// Replaces the contents of `to` with the entries of `from` that have a value; with
// addReference each copied value gains one (the caller releases what `to` held before).
void CopyTempItems(const CreatedTempItemMap& from, CreatedTempItemMap& to, BOOL addReference);

class CreatedTempItem : public RefCount {
public:
    // Not counted: the thread is the one that made the item, rebound when a later run reuses it.
    explicit CreatedTempItem(CmdAlbumItemCreateTempItemThread* thread);
    ~CreatedTempItem() override;
    CreatedTempItem(const CreatedTempItem&) = delete;
    CreatedTempItem& operator=(const CreatedTempItem&) = delete;

    // Binds the item (one reference) and keeps a copy of its status; may be called again.
    virtual BOOL Init(AlbumItem* item);
    // Copies the item's file into the temporary folder with the item's stored file times;
    // FALSE, leaving no file, when either fails.
    virtual BOOL Create();

    void ReleaseItem();
    void DeleteTempFile();
    void ClearSourcePath() { m_sourcePath.Empty(); }
    // Writes the status's stored file times onto the file. Only the modification time can be
    // set on this system, so success means that one was written.
    static BOOL ApplyFileTimes(const AlbumItemStatus* status, const CString& path);

    AlbumItem* GetItem() const { return m_item; }
    const AlbumItemStatus* GetStatusCopy() const { return m_statusCopy.get(); }
    const CString& GetTempPath() const { return m_tempPath; }
    const CString& GetSourcePath() const { return m_sourcePath; }
    CmdAlbumItemCreateTempItemThread* GetThread() const { return m_thread; }
    void SetThread(CmdAlbumItemCreateTempItemThread* thread) { m_thread = thread; }

protected:
    AlbumItem* m_item = nullptr;
    std::unique_ptr<AlbumItemStatus> m_statusCopy;
    CString m_tempPath;
    CString m_sourcePath;
    CmdAlbumItemCreateTempItemThread* m_thread;
};
