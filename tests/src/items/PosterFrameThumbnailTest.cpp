/*
 * Checks how an item's poster frame gets its thumbnail from a compressed cache, which placeholder
 * stands in when there is none, and how several thumbnails are stacked into one picture. The movie
 * and written-file tests share one static setting: SetThumbnailCache names a local cache before
 * the file is added and is set back to null right after, so nothing later adds through a cache
 * that has gone. Lookups are then given the cache directly and search it by the key the poster
 * frame holds. A null key and a checksum of 0xFFFFFFFF mark a frame that could not be made.
 */
#include "platform/media/MediaWriter.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/CompressedBitmapCacheFile.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/items/AlbumItem.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>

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
    // Fills both data and format, which AddCompressed below needs together to store the picture
    // under the key.
    ASSERT_TRUE(cache.CompressThumbnail(picture.GetPtr(), data, format));
    const GUID key = {7, 7, 7, {1, 2, 3, 4, 5, 6, 7, 8}};
    ASSERT_TRUE(cache.AddCompressed(key, picture.GetPtr(), data, format));

    AlbumItem item;
    ASSERT_EQ(item.SetFile(PathOf(folder.Write("a.jpg", ItemFixtures::Jpeg(16, 12, 0, "")))), 0);
    // Both start with values the call must not leave behind, so the checks prove that it writes
    // them even when it returns no bitmap.
    BOOL pending = TRUE;
    int placeholder = -1;
    // The poster frame's own key is not in this cache, and nothing is loading it.
    EXPECT_EQ(AlbumItemPosterFrame::GetThumbnail(&cache, &item, pending, placeholder).GetPtr(), nullptr);
    EXPECT_FALSE(pending);
    // The placeholder is the pending one although the pending flag is false: the flag tells
    // whether a load is under way, the placeholder only what to draw.
    EXPECT_EQ(placeholder, PlaceholderPending);

    // With the key of the stored picture, the same call now finds it. The 16 by 12 picture keeps
    // its width, as it is not enlarged to fill the cache's 80 by 80.
    item.GetPosterFrame()->SetThumbnailKey(key);
    Kernel::CPtr<LtUserMemBitmap> thumbnail = AlbumItemPosterFrame::GetThumbnail(&cache, &item, pending, placeholder);
    ASSERT_NE(thumbnail.GetPtr(), nullptr);
    EXPECT_EQ(thumbnail->GetWidth(), 16);
    int status = -1;
    EXPECT_NE(AlbumItemPosterFrame::GetCachedThumbnail(&cache, &item, status).GetPtr(), nullptr);
    EXPECT_EQ(status, 0);

    // An item that was never given a file or a status has no kind to choose by, so it gets the
    // unknown-file placeholder.
    AlbumItem bare;
    EXPECT_EQ(AlbumItemPosterFrame::GetCachedThumbnail(&cache, &bare, status).GetPtr(), nullptr);
    EXPECT_EQ(status, PlaceholderUnknownFile);
    AlbumItem audio;
    // Here there is a kind and a poster frame but no stored thumbnail, so the kind decides the
    // placeholder.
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

// A COLORREF keeps red in its lowest byte, so 0x0000FF is red here. WriteSolidMovie below takes
// its colour the other way round, with red highest.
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
    // The step of 4 bytes holds for 32-bit bitmaps only, which is the depth the composed picture
    // has. The fourth byte is not compared.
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
    // With no items, or with fewer bitmaps than items, nothing is composed and out stays null.
    ComposePosterFrames(out, CPtrArray(), {}, 0xFFFFFF, CSize(80, 80));
    EXPECT_EQ(out.GetPtr(), nullptr);
    ComposePosterFrames(out, items, {Solid(CSize(40, 40), 0x0000FF)}, 0xFFFFFF, CSize(80, 80));
    EXPECT_EQ(out.GetPtr(), nullptr) << "lists of different lengths";

    ComposePosterFrames(out, items, {Solid(CSize(40, 40), 0x0000FF), Solid(CSize(40, 20), 0x00FF00)}, 0xFFFFFF,
                        CSize(80, 80));
    ASSERT_NE(out.GetPtr(), nullptr);
    // The size passed in is that of one frame, not of the result: two frames of 80 by 80 give a
    // picture of 120 by 120.
    EXPECT_EQ(out->GetWidth(), 120);
    EXPECT_EQ(out->GetHeight(), 120);
    EXPECT_EQ(out->GetBitsPerPixel(), 32);
    EXPECT_EQ(PixelAt(out.GetPtr(), 119, 119), (std::array<int, 3>{255, 255, 255})) << "background";
    EXPECT_EQ(PixelAt(out.GetPtr(), 2, 2), (std::array<int, 3>{0, 0, 255})) << "first thumbnail, red";
    EXPECT_EQ(PixelAt(out.GetPtr(), 40, 30), (std::array<int, 3>{0, 255, 0})) << "second over the first";
}

} // namespace

