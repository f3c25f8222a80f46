// The item picker's lists: 100,000 candidates in each list, of which the project already holds
// 10,000, scattered through the album. Expected well under 20 ms.
#include "src/items/AlbumItem.h"
#include "src/views/swatch/SelectItemDlg.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Fills the lists and never opens.
class ListsOnlyDlg : public SelectItemDlg {
public:
    PhotowellSwatch* CreatePicker(const CRect&) override { return nullptr; }
    void GetTitle(CString& title) override { title.Empty(); }
    void GetAddButtonText(CString& text) override { text.Empty(); }
};

void SetItemLists(benchmark::State& state)
{
    const int candidates = static_cast<int>(state.range(0));
    const int existing = static_cast<int>(state.range(1));
    std::vector<AlbumItem> items(static_cast<size_t>(candidates));
    SelectItemDlg::ItemArray album, held;
    for (AlbumItem& item : items)
        album.Add(&item);
    // Every tenth item, walked backwards, so that the held list is in no useful order.
    for (int i = candidates - 1; i >= 0 && held.GetSize() < existing; i -= candidates / existing)
        held.Add(&items[static_cast<size_t>(i)]);
    for (auto _ : state) {
        ListsOnlyDlg dialog;
        dialog.SetItemLists(held, album, album);
        benchmark::DoNotOptimize(dialog.GetWholeAlbum().GetSize());
    }
    state.counters["left"] = static_cast<double>(candidates - held.GetSize());
}
BENCHMARK(SetItemLists)->Args({100000, 10000})->Unit(benchmark::kMillisecond);

} // namespace
