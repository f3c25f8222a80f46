#pragma once
// RetiredPhotowellModeItems: the cells of a large photowell mode that has gone, deleted a slice a
// tick once the program takes messages again. A million cells take longer to delete than a view
// switch may, so the next view paints first. The one holder is made on the UI thread when first
// given cells.
#include "src/base/NotifyWnd.h"
#include "src/views/photowell/PhotowellMode.h"

#include <memory>
#include <vector>

// Deletes the cells; their album items' counts are asked for ahead, since each release waits for
// its item to come from memory and a large album's items lie far apart.
void DeletePhotowellModeItems(PhotowellModeItem* const* cells, INT_PTR count);

class RetiredPhotowellModeItems : public NotifyWnd {
public:
    // Fewer cells than this are deleted at once: they take no noticeable time.
    static constexpr INT_PTR LeastRetired = INT_PTR(1) << 16;
    // Cells deleted a tick.
    static constexpr INT_PTR SliceSize = INT_PTR(1) << 16;
    static constexpr UINT SliceTimer = 1;

    // Takes the cells over and empties the array. Nothing may reach them afterwards: no tool,
    // selection or running effect of their mode. Fewer than LeastRetired are deleted now.
    static void Retire(PhotowellModeItemArray& cells);
    // Deletes every retired cell now.
    static void DeleteAll();
    // Deletes the next slice, as each tick of the holder's timer does.
    static void DeleteNextSlice();
    // The cells still waiting.
    static INT_PTR GetCount();

    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    RetiredPhotowellModeItems() = default;
    static RetiredPhotowellModeItems*& Holder();
    void DeleteSlice(INT_PTR most);

    // The arrays retired, each moved out of its mode; the last is emptied from its end first.
    std::vector<std::unique_ptr<PhotowellModeItemArray>> m_batches;
    INT_PTR m_count = 0;
};
