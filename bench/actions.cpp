// The list helpers over many file paths, and the in-memory qualification of many items for an
// action, as a command target runs it on every hint.
#include "src/actions/ActionQualification.h"
#include "src/actions/ActionState.h"
#include "src/archive/PathHelpers.h"
#include "src/items/AlbumItem.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kCount = 100000;

// Photo paths over a few hundred folders, some names differing only in case, a tenth of them
// kept originals.
std::vector<CString> Paths()
{
    std::mt19937 random(11);
    std::vector<CString> paths;
    for (int i = 0; i < kCount; ++i) {
        CString path;
        const unsigned n = random();
        path.Format(u"/home/user/Pictures/%u/%s_%05u%s.jpg", n % 300, n % 7 == 0 ? u"img" : u"IMG", n % 50000,
                    n % 10 == 0 ? u"_BAK_" : u"");
        paths.push_back(path);
    }
    return paths;
}

// Times one list helper over a fresh copy of the paths each round.
void TimeOverPaths(benchmark::State& state, void (*helper)(std::vector<CString>&))
{
    const std::vector<CString> source = Paths();
    // The list lives outside the loop, so that freeing the last round's copy is not timed.
    std::vector<CString> list;
    for (auto _ : state) {
        state.PauseTiming();
        list = {};
        list = source;
        state.ResumeTiming();
        helper(list);
        benchmark::DoNotOptimize(list.data());
    }
}

void SortUniqueNoCaseOfPaths(benchmark::State& state) { TimeOverPaths(state, &SortUniqueNoCase); }
BENCHMARK(SortUniqueNoCaseOfPaths)->Unit(benchmark::kMillisecond);

void RemoveBackupNamesOfPaths(benchmark::State& state) { TimeOverPaths(state, &RemoveBackupNames); }
BENCHMARK(RemoveBackupNamesOfPaths)->Unit(benchmark::kMillisecond);

struct Items {
    Items()
    {
        std::mt19937 random(5);
        const DWORD kinds[] = {AlbumItemKind::Photo, AlbumItemKind::Video, AlbumItemKind::Audio,
                               AlbumItemKind::Photo | AlbumItemKind::Project};
        for (int i = 0; i < kCount; ++i) {
            auto* item = new AlbumItem;
            item->AddRef();
            AlbumItemStatus* status = item->CreateStatus();
            const unsigned n = random();
            status->SetKind(kinds[n % 4]);
            status->SetFileInfoCode(n % 5 == 0 ? 2 : 10);
            status->SetMissing(n % 50 == 0);
            if (n % 3 == 0)
                item->AddReadLock();
            list.Add(item);
        }
    }
    ~Items()
    {
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            static_cast<AlbumItem*>(list[i])->Release();
    }
    CPtrArray list;
};

// The first pass of gathering, which reads no file.
void InMemoryQualification(benchmark::State& state)
{
    static Items items;
    const ActionState action(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int kept = 0;
        for (INT_PTR i = 0; i < items.list.GetSize(); ++i)
            kept += IsItemQualified(action, *static_cast<AlbumItem*>(items.list[i]));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(InMemoryQualification)->Arg(ActionSendByEmail)->Arg(ActionCopyToFolder)->Arg(ActionCreateSlideShow)
    ->Unit(benchmark::kMillisecond);

} // namespace
