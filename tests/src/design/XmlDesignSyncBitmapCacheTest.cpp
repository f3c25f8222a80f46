// The design bitmap caches: pictures decoded at once or in the background with the loading
// picture standing in, one batch to the observers when loads end, and a full cache unloading its
// least recently used pictures, never one that is loading.
#include "src/design/render/XmlDesignBitmapLoaderPool.h"
#include "src/design/render/XmlDesignSyncBitmapCache.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <filesystem>
#include <thread>

namespace {

const bool g_qt = TestSupport::UseQtHost();

class CountingObserver : public XmlDesignSyncBitmapCacheObserver {
public:
    void OnBitmapsLoaded(const std::vector<GUID>& ids) override { loaded.push_back(ids); }
    void OnBitmapsCancelled(const std::vector<GUID>& ids) override { cancelled.push_back(ids); }
    std::vector<std::vector<GUID>> loaded, cancelled;
};

class XmlDesignSyncBitmapCacheTest : public ::testing::Test {
protected:
    // A copy of a fixture photo under a name of its own, so each is an item of its own.
    CString Photo(const char* fixture, const std::string& name) const
    {
        const auto target = m_folder / name;
        std::filesystem::copy_file(TestSupport::FixturePhotos() / fixture, target);
        return CString::FromUtf8(target.string());
    }

    static bool Loaded(XmlDesignSyncBitmapCache& cache, const GUID& id)
    {
        auto* item = static_cast<XmlDesignSyncBitmapCacheItem*>(cache.GetItem(cache.GetItemIndex(id)));
        return item != nullptr && item->HasDecodedBitmap();
    }

    static void Sleep2()
    {
        // Last uses are counted in milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
    }

    TestSupport::TestFolder m_folder;
};

TEST_F(XmlDesignSyncBitmapCacheTest, AnAsynchronousLoadShowsTheLoadingPictureThenReachesEachObserverOnceInOneBatch)
{
    XmlDesignSyncBitmapCache cache;
    cache.Create(262144000, XmlResource(), 24);
    CountingObserver observer;
    cache.AddObserver(&observer);
    cache.AddObserver(&observer);
    const GUID big = cache.AddLiteralRequest(Photo("Bloated-Hero.jpg", "big.jpg"));
    const GUID small = cache.AddLiteralRequest(Photo("Bush-dog.jpg", "small.jpg"));
    EXPECT_EQ(cache.AddLiteralRequest(Photo("DSCN0614_small.jpg", "other.jpg")) == big, false);

    Kernel::CPtr<LtUserMemBitmap> shown;
    bool placeholder = false;
    ASSERT_TRUE(cache.GetBitmap(big, nullptr, TRUE, shown, placeholder));
    EXPECT_TRUE(placeholder);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown, XmlDesignSyncBitmapCacheItem::GetLoadingBitmap());
    EXPECT_EQ(shown->GetWidth(), 100);
    EXPECT_EQ(shown->GetHeight(), 100);
    // Asked directly while the background load runs: the same picture, no second load.
    ASSERT_TRUE(cache.GetBitmap(big, nullptr, FALSE, shown, placeholder));
    EXPECT_TRUE(placeholder);
    EXPECT_EQ(cache.GetLoadingCount(), 1);
    ASSERT_TRUE(cache.GetBitmap(small, nullptr, TRUE, shown, placeholder));
    EXPECT_EQ(cache.GetLoadingCount(), 2);

    TestSupport::PumpMessagesUntil([&] { return cache.GetLoadingCount() == 0; });
    ASSERT_EQ(cache.GetLoadingCount(), 0);
    std::size_t told = 0;
    for (const auto& batch : observer.loaded)
        told += batch.size();
    EXPECT_EQ(told, 2u);
    EXPECT_LE(observer.loaded.size(), 2u);
    EXPECT_TRUE(observer.cancelled.empty());
    ASSERT_TRUE(cache.GetBitmap(big, nullptr, TRUE, shown, placeholder));
    EXPECT_FALSE(placeholder);
    EXPECT_EQ(shown->GetBitsPerPixel(), 24);
    EXPECT_LE(std::max(shown->GetWidth(), shown->GetHeight()), 4096);
    cache.RemoveObserver(&observer);
}

