/*
 * Redraws the visible import rows that hold an item named in a thumbnail cache hint. OnHint lets
 * BaseCT handle the hint first, then looks up the items of each shown session among the hint's
 * ids, reaching the list only through ImportHistoryListRows.
 */
#include "src/commandtargets/ImportHistoryListCtrlCT.h"

#include <algorithm>
#include <vector>

#include "src/document/CacheHints.h"
#include "src/import/ImportSession.h"
#include "src/items/AlbumItem.h"

IMPLEMENT_DYNAMIC(ImportHistoryListCtrlCT, BaseCT)

ImportHistoryListCtrlCT::ImportHistoryListCtrlCT(CWnd* listWindow, ImportHistoryListRows* rows)
    : BaseCT(listWindow), m_rows(rows)
{
}

int ImportHistoryListCtrlCT::OnHint(Hint* hint)
{
    BaseCT::OnHint(hint);
    const auto* cache = dynamic_cast<const CompressedBitmapCacheHint*>(hint);
    if (m_rows == nullptr || cache == nullptr ||
        (hint->GetHintId() != HintCompressedCacheLoaded && hint->GetHintId() != HintCompressedCacheFailed))
        return 1;
    std::vector<GUID> guids(cache->GetGuids().GetData(), cache->GetGuids().GetData() + cache->GetGuids().GetSize());
    // binary_search needs sorted ids; sorting a copy leaves the hint as it was.
    std::sort(guids.begin(), guids.end());
    // With these values the loop runs zero times if GetVisibleRows sets nothing.
    int first = 0, last = -1;
    m_rows->GetVisibleRows(first, last);
    for (int row = first; row <= last; ++row) {
        ImportSession* session = m_rows->GetRowSession(row);
        if (session == nullptr)
            continue;
        for (int i = 0; i < session->GetItemCount(); ++i) {
            AlbumItem* item = session->GetItem(i);
            if (item != nullptr && std::binary_search(guids.begin(), guids.end(), item->GetID())) {
                m_rows->RedrawRow(row);
                // One match is enough, so a row is redrawn at most once per hint.
                break;
            }
        }
    }
    return 1;
}
