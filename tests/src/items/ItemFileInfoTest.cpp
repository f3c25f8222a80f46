/*
 * Builds small movies, AVIs and GIFs byte by byte and checks what header parsing and AlbumItem
 * make of them, then follows thumbnails into the cache. Movie, Avi and Gif return whole files as
 * strings; the first test hands them to ParseVideoHeader in memory, while later ones write them to
 * a TestFolder and call SetFile. Two of the poster frame tests share a static setting, the cache
 * given to AlbumItemPosterFrame: it is set before SetFile and set back to null before the local
 * cache goes away.
 */
#include "src/imaging/CompressedBitmapCache.h"
#include "src/imaging/LoadedBitmap.h"
#include "src/items/AlbumItem.h"
#include "src/items/PosterFrames.h"
#include "src/items/VideoHeader.h"
#include "tests/src/items/ItemFixtures.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

using ItemFixtures::PathOf;

namespace {

// Shifting keeps the result independent of the machine's byte order: 600 is 0x258 and gives 00 00
// 02 58 when big, 58 02 00 00 otherwise. Movie boxes use the first form, AVI chunks the second.
void Put32(std::string& out, std::uint32_t value, bool big)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>(big ? (value >> (24 - 8 * i)) : (value >> (8 * i)));
}

// The size counts itself and the four type letters, hence the 8: a body of 100 bytes gives a size
// of 108. Boxes nest by passing one result as the body of the next.
std::string Box(const char* type, const std::string& body)
{
    std::string out;
    Put32(out, static_cast<std::uint32_t>(body.size() + 8), true);
    return out + type + body;
}

// A movie of the given frame size and length in seconds, its header after the media data when
// asked.
std::string Movie(int width, int height, double seconds, bool headerLast = false)
{
    std::string movieHeader(20, '\0');
    movieHeader.resize(12);
    // Time is counted in units of 1/600 second, so 2.5 seconds is stored as 1500 and read back as
    // 1500 / 600. The 12 bytes before and 80 after bring the mvhd body to 100 bytes.
    Put32(movieHeader, 600, true);
    Put32(movieHeader, static_cast<std::uint32_t>(seconds * 600), true);
    movieHeader += std::string(80, '\0');
    std::string trackHeader(76, '\0');
    // Width and height are the last 8 of the 84 bytes of a tkhd body, in 16.16 fixed point: 640
    // becomes 0x02800000.
    Put32(trackHeader, static_cast<std::uint32_t>(width) << 16, true);
    Put32(trackHeader, static_cast<std::uint32_t>(height) << 16, true);
    // A sound track first: no display size.
    const std::string sound = Box("trak", Box("tkhd", std::string(84, '\0')));
    const std::string moov = Box("moov", Box("mvhd", movieHeader) + sound + Box("trak", Box("tkhd", trackHeader)));
    const std::string ftyp = Box("ftyp", "qt  \0\0\0\0qt  ");
    // With headerLast, 5 MiB of media data lie in front of moov, so a reader has to step over mdat
    // by its size or read that far to find the header.
    const std::string mdat = Box("mdat", std::string(headerLast ? (5 << 20) : 16, 'm'));
    return headerLast ? ftyp + mdat + moov : ftyp + moov + mdat;
}

std::string Avi(int width, int height, std::uint32_t microsecondsPerFrame, std::uint32_t frames)
{
    // The fields sit at fixed offsets in a body of 56 bytes: frame time at 0, frame count at 16,
    // width at 32, height at 36.
    std::string header;
    Put32(header, microsecondsPerFrame, false);
    header += std::string(12, '\0');
    Put32(header, frames, false);
    header += std::string(12, '\0');
    Put32(header, static_cast<std::uint32_t>(width), false);
    Put32(header, static_cast<std::uint32_t>(height), false);
    header += std::string(16, '\0');
    std::string chunk = "avih";
    Put32(chunk, static_cast<std::uint32_t>(header.size()), false);
    std::string list = "LIST";
    // RIFF sizes, unlike those of Box, leave out their own 8 bytes of tag and size. The list holds
    // hdrl (4), the chunk's tag and size (8) and the body (56), so 68 is written here and 80 in
    // the outer RIFF.
    Put32(list, static_cast<std::uint32_t>(chunk.size() + header.size() + 4), false);
    const std::string body = "AVI " + list + "hdrl" + chunk + header;
    std::string out = "RIFF";
    Put32(out, static_cast<std::uint32_t>(body.size()), false);
    return out + body;
}