TEST_F(XmlDesignSyncBitmapCacheTest, APictureLongerThan4096PixelsIsDecodedAt4096)
{
    const std::string path = (m_folder / "panorama.png").string();
    {
        LtUserMemBitmap wide;
        ASSERT_TRUE(wide.Create(CSize(6000, 40), 24, 1, 1));
        ASSERT_TRUE(wide.SaveFile(path.c_str(), FILE_PNG, 24, 0, 0));
    }
    XmlDesignSyncBitmapCache cache;
    cache.Create(262144000, XmlResource(), 24);
    const GUID id = cache.AddLiteralRequest(CString::FromUtf8(path));
    EXPECT_EQ(cache.GetItemDim(id), CSize(6000, 40));
    Kernel::CPtr<LtUserMemBitmap> shown;
    bool placeholder = false;
    ASSERT_TRUE(cache.GetBitmap(id, nullptr, FALSE, shown, placeholder));
    EXPECT_EQ(shown->GetWidth(), 4096);
    EXPECT_LE(shown->GetHeight(), 28);
}

TEST_F(XmlDesignSyncBitmapCacheTest, UnknownAndNullItemsGiveNothingAndAFileThatFailsEndsWithoutAPicture)
{
    XmlDesignSyncBitmapCache cache;
    cache.Create(1000000, XmlResource(), 24);
    Kernel::CPtr<LtUserMemBitmap> shown;
    bool placeholder = true;
    EXPECT_FALSE(cache.GetBitmap(GUID_NULL, nullptr, FALSE, shown, placeholder));
    EXPECT_FALSE(placeholder);
    EXPECT_FALSE(shown);
    EXPECT_FALSE(cache.GetBitmap(GUID{1, 2, 3, {4}}, nullptr, FALSE, shown, placeholder));
    EXPECT_EQ(cache.AddLiteralRequest(CString()), GUID_NULL);

    const GUID broken = cache.AddLiteralRequest(CString::FromUtf8(m_folder.Write("broken.jpg", "not a picture").string()));
    EXPECT_FALSE(cache.GetBitmap(broken, nullptr, FALSE, shown, placeholder));
    // The loading picture shows while the background load runs; on a busy machine the loader
    // may already have failed by the time the call returns, and then nothing shows.
    const BOOL loading = cache.GetBitmap(broken, nullptr, TRUE, shown, placeholder);
    EXPECT_EQ(placeholder, loading != FALSE);
    TestSupport::PumpMessagesUntil([&] { return cache.GetLoadingCount() == 0; });
    EXPECT_FALSE(cache.GetBitmap(broken, nullptr, FALSE, shown, placeholder));
}

TEST_F(XmlDesignSyncBitmapCacheTest, ADirectLoadReplacingABackgroundOneIsToldAsCancelled)
{
    XmlDesignSyncBitmapCache cache;
    cache.Create(262144000, XmlResource(), 24);
    CountingObserver observer;
    cache.AddObserver(&observer);
    const GUID id = cache.AddLiteralRequest(Photo("Bloated-Hero.jpg", "big.jpg"));
    Kernel::CPtr<LtUserMemBitmap> shown;
    bool placeholder = false;
    ASSERT_TRUE(cache.GetBitmap(id, nullptr, TRUE, shown, placeholder));
    auto* item = static_cast<XmlDesignSyncBitmapCacheItem*>(cache.GetItem(cache.GetItemIndex(id)));
    // A render pass cancels the background load (as an unloaded item would be) and loads at once.
    ASSERT_TRUE(item->CancelAsync());
    ASSERT_TRUE(cache.GetBitmap(id, nullptr, FALSE, shown, placeholder));
    EXPECT_FALSE(placeholder);
    EXPECT_TRUE(cache.ProcessCancelled(10));
    ASSERT_EQ(observer.cancelled.size(), 1u);
    EXPECT_EQ(observer.cancelled[0], std::vector<GUID>{id});
    cache.RemoveObserver(&observer);
}