namespace {

// A second of one colour (0xRRGGBB) written as the slideshow export writes its movies.
bool WriteSolidMovie(const std::filesystem::path& path, const char* container, const char* codec,
                     std::uint32_t colour)
{
    Media::WriterOptions options;
    options.container = container;
    options.videoCodec = codec;
    options.width = 96;
    options.height = 64;
    Media::MediaWriter writer;
    if (!writer.Open(path.string(), options))
        return false;
    // WriteVideo gets only a pointer, so the buffer must hold exactly width times height pixels,
    // 6144 here. The top byte is set to opaque: 0xD02828 becomes 0xFFD02828.
    const std::vector<std::uint32_t> frame(96 * 64, 0xFF000000u | colour);
    for (int i = 0; i < 25; ++i)
        if (!writer.WriteVideo(frame.data()))
            return false;
    // The result of finishing counts as well, so a movie that could not be completed is reported
    // as not written.
    return writer.Finish();
}

// The red, green and blue of a 24- or 32-bit pixel.
std::array<int, 3> RgbAt(LtUserMemBitmap* bitmap, int x, int y)
{
    // The pixel step follows the depth, 3 bytes at 24 bits and 4 at 32, so x = 40 starts at byte
    // 120 or 160. The bytes lie as blue, green, red and are returned in reverse.
    const BYTE* p = bitmap->GetScanLine(y) + bitmap->GetBitsPerPixel() / 8 * x;
    return {p[2], p[1], p[0]};
}

TEST(PosterFrameThumbnailTest, AMovieAddedToTheAlbumGetsItsFirstFrameAsItsThumbnail)
{
    const struct {
        const char* name;
        const char* container;
        const char* codec;
        std::uint32_t colour;
    } movies[] = {
        {"red.wmv", "asf", "wmv2", 0xD02828},
        {"green.mpg", "mpeg", "mpeg1video", 0x30B040},
    };
    for (const auto& movie : movies) {
        SCOPED_TRACE(movie.name);
        TestSupport::TestFolder folder;
        ASSERT_TRUE(WriteSolidMovie(folder / movie.name, movie.container, movie.codec, movie.colour));
        CompressedBitmapCache cache;
        ASSERT_TRUE(cache.CreateCache(PathOf(folder / "thumbs.cache")));
        AlbumItemPosterFrame::SetThumbnailCache(&cache);
        AlbumItem item;
        // The result is kept and checked only after the static cache is reset, because a failed
        // ASSERT returns at once and would leave the static pointing at a destroyed cache.
        const int result = item.SetFile(PathOf(folder / movie.name));
        AlbumItemPosterFrame::SetThumbnailCache(nullptr);
        ASSERT_EQ(result, 0);
        // Tested as a bit, since the kind may carry other flags beside it.
        ASSERT_TRUE(item.GetStatus()->GetKind() & AlbumItemKind::Video);
        EXPECT_EQ(item.GetStatus()->GetPixelSize(), CSize(96, 64)) << "its frame size, as the views lay it out";
        EXPECT_NE(item.GetPosterFrame()->GetCRC(), 0xFFFFFFFFu) << "the frame has a checksum";
        const GUID key = item.GetPosterFrame()->GetThumbnailKey();
        ASSERT_NE(key, GUID_NULL);

        // The add stores the frame in the cache on its own thread.
        ASSERT_TRUE(cache.FindItem(key));
        BOOL pending = TRUE;
        int placeholder = -1;
        Kernel::CPtr<LtUserMemBitmap> thumbnail = AlbumItemPosterFrame::GetThumbnail(&cache, &item, pending, placeholder);
        ASSERT_NE(thumbnail.GetPtr(), nullptr);
        // The movie's 96 by 64 frame fits the cache's 80 by 80.
        EXPECT_EQ(thumbnail->GetWidth(), 80);
        // The width sets the scale: 80 / 96 of 64 rows is 53.3, cut to 53.
        EXPECT_EQ(thumbnail->GetHeight(), 53);
        const std::array<int, 3> centre = RgbAt(thumbnail.GetPtr(), 40, 26);
        // Splits 0xRRGGBB into channels: 0xD02828 gives 208, 40 and 40.
        const std::array<int, 3> wanted = {int(movie.colour >> 16), int((movie.colour >> 8) & 0xFF),
                                           int(movie.colour & 0xFF)};
        // Video coding and the cache's own compression both lose a little colour, so each channel
        // may be off by up to 16.
        for (int channel = 0; channel < 3; ++channel)
            EXPECT_NEAR(centre[channel], wanted[channel], 16) << "channel " << channel;
        EXPECT_EQ(AlbumItemPosterFrame::GetPlaceholder(&item), PlaceholderPending) << "no film strip";
        cache.Close();
    }
}

TEST(PosterFrameThumbnailTest, AMovieWhoseFrameCannotBeDecodedJoinsWithTheFilmPlaceholder)
{
    TestSupport::TestFolder folder;
    ASSERT_TRUE(WriteSolidMovie(folder / "whole.wmv", "asf", "wmv2", 0x2040D0));
    std::ifstream whole(folder / "whole.wmv", std::ios::binary);
    // A real movie is read back so that its first 600 bytes can serve as a clip with a genuine
    // beginning and nearly no content. The other clips are plain repeated letters.
    const std::string bytes((std::istreambuf_iterator<char>(whole)), std::istreambuf_iterator<char>());
    const struct {
        const char* name;
        std::string bytes;
    } clips[] = {
        {"noise.wmv", std::string(4000, 'v')},
        {"header-only.wmv", bytes.substr(0, 600)},
        {"noise.mov", std::string(100, 'v')},
    };
    for (const auto& clip : clips) {
        SCOPED_TRACE(clip.name);
        CompressedBitmapCache cache;
        // The clips share one folder, so each cache file is named after its clip.
        ASSERT_TRUE(cache.CreateCache(PathOf(folder / (std::string(clip.name) + ".cache"))));
        AlbumItemPosterFrame::SetThumbnailCache(&cache);
        AlbumItem item;
        const int result = item.SetFile(PathOf(folder.Write(clip.name, clip.bytes)));
        AlbumItemPosterFrame::SetThumbnailCache(nullptr);
        // A frame that cannot be decoded does not fail the add; the item simply keeps a null key
        // and no checksum.
        ASSERT_EQ(result, 0) << "the clip joins the album";
        EXPECT_EQ(item.GetPosterFrame()->GetThumbnailKey(), GUID_NULL);
        EXPECT_EQ(item.GetPosterFrame()->GetCRC(), 0xFFFFFFFFu);
        int status = -1;
        EXPECT_EQ(AlbumItemPosterFrame::GetCachedThumbnail(&cache, &item, status).GetPtr(), nullptr);
        // With a null key there is nothing to look up, and the placeholder is chosen from the item
        // being a video.
        EXPECT_EQ(status, PlaceholderVideoWithSound);
        cache.Close();
    }
}

} // namespace

