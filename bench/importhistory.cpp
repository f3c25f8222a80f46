// The import history list of 1,000 imports of 100 items each, after a thumbnail cache hint that
// names 500 items, a tenth of them in the shown rows: finding the shown rows to repaint (expected
// within 2 ms) and composing every shown row in its back buffer (expected within 16 ms).
#include "bench/PhotowellBench.h"
#include "src/commandtargets/ImportHistoryListTarget.h"
#include "src/document/CacheHints.h"
#include "src/import/ImportSession.h"

namespace {

struct HistoryScene {
    static constexpr int SessionCount = 1000;
    static constexpr int ItemsPerSession = 100;
    static constexpr int NamedItems = 500;

    HistoryScene()
    {
        frame.CreateEx(0, AfxRegisterWndClass(0), u"History", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 500, nullptr,
                       nullptr);
        list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, CRect(0, 0, 560, 460), &frame, 1151);
        const int widths[] = {160, 140, 60, 140};
        for (int i = 0; i < 4; ++i)
            list.InsertColumn(i, u"Column", LVCFMT_LEFT, widths[i]);
        int n = 0;
        for (int s = 0; s < SessionCount; ++s) {
            Kernel::CPtr<ImportSession> session(new ImportSession);
            for (int i = 0; i < ItemsPerSession; ++i) {
                AlbumItemStatus* status = nullptr;
                AlbumItem* item = PhotowellBench::NewItem(n++, status);
                session->AddItem(item);
                items.push_back(item);
            }
            sessions.push_back(session);
            list.InsertItem(s, u"Sunday, 3 March 2024 10:20:30");
            list.SetItemText(s, 1, u"/media/card/DCIM/100CANON");
            list.SetItemText(s, 2, u"100/100");
            list.SetItemData(s, reinterpret_cast<DWORD_PTR>(session.GetPtr()));
        }
        list.GetVisibleRows(first, last);
        // A tenth of the named items in the shown rows, the rest spread over the others.
        const int shown = last - first + 1;
        for (int i = 0; i < NamedItems; ++i) {
            const int session = i % 10 == 0 ? first + (i / 10) % shown : shown + (i * 7) % (SessionCount - shown);
            guids.Add(items[static_cast<size_t>(session * ItemsPerSession + i % ItemsPerSession)]->GetID());
        }
    }

    CWnd frame;
    ImportHistoryListCtrl list;
    std::vector<Kernel::CPtr<ImportSession>> sessions;
    std::vector<AlbumItem*> items;
    CArray<GUID> guids;
    int first = 0, last = -1;
};

void HistoryHintSearch(benchmark::State& state)
{
    HistoryScene& scene = PhotowellBench::SharedScene<HistoryScene>();
    ImportHistoryListTargetCT target(scene.list);
    CompressedBitmapCacheHint hint(HintCompressedCacheLoaded, HintStepNone, 0, 0);
    hint.SetGuids(scene.guids);
    for (auto _ : state)
        target.GetCommandTarget().OnHint(&hint);
    state.counters["shown rows"] = scene.last - scene.first + 1;
}
BENCHMARK(HistoryHintSearch)->Unit(benchmark::kMillisecond);

void HistoryPaintShownRows(benchmark::State& state)
{
    HistoryScene& scene = PhotowellBench::SharedScene<HistoryScene>();
    for (auto _ : state) {
        for (int row = scene.first; row <= scene.last; ++row) {
            CRect rect;
            scene.list.GetItemRect(row, &rect, LVIR_BOUNDS);
            benchmark::DoNotOptimize(scene.list.ComposeRow(row, rect, row == scene.first ? ODS_SELECTED : 0));
        }
    }
}
BENCHMARK(HistoryPaintShownRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
