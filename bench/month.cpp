// The Month view over a large album: moving to another month of 100,000 photos spread over eight
// years (the album's items copied, sorted by date and placed into the month's days).
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/views/month/MonthMode.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int Count = 100000;
constexpr int Days = 3000;

class QuietMonthMode : public MonthMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

LumivaultDoc& Album()
{
    static LumivaultDoc document;
    if (document.GetItemCount() == Count)
        return document;
    std::mt19937 random(17);
    CPtrArray items;
    for (int i = 0; i < Count; ++i) {
        auto* item = new AlbumItem;
        GUID guid{};
        guid.Data1 = static_cast<DWORD>(i + 1);
        item->SetID(guid);
        item->SetAlbumPosition(static_cast<int>(random() % Count));
        AlbumItemStatus* status = item->CreateStatus();
        status->SetKind(AlbumItemKind::Photo);
        status->SetPixelSize(CSize(4000, 3000));
        status->SetPath(u"/bench-album/photo.jpeg");
        const int day = static_cast<int>(random() % Days);
        status->SetLocalDate(0, COleDateTime(2002, 1, 1, 0, 0, 0) + COleDateTimeSpan(day, i % 24, i % 60, 0));
        items.Add(item);
    }
    document.AppendItems(items);
    return document;
}

void SetMonth(benchmark::State& state)
{
    LumivaultDoc& document = Album();
    document.GetUser()->SetMonthModeDate(COleDateTime(2005, 6, 15, 0, 0, 0));
    QuietMonthMode mode;
    mode.Attach(nullptr);
    mode.Activate();
    int month = 0;
    for (auto _ : state) {
        // Every step is a month the mode does not show yet.
        mode.SetMonth(COleDateTime(2003 + month / 12 % 6, month % 12 + 1, 10, 0, 0, 0));
        ++month;
        benchmark::DoNotOptimize(mode.GetSelectedDay());
    }
}
BENCHMARK(SetMonth)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
