#pragma once
// PrintInfoCache: the pictures of a print job's items, loaded once and kept between draws (small
// while previewing, whole for the printout), with what drawing a slot needs beside the picture:
// its quarter-turn state, the caption fonts measured on the printer and the drop-shadow strips.
// It keeps a bounded number of entries and drops the least recently used.
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"
#include "src/base/ArraySort.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/Shadow.h"

#include <cstdint>

class AlbumItem;
class CFont;
class PrintInfo;

class PrintInfoCacheItem {
public:
    struct tagFont {
        ~tagFont();
        CFont* font = nullptr;
        int lineHeight = 0;
        int requestedHeight = 0;
    };

    // Takes a reference on the item and loads its picture; a null item gives an empty entry.
    PrintInfoCacheItem(AlbumItem* item, PrintInfo* job);
    virtual ~PrintInfoCacheItem();
    PrintInfoCacheItem(const PrintInfoCacheItem&) = delete;
    PrintInfoCacheItem& operator=(const PrintInfoCacheItem&) = delete;

    AlbumItem* GetAlbumItem() const { return m_item; }
    Kernel::CPtr<LtUserMemBitmap> GetBitmap() const { return m_bitmap; }
    // The bitmap's size in the given turn state; (0, 0) without a bitmap.
    CSize GetImageSize(BOOL rotated) const;
    BOOL GetRotated() const { return m_rotated; }
    // Turns the bitmap a quarter from the item's own orientation, or back; FALSE without one.
    BOOL SetRotated(BOOL rotated);
    BOOL IsFullResolution() const { return m_fullResolution; }
    // The caption font of that pixel height, made once and measured on the printer.
    const tagFont* GetFont(int pixelHeight);
    Kernel::CPtr<LtUserMemBitmap> GetBottomShadow(int width, int height);
    Kernel::CPtr<LtUserMemBitmap> GetRightShadow(int height, int width);

    std::uint64_t m_lastUse = 0;

private:
    void Load();
    // Whether the album's thumbnails are at least as large as a preview picture.
    BOOL UseAlbumThumbnail() const;
    // A strip bitmap of that size in the printer's background colour with the shadow of a
    // picture whose edges lie at `picture` (in the strip's coordinates).
    Kernel::CPtr<LtUserMemBitmap> MakeShadowStrip(CSize size, int shadowSize, const CRect& picture);

    PrintInfo* m_job;
    BOOL m_rotated = FALSE;
    Kernel::CPtr<LtUserMemBitmap> m_bitmap;
    AlbumItem* m_item;
    Kernel::CPtr<LtUserMemBitmap> m_bottomShadow;
    Kernel::CPtr<LtUserMemBitmap> m_rightShadow;
    Shadow m_shadow;
    CTypedPtrArray<CPtrArray, tagFont*> m_fonts;
    BOOL m_fullResolution = TRUE;
    CSize m_previewBox{120, 120};
};

// Entries by last use, the oldest first.
class PrintInfoCacheItemSort : public ArraySort<PrintInfoCacheItem*> {
public:
    BOOL IsLess(PrintInfoCacheItem* const* a, PrintInfoCacheItem* const* b) override;
    BOOL IsGreater(PrintInfoCacheItem* const* a, PrintInfoCacheItem* const* b) override;
};

class PrintInfoCache {
public:
    explicit PrintInfoCache(PrintInfo* job) : m_job(job) {}
    virtual ~PrintInfoCache();
    PrintInfoCache(const PrintInfoCache&) = delete;
    PrintInfoCache& operator=(const PrintInfoCache&) = delete;

    // The item's entry, made and loaded on a miss; never null.
    PrintInfoCacheItem* Get(AlbumItem* item);
    BOOL Contains(AlbumItem* item) const;
    // Raises the maximum; a smaller one changes nothing.
    void SetMaximum(int maximum);
    int GetMaximum() const { return m_maximum; }
    int GetCount() const { return static_cast<int>(m_entries.GetSize()); }
    // Drops the entries loaded small, so that printing loads them whole.
    void PurgeLowResolution();

private:
    void Trim();

    CTypedPtrArray<CPtrArray, PrintInfoCacheItem*> m_entries;
    int m_maximum = 50;
    BOOL m_orderStale = TRUE;
    PrintInfo* m_job;
    // Counts lookups: equal clock ticks could not tell the entry just made from an old one.
    std::uint64_t m_uses = 0;
};