// A 1x1 GIF with the given number of frames.
std::string Gif(int frames)
{
    // The length is passed because the data holds zero bytes, where a string made from a bare
    // literal would end.
    std::string out("GIF89a\x01\x00\x01\x00\x80\x00\x00", 13);
    out += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    for (int i = 0; i < frames; ++i)
        out += std::string("\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00", 15);
    return out + "\x3B";
}

TEST(VideoHeaderTest, ContainersGiveTheirFrameSizeAndLength)
{
    // A refused header must come back with its fields at zero, even where part of it could be
    // read: the AVI of width 0 still names 240 rows and 250 frames, and the cut at 60 bytes falls
    // in mvhd behind the time scale and length. In the last case a box size of 1 announces a
    // 64-bit size, here the largest there is, which would wrap if added to an offset.
    const struct {
        std::string bytes;
        BOOL read;
        int width, height, frames;
        double seconds;
    } cases[] = {
        {Movie(640, 480, 2.5), TRUE, 640, 480, 0, 2.5},
        {Avi(320, 240, 40000, 250), TRUE, 320, 240, 250, 10.0},
        {Avi(0, 240, 40000, 250), FALSE, 0, 0, 0, 0.0},
        {Movie(640, 480, 2.5).substr(0, 60), FALSE, 0, 0, 0, 0.0},
        {std::string(100, 'v'), FALSE, 0, 0, 0, 0.0},
        {std::string("\0\0\0\x01moov\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 16), FALSE, 0, 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        VideoHeader header;
        EXPECT_EQ(ParseVideoHeader(reinterpret_cast<const BYTE*>(c.bytes.data()), c.bytes.size(), header), c.read);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);
        EXPECT_EQ(header.frameCount, c.frames);
        EXPECT_DOUBLE_EQ(header.duration, c.seconds);
    }
}

TEST(VideoHeaderTest, ItemsOfVideosAndAnimatedPicturesCarryTheirLengthAndFrames)
{
    TestSupport::TestFolder folder;
    // The GIFs differ in nothing but their frame count: one frame makes a Photo, three make a
    // Video, without the Audio bit and with a length of 0. AVI length is frames times frame time,
    // 25 * 40000 microseconds = 1 second.
    const struct {
        std::string name, bytes;
        DWORD kind;
        LONG width, height;
        int frames;
        double seconds;
    } cases[] = {
        {"clip.mov", Movie(640, 480, 2.5), AlbumItemKind::Video | AlbumItemKind::Audio, 640, 480, 0, 2.5},
        {"late.mov", Movie(64, 48, 1.0, true), AlbumItemKind::Video | AlbumItemKind::Audio, 64, 48, 0, 1.0},
        {"clip.avi", Avi(320, 240, 40000, 25), AlbumItemKind::Video | AlbumItemKind::Audio, 320, 240, 25, 1.0},
        {"still.gif", Gif(1), AlbumItemKind::Photo, 1, 1, 1, 0.0},
        {"moving.gif", Gif(3), AlbumItemKind::Video, 1, 1, 3, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlbumItem item;
        ASSERT_EQ(item.SetFile(PathOf(folder.Write(c.name, c.bytes))), 0);
        const AlbumItemStatus* status = item.GetStatus();
        EXPECT_EQ(status->GetKind(), c.kind);
        EXPECT_EQ(status->GetPixelSize(), CSize(c.width, c.height));
        EXPECT_EQ(status->GetFrameCount(), c.frames);
        EXPECT_DOUBLE_EQ(status->GetDuration(), c.seconds);
        EXPECT_EQ(status->GetFileSize(), c.bytes.size());
    }
}

TEST(PosterFrameRebuildTest, ThumbnailIsLoadedThroughTheCacheUnderTheKeyThePosterFrameAdopts)
{
    // Declared before the cache, so that it is destroyed after it; the cache's file lies in this
    // folder.
    TestSupport::TestFolder folder;
    CompressedBitmapCache cache;
    ASSERT_TRUE(cache.CreateCache(PathOf(folder / "thumbs.cache")));
    const CString path = PathOf(folder.Write("a.jpg", ItemFixtures::Jpeg(400, 200, 0, "")));
    AlbumItemPosterFrame::SetThumbnailCache(&cache);
    AlbumItem item;
    const int result = item.SetFile(path);
    // Taken back before the result is checked, because a failing ASSERT leaves the function and
    // the static pointer would then outlive the local cache.
    AlbumItemPosterFrame::SetThumbnailCache(nullptr);
    ASSERT_EQ(result, 0);

    LtUserMemBitmapArray bitmaps;
    ASSERT_TRUE(LoadPosterFrameThumbnails(path, cache.GetItemDimensions(), nullptr, bitmaps));
    // A 400x200 picture is scaled until its long side fills the larger cache dimension, which
    // leaves half of that for the height.
    const LONG longest = std::max(cache.GetItemDimensions().cx, cache.GetItemDimensions().cy);
    EXPECT_EQ(bitmaps[0]->GetWidth(), longest);
    EXPECT_EQ(bitmaps[0]->GetHeight(), longest / 2);
    DWORD crc = 0;
    ASSERT_TRUE(GetBitmapCRC(bitmaps[0].GetPtr(), crc));
    EXPECT_EQ(item.GetPosterFrame()->GetCRC(), crc);

    // The cache's loader thread stores the thumbnail under the poster frame's key.
    const GUID key = item.GetPosterFrame()->GetThumbnailKey();
    ASSERT_NE(key, GUID_NULL);
    CompressedBitmapCacheItemPtr stored;
    // Storing happens on another thread, so the lookup is repeated every 5 ms, for about 10
    // seconds at most, and stops at the first hit.
    for (int tries = 0; tries < 2000 && !(stored = cache.FindItem(key)); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(stored);
    Kernel::CPtr<LtUserMemBitmap> thumbnail = stored->GetBitmap();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(thumbnail->GetWidth(), longest);
    cache.Close();
}

// A photo whose file was cut after it was added: its thumbnail becomes the torn page of a file
// that cannot be read, in place of the picture the cache held, and it has no checksum.
TEST(PosterFrameRebuildTest, APhotoCutShortGetsTheTornPageAsItsThumbnail)
{
    TestSupport::TestFolder folder;
    CompressedBitmapCache cache;
    ASSERT_TRUE(cache.CreateCache(PathOf(folder / "thumbs.cache")));
    const std::string whole = ItemFixtures::Jpeg(400, 200, 0, "");
    const std::filesystem::path file = folder.Write("a.jpg", whole);
    AlbumItemPosterFrame::SetThumbnailCache(&cache);
    AlbumItem item;
    ASSERT_EQ(item.SetFile(PathOf(file)), 0);
    const GUID before = item.GetPosterFrame()->GetThumbnailKey();
    std::filesystem::resize_file(file, whole.size() / 2);
    EXPECT_FALSE(item.GetPosterFrame()->Rebuild(item, FALSE, TRUE)) << "a whole picture was asked for";
    ASSERT_TRUE(item.GetPosterFrame()->Rebuild(item));
    AlbumItemPosterFrame::SetThumbnailCache(nullptr);
    EXPECT_EQ(item.GetPosterFrame()->GetCRC(), 0xFFFFFFFFu);
    const GUID key = item.GetPosterFrame()->GetThumbnailKey();
    ASSERT_NE(key, GUID_NULL);
    EXPECT_NE(key, before);
    // One lookup without waiting: the torn page has to be in the cache by the time Rebuild
    // returns.
    CompressedBitmapCacheItemPtr stored = cache.FindItem(key);
    ASSERT_TRUE(stored);
    Kernel::CPtr<LtUserMemBitmap> thumbnail = stored->GetBitmap();
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(CSize(thumbnail->GetWidth(), thumbnail->GetHeight()), CSize(100, 100));
    EXPECT_EQ(thumbnail->GetBitsPerPixel(), 32);
    cache.Close();
}

TEST(PosterFrameRebuildTest, FilesWithoutAPictureGiveNoChecksum)
{
    TestSupport::TestFolder folder;
    const struct {
        std::string name, bytes;
        int result;
    } cases[] = {
        // A picture header whose data cannot be decoded has no thumbnail.
        {"cut.jpg", ItemFixtures::Jpeg(40, 30, 0, "").substr(0, 300), 1},
        {"clip.mov", Movie(64, 48, 1.0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlbumItem item;
        EXPECT_EQ(item.SetFile(PathOf(folder.Write(c.name, c.bytes))), c.result);
        if (c.result == 0) {
            EXPECT_EQ(item.GetPosterFrame()->GetCRC(), 0xFFFFFFFFu);
        }
    }
}

} // namespace
