#pragma once
// AlbumItem: one catalogued media file or project of the album, identified by its GUID, with
// the status, poster frame, texts, tags, transforms and locks it owns.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "platform/core/FixedBlockPool.h"
#include "platform/core/Geometry.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "platform/core/OleDateTime.h"
#include "src/base/RefCount.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/RevertHistory.h"

#include <array>
#include <memory>

class AlbumItemTag;
class ImportSession;
class TempAlbumItem;

// The transform a caller gives Relocate, when it has one.
struct AlbumItemTransformHolder {
    BOOL hasTransform = FALSE;
    O2DLtGeneral transform;
};

// Items come from a pool of their own: a large album's million items then cost their size,
// with no allocator header each.
class AlbumItem : public CObject, public RefCount, public PooledObject<AlbumItem> {
    DECLARE_SERIAL(AlbumItem)

public:
    enum LockFlags : DWORD { ReadLock = 1, WriteLock = 2 };
    enum SetFileResult { SetFileDone = 0, SetFileNoFile = 1, SetFileRefused = 2, SetFileDuplicate = 3 };

    AlbumItem();
    ~AlbumItem() override;
    AlbumItem(const AlbumItem&) = delete;
    AlbumItem& operator=(const AlbumItem&) = delete;
    // An item for a load to fill: no new GUID, which a large album's items would each make only
    // to overwrite.
    struct ToBeFilled {};
    explicit AlbumItem(ToBeFilled) : m_id{} {}

    void Serialize(CArchive& ar) override;
    // A copy of every field but the owner of the status and the locks; tags take references.
    virtual void CopyFrom(const AlbumItem& other);

    const GUID& GetID() const { return m_id; }
    void SetID(const GUID& id) { m_id = id; }
    int GetAlbumPosition() const { return m_position; }
    void SetAlbumPosition(int position) { m_position = position; }
    void SetDocPosition(int position) { m_position = position; }

    AlbumItemStatus* GetStatus() { return m_status.get(); }
    const AlbumItemStatus* GetStatus() const { return m_status.get(); }
    AlbumItemStatus* CreateStatus();
    // Replaces the status by a copy of the one given; the copy is owned by this item.
    void SetStatus(const AlbumItemStatus& status);
    AlbumItemPosterFrame* GetPosterFrame() { return m_posterFrame.get(); }
    const AlbumItemPosterFrame* GetPosterFrame() const { return m_posterFrame.get(); }
    AlbumItemPosterFrame* CreatePosterFrame();

    // Makes the item from a file (the import session stays): 0 made, 1 the file's times or
    // its thumbnail cannot be read or its picture was cut short, 2 the file may not be added, 3 (not for videos) the
    // thumbnail's checksum is in crcSet, and crcOut then holds it.
    int SetFile(const CString& path, BOOL allowRemovable = FALSE, BOOL allowBackups = FALSE,
                HANDLE stopEvent = nullptr, const CDWordArray* crcSet = nullptr, DWORD* crcOut = nullptr);
    // SetFile for a file the program has just written from the picture: the thumbnail and its
    // checksum come from the picture, as a decode of the file would give them, instead of a read
    // of the whole file.
    int SetFileFromPicture(const CString& path, const Kernel::CPtr<LtUserMemBitmap>& picture);
    void SetFilePath(const CString& path);
    // Moves the item to a new path; what else happens is chosen by RefreshPathFlags bits.
    BOOL Relocate(const CString& path, int reserved, int checkExists, DWORD flags,
                  const AlbumItemTransformHolder& holder);
    BOOL NeedsRefresh() const;
    BOOL RefreshStatus(int mode, BOOL direct, BOOL force, const O2DLtGeneral& transform);
    BOOL RefreshPosterFrame(int mode, BOOL direct);
    // Copies a kept original over the item's file (with the original's extension) and re-reads it.
    BOOL RevertToFile(const CString& keptOriginal, BOOL reserved, BOOL rebuildDirect);