TEST_F(XmlDesignSyncBitmapCacheTest, AFullCacheUnloadsTheLeastRecentlyUsedButNeverALoadingItem)
{
    XmlDesignSyncBitmapCache probe;
    probe.Create(262144000, XmlResource(), 24);
    Kernel::CPtr<LtUserMemBitmap> shown;
    bool placeholder = false;
    const CString smallPhoto = Photo("Bush-dog.jpg", "probe.jpg");
    ASSERT_TRUE(probe.GetBitmap(probe.AddLiteralRequest(smallPhoto), nullptr, FALSE, shown, placeholder));
    const ULONGLONG each = probe.GetMemoryUsed();
    ASSERT_GT(each, 0u);

    XmlDesignSyncBitmapCache cache;
    cache.Create(static_cast<LONGLONG>(2 * each), XmlResource(), 24);
    const GUID loading = cache.AddLiteralRequest(Photo("Bush-dog.jpg", "loading.jpg"));
    GUID ids[3];
    for (int i = 0; i < 3; ++i)
        ids[i] = cache.AddLiteralRequest(Photo("Bush-dog.jpg", "photo" + std::to_string(i) + ".jpg"));

    // The oldest use is the loading item's: left loading (not collected) while the cache fills.
    ASSERT_TRUE(cache.GetBitmap(loading, nullptr, TRUE, shown, placeholder));
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (cache.GetMemoryUsed() < each && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(cache.GetMemoryUsed(), each);
    Sleep2();
    ASSERT_TRUE(cache.GetBitmap(ids[0], nullptr, FALSE, shown, placeholder));
    EXPECT_EQ(cache.GetMemoryFree(), 0u);
    Sleep2();
    // Full: half of what is in use is freed first, oldest use first, the loading item passed over.
    ASSERT_TRUE(cache.GetBitmap(ids[1], nullptr, FALSE, shown, placeholder));
    EXPECT_TRUE(Loaded(cache, loading));
    EXPECT_FALSE(Loaded(cache, ids[0]));
    EXPECT_TRUE(Loaded(cache, ids[1]));
    EXPECT_EQ(cache.GetMemoryUsed(), 2 * each);

    // Under the limit nothing is unloaded.
    XmlDesignSyncBitmapCache roomy;
    roomy.Create(static_cast<LONGLONG>(10 * each), XmlResource(), 24);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(roomy.GetBitmap(roomy.AddLiteralRequest(Photo("Bush-dog.jpg", "roomy" + std::to_string(i) + ".jpg")),
                                    nullptr, FALSE, shown, placeholder));
    EXPECT_EQ(roomy.GetMemoryUsed(), 3 * each);

    // Collected once its load is told, the item looked at meanwhile can be unloaded like any.
    TestSupport::PumpMessagesUntil([&] { return cache.GetLoadingCount() == 0; });
    const auto* item = static_cast<XmlDesignSyncBitmapCacheItem*>(cache.GetItem(cache.GetItemIndex(loading)));
    EXPECT_FALSE(item->IsAsync());
    Sleep2();
    ASSERT_TRUE(cache.GetBitmap(ids[2], nullptr, FALSE, shown, placeholder));
    EXPECT_FALSE(Loaded(cache, loading));
}

TEST_F(XmlDesignSyncBitmapCacheTest, ALoadThatArrivesWhileTheCacheIsBusyIsCollectedOnceItIsFree)
{
    XmlDesignSyncBitmapCache cache;
    cache.Create(262144000, XmlResource(), 24);
    CountingObserver observer;
    cache.AddObserver(&observer);
    Kernel::CPtr<LtUserMemBitmap> shown;
    bool placeholder = false;
    ASSERT_TRUE(cache.GetBitmap(cache.AddLiteralRequest(Photo("Bush-dog.jpg", "busy.jpg")), nullptr, TRUE, shown,
                                placeholder));
    // A render pass holds the cache's lock for longer than the window waits when the load's
    // message arrives: the window tries again on its timer.
    std::atomic<bool> holding{false};
    std::thread renderer([&] {
        std::lock_guard lock(cache.GetLock());
        holding = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    TestSupport::PumpMessagesUntil([&] { return !observer.loaded.empty(); });
    renderer.join();
    ASSERT_EQ(observer.loaded.size(), 1u);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(250));
    EXPECT_EQ(cache.GetLoadingCount(), 0);
    cache.RemoveObserver(&observer);
}

TEST(XmlDesignBitmapLoaderPoolTest, TheDecodesRunOnOneThreadACoreAndAtLeastTwo)
{
    EXPECT_EQ(XmlDesignBitmapLoaderPool::ThreadCountFor(0), 2);
    EXPECT_EQ(XmlDesignBitmapLoaderPool::ThreadCountFor(1), 2);
    EXPECT_EQ(XmlDesignBitmapLoaderPool::ThreadCountFor(15), 15);
    EXPECT_GE(XmlDesignBitmapLoaderPool::Instance().GetThreadCount(), 2);
}

} // namespace