namespace {

// A file the program has just written from a picture gets, from the picture, the thumbnail and the
// checksum a read of the file gives; the album then finds the file's duplicates as before.
TEST(PosterFrameThumbnailTest, AFileWrittenFromAPictureGetsTheThumbnailItsReadGives)
{
    // Smooth ramps in blue and red with a fine green pattern, 9 pixels by 4, make small
    // differences in scaling or row order show. The ramps stay within a byte: at x = 639 blue is
    // 254.
    const LtUserMemBitmapPtr picture = BitmapTest::Make(640, 430, 24, [](int x, int y, BYTE* p) {
        p[0] = static_cast<BYTE>(x * 255 / 640);
        p[1] = static_cast<BYTE>((x / 9 + y / 4) % 2 ? 240 : 10);
        p[2] = static_cast<BYTE>(y * 255 / 430);
    });
    for (const auto& [name, format] : {std::pair{"written.png", FILE_PNG}, std::pair{"written.bmp", FILE_BMP},
                                       std::pair{"written.tif", FILE_TIF}}) {
        SCOPED_TRACE(name);
        TestSupport::TestFolder folder;
        CompressedBitmapCache cache;
        ASSERT_TRUE(cache.CreateCache(PathOf(folder / "thumbs.cache")));
        const CString path = PathOf(folder / name);
        ASSERT_TRUE(picture->SaveFile(path.ToUtf8().c_str(), format, 24, 0, 0));
        AlbumItemPosterFrame::SetThumbnailCache(&cache);
        // Both items take the same path: one reads the file, the other gets the picture the file
        // was written from. Neither may differ in checksum, size or thumbnail.
        AlbumItem read, written;
        const int readResult = read.SetFile(path);
        const int writtenResult = written.SetFileFromPicture(path, picture);
        AlbumItemPosterFrame::SetThumbnailCache(nullptr);
        ASSERT_EQ(readResult, AlbumItem::SetFileDone);
        ASSERT_EQ(writtenResult, AlbumItem::SetFileDone);
        // Checked first because two missing checksums would also be equal to each other.
        EXPECT_NE(written.GetPosterFrame()->GetCRC(), 0xFFFFFFFFu);
        EXPECT_EQ(written.GetPosterFrame()->GetCRC(), read.GetPosterFrame()->GetCRC());
        EXPECT_EQ(written.GetStatus()->GetPixelSize(), read.GetStatus()->GetPixelSize());
        int status = -1;
        const Kernel::CPtr<LtUserMemBitmap> fromFile = AlbumItemPosterFrame::GetCachedThumbnail(&cache, &read, status);
        const Kernel::CPtr<LtUserMemBitmap> fromPicture =
            AlbumItemPosterFrame::GetCachedThumbnail(&cache, &written, status);
        ASSERT_NE(fromFile.GetPtr(), nullptr);
        ASSERT_NE(fromPicture.GetPtr(), nullptr);
        // The comparison gives a text, which is empty when the bitmaps are the same.
        EXPECT_EQ(BitmapTest::SameAs(fromPicture.GetPtr(), fromFile.GetPtr()), "");
        cache.Close();
    }
}

} // namespace