    const O2DLtGeneral& GetDisplayTransform() const { return m_displayTransform; }
    void SetDisplayTransform(const O2DLtGeneral& transform);
    void SetTransform(const O2DLtGeneral& transform) { SetDisplayTransform(transform); }
    // The transform already applied to the file itself.
    const O2DLtGeneral& GetFileTransform() const { return m_fileTransform; }
    void SetFileTransform(const O2DLtGeneral& transform) { m_fileTransform = transform; }
    void FlipHorizontal();
    void FlipVertical();
    void Rotate(int angle);
    BOOL TransformsDiffer() const;
    // The EXIF orientation of the file as the display transform.
    void ApplyOrientation(int orientation);
    const CSize& GetDisplaySize() const { return m_displaySize; }

    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }
    const CString& GetSubject() const { return m_subject; }
    void SetSubject(const CString& subject) { m_subject = subject; }
    const CString& GetCopyright() const { return m_copyright; }
    void SetCopyright(const CString& copyright) { m_copyright = copyright; }
    AlbumItemNotes* GetNotes() { return m_notes.get(); }
    AlbumItemNotes* CreateNotes();
    AlbumItemAuthors* GetAuthors() { return m_authors.get(); }
    void SetAuthors(const CStringArray& authors);
    AlbumItemRating* GetRating() { return m_rating.get(); }
    AlbumItemRating* CreateRating();
    RevertHistory* GetRevertHistory() { return m_revertHistory.get(); }
    const RevertHistory* GetRevertHistory() const { return m_revertHistory.get(); }
    RevertHistory* CreateRevertHistory();

    // Tags are kept sorted by pointer value, one reference each.
    void GetTags(CPtrArray& out) const;
    int GetTagCount() const { return static_cast<int>(m_tags.size()); }
    AlbumItemTag* GetTagAt(int index) const;
    BOOL FindTag(const AlbumItemTag* tag, int& index) const;
    int FindTag(const AlbumItemTag* tag) const;
    void AttachTags(const CPtrArray& tags);
    BOOL DetachTag(AlbumItemTag* tag);
    void DetachTags(const CPtrArray& tags);

    // OR of the locks held: ReadLock while any read lock is held, WriteLock for the write lock.
    DWORD GetLockFlags() const;
    // A read lock is refused while the write lock is held; the write lock while any lock is.
    BOOL AddReadLock();
    BOOL AddWriteLock();
    BOOL RemoveReadLock();
    BOOL RemoveWriteLock();

    DWORD GetModifiedMetaDataFields() const;
    void AddMetaDataChange(DWORD field);
    void RemoveMetaDataChange(DWORD field);

    CString GetLinkPath() const;
    TempAlbumItem* GetLink() const { return m_link; }
    BOOL SetLink(TempAlbumItem* link);
    // The link clears itself when it goes while the item still points to it.
    void ClearLink(TempAlbumItem* link);
    BOOL AddLinkRef();
    BOOL ReleaseLink();

    ImportSession* GetImportSession() const { return m_importSession; }
    void SetImportSession(ImportSession* session) { m_importSession = session; }
    void ClearImportSession() { m_importSession = nullptr; }
    // Takes the item out of its import session (which lets go of its reference) and forgets it.
    void LeaveImportSession();
    // Empties the item, as making it from a file does, and takes it out of its import session.
    void Reset();

protected:
    // Empties everything but identity, position and import session.
    void ResetForFile();
    // The size the item is shown at: the status's pixel size through the display transform.
    void UpdateDisplaySize();

private:
    BOOL FillPosterFrame();
    // SetFile, with the thumbnail made from the picture when one is given.
    int SetFileWith(const CString& path, BOOL allowRemovable, BOOL allowBackups, HANDLE stopEvent,
                    const CDWordArray* crcSet, DWORD* crcOut, const Kernel::CPtr<LtUserMemBitmap>& picture);

    GUID m_id;
    int m_position = 0;
    std::unique_ptr<AlbumItemStatus> m_status;
    std::unique_ptr<AlbumItemPosterFrame> m_posterFrame;
    ImportSession* m_importSession = nullptr;
    std::vector<AlbumItemTag*> m_tags;
    O2DLtGeneral m_displayTransform;
    O2DLtGeneral m_fileTransform;
    CSize m_displaySize;
    CString m_title, m_subject, m_copyright;
    std::unique_ptr<AlbumItemNotes> m_notes;
    std::unique_ptr<AlbumItemAuthors> m_authors;
    std::unique_ptr<AlbumItemRating> m_rating;
    std::unique_ptr<RevertHistory> m_revertHistory;
    std::array<LONGLONG, 7> m_metaDataChanges{};
    int m_readLocks = 0;
    BOOL m_writeLock = FALSE;
    TempAlbumItem* m_link = nullptr;
};

// Albums hold tags and import sessions as CObjects whose CObject part comes first, so a
// pointer to one is also a pointer to that part.
inline CObject* AsAlbumObject(const void* record) { return static_cast<CObject*>(const_cast<void*>(record)); }

// An object of the class registered under that name (or null), read through one of CArchive's
// object reads. While the program lacks that class no object can be of it, so a record of one is
// refused before the object is made.
CObject* ReadObjectOfNamedClass(CArchive& ar, LPCSTR className, CObject* (CArchive::*read)(const CRuntimeClass*));
// The same with the class already looked up (null while the program lacks it).
CObject* ReadObjectOfClass(CArchive& ar, const CRuntimeClass* wanted, CObject* (CArchive::*read)(const CRuntimeClass*));
