// The photowell's grid and orders: item rectangles, the visible range and hit tests, which must
// not grow with the album, and the sorts of its cells by each key.
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/ViewModes.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "src/views/photowell/PhotowellModeSorts.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

// A 1920 x 1080 photowell of 135 cells scrolled to the middle of its n places.
class GridMode : public PhotowellMode {
public:
    explicit GridMode(int count)
    {
        m_layout = new PhotowellModeLayout;
        m_layout->SetCellSize(CSize(135, 135));
        m_layout->SetLevelOfDetail(2);
        // Only the number of places is set and no cell is made, so a million places stay cheap to
        // prepare.
        m_shownItems.SetSize(count);
        m_layout->SetMode(this);
        m_layout->SetSize(CSize(1920, 1080));
        m_layout->UpdateIfDirty();
        const int columns = m_layout->GetColumnCount();
        // Read after the layout's update, as the row count depends on the columns. Whole rows
        // only: with 13 columns, 1000 places give 1000 / 13 / 2 = 38 rows, a scroll of 38 * 143 =
        // 5434.
        m_scroll = CPoint(0, (count / columns / 2) * 143);
    }
    ~GridMode() override
    {
        // Emptied here, before the base class's destructor runs.
        m_shownItems.RemoveAll();
    }
    // The two conversions must stay opposites: one adds the scroll position, the other takes it
    // away. Scrolled to 5434, client y 5 is mode y 5439.
    void ClientToModePoint(CPoint& point) override { point.Offset(m_scroll); }
    void ModeToClientRect(CRect& rect) override { rect.OffsetRect(-m_scroll.x, -m_scroll.y); }
    int Middle() const { return GetItemCount() / 2; }

private:
    CPoint m_scroll;
};

void GetItemRect(benchmark::State& state)
{
    GridMode mode(static_cast<int>(state.range(0)));
    CRect rect;
    int index = mode.Middle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(mode.GetLayout()->GetItemRect(index, rect));
        // Steps through the places and wraps to 0 after the last, so that the time is not that of
        // one index alone.
        index = index + 1 < mode.GetItemCount() ? index + 1 : 0;
    }
}
BENCHMARK(GetItemRect)->Arg(1000)->Arg(100000)->Arg(1000000);

void GetVisibleRange(benchmark::State& state)
{
    GridMode mode(static_cast<int>(state.range(0)));
    int first = 0, last = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mode.GetLayout()->GetVisibleRange(first, last));
    }
    // Both ends belong to the range, hence the 1.
    state.counters["visible"] = last - first + 1;
}
BENCHMARK(GetVisibleRange)->Arg(1000)->Arg(100000)->Arg(1000000);

// A miss costs the whole visible range, the most a hit test can cost.
void HitTest(benchmark::State& state)
{
    GridMode mode(static_cast<int>(state.range(0)));
    // Nothing checks that this point misses; a layout that put a cell under it would change what
    // is timed.
    for (auto _ : state)
        benchmark::DoNotOptimize(mode.GetLayout()->HitTest(CPoint(5, 5)));
}
BENCHMARK(HitTest)->Arg(1000)->Arg(100000)->Arg(1000000);

// 100,000 cells with random positions, dates (one in ten invalid) and ratings.
struct Cells {
    Cells() : mode(0)
    {
        // The fixed seed repeats the same data from run to run, so that timings can be compared.
        std::mt19937 random(27);
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        for (int i = 0; i < Count; ++i) {
            auto* album = new AlbumItem;
            album->AddRef();
            // Positions are drawn independently, so some occur more than once and the sort meets
            // ties.
            album->SetAlbumPosition(static_cast<int>(random() % Count));
            AlbumItemStatus* status = album->CreateStatus();
            for (int type : {AlbumItemDateTaken, AlbumItemDateFileCreated, AlbumItemDateFileModified}) {
                // Drawn for each date separately: one item can have a valid date of one type and
                // an invalid one of another. Days stop at 28, which every month has.
                const bool bad = random() % 10 == 0;
                status->SetLocalDate(type, bad ? invalid
                                               : COleDateTime(2000 + static_cast<int>(random() % 20), 1 + static_cast<int>(random() % 12),
                                                              1 + static_cast<int>(random() % 28), static_cast<int>(random() % 24), 0, 0));
            }
            // About half the items get no rating at all; the others get 0 to 5 and are marked as
            // rated even at 0.
            if (random() % 2 == 0) {
                album->CreateRating()->SetRating(static_cast<int>(random() % 6));
                album->GetRating()->SetHasRating(TRUE);
            }
            auto cell = std::make_unique<PhotowellModeItem>();
            cell->Init(&mode, album);
            // Gives back the reference taken after construction, and only after Init, so that the
            // item is held while its cell is set up.
            album->Release();
            // Taken before the move, which leaves the local pointer empty. The cell itself stays
            // where it is on the heap, also when the vector grows.
            pointers.push_back(cell.get());
            cells.push_back(std::move(cell));
        }
    }
    static constexpr int Count = 100000;
    // Declared before the cells, which were given its address, so that it is destroyed after them.
    GridMode mode;
    std::vector<std::unique_ptr<PhotowellModeItem>> cells;
    std::vector<PhotowellModeItem*> pointers;
};

Cells& TheCells()
{
    // Built on the first call and shared by all the sort benchmarks, which therefore must not
    // reorder its vectors.
    static Cells cells;
    return cells;
}

// The photowell's full sort: by album position, then by the key; the sorters are kept.
template <class Sorter>
void SortItems(benchmark::State& state)
{
    Cells& source = TheCells();
    PhotowellModeDocPositionSort byPosition;
    Sorter byKey;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh unsorted copy for each run, made with the clock stopped; otherwise later runs
        // would sort what the first had already ordered.
        std::vector<PhotowellModeItem*> items = source.pointers;
        state.ResumeTiming();
        byPosition.Sort(TRUE, items.data(), static_cast<int>(items.size()));
        // Both sorts are timed, but the argument sets the direction of this one only.
        byKey.Sort(state.range(0) != 0, items.data(), static_cast<int>(items.size()));
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK_TEMPLATE(SortItems, PhotowellModeItemExifTimeSort)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
// Here the key is the album position again, so the second sort gets input already ordered by its
// own key: in the same direction for 1, in the opposite one for 0.
BENCHMARK_TEMPLATE(SortItems, PhotowellModeDocPositionSort)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(SortItems, PhotowellModeItemFileCreationTimeSort)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(SortItems, PhotowellModeItemFileModificationTimeSort)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(SortItems, PhotowellModeItemRatingSort)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
