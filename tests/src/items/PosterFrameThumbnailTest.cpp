#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/CompressedBitmapCacheFile.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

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
