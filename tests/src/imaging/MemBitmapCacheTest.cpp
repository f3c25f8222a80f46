#include "src/imaging/MemBitmapCache.h"

#include "platform/core/Sync.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/MessageQueue.h"
#include "src/imaging/AsyncImageLoader.h"
#include "tests/platform/imaging/ImageFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

namespace {

GUID KeyOf(int i)
{
    GUID key{};
    key.Data1 = DWORD(0x9E3779B9u * DWORD(i + 1));
    key.Data4[0] = BYTE(i);
    return key;
}

// 1024 x 1024 at 24 bits: exactly 3 MiB of pixels.
Kernel::CPtr<LtUserMemBitmap> ThreeMegabytes()
{
    static const Kernel::CPtr<LtUserMemBitmap> bitmap = [] {
        Kernel::CPtr<LtUserMemBitmap> made = new LtUserMemBitmap;
        made->Create(CSize(1024, 1024), 24, 1, 1);
        return made;
    }();
    return bitmap;
}

constexpr ULONGLONG MiB = 1 << 20;

TEST(MemBitmapCache, FindsAddedCopiesAndRemovesThem)
{
    MemBitmapCache cache;
    Kernel::CPtr<LtUserMemBitmap> small = new LtUserMemBitmap;
    ASSERT_TRUE(small->Create(CSize(4, 4), 32, 1, 1));
    small->GetScanLine(2)[3] = 0x77;
    for (int i : {5, 1, 3})
        ASSERT_TRUE(cache.AddBitmap(KeyOf(i), small));
    EXPECT_FALSE(cache.AddBitmap(KeyOf(9), nullptr));
    const auto found = cache.FindItem(KeyOf(3));
    ASSERT_TRUE(found);
    EXPECT_NE(found.GetPtr(), static_cast<void*>(small.GetPtr()));
    EXPECT_EQ(found->GetScanLine(2)[3], 0x77);
    EXPECT_EQ(cache.GetTotal(), 3u * 64u);
    EXPECT_TRUE(cache.RemoveItem(KeyOf(1)));
    EXPECT_FALSE(cache.RemoveItem(KeyOf(1)));
    EXPECT_FALSE(cache.FindItem(KeyOf(1)));
    EXPECT_EQ(cache.GetTotal(), 2u * 64u);
    EXPECT_FALSE(cache.GetItemAt(2));
    cache.Clear();
    EXPECT_EQ(cache.GetItemCount(), 0);
    EXPECT_EQ(cache.GetTotal(), 0u);
}

TEST(MemBitmapCache, TrimDropsTheLeastRecentlyUsedPastTheBudget)
{
    MemBitmapCache cache;
    ASSERT_EQ(cache.GetLimit(), 40 * MiB);
    for (int i = 0; i < 15; ++i)
        ASSERT_TRUE(cache.AddBitmap(KeyOf(i), ThreeMegabytes()));
    ASSERT_EQ(cache.GetTotal(), 45 * MiB);
    // Every item but 7 and 11 was looked up; the rest from most to least recent by number.
    for (int i = 0; i < 15; ++i) {
        if (i != 7 && i != 11)
            cache.FindItem(KeyOf(i))->m_lastAccess = DWORD(1000 + i);
    }
    cache.OnTimer(MemBitmapCache::TrimTimerKey + 1);
    EXPECT_EQ(cache.GetItemCount(), 15);
    cache.OnTimer(MemBitmapCache::TrimTimerKey);
    EXPECT_EQ(cache.GetTotal(), 39 * MiB);
    EXPECT_EQ(cache.GetItemCount(), 13);
    EXPECT_FALSE(cache.FindItem(KeyOf(7)));
    EXPECT_FALSE(cache.FindItem(KeyOf(11)));
    EXPECT_TRUE(cache.FindItem(KeyOf(0)));

    // Under the budget nothing changes.
    cache.Trim();
    EXPECT_EQ(cache.GetItemCount(), 13);
    cache.FindItem(KeyOf(0))->m_lastAccess = 1;
    for (int i = 0; i < 2; ++i)
        ASSERT_TRUE(cache.AddBitmap(KeyOf(20 + i), ThreeMegabytes()));
    cache.Trim();
    EXPECT_EQ(cache.GetTotal(), 39 * MiB);
    EXPECT_FALSE(cache.FindItem(KeyOf(20)));
    EXPECT_FALSE(cache.FindItem(KeyOf(21)));
    EXPECT_TRUE(cache.FindItem(KeyOf(0)));
}

} // namespace

namespace {

TEST(MemBitmapCache, FinishedLoadsAreStoredAndAnnounced)
{
    TestSupport::TestFolder folder;
    Imaging::LtBitmapHandle pattern;
    ASSERT_TRUE(ImageFixtures::MakePattern(pattern, 12, 9, 24));
    ASSERT_TRUE(Imaging::SaveRaster(folder / "a.png", pattern, Imaging::kFormatPng, 0));

    MemBitmapCache cache;
    std::vector<std::pair<int, GUID>> hints;
    cache.SetHintSink([&](int hintId, const CArray<GUID>& keys) {
        for (INT_PTR i = 0; i < keys.GetSize(); ++i)
            hints.emplace_back(hintId, keys[i]);
    });
    const auto good = cache.CreateLoaderItem();
    const auto bad = cache.CreateLoaderItem();
    ImageLoader loader;
    loader.SetFileName(CString::FromUtf8((folder / "a.png").string())).SetUseFile(TRUE);
    ASSERT_TRUE(good->Configure(loader, O2DLtGeneral(1, 0, 0, 0, 1, 0)));
    ImageLoader missing;
    missing.SetFileName(CString::FromUtf8((folder / "missing.png").string())).SetUseFile(TRUE);
    ASSERT_TRUE(bad->Configure(missing, O2DLtGeneral(1, 0, 0, 0, 1, 0)));
    cache.RequestLoad(good, 0);
    cache.RequestLoad(bad, 0);
    const ULONGLONG giveUp = GetTickCount64() + 20000;
    while (hints.size() < 2 && GetTickCount64() < giveUp) {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
        Sleep(5);
    }
    const std::vector<std::pair<int, GUID>> expected{{MemBitmapCache::HintMemCacheLoaded, good->GetKey()},
                                                     {MemBitmapCache::HintMemCacheFailed, bad->GetKey()}};
    EXPECT_EQ(hints, expected);
    const auto item = cache.FindItem(good->GetKey());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetWidth(), 12);
    EXPECT_EQ(cache.GetItemCount(), 1);
}

} // namespace
