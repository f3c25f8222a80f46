#pragma once
// The optional parts of an album item: rating, notes, authors and the poster frame.
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "platform/core/FixedBlockPool.h"
#include "platform/core/Guid.h"
#include "platform/core/WinTypes.h"

#include "outside/kernel/RefCount.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <utility>

class CArchive;
class AlbumItem;
class CompressedBitmapCache;
class LtUserMemBitmap;

// A rating of 0 to 5 stars, shown only while it has been given. Nearly every item has one, so
// the parts an item reads come from pools of their own, as the item does.
class AlbumItemRating : public PooledObject<AlbumItemRating> {
public:
    static int GetMaxRating() { return 5; }
    static int Clamp(int value) { return value < 0 ? 0 : value > GetMaxRating() ? GetMaxRating() : value; }

    int GetValue() const { return m_value; }
    void SetRating(int value) { m_value = Clamp(value); }
    BOOL HasRating() const { return m_hasRating; }
    void SetHasRating(BOOL hasRating) { m_hasRating = hasRating; }
    void Serialize(CArchive& ar);

private:
    int m_value = 1;
    BOOL m_hasRating = FALSE;
};

class AlbumItemNotes : public PooledObject<AlbumItemNotes> {
public:
    const CString& GetText() const { return m_text; }
    void SetText(const CString& text) { m_text = text; }
    void Serialize(CArchive& ar);

private:
    CString m_text;
};

// The item's authors and the joined text they are shown as.
class AlbumItemAuthors {
public:
    const CStringArray& GetList() const { return m_list; }
    void GetList(CStringArray& out) const { out.Copy(m_list); }
    void SetList(const CStringArray& list);
    const CString& GetText() const { return m_text; }
    void Serialize(CArchive& ar);

private:
    CStringArray m_list;
    CString m_text;
};

// The thumbnail side of an item: its key in the compressed cache and the checksum of its picture.
class AlbumItemPosterFrame : public PooledObject<AlbumItemPosterFrame> {
public:
    // Builds the item's thumbnail and gives its cache key and checksum; FALSE when none can be
    // made, and with wholeOnly when the file's data ends before its picture does. direct puts
    // the cache's load ahead of the others. Tests may install their own.
    using Builder = BOOL (*)(const AlbumItem& item, BOOL direct, BOOL wholeOnly, GUID& key, DWORD& crc);
    static void SetBuilder(Builder builder);
    // The cache the thumbnails are rebuilt through; the document sets it while its album is
    // open and clears it before the cache closes. Without one only the checksum is made.
    static void SetThumbnailCache(CompressedBitmapCache* cache);
    static CompressedBitmapCache* GetThumbnailCache();

    DWORD GetCRC() const { return m_crc; }
    void SetCRC(DWORD crc) { m_crc = crc; }
    const GUID& GetThumbnailKey() const { return m_key; }
    void SetThumbnailKey(const GUID& key) { m_key = key; }
    // Rebuilds the thumbnail from the item's file; FALSE when none can be made, or with
    // wholeOnly when the file was cut short (without it, the thumbnail is then the torn page).
    BOOL Rebuild(const AlbumItem& item, BOOL direct = FALSE, BOOL wholeOnly = FALSE);
    // Rebuilds it from the picture the item's file was just written from, as a decode of the
    // whole file would give it (BuildPosterFrameThumbnailFromPicture).
    BOOL RebuildFromPicture(const AlbumItem& item, const Kernel::CPtr<LtUserMemBitmap>& picture);
    // Has the cache's loader thread make the thumbnail again under the key the frame holds, on
    // that queue (1 the front one); a load already queued for it moves there. FALSE when the
    // file cannot give a picture, the frame holds no key or no loader runs.
    BOOL QueueRebuild(const AlbumItem& item, int queue) const;
    // Whether the frame has a thumbnail to show: one it holds, or a key the cache keeps or is
    // making; without a cache, any key.
    BOOL HasThumbnail() const;
    // The PlaceholderKind shown while the item has no thumbnail.
    static int GetPlaceholder(const AlbumItem* item);
    // The item's thumbnail: the one the frame holds, else the compressed cache's; without one, null with pending set while
    // the cache is still making it, else the placeholder kind.
    static Kernel::CPtr<LtUserMemBitmap> GetThumbnail(CompressedBitmapCache* cache, const AlbumItem* item,
                                                      BOOL& pending, int& placeholder);
    // The same answer as a status: 0 only for a valid thumbnail.
    static Kernel::CPtr<LtUserMemBitmap> GetCachedThumbnail(CompressedBitmapCache* cache, const AlbumItem* item,
                                                            int& status);
    void Serialize(CArchive& ar);

    // A thumbnail the frame holds itself, for items outside the album (the kept copies of a
    // photo); never stored.
    void SetHeldThumbnail(Kernel::CPtr<LtUserMemBitmap> thumbnail) { m_held = std::move(thumbnail); }
    const Kernel::CPtr<LtUserMemBitmap>& GetHeldThumbnail() const { return m_held; }

private:
    GUID m_key = GUID_NULL;
    DWORD m_crc = 0xFFFFFFFFu;
    Kernel::CPtr<LtUserMemBitmap> m_held;
};
