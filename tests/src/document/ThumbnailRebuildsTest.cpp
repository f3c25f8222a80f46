// Opening an album whose thumbnail cache was lost: the open itself builds nothing, and the
// loader then makes the thumbnails the view prefers first, in the order it gives, before the
// others in album order, each under the key and with the checksum the album holds.
#include "src/document/ThumbnailRebuilds.h"

#include "platform/imaging/RasterFile.h"
#include "src/base/NewGuid.h"
#include "src/document/LumivaultDoc.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemParts.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace {

CString PathOf(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

constexpr int kPhotos = 10;

// An album of kPhotos photos of different widths, saved with its cache, which is then deleted.
CString AlbumWithoutCache(const TestSupport::TestFolder& folder)
{
    const CString path = PathOf(folder / "album.lmv");
    LumivaultDoc doc;
    doc.OnNewDocument();
    for (int i = 0; i < kPhotos; ++i) {
        Kernel::CPtr<LtUserMemBitmap> picture = new LtUserMemBitmap;
        picture->Create(CSize(40 + 4 * i, 30), 24, 1, 1);
        for (int y = 0; y < picture->GetHeight(); ++y)
            for (int x = 0; x < picture->GetBytesPerLine(); ++x)
                picture->GetScanLine(y)[x] = BYTE(x * 5 + y * 3 + i * 40);
        std::vector<BYTE> jpeg;
        if (!Imaging::EncodeJpeg(*picture->GetHandle(), 90, jpeg))
            return CString();
        const auto photo = folder / ("photo" + std::to_string(i) + ".jpg");
        std::ofstream(photo, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
        auto* item = new AlbumItem;
        if (item->SetFile(PathOf(photo)) != 0)
            return CString();
        item->SetID(NewGuid());
        item->SetAlbumPosition(i);
        CPtrArray list;
        list.Add(item);
        doc.AppendItems(list);
    }
    if (!doc.DoSave(path, TRUE))
        return CString();
    doc.OnNewDocument();
    std::filesystem::remove_all(folder / "LumivaultCache");
    return path;
}

// Waits until the cache holds that many thumbnails or ten seconds are up.
bool WaitForThumbnails(CompressedBitmapCache& cache, int count)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (cache.GetItemCount() < count && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return cache.GetItemCount() >= count;
}

// The items' album positions in the order their thumbnails reached the cache: a new cache
// places each one after the one before.
std::vector<int> BuildOrder(LumivaultDoc& doc)
{
    CompressedBitmapCache& cache = *doc.GetCompressedBitmapCache();
    std::vector<int> order;
    for (int i = 0; i < cache.GetItemCount(); ++i)
        for (int k = 0; k < doc.GetItemCount(); ++k)
            if (doc.GetItemAt(k)->GetPosterFrame()->GetThumbnailKey() == cache.GetItemAt(i)->m_key)
                order.push_back(k);
    return order;
}

CPtrArray Items(LumivaultDoc& doc, std::initializer_list<int> positions)
{
    CPtrArray items;
    for (int position : positions)
        items.Add(doc.GetItemAt(position));
    return items;
}

TEST(ThumbnailRebuilds, TheViewsItemsComeFirstInItsOrderThenTheOthersInAlbumOrder)
{
    struct Case {
        const char* name;
        std::initializer_list<int> onScreen;
        std::initializer_list<int> following;
        int preferred;
        std::vector<int> built;
    };
    const Case cases[] = {
        {"no view", {}, {}, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"on screen, in the view's order", {7, 3}, {}, 2, {7, 3, 0, 1, 2, 4, 5, 6, 8, 9}},
        {"then the next page", {7, 3}, {9, 8}, 4, {7, 3, 9, 8, 0, 1, 2, 4, 5, 6}},
        {"an item named twice is made once", {5, 5}, {5}, 1, {5, 0, 1, 2, 3, 4, 6, 7, 8, 9}},
    };
    for (const Case& c : cases) {
        TestSupport::TestFolder folder;
        const CString path = AlbumWithoutCache(folder);
        ASSERT_FALSE(path.IsEmpty());
        LumivaultDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(path));
        ASSERT_EQ(doc.GetItemCount(), kPhotos);
        CompressedBitmapCache& cache = *doc.GetCompressedBitmapCache();
        EXPECT_EQ(cache.GetItemCount(), 0) << c.name << ": the open waits for no thumbnail";
        std::vector<GUID> keys;
        std::vector<DWORD> checksums;
        for (int i = 0; i < kPhotos; ++i) {
            keys.push_back(doc.GetItemAt(i)->GetPosterFrame()->GetThumbnailKey());
            checksums.push_back(doc.GetItemAt(i)->GetPosterFrame()->GetCRC());
        }
        doc.PreferThumbnails(Items(doc, c.onScreen), Items(doc, c.following));
        // The preferred ones are on their way before the rest is handed over.
        ASSERT_TRUE(WaitForThumbnails(cache, c.preferred)) << c.name;
        doc.GetThumbnailRebuilds()->Feed();
        ASSERT_TRUE(WaitForThumbnails(cache, kPhotos)) << c.name;
        EXPECT_EQ(BuildOrder(doc), c.built) << c.name;
        EXPECT_FALSE(doc.GetThumbnailRebuilds()->IsWaiting()) << c.name;
        for (int i = 0; i < kPhotos; ++i) {
            const AlbumItemPosterFrame* frame = doc.GetItemAt(i)->GetPosterFrame();
            EXPECT_EQ(frame->GetThumbnailKey(), keys[size_t(i)]) << c.name << ' ' << i;
            EXPECT_EQ(frame->GetCRC(), checksums[size_t(i)]) << c.name << ' ' << i;
            const auto stored = cache.FindItem(keys[size_t(i)]);
            ASSERT_TRUE(stored) << c.name << ' ' << i;
            const Kernel::CPtr<LtUserMemBitmap> thumbnail = stored->GetBitmap();
            ASSERT_TRUE(thumbnail) << c.name << ' ' << i;
            EXPECT_EQ(thumbnail->GetWidth(), 40 + 4 * i) << c.name << ' ' << i;
        }
        EXPECT_FALSE(doc.IsModified()) << c.name;
    }
}

// With every thumbnail made and its notice handled, the view still asks for its items each
// time it looks at the screen: that must start no decode again, which would go round for ever
// (decode, notice, repaint, ask) on a settled album.
TEST(ThumbnailRebuilds, AThumbnailMadeIsNotMadeAgainWhenTheViewPrefersItLater)
{
    TestSupport::TestFolder folder;
    const CString path = AlbumWithoutCache(folder);
    ASSERT_FALSE(path.IsEmpty());
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    CompressedBitmapCache& cache = *doc.GetCompressedBitmapCache();
    doc.PreferThumbnails(Items(doc, {2}), Items(doc, {}));
    doc.GetThumbnailRebuilds()->Feed();
    ASSERT_TRUE(WaitForThumbnails(cache, kPhotos));
    ASSERT_FALSE(doc.GetThumbnailRebuilds()->IsWaiting());
    const GUID key = doc.GetItemAt(2)->GetPosterFrame()->GetThumbnailKey();
    const auto stateOf = [&cache, &key] {
        int state = AsyncImageLoader::kStateNone;
        cache.FindLoad(key, nullptr, state);
        return state;
    };
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (stateOf() != AsyncImageLoader::kStateFinished && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    for (int look = 0; look < 3; ++look) {
        // What the loader's notice does on the window's thread: the results are taken.
        cache.OnThumbnailsLoaded();
        EXPECT_EQ(stateOf(), AsyncImageLoader::kStateNone) << "look " << look;
        doc.PreferThumbnails(Items(doc, {2, 3}), Items(doc, {4}));
        EXPECT_EQ(stateOf(), AsyncImageLoader::kStateNone) << "look " << look << ": decoded again";
        EXPECT_EQ(doc.GetThumbnailRebuilds()->GetQueuedCount(), 0) << "look " << look;
    }
}

} // namespace

// A large album's items lie in memory in long rising runs, one a slab; however the runs come, the
// list knows each item that waits, and an item named twice waits once.
TEST(ThumbnailRebuilds, KnowsWhichItemsWaitWhenTheirAddressesRiseInRuns)
{
    std::vector<Kernel::CPtr<AlbumItem>> items;
    for (int i = 0; i < 96; ++i)
        items.emplace_back(new AlbumItem);
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.GetPtr() < b.GetPtr(); });
    const Kernel::CPtr<AlbumItem> other = new AlbumItem;
    const struct {
        const char* name;
        std::vector<std::pair<int, int>> runs; // first and end of each run, by address
    } cases[] = {
        {"two runs", {{48, 96}, {0, 48}}},
        {"three runs and a repeat", {{64, 96}, {0, 32}, {32, 64}, {10, 11}}},
        {"five runs, one short", {{80, 96}, {60, 80}, {40, 60}, {20, 40}, {0, 20}}},
        {"runs with a gap", {{50, 96}, {0, 30}}},
    };
    for (const auto& c : cases) {
        ThumbnailRebuilds rebuilds;
        std::vector<Kernel::CPtr<AlbumItem>> list;
        std::vector<bool> given(items.size(), false);
        for (const auto& [first, end] : c.runs) {
            for (int i = first; i < end; ++i) {
                list.push_back(items[size_t(i)]);
                given[size_t(i)] = true;
            }
        }
        rebuilds.Reset(std::move(list));
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(rebuilds.IsWaiting(items[i]), given[i]) << c.name << ' ' << i;
        EXPECT_FALSE(rebuilds.IsWaiting(other)) << c.name;
        rebuilds.Feed();
        EXPECT_FALSE(rebuilds.IsWaiting()) << c.name;
    }
}

