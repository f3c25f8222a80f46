#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/CompressedBitmapCacheFile.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <array>

using ItemFixtures::PathOf;

namespace {

TEST(PosterFrameThumbnailTest, ThumbnailComesFromTheCompressedCacheOrAPlaceholder)
{
    TestSupport::TestFolder folder;
    CompressedBitmapCache cache;
    ASSERT_TRUE(cache.CreateCache(PathOf(folder / "thumbs.cache")));
    Kernel::CPtr<LtUserMemBitmap> picture(new LtUserMemBitmap);
    ASSERT_TRUE(picture->Create(CSize(16, 12), 24, 0, 0));
    std::vector<BYTE> data;
    int format = 0;
    ASSERT_TRUE(cache.CompressThumbnail(picture.GetPtr(), data, format));
    const GUID key = {7, 7, 7, {1, 2, 3, 4, 5, 6, 7, 8}};
    ASSERT_TRUE(cache.AddCompressed(key, picture.GetPtr(), data, format));

    AlbumItem item;
    ASSERT_EQ(item.SetFile(PathOf(folder.Write("a.jpg", ItemFixtures::Jpeg(16, 12, 0, "")))), 0);
    BOOL pending = TRUE;
    int placeholder = -1;
    // The poster frame's own key is not in this cache, and nothing is loading it.
    EXPECT_EQ(AlbumItemPosterFrame::GetThumbnail(&cache, &item, pending, placeholder).GetPtr(), nullptr);
    EXPECT_FALSE(pending);
    EXPECT_EQ(placeholder, PlaceholderPending);

    item.GetPosterFrame()->SetThumbnailKey(key);
    Kernel::CPtr<LtUserMemBitmap> thumbnail = AlbumItemPosterFrame::GetThumbnail(&cache, &item, pending, placeholder);
    ASSERT_NE(thumbnail.GetPtr(), nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 16);
    int status = -1;
    EXPECT_NE(AlbumItemPosterFrame::GetCachedThumbnail(&cache, &item, status).GetPtr(), nullptr);
    EXPECT_EQ(status, 0);

    AlbumItem bare;
    EXPECT_EQ(AlbumItemPosterFrame::GetCachedThumbnail(&cache, &bare, status).GetPtr(), nullptr);
    EXPECT_EQ(status, PlaceholderUnknownFile);
    AlbumItem audio;
    audio.CreateStatus()->SetKind(AlbumItemKind::Audio);
    audio.CreatePosterFrame();
    EXPECT_EQ(AlbumItemPosterFrame::GetCachedThumbnail(&cache, &audio, status).GetPtr(), nullptr);
    EXPECT_EQ(status, PlaceholderAudio);
    cache.Close();
}

} // namespace

#include "src/imaging/BitmapFill.h"
#include "src/items/PosterFrames.h"

namespace {

Kernel::CPtr<LtUserMemBitmap> Solid(CSize size, COLORREF colour)
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(size, 24, 0, 0);
    FillRect24(bitmap.GetPtr(), nullptr, colour);
    return bitmap;
}

// The blue, green and red bytes of a 32-bit pixel.
std::array<int, 3> PixelAt(LtUserMemBitmap* bitmap, int x, int y)
{
    const BYTE* p = bitmap->GetScanLine(y) + 4 * x;
    return {p[0], p[1], p[2]};
}

TEST(PosterFrameThumbnailTest, ComposedFramesStackOnTheBackground)
{
    AlbumItem a, b;
    CPtrArray items;
    items.Add(&a);
    items.Add(&b);
    Kernel::CPtr<LtUserMemBitmap> out;
    ComposePosterFrames(out, CPtrArray(), {}, 0xFFFFFF, CSize(80, 80));
    EXPECT_EQ(out.GetPtr(), nullptr);
    ComposePosterFrames(out, items, {Solid(CSize(40, 40), 0x0000FF)}, 0xFFFFFF, CSize(80, 80));
    EXPECT_EQ(out.GetPtr(), nullptr) << "lists of different lengths";

    ComposePosterFrames(out, items, {Solid(CSize(40, 40), 0x0000FF), Solid(CSize(40, 20), 0x00FF00)}, 0xFFFFFF,
                        CSize(80, 80));
    ASSERT_NE(out.GetPtr(), nullptr);
    EXPECT_EQ(out->GetWidth(), 120);
    EXPECT_EQ(out->GetHeight(), 120);
    EXPECT_EQ(out->GetBitsPerPixel(), 32);
    EXPECT_EQ(PixelAt(out.GetPtr(), 119, 119), (std::array<int, 3>{255, 255, 255})) << "background";
    EXPECT_EQ(PixelAt(out.GetPtr(), 2, 2), (std::array<int, 3>{0, 0, 255})) << "first thumbnail, red";
    EXPECT_EQ(PixelAt(out.GetPtr(), 40, 30), (std::array<int, 3>{0, 255, 0})) << "second over the first";
}

} // namespace
