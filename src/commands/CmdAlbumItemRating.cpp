/*
 * Gives album items star ratings with undo, marks or unmarks their pending metadata changes, and
 * sets the album's tag order. The rating constructors all end in Hold, which keeps the non-null
 * items and notes their current ratings; Apply then serves both Do and Redo, while Undo writes the
 * noted ratings back. Parallel vectors share the index of m_items, so the loops that fill them
 * have to skip the same inputs. The old ratings are read at construction, so a rating changed
 * between construction and Do is not what Undo restores. Hints go out after the data has changed.
 */
#include "src/commands/CmdAlbumItemRating.h"

#include "src/commands/CmdAlbumItemText.h"
#include "src/commands/ItemCommandHints.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/archive/MetaDataSyncItem.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/ItemHints.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CmdAlbumItemRating, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdAlbumItemModifiedMetaData, CmdAlbumDocument)
IMPLEMENT_DYNAMIC(CmdAlbumItemTagSort, CmdAlbumDocument)

namespace {

constexpr int RatingHintReceivers = HintReceiverTags | HintReceiverAlbumView;
// Equals the default of m_rating, so the constructor that takes no rating leaves a command that
// clears.
constexpr int ClearRating = -1;

} // namespace

CmdAlbumItemRating::CmdAlbumItemRating(UINT undoTextId, BOOL modifies, const CPtrArray& items, BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_writeBack(writeBack)
{
    Hold(items, items.GetSize());
}

CmdAlbumItemRating::CmdAlbumItemRating(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                       const CArray<int, int>& ratings, BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_writeBack(writeBack)
{
    const INT_PTR count = std::min(items.GetSize(), ratings.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        // Null items are skipped here just as in Hold, which keeps m_perItem in step with m_items:
        // items {A, null, B} with ratings {3, 4, 5} give m_perItem {3, 5} for {A, B}.
        if (items[i])
            m_perItem.push_back(ratings[i]);
    }
    Hold(items, count);
}

CmdAlbumItemRating::CmdAlbumItemRating(UINT undoTextId, BOOL modifies, const CPtrArray& items, int rating,
                                       BOOL writeBack)
    : CmdAlbumDocument(undoTextId, modifies), m_rating(rating), m_writeBack(writeBack)
{
    Hold(items, items.GetSize());
}

CmdAlbumItemRating::~CmdAlbumItemRating() = default;

void CmdAlbumItemRating::Hold(const CPtrArray& items, INT_PTR count)
{
    for (INT_PTR i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item)
            continue;
        m_items.Add(item);
        // An item without a rating record is recorded as unrated and left alone later.
        const AlbumItemRating* record = item->GetRating();
        m_oldHasRating.push_back(record ? record->HasRating() : FALSE);
        m_oldRatings.push_back(record ? record->GetValue() : 0);
    }
}

void CmdAlbumItemRating::Apply(int step)
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItemRating* record = static_cast<AlbumItem*>(m_items[i])->GetRating();
        if (!record)
            continue;
        // An empty m_perItem selects the common rating. The per-item constructor leaves it empty
        // only when it holds no items, so such a command never falls back to m_rating here.
        int rating = m_perItem.empty() ? m_rating : m_perItem[static_cast<std::size_t>(i)];
        if (rating == 0)
            rating = ClearRating;
        if (rating == ClearRating) {
            record->SetHasRating(FALSE);
        } else {
            record->SetHasRating(TRUE);
            record->SetRating(rating);
        }
    }
    BroadcastItemsHint(HintItemRating, step, RatingHintReceivers, ItemPropertyHintModes, m_items.Items(), m_writeBack);
}

void CmdAlbumItemRating::Do()
{
    CmdAlbumDocument::Do();
    Apply(HintStepDo);
}

void CmdAlbumItemRating::Undo()
{
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        AlbumItemRating* record = static_cast<AlbumItem*>(m_items[i])->GetRating();
        if (!record)
            continue;
        const auto index = static_cast<std::size_t>(i);
        // Flag and value are both written back, since Apply may have changed both. A record the
        // item gained after construction becomes unrated with value 0, as Hold noted for an item
        // without one.
        record->SetHasRating(m_oldHasRating[index]);
        record->SetRating(m_oldRatings[index]);
    }
    BroadcastItemsHint(HintItemRating, HintStepUndo, RatingHintReceivers, ItemPropertyHintModes, m_items.Items(), m_writeBack);
}

void CmdAlbumItemRating::Redo()
{
    Apply(HintStepRedo);
}

CmdAlbumItemModifiedMetaData::CmdAlbumItemModifiedMetaData(UINT undoTextId, BOOL modifies, const CPtrArray& items,
                                                           const CArray<unsigned long, unsigned long>& masks,
                                                           BOOL mark)
    : CmdAlbumDocument(undoTextId, modifies), m_mark(mark)
{
    const INT_PTR count = std::min(items.GetSize(), masks.GetSize());
    for (INT_PTR i = 0; i < count; ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        if (!item)
            continue;
        m_items.Add(item);
        m_masks.push_back(masks[i]);
    }
}

CmdAlbumItemModifiedMetaData::~CmdAlbumItemModifiedMetaData() = default;

void CmdAlbumItemModifiedMetaData::Do()
{
    CmdAlbumDocument::Do();
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(m_items[i]);
        const unsigned long mask = m_masks[static_cast<std::size_t>(i)];
        for (DWORD field = MetaDataSyncItem::Copyright; field <= MetaDataSyncItem::Tags; field <<= 1) {
            if (!(mask & field))
                continue;
            if (m_mark)
                item->AddMetaDataChange(field);
            else
                item->RemoveMetaDataChange(field);
        }
    }
    BroadcastItemsHint(HintItemModifiedMetaData, HintStepDo, HintReceiverAlbumView, ItemPropertyHintModes, m_items.Items(), FALSE);
}

CmdAlbumItemTagSort::CmdAlbumItemTagSort(UINT undoTextId, BOOL modifies, int order)
    : CmdAlbumDocument(undoTextId, modifies), m_order(order)
{
}

void CmdAlbumItemTagSort::Do()
{
    CmdAlbumDocument::Do();
    if (!g_pAlbumDoc)
        return;
    // The order is set before the hint goes out, so receivers that read the document find the new
    // one.
    g_pAlbumDoc->SetTagSortOrder(m_order);
    Hint hint(HintTagSort, HintStepDo, HintReceiverAll, HintModesAny);
    BroadcastToAlbum(hint);
}