// The list knows which items wait, whatever order their addresses run in, and lets an item go
// as it is handed over, on screen or fed; an item named twice waits once.
TEST(ThumbnailRebuilds, KnowsWhichItemsWaitWhateverOrderTheyLieInMemory)
{
    std::vector<Kernel::CPtr<AlbumItem>> items;
    for (int i = 0; i < 6; ++i)
        items.emplace_back(new AlbumItem);
    const Kernel::CPtr<AlbumItem> other = new AlbumItem;
    const struct {
        const char* name;
        std::vector<int> given;
    } cases[] = {
        {"in order", {0, 1, 2, 3, 4, 5}}, {"reversed", {5, 4, 3, 2, 1, 0}}, {"mixed", {3, 0, 5, 1, 4, 2}},
        {"a few", {4, 1}},                {"twice", {2, 3, 2}},             {"none", {}},
    };
    for (const auto& c : cases) {
        ThumbnailRebuilds rebuilds;
        std::vector<Kernel::CPtr<AlbumItem>> list;
        for (int i : c.given)
            list.push_back(items[size_t(i)]);
        rebuilds.Reset(std::move(list));
        const auto given = [&](int i) { return std::count(c.given.begin(), c.given.end(), i) != 0; };
        EXPECT_EQ(rebuilds.IsWaiting(), !c.given.empty()) << c.name;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(rebuilds.IsWaiting(items[size_t(i)]), given(i)) << c.name << ' ' << i;
        EXPECT_FALSE(rebuilds.IsWaiting(other)) << c.name;
        if (!c.given.empty()) {
            const int shown = c.given.back();
            CPtrArray onScreen;
            onScreen.Add(items[size_t(shown)]);
            rebuilds.Prefer(onScreen, CPtrArray());
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(rebuilds.IsWaiting(items[size_t(i)]), given(i) && i != shown) << c.name << ' ' << i;
            EXPECT_EQ(rebuilds.IsWaiting(), std::count(c.given.begin(), c.given.end(), shown) < int(c.given.size()))
                << c.name;
        }
        // Without a loader nothing stays queued, so one feed hands every item over.
        rebuilds.Feed();
        EXPECT_FALSE(rebuilds.IsWaiting()) << c.name;
        for (int i = 0; i < 6; ++i)
            EXPECT_FALSE(rebuilds.IsWaiting(items[size_t(i)])) << c.name << ' ' << i;
    }
}
