#include "src/views/photowell/RetiredPhotowellModeItems.h"

#include "src/items/AlbumItem.h"
#include "src/views/photowell/PhotowellModeItem.h"

#include <algorithm>
#include <utility>

void DeletePhotowellModeItems(PhotowellModeItem* const* cells, INT_PTR count)
{
    // The atomic release keeps the next wait from starting early: the counts of the cells a little
    // further on are asked for while a cell goes, so the items arrive together.
    constexpr INT_PTR ahead = 16;
    for (INT_PTR i = 0; i < count; ++i) {
        if (i + ahead < count)
            if (const AlbumItem* item = cells[i + ahead]->GetAlbumItem())
                __builtin_prefetch(static_cast<const RefCount*>(item));
        delete cells[i];
    }
}

RetiredPhotowellModeItems*& RetiredPhotowellModeItems::Holder()
{
    // Never destroyed: cells still waiting at exit go with the process.
    static RetiredPhotowellModeItems* holder = nullptr;
    return holder;
}

void RetiredPhotowellModeItems::Retire(PhotowellModeItemArray& cells)
{
    const INT_PTR count = cells.GetSize();
    if (count < LeastRetired) {
        DeletePhotowellModeItems(cells.GetData(), count);
        cells.RemoveAll();
        return;
    }
    RetiredPhotowellModeItems*& holder = Holder();
    if (holder == nullptr)
        holder = new RetiredPhotowellModeItems;
    // The array is moved, not copied: a million pointers would take a while to copy.
    auto batch = std::make_unique<PhotowellModeItemArray>(std::move(cells));
    cells.RemoveAll();
    holder->m_batches.push_back(std::move(batch));
    holder->m_count += count;
    if (!holder->HasTimer(SliceTimer))
        holder->StartTimer(0, SliceTimer);
}

void RetiredPhotowellModeItems::DeleteAll()
{
    if (RetiredPhotowellModeItems* holder = Holder())
        holder->DeleteSlice(holder->m_count);
}

void RetiredPhotowellModeItems::DeleteNextSlice()
{
    if (RetiredPhotowellModeItems* holder = Holder())
        holder->DeleteSlice(SliceSize);
}

INT_PTR RetiredPhotowellModeItems::GetCount()
{
    const RetiredPhotowellModeItems* holder = Holder();
    return holder != nullptr ? holder->m_count : 0;
}

void RetiredPhotowellModeItems::OnNotify(UINT key)
{
    NotifyWnd::OnNotify(key);
    if (key == SliceTimer)
        DeleteNextSlice();
}

void RetiredPhotowellModeItems::DeleteSlice(INT_PTR most)
{
    while (most > 0 && !m_batches.empty()) {
        PhotowellModeItemArray& batch = *m_batches.back();
        // The last cells go first, so that the array only shrinks.
        const INT_PTR count = std::min(most, batch.GetSize());
        const INT_PTR first = batch.GetSize() - count;
        DeletePhotowellModeItems(batch.GetData() + first, count);
        batch.SetSize(first);
        m_count -= count;
        most -= count;
        if (batch.IsEmpty())
            m_batches.pop_back();
    }
    if (m_batches.empty())
        StopTimer(SliceTimer);
}
