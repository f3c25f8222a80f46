/*
 * Saves and loads the optional parts of an album item, rebuilds its thumbnail key and checksum,
 * and picks the placeholder shown without a thumbnail. Builder and cache are process-wide atomics
 * shared by the poster frames. The records carry no schema number, so fields must be read in
 * exactly the order they are written.
 */
#include "src/items/AlbumItemParts.h"

#include "platform/archive/Archive.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/PosterFrames.h"

#include <atomic>

namespace {

// Never null: SetBuilder puts the default back when given null, so Rebuild calls it unchecked.
std::atomic<AlbumItemPosterFrame::Builder> g_builder{BuildPosterFrameThumbnail};
std::atomic<CompressedBitmapCache*> g_thumbnailCache{nullptr};

} // namespace

void AlbumItemRating::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_value << m_hasRating;
        return;
    }
    ar >> m_value >> m_hasRating;
    // The stored value is brought into range: 9 loads as 5, -3 as 0.
    m_value = Clamp(m_value);
    m_hasRating = m_hasRating ? TRUE : FALSE;
}

void AlbumItemNotes::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_text;
    else
        ar >> m_text;
}

void AlbumItemAuthors::SetList(const CStringArray& list)
{
    m_list.Copy(list);
    m_text.Empty();
    for (INT_PTR i = 0; i < m_list.GetSize(); ++i) {
        if (i > 0)
            m_text += u"; ";
        m_text += m_list[i];
    }
}

void AlbumItemAuthors::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        m_list.Serialize(ar);
        return;
    }
    // Only the list is stored; going through SetList remakes the joined text, the authors A and B
    // giving "A; B".
    CStringArray list;
    list.Serialize(ar);
    SetList(list);
}

void AlbumItemPosterFrame::SetBuilder(Builder builder) { g_builder = builder ? builder : BuildPosterFrameThumbnail; }

void AlbumItemPosterFrame::SetThumbnailCache(CompressedBitmapCache* cache) { g_thumbnailCache = cache; }

CompressedBitmapCache* AlbumItemPosterFrame::GetThumbnailCache() { return g_thumbnailCache.load(); }

BOOL AlbumItemPosterFrame::Rebuild(const AlbumItem& item, BOOL direct, BOOL wholeOnly)
{
    GUID key = GUID_NULL;
    DWORD crc = 0xFFFFFFFFu;
    if (!g_builder.load()(item, direct, wholeOnly, key, crc)) {
        // A failed rebuild also drops the earlier key and checksum, so the frame does not keep
        // those of an older picture.
        m_key = GUID_NULL;
        m_crc = 0xFFFFFFFFu;
        return FALSE;
    }
    m_key = key;
    m_crc = crc;
    return TRUE;
}

int AlbumItemPosterFrame::GetPlaceholder(const AlbumItem* item)
{
    const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
    if (!status || !item->GetPosterFrame())
        return PlaceholderUnknownFile;
    if (status->IsMissing())
        return status->GetCDLabel().IsEmpty() ? PlaceholderMissingFile : PlaceholderDiscNotInserted;
    const DWORD kind = status->GetKind();
    // An exact match, for sound alone: a movie with sound is 0x1 | 0x2 = 0x3 and goes on to the
    // video test below.
    if (kind == AlbumItemKind::Audio)
        return PlaceholderAudio;
    if (kind & AlbumItemKind::Unknown)
        return PlaceholderUnknownFile;
    const BOOL hasKey = item->GetPosterFrame()->GetThumbnailKey() != GUID_NULL;
    // A movie shows its frame once one was made; until then, or when none can be, the film.
    if ((kind & AlbumItemKind::Video) && !status->IsDecodable() && !hasKey)
        return (kind & AlbumItemKind::Audio) ? PlaceholderVideoWithSound : PlaceholderSilentVideo;
    return hasKey ? PlaceholderPending : PlaceholderNone;
}

void AlbumItemPosterFrame::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_key << m_crc;
    else
        ar >> m_key >> m_crc;
}
