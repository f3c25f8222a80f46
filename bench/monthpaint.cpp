// The Month view at 1920 x 1080 with a photo on every day of the month, each already decoded at
// its drawn size in the mode's cache: a full repaint, with and without area filtering.
#include "bench/PhotowellBench.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/MemBitmapCache.h"
#include "src/items/AlbumItemKinds.h"
#include "src/settings/CurrentUser.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/month/MonthMode.h"
#include "src/views/month/MonthModeItem.h"
#include "src/views/month/MonthModeLayout.h"

namespace {

class QuietMonthMode : public MonthMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

struct Scene : PhotowellBench::ViewScene<MonthMode> {
    Scene()
    {
        SetModeConstructor(8, [] { return static_cast<AlbumViewMode*>(new QuietMonthMode); });
        document.GetUser()->SetMonthModeDate(COleDateTime(2020, 3, 10, 0, 0, 0));
        CPtrArray items;
        for (int day = 1; day <= 31; ++day) {
            AlbumItemStatus* status = nullptr;
            AlbumItem* item = PhotowellBench::NewItem(day - 1, status);
            status->SetKind(AlbumItemKind::Photo);
            status->SetPixelSize(CSize(4000, 3000));
            status->SetLocalDate(0, COleDateTime(2020, 3, day, 12, 0, 0));
            items.Add(item);
        }
        document.AppendItems(items);
        Show(8);
        if (mode == nullptr)
            return;
        // Each day's picture at the size of its cell's picture, as the exact-size pass leaves it.
        MonthModeItem* month = mode->GetMonth(0);
        for (int i = 0; month != nullptr && i < MonthModeItem::DayCellCount; ++i) {
            MonthModeItemDay* day = month->GetDay(i);
            if (day == nullptr || !day->IsValid() || day->GetLayout() == nullptr)
                continue;
            const CSize size = day->GetLayout()->GetPictureRect().Size();
            LtUserMemBitmapPtr picture = new LtUserMemBitmap;
            if (size.cx <= 0 || size.cy <= 0 || !picture->Create(size, 24, 1, 1))
                continue;
            FillRect24(picture, nullptr, RGB(40 + 6 * i, 120, 200 - 4 * i));
            GUID key{};
            key.Data1 = 0xDA7 + static_cast<DWORD>(i);
            mode->GetThumbnailCache()->AddBitmap(key, picture.GetPtr());
            day->SetPictureKey(key);
            ++pictures;
        }
        PhotowellBench::Pump();
    }
    int pictures = 0;
};

void FullPaint(benchmark::State& state)
{
    Scene& scene = PhotowellBench::SharedScene<Scene>();
    if (scene.mode == nullptr || scene.pictures == 0) {
        state.SkipWithError("no Month view with pictures");
        return;
    }
    // Tracking the scroll bar turns area filtering off.
    scene.view.SetVertScrolling(state.range(0) == 0 ? TRUE : FALSE);
    for (auto _ : state) {
        scene.view.Invalidate(FALSE);
        scene.view.UpdateWindow();
    }
    scene.view.SetVertScrolling(FALSE);
    state.counters["pictures"] = scene.pictures;
}
BENCHMARK(FullPaint)->Arg(0)->Arg(1)->ArgName("filtering")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
