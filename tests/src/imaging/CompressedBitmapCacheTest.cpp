/*
 * Drives a file-backed thumbnail cache through storing, lookup, saving, growth, compaction, damage
 * and crashes, checking it through its own calls and by reading the file's bytes. Keys and
 * contents are generated from a number, so a test can rebuild what an entry should hold from its
 * key. The fixture's cache has to be opened before it accepts anything, and Save closes it again,
 * so tests that go on after a save reopen it. Crashes are played in two ways: a helper process is
 * killed and its file reopened, or the live file and the index beside it are copied and the copy
 * is opened.
 */
#include "src/imaging/CompressedBitmapCache.h"

#include "outside/common/CompressionFile.h"
#include "platform/archive/File.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Sync.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ui/MessageQueue.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/settings/CurrentUser.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

CString PathOf(const std::filesystem::path& path)
{
    return FileSystem::FromNative(path.string());
}

// The multiplier is odd, so different numbers give different Data1 values modulo 2^32, and
// neighbouring numbers land far apart: 0 gives 0x9E3779B9 and 1 gives 0x3C6EF372. Storing by
// rising number is therefore not storing in key order.
GUID KeyOf(int i)
{
    GUID key{};
    key.Data1 = DWORD(0x9E3779B9u * DWORD(i + 1));
    key.Data2 = WORD(i);
    key.Data4[7] = BYTE(i);
    return key;
}

// A small bitmap whose pixels depend on its number.
Kernel::CPtr<LtUserMemBitmap> MakeBitmap(int i, int bitsPerPixel)
{
    // Sizes cycle with the number, so neighbouring thumbnails differ in shape as well as content:
    // 1 gives 9 x 7 pixels, 3 gives 11 x 6.
    Kernel::CPtr<LtUserMemBitmap> bitmap = new LtUserMemBitmap;
    bitmap->Create(CSize(8 + i % 5, 6 + i % 3), bitsPerPixel, 1, 1);
    // Fills whole lines, including any padding behind the last pixel, because PixelsOf compares
    // whole lines. For number 1 the byte at x = 2, y = 3 is 14 + 39 + 1 = 54.
    for (int y = 0; y < bitmap->GetHeight(); ++y)
        for (int x = 0; x < bitmap->GetBytesPerLine(); ++x)
            bitmap->GetScanLine(y)[x] = BYTE(x * 7 + y * 13 + i);
    return bitmap;
}

// Joins the lines top to bottom into one run of bytes. Width and height are not part of the
// result, so equal vectors prove equal bytes, not equal shape.
std::vector<BYTE> PixelsOf(const LtUserMemBitmap& bitmap)
{
    std::vector<BYTE> pixels;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
        pixels.insert(pixels.end(), bitmap.GetScanLine(y), bitmap.GetScanLine(y) + bitmap.GetBytesPerLine());
    return pixels;
}

// Stores a thumbnail of the given number as the cache would make it.
bool Store(CompressedBitmapCache& cache, int i, int bitsPerPixel = 32)
{
    // CompressThumbnail chooses the format and hands it back together with the bytes, and both
    // must reach AddCompressed unchanged. The first test pins the choice: 32 bits per pixel gives
    // FormatCompressed, 24 gives FormatJpeg. When compressing fails, nothing is stored.
    const auto bitmap = MakeBitmap(i, bitsPerPixel);
    std::vector<BYTE> data;
    int format = 0;
    return cache.CompressThumbnail(bitmap, data, format) && cache.AddCompressed(KeyOf(i), bitmap, data, format);
}

// Stores length raw bytes under key i; the bitmap only gives the record its size.
CompressedBitmapCacheItemPtr StoreBytes(CompressedBitmapCache& cache, int i, size_t length)
{
    // Built once and shared by all calls, also those from storing threads; the language makes the
    // first initialisation thread-safe. The payload is one repeated byte rather than a real
    // compressed image, so tests that use it look at raw bytes and offsets and do not ask for
    // GetBitmap. BYTE(i) wraps, so 3 and 259 have the same content under different keys.
    static const auto bitmap = MakeBitmap(0, 32);
    return cache.AddItem(KeyOf(i), bitmap, std::vector<BYTE>(length, BYTE(i)), CompressedBitmapCacheItem::FormatCompressed);
}

CArray<GUID> KeysOf(std::initializer_list<int> numbers)
{
    CArray<GUID> keys;
    for (int i : numbers)
        keys.Add(KeyOf(i));
    return keys;
}

// Reads in binary mode, so bytes come back untranslated. A file that cannot be opened gives an
// empty vector, which is why callers check the size before counting back from the end.
std::vector<BYTE> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Reads eight bytes, lowest first, by starting at the highest and shifting left. The bytes 00 04
// 00 00 00 00 00 00 give 1024. The caller must make sure that at + 8 lies within the vector.
ULONGLONG U64At(const std::vector<BYTE>& bytes, size_t at)
{
    ULONGLONG value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[at + size_t(i)];
    return value;
}

// The last 16 bytes expected of a saved file, spelled out here so that the check does not depend
// on the cache's own constant. The header offset occupies the 8 bytes before them.
const BYTE kMarker[16] = {0x5D, 0xA5, 0xF6, 0x88, 0x10, 0x81, 0x0F, 0x40,
                          0x84, 0x9A, 0x85, 0xB7, 0x47, 0xDE, 0xB4, 0x34};

// Each test gets a fresh object. The order of the members matters: m_path is built from m_folder,
// and since destruction runs backwards, the cache goes before the folder that holds its file.
class CompressedBitmapCacheTest : public ::testing::Test {
protected:
    TestSupport::TestFolder m_folder;
    std::filesystem::path m_path = m_folder / "album.cache";
    CompressedBitmapCache m_cache;
};

// Even numbers go in as 24-bit JPEG and odd ones as 32-bit compressed data. JPEG loses detail, so
// the reference is what the cache itself decodes before saving; the odd ones must match their
// source bitmap as well.
TEST_F(CompressedBitmapCacheTest, ReopenedCacheGivesEveryThumbnailBackBitForBit)
{
    ASSERT_TRUE(m_cache.OpenOrCreate(PathOf(m_path)));
    constexpr int count = 60;
    CArray<GUID> keys;
    std::vector<std::vector<BYTE>> expected;
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(Store(m_cache, i, i % 2 ? 32 : 24));
        keys.Add(KeyOf(i));
        const auto bitmap = m_cache.FindItem(KeyOf(i))->GetBitmap();
        ASSERT_TRUE(bitmap) << i;
        expected.push_back(PixelsOf(*bitmap));
        if (i % 2) {
            EXPECT_EQ(expected.back(), PixelsOf(*MakeBitmap(i, 32))) << i;
        }
    }
    // Saving ends the session: the index is written for the given keys and the cache is left
    // closed.
    ASSERT_TRUE(m_cache.Save(keys));
    EXPECT_FALSE(m_cache.IsOpen());

    // A second object has nothing in memory from the first, so all it returns must come from the
    // file.
    CompressedBitmapCache reopened;
    ASSERT_TRUE(reopened.OpenCache(PathOf(m_path)));
    ASSERT_EQ(reopened.GetItemCount(), count);
    for (int i = 0; i < count; ++i) {
        const auto item = reopened.FindItem(KeyOf(i));
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(item->m_format, i % 2 ? CompressedBitmapCacheItem::FormatCompressed : CompressedBitmapCacheItem::FormatJpeg);
        const auto bitmap = item->GetBitmap();
        ASSERT_TRUE(bitmap) << i;
        EXPECT_EQ(PixelsOf(*bitmap), expected[size_t(i)]) << i;
    }
}

// Reads the saved file from its end: 16 marker bytes, before them an 8-byte header offset, and at
// that offset the header, behind the data area.
TEST_F(CompressedBitmapCacheTest, SavedFileHasDataAreaIndexHeaderOffsetAndMarker)
{
    // The data area is at least 1024 bytes long. No thumbnails and 3 x 100 = 300 bytes both put
    // the header at 1024, while 40 x 400 bytes put it at 16000.
    const struct {
        int thumbnails;
        size_t length;
    } cases[] = {{0, 0}, {3, 100}, {40, 400}};
    for (const auto& c : cases) {
        ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
        CArray<GUID> keys;
        for (int i = 0; i < c.thumbnails; ++i) {
            ASSERT_TRUE(StoreBytes(m_cache, i, c.length));
            keys.Add(KeyOf(i));
        }
        ASSERT_TRUE(m_cache.Save(keys));
        const auto bytes = FileBytes(m_path);
        // Guards the two subtractions from the size below, which would wrap for a shorter file.
        ASSERT_GT(bytes.size(), 24u);
        EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 16, kMarker, 16), 0);
        const ULONGLONG headerOffset = U64At(bytes, bytes.size() - 24);
        EXPECT_EQ(headerOffset, std::max<ULONGLONG>(1024, c.thumbnails * c.length));

        CompressedBitmapCacheHdr header;
        ASSERT_TRUE(header.ReadBytes(bytes.data(), bytes.size()));
        ASSERT_EQ(header.m_items.size(), size_t(c.thumbnails));
        // The items must lie back to back from offset 0, in the order the header lists them,
        // without gaps.
        LONGLONG position = 0;
        for (const auto& item : header.m_items) {
            EXPECT_EQ(item->m_offset, position);
            EXPECT_EQ(item->m_length, LONGLONG(c.length));
            // With equal lengths, position divided by length is the thumbnail's number, which is
            // also its fill byte: offset 800 in the 400-byte case belongs to number 2. The case of
            // length 0 has no items, so the division is not reached.
            EXPECT_EQ(bytes[size_t(item->m_offset)], BYTE(position / LONGLONG(c.length)));
            position += item->m_length;
        }
        // The dimensions a cache has when none were requested.
        EXPECT_EQ(header.m_itemDimensions, CSize(80, 80));
    }
}

// Checks where new entries land among freed ranges. The six items start at 0, 100, 101, 161, 162
// and 242; the one-byte items in between stay, so the freed ranges cannot merge.
TEST_F(CompressedBitmapCacheTest, BestFitTakesTheSmallestRangeThatHolds)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    // Gaps of 100, 60 and 80 bytes between one-byte items.
    const size_t lengths[] = {100, 1, 60, 1, 80, 1};
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(StoreBytes(m_cache, i, lengths[i]));
    for (int i : {0, 2, 4})
        ASSERT_TRUE(m_cache.RemoveItem(KeyOf(i)));
    // Removing a key that is already gone reports failure and must not free its range a second
    // time.
    EXPECT_FALSE(m_cache.RemoveItem(KeyOf(0)));
    // 60 bytes fit all three gaps, but the one at 101 fits exactly and must win over the earlier
    // and larger one at 0.
    const auto sixty = StoreBytes(m_cache, 10, 60);
    EXPECT_EQ(sixty->m_offset, 101);
    // With the 60-byte gap used up, 70 bytes go into the 80-byte gap at 162 rather than the
    // 100-byte one at 0, and leave 10 bytes free at 232.
    const auto seventy = StoreBytes(m_cache, 11, 70);
    EXPECT_EQ(seventy->m_offset, 101 + 60 + 1);
    // The ranges come in order of offset. The third is not compared: it is the space behind the
    // last item, whose size depends on how large the data area was made.
    const auto ranges = m_cache.GetFreeRanges();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0], (CompressedBitmapCache::FreeRange{0, 100}));
    EXPECT_EQ(ranges[1], (CompressedBitmapCache::FreeRange{101 + 60 + 1 + 70, 10}));
}

TEST_F(CompressedBitmapCacheTest, CompactionRunsOnlyForFragmentedSpaceAndKeepsEveryEntry)
{
    // Gaps of 10 and 30 bytes leave the items where they are. Four gaps of 10, the same 40 bytes
    // in smaller pieces, make them move, and so does a single gap of 12.
    const struct {
        std::vector<size_t> gaps;
        bool moves;
    } cases[] = {{{10, 30}, false}, {{10, 10, 10, 10}, true}, {{12}, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
        int next = 0;
        std::vector<int> live;
        // Even numbers become the gaps and odd numbers the 50-byte items that stay. The number is
        // put into live before the store that uses it increments next.
        for (size_t gap : c.gaps) {
            ASSERT_TRUE(StoreBytes(m_cache, next++, gap));
            live.push_back(next);
            ASSERT_TRUE(StoreBytes(m_cache, next++, 50));
        }
        for (int i = 0; i < next; i += 2)
            ASSERT_TRUE(m_cache.RemoveItem(KeyOf(i)));
        std::vector<LONGLONG> before;
        for (int i : live)
            before.push_back(m_cache.FindItem(KeyOf(i))->m_offset);
        ASSERT_TRUE(m_cache.Compact(TRUE));
        // After a move the k-th item starts at 50 * k. With four gaps of 10 the offsets 10, 70,
        // 130 and 190 become 0, 50, 100 and 150; with gaps of 10 and 30 the offsets 10 and 90 must
        // remain.
        for (size_t k = 0; k < live.size(); ++k) {
            const auto item = m_cache.FindItem(KeyOf(live[k]));
            ASSERT_TRUE(item);
            EXPECT_EQ(item->m_offset, c.moves ? LONGLONG(50 * k) : before[k]);
            // An item whose record moved without its bytes would show another item's fill byte, or
            // that of a gap, here.
            std::vector<BYTE> bytes(50);
            Kernel::CPtr<MemoryMappedView> view;
            view.Attach(m_cache.MapView(item->m_offset, 50));
            ASSERT_TRUE(view && view->Read(bytes.data(), 50));
            EXPECT_EQ(bytes, std::vector<BYTE>(50, BYTE(live[k])));
        }
        // Compact leaves the cache open, unlike Save, so the case is closed here before the next
        // one creates its file at the same path.
        m_cache.Close();
    }
}

// Keys that are left out of the list are dropped by the save, although their thumbnails were
// stored and not removed.
TEST_F(CompressedBitmapCacheTest, SaveKeepsOnlyListedKeys)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(Store(m_cache, i));
    ASSERT_TRUE(m_cache.Save(KeysOf({1, 3, 4})));
    ASSERT_TRUE(m_cache.OpenCache(PathOf(m_path)));
    CArray<GUID> keys;
    m_cache.GetKeys(keys);
    ASSERT_EQ(keys.GetSize(), 3);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m_cache.FindItem(KeyOf(i)) != nullptr, i == 1 || i == 3 || i == 4) << i;
    // Number 3 sat between dropped neighbours; its record must still lead to its own bytes after
    // the save.
    EXPECT_EQ(PixelsOf(*m_cache.FindItem(KeyOf(3))->GetBitmap()), PixelsOf(*MakeBitmap(3, 32)));
}

// Stores and removes keys in the order each case gives: the cache lists its keys as an ordered
// set would, in order and each once, however many come and go.
TEST_F(CompressedBitmapCacheTest, ListsItsKeysInOrderAsTheyComeAndGo)
{
    const struct {
        const char* name;
        int count;
        bool ascending;  // keys stored in key order instead of scattered
        int removeEvery; // then remove every n-th key; 0 removes none
        bool twice;      // store every key a second time
    } cases[] = {
        {"empty", 0, false, 0, false},        {"one", 1, false, 0, false},
        {"scattered", 2000, false, 0, false}, {"ascending", 2000, true, 0, false},
        {"again", 2000, false, 0, true},      {"every third removed", 2000, false, 3, false},
        {"all removed", 2000, true, 1, false},
    };
    for (const auto& c : cases) {
        CompressedBitmapCache cache;
        // The case name is also the file name, so the cases do not share a file.
        ASSERT_TRUE(cache.CreateCache(PathOf(m_folder / (std::string(c.name) + ".cache")))) << c.name;
        std::vector<int> order(size_t(c.count));
        for (int i = 0; i < c.count; ++i)
            order[size_t(i)] = i;
        if (c.ascending)
            std::sort(order.begin(), order.end(), [](int a, int b) { return KeyOf(a) < KeyOf(b); });
        // The model to compare with: a std::set sorts the keys and ignores a second insertion,
        // just as the cache must list a key once after it was stored twice.
        std::set<GUID> expected;
        for (int pass = 0; pass < (c.twice ? 2 : 1); ++pass)
            for (int i : order) {
                ASSERT_TRUE(StoreBytes(cache, i, 16)) << c.name;
                expected.insert(KeyOf(i));
            }
        // Steps through positions in storing order, not through key order. Every third of 2000
        // removes 667 and leaves 1333. The test of removeEvery comes first in the condition
        // because a step of 0 would keep the loop at the first position.
        for (size_t i = 0; c.removeEvery && i < order.size(); i += size_t(c.removeEvery)) {
            EXPECT_TRUE(cache.RemoveItem(KeyOf(order[i]))) << c.name;
            expected.erase(KeyOf(order[i]));
        }
        // Stored numbers end at count - 1, so this key was not stored in any case, and removing it
        // must fail without changing the list.
        EXPECT_FALSE(cache.RemoveItem(KeyOf(c.count + 1))) << c.name;
        CArray<GUID> keys;
        cache.GetKeys(keys);
        // Comparing sequences rather than sets makes a wrong order or a repeated key fail too.
        EXPECT_EQ(std::vector<GUID>(keys.GetData(), keys.GetData() + keys.GetSize()),
                  std::vector<GUID>(expected.begin(), expected.end()))
            << c.name;
        EXPECT_EQ(cache.GetItemCount(), int(expected.size())) << c.name;
        cache.Close();
    }
}

// The thumbnail is stored under the old dimensions. Although its key is passed to Save, the
// reopened cache has the new dimensions and no entries, so thumbnails of two sizes do not mix in
// one file.
TEST_F(CompressedBitmapCacheTest, NewThumbnailSizeReopensEmpty)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    ASSERT_TRUE(Store(m_cache, 1));
    m_cache.SetRequestedDimensions(CSize(120, 120));
    ASSERT_TRUE(m_cache.Save(KeysOf({1})));
    ASSERT_TRUE(m_cache.OpenCache(PathOf(m_path)));
    EXPECT_EQ(m_cache.GetItemCount(), 0);
    EXPECT_EQ(m_cache.GetItemDimensions(), CSize(120, 120));
}

TEST_F(CompressedBitmapCacheTest, DamagedFilesOpenAsNewEmptyCaches)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(Store(m_cache, i));
    ASSERT_TRUE(m_cache.Save(KeysOf({0, 1, 2, 3, 4})));
    // Each case damages its own copy of these bytes, so damage does not add up from case to case.
    const auto good = FileBytes(m_path);
    const size_t end = good.size();
    const ULONGLONG headerOffset = U64At(good, end - 24);

    // The counterpart of U64At: stores the value lowest byte first over the eight bytes at the
    // given place, without changing the size.
    const auto setU64 = [](std::vector<BYTE>& bytes, size_t at, ULONGLONG value) {
        for (int i = 0; i < 8; ++i)
            bytes[at + size_t(i)] = BYTE(value >> (8 * i));
    };
    // The cases go for each part that opening depends on. Dropping one byte shifts the tail, and
    // 700 bytes end inside the data area, which is at least 1024 long. Fifteen bytes are shorter
    // than the marker alone. The offset ~0ull would wrap if anything were added to it before the
    // comparison, and an offset of 10 points into thumbnail data instead of a header.
    const struct {
        const char* name;
        std::function<void(std::vector<BYTE>&)> damage;
    } cases[] = {
        {"truncated by one byte", [](auto& b) { b.pop_back(); }},
        {"truncated into the data area", [](auto& b) { b.resize(700); }},
        {"fifteen bytes", [](auto& b) { b.resize(15); }},
        {"marker differs", [end](auto& b) { b[end - 3] ^= 1; }},
        {"header offset past the end", [&](auto& b) { setU64(b, end - 24, end); }},
        {"header offset huge", [&](auto& b) { setU64(b, end - 24, ~0ull); }},
        {"header offset inside the data", [&](auto& b) { setU64(b, end - 24, 10); }},
        {"stream damaged", [headerOffset](auto& b) { b[size_t(headerOffset) + 20] ^= 0xFF; }},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        c.damage(bytes);
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the cache opens the file.
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // OpenCache must refuse the file, while OpenOrCreate replaces it with an empty cache that
        // accepts thumbnails again.
        EXPECT_FALSE(m_cache.OpenCache(PathOf(m_path))) << c.name;
        ASSERT_TRUE(m_cache.OpenOrCreate(PathOf(m_path))) << c.name;
        EXPECT_EQ(m_cache.GetItemCount(), 0) << c.name;
        EXPECT_TRUE(Store(m_cache, 9)) << c.name;
        m_cache.Close();
    }
}

TEST_F(CompressedBitmapCacheTest, RecordsThatDoNotFitTheDataAreaAreRefused)
{
    // Each record is paired with a valid one covering bytes 0 to 49 of a 1024-byte data area.
    // Offset 40 runs into that one, and 1000 + 100 ends at 1100. The last offset plus 0x100
    // exceeds the largest LONGLONG, so a check that simply adds the two could be fooled by the
    // wrapped sum.
    const struct {
        const char* name;
        LONGLONG offset;
        LONGLONG length;
    } cases[] = {{"overlapping", 40, 100}, {"past the data area", 1000, 100}, {"negative", -10, 20},
                 {"empty", 200, 0}, {"overflowing", 0x7FFFFFFFFFFFFFF0ll, 0x100}};
    for (const auto& c : cases) {
        CompressedBitmapCacheHdr header;
        for (const auto& [offset, length] : {std::pair<LONGLONG, LONGLONG>{0, 50}, {c.offset, c.length}}) {
            CompressedBitmapCacheItemPtr item = new CompressedBitmapCacheItem;
            // The low byte of the offset gives the two records different keys in each case (1000
            // gives 232, -10 gives 246), so a refusal cannot come from a repeated key.
            item->m_key = KeyOf(int(offset & 0xFF));
            item->m_offset = offset;
            item->m_length = length;
            item->m_size = CSize(8, 8);
            item->m_bitsPerPixel = 32;
            header.m_items.push_back(item);
        }
        CFile file;
        ASSERT_TRUE(file.Open(PathOf(m_path), CFile::modeCreate | CFile::modeReadWrite));
        // The header is written at the current position, so the data area it describes has to be
        // in the file first. Writing accepts the bad record; reading is what must refuse it.
        std::vector<BYTE> dataArea(1024);
        file.Write(dataArea.data(), UINT(dataArea.size()));
        ASSERT_TRUE(header.Write(file));
        file.Close();
        CompressedBitmapCacheHdr read;
        EXPECT_FALSE(read.Read(PathOf(m_path))) << c.name;
        // A refused header must not leave the valid first record behind for a caller to use.
        EXPECT_TRUE(read.m_items.empty()) << c.name;
    }
}

TEST_F(CompressedBitmapCacheTest, ReadersAndTheStoringThreadDoNotRace)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    constexpr int count = 400;
    // Gives the readers something to find from their first round on.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(Store(m_cache, i));
    std::atomic<bool> done{false};
    // Uses EXPECT_TRUE and not ASSERT_TRUE: an ASSERT_ would leave the lambda before done is set,
    // and the readers would loop forever.
    std::thread loader([&] {
        for (int i = 20; i < count; ++i)
            EXPECT_TRUE(Store(m_cache, i));
        done = true;
    });
    // Runs at least two rounds even when the loader has finished before the reader starts. Numbers
    // not stored yet are skipped, but one that is found must decode at once to exactly its own
    // pixels, so a record visible before its bytes are complete would fail.
    const auto reader = [&] {
        int round = 0;
        while (!done || round < 2) {
            for (int i = 0; i < count; ++i) {
                if (const auto item = m_cache.FindItem(KeyOf(i))) {
                    const auto bitmap = item->GetBitmap();
                    ASSERT_TRUE(bitmap) << i;
                    ASSERT_EQ(PixelsOf(*bitmap), PixelsOf(*MakeBitmap(i, 32))) << i;
                }
            }
            CArray<GUID> keys;
            m_cache.GetKeys(keys);
            ++round;
        }
    };
    std::thread first(reader);
    std::thread second(reader);
    loader.join();
    first.join();
    second.join();
    EXPECT_EQ(m_cache.GetItemCount(), count);
}

} // namespace

namespace {

// Runs the thread's messages until both hints came or a generous bound passed.
void PumpUntil(const std::function<bool()>& finished)
{
    // Returns without saying whether the condition was met, so callers check it again. The 20
    // second bound turns a lost message into a failed test instead of a hang, and the short sleep
    // keeps the loop from spinning.
    const ULONGLONG giveUp = GetTickCount64() + 20000;
    while (!finished() && GetTickCount64() < giveUp) {
        MSG message;
        while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessage(&message);
        Sleep(5);
    }
}

TEST_F(CompressedBitmapCacheTest, LoaderStoresThumbnailsAndAnnouncesResults)
{
    const auto picture = m_folder / "photo.jpg";
    std::vector<BYTE> jpeg;
    ASSERT_TRUE(Imaging::EncodeJpeg(*MakeBitmap(1, 24)->GetHandle(), 90, jpeg));
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));

    // Records each hint with a copy of its keys. The vector has no lock, so the sink has to run on
    // the test's own thread.
    std::vector<std::pair<int, std::vector<GUID>>> hints;
    m_cache.SetHintSink([&](int hintId, const CArray<GUID>& keys) {
        hints.emplace_back(hintId, std::vector<GUID>(keys.GetData(), keys.GetData() + keys.GetSize()));
    });
    // Loader items come from an open cache; before that the call gives none.
    EXPECT_FALSE(m_cache.CreateLoaderItem());
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    const auto good = m_cache.CreateLoaderItem();
    const auto bad = m_cache.CreateLoaderItem();
    ASSERT_TRUE(good && bad);
    ImageLoader loader;
    ASSERT_TRUE(good->Configure(loader.SetFileName(PathOf(picture)).SetUseFile(TRUE), O2DLtGeneral(1, 0, 0, 0, 1, 0)));
    // Configuring succeeds even though the file does not exist. The failure must come later, as a
    // hint for this item's key.
    ImageLoader missing;
    ASSERT_TRUE(bad->Configure(missing.SetFileName(PathOf(m_folder / "missing.jpg")).SetUseFile(TRUE), O2DLtGeneral(1, 0, 0, 0, 1, 0)));
    m_cache.RequestLoad(good, 0);
    m_cache.RequestLoad(bad, 1);

    // Searches all hints so far, since one hint can carry several keys and the two loads may be
    // announced in either order.
    const auto announced = [&](int hintId, const GUID& key) {
        for (const auto& [id, keys] : hints)
            if (id == hintId && std::find(keys.begin(), keys.end(), key) != keys.end())
                return true;
        return false;
    };
    PumpUntil([&] {
        return announced(CompressedBitmapCache::HintCompressedCacheLoaded, good->GetKey()) &&
               announced(CompressedBitmapCache::HintCompressedCacheFailed, bad->GetKey());
    });
    // PumpUntil may have given up, so both results are checked again here, where a failure shows
    // which of them is absent.
    EXPECT_TRUE(announced(CompressedBitmapCache::HintCompressedCacheLoaded, good->GetKey()));
    EXPECT_TRUE(announced(CompressedBitmapCache::HintCompressedCacheFailed, bad->GetKey()));
    const auto item = m_cache.FindItem(good->GetKey());
    ASSERT_TRUE(item);
    // The source picture is 9 x 7, well inside the thumbnail dimensions, and must be stored at
    // that size, not enlarged.
    EXPECT_EQ(item->m_size, CSize(MakeBitmap(1, 24)->GetWidth(), MakeBitmap(1, 24)->GetHeight()));
    EXPECT_TRUE(item->GetBitmap());
    // A failed load leaves no entry behind.
    EXPECT_FALSE(m_cache.FindItem(bad->GetKey()));
}

} // namespace

namespace {

void PutU32(std::vector<BYTE>& bytes, DWORD value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(BYTE(value >> (8 * i)));
}

void PutU64(std::vector<BYTE>& bytes, ULONGLONG value)
{
    for (int i = 0; i < 8; ++i)
        bytes.push_back(BYTE(value >> (8 * i)));
}

// An older cache file holding the given bitmaps under keys 0, 1, ...; entry damaged gets a
// header that names an impossible width.
std::vector<BYTE> LegacyFile(const std::vector<Kernel::CPtr<LtUserMemBitmap>>& bitmaps, int version, int damaged = -1)
{
    // Builds the file front to back: for each bitmap a 156-byte header and its packed pixels, then
    // the index with a count and one record per bitmap, then the version, the distance back to the
    // index and the marker.
    std::vector<BYTE> file;
    struct Entry {
        ULONGLONG offset, length, packed;
    };
    std::vector<Entry> entries;
    OCCompressor* compressor = OCCompressor::Create(2, 2);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const LtBitmapHandle* handle = bitmaps[i]->GetHandle();
        // Bytes that are not set below stay zero. The numbers passed to put are byte positions in
        // this header.
        std::vector<BYTE> header(156);
        const auto put = [&](size_t at, int value) {
            for (int b = 0; b < 4; ++b)
                header[at + size_t(b)] = BYTE(DWORD(value) >> (8 * b));
        };
        // The damage is confined to one width. Offsets and lengths stay right, so the index still
        // reads completely and just this entry fails when it is converted.
        put(8, int(i) == damaged ? 100000 : handle->width);
        put(12, handle->height);
        put(16, handle->bitsPerPixel);
        put(20, handle->bytesPerLine);
        put(44, handle->viewPerspective);
        put(48, handle->colourOrder);
        UINT packedLength = 0;
        // The compressor allocates the result, so it is copied into the file first and then given
        // back through OCCompressor::Free.
        BYTE* packed = compressor->Compress(handle->data, UINT(handle->bufferLength), &packedLength);
        const ULONGLONG offset = file.size();
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), packed, packed + packedLength);
        OCCompressor::Free(packed);
        // The length covers header and packed bytes together, while the third value counts the
        // packed bytes alone; the index stores both.
        entries.push_back({offset, file.size() - offset, packedLength});
    }
    compressor->Destroy();
    const ULONGLONG indexStart = file.size();
    PutU32(file, DWORD(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
        // A record takes 52 bytes in version 2 and 60 in version 1, which has one more 8-byte
        // field. Writing the wrong number of fields would shift each record after the first.
        PutU32(file, 0);
        const GUID key = KeyOf(int(i));
        PutU32(file, key.Data1);
        file.push_back(BYTE(key.Data2));
        file.push_back(BYTE(key.Data2 >> 8));
        file.push_back(BYTE(key.Data3));
        file.push_back(BYTE(key.Data3 >> 8));
        file.insert(file.end(), key.Data4, key.Data4 + 8);
        PutU64(file, entries[i].length);
        PutU64(file, entries[i].offset);
        if (version < 2)
            PutU64(file, 0);
        PutU64(file, 0);
        PutU64(file, entries[i].packed);
    }
    PutU32(file, DWORD(version));
    // The size is taken before these 8 bytes are added, so 24 accounts for them and the 16-byte
    // marker: the value is the distance from the start of the index to the end of the file. Three
    // version 2 records give 4 + 156 + 4 + 24 = 188.
    PutU64(file, file.size() + 24 - indexStart);
    // Differs from kMarker, so the end of the file tells the two formats apart.
    const BYTE marker[16] = {0xAF, 0xD6, 0x20, 0x7E, 0x62, 0xC5, 0x5E, 0x44,
                             0x8E, 0x78, 0xCD, 0xF2, 0x45, 0xA3, 0x03, 0x82};
    file.insert(file.end(), marker, marker + 16);
    return file;
}

TEST_F(CompressedBitmapCacheTest, OlderFilesAreConvertedInPlace)
{
    // Position and number differ by one: key 0 holds the picture made from number 1. The
    // comparison below therefore goes through this vector and not through MakeBitmap(i).
    const std::vector<Kernel::CPtr<LtUserMemBitmap>> bitmaps{MakeBitmap(1, 32), MakeBitmap(2, 32), MakeBitmap(3, 32)};
    for (int version : {1, 2}) {
        const auto bytes = LegacyFile(bitmaps, version, 1);
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Confirms that the hand-built index is readable with all three keys, so that the missing
        // entry below is due to the conversion dropping the damaged one.
        LegacyCompressedBitmapCacheHdr index;
        ASSERT_TRUE(index.ReadBytes(bytes.data(), bytes.size())) << version;
        ASSERT_EQ(index.m_keys.size(), 3u);

        ASSERT_TRUE(m_cache.OpenCache(PathOf(m_path))) << version;
        EXPECT_EQ(m_cache.GetItemDimensions(), CSize(160, 160));
        EXPECT_EQ(m_cache.GetItemCount(), 2) << version;
        for (int i : {0, 2}) {
            const auto item = m_cache.FindItem(KeyOf(i));
            ASSERT_TRUE(item) << i;
            EXPECT_EQ(PixelsOf(*item->GetBitmap()), PixelsOf(*bitmaps[size_t(i)])) << i;
        }
        // After saving, the same path must read as a file of the current format, with the
        // intermediate file gone.
        ASSERT_TRUE(m_cache.Save(KeysOf({0, 2})));
        CompressedBitmapCacheHdr current;
        EXPECT_TRUE(current.Read(PathOf(m_path))) << version;
        EXPECT_EQ(current.m_items.size(), 2u);
        EXPECT_FALSE(std::filesystem::exists(m_folder / "album.cache.converting"));
    }
}

} // namespace

namespace {

TEST_F(CompressedBitmapCacheTest, ReadersKeepReadingWhileTheFileGrows)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    // 300 entries of 256 KiB outgrow the 50 MiB the cache starts with.
    constexpr int count = 300;
    // 300 x 256 KiB are 75 MiB, so the file has to grow while the readers are at work.
    constexpr size_t length = 256 * 1024;
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(StoreBytes(m_cache, i, length)) << i;
        done = true;
    });
    // Checks the first and last byte of each entry it finds, which is enough to notice a view that
    // ends early or shows another range. A growth must neither make MapView fail nor change what
    // an existing offset refers to.
    const auto reader = [&] {
        std::vector<BYTE> bytes(length);
        while (!done) {
            for (int i = 0; i < count; i += 7) {
                const auto item = m_cache.FindItem(KeyOf(i));
                if (!item)
                    continue;
                Kernel::CPtr<MemoryMappedView> view;
                view.Attach(m_cache.MapView(item->m_offset, item->m_length));
                ASSERT_TRUE(view && view->Read(bytes.data(), LONGLONG(length))) << i;
                ASSERT_EQ(bytes[0], BYTE(i));
                ASSERT_EQ(bytes[length - 1], BYTE(i));
            }
        }
    };
    std::thread first(reader);
    std::thread second(reader);
    loader.join();
    first.join();
    second.join();
    EXPECT_GT(m_cache.GetSize(), CompressedBitmapCache::PreferredFileSize);
    EXPECT_EQ(m_cache.GetItemCount(), count);
}

} // namespace

namespace {

TEST(CompressedBitmapCacheSettings, NewCachesTakeTheUsersThumbnailSize)
{
    // No file is opened here: the dimensions must already be in place after construction, and the
    // item dimensions start out equal to the requested ones.
    CurrentUser user;
    const CompressedBitmapCache cache(user);
    EXPECT_EQ(cache.GetRequestedDimensions(),
              CSize(user.GetNewCompressedBitmapCacheMaxDimX(), user.GetNewCompressedBitmapCacheMaxDimY()));
    EXPECT_EQ(cache.GetItemDimensions(), cache.GetRequestedDimensions());
}

} // namespace

namespace {

// Thumbnails of the crash tests: key, length and bytes follow from the number alone, so a
// record that points at another thumbnail's bytes shows.
GUID NumberedKey(int i)
{
    // Data1 is the number plus one, so a number can be read back from its key. CheckNumbered
    // subtracts the one again, and the crash helper uses the highest Data1 as the next free
    // number.
    GUID key{};
    key.Data1 = DWORD(i + 1);
    key.Data2 = 0x5A5A;
    return key;
}

std::vector<BYTE> NumberedBytes(int i)
{
    // Lengths run from 200 to 899 and differ between neighbours: 0 gives 200 bytes, 1 gives 237,
    // and 19 gives 203 because 703 wraps at 700.
    std::vector<BYTE> bytes(size_t(200 + (i * 37) % 700));
    for (size_t j = 0; j < bytes.size(); ++j)
        bytes[j] = BYTE(i * 31 + int(j) * 7);
    return bytes;
}

bool StoreNumbered(CompressedBitmapCache& cache, int i)
{
    static const auto bitmap = MakeBitmap(0, 32);
    return cache.AddItem(NumberedKey(i), bitmap, NumberedBytes(i), CompressedBitmapCacheItem::FormatCompressed) != nullptr;
}

// Every entry holds its own bytes; returns the numbers found.
std::set<int> CheckNumbered(CompressedBitmapCache& cache)
{
    // Walks the entries by position, so nothing else may add or remove thumbnails meanwhile. A
    // mismatch is recorded and the walk goes on; the number is returned even then, so the set
    // tells which keys exist, not which are intact.
    std::set<int> numbers;
    for (int k = 0; k < cache.GetItemCount(); ++k) {
        const auto item = cache.GetItemAt(k);
        const int i = int(item->m_key.Data1) - 1;
        std::vector<BYTE> bytes;
        EXPECT_TRUE(cache.ReadData(item->m_offset, item->m_length, bytes)) << i;
        EXPECT_EQ(bytes, NumberedBytes(i)) << i;
        numbers.insert(i);
    }
    return numbers;
}

// The crash helper removes thumbnail i when it stores i + 3 and i is a multiple of 4; these
// are the ones a cache of n stored thumbnails holds.
bool LiveAfter(int i, int n)
{
    // With n = 10, numbers 0 and 4 are gone because 3 and 7 were stored, but 8 is still there
    // since 11 was not.
    return i < n && !(i % 4 == 0 && i + 3 < n);
}

// Small and of fixed size, so each write to the pipe arrives whole and the parent can read record
// by record.
struct HelperRecord {
    int checkpointed; // thumbnails 0..n-1 went through a completed checkpoint; -1 for a plain step
};

// Opens the cache, stores, removes, checkpoints, saves and reopens, telling the parent after
// every step; it runs until it is killed. A process of its own, started afresh, so that it
// shares no threads with the test.
[[noreturn]] void RunCrashHelper(const CString& path, int out)
{
    // Called after a step has returned, so a count that reaches the parent belongs to a checkpoint
    // that was complete before the kill.
    const auto tell = [out](int checkpointed) {
        const HelperRecord record{checkpointed};
        (void)!write(out, &record, sizeof record);
    };
    CompressedBitmapCache cache;
    if (!cache.OpenOrCreate(path))
        _exit(2);
    // Continues behind what earlier rounds left in the file. Data1 is number + 1, so the maximum
    // is the next unused number; an empty cache starts at 0.
    int next = 0;
    for (int k = 0; k < cache.GetItemCount(); ++k)
        next = std::max(next, int(cache.GetItemAt(k)->m_key.Data1));
    tell(-1);
    for (int step = 0; step < 400; ++step) {
        // Storing 7 removes 4, storing 11 removes 8. For numbers below 3 the remainder is
        // negative, so nothing is removed.
        for (int j = 0; j < 5; ++j, ++next) {
            StoreNumbered(cache, next);
            if ((next - 3) % 4 == 0)
                cache.RemoveItem(NumberedKey(next - 3));
        }
        tell(-1);
        if (step % 2 == 1 && cache.Checkpoint())
            tell(next);
        // Save closes the cache, so it is reopened before the next step. That way a kill can also
        // land inside a save or an opening of a file with contents.
        if (step % 3 == 2) {
            CArray<GUID> keys;
            cache.GetKeys(keys);
            if (cache.Save(keys))
                tell(next);
            if (!cache.OpenCache(path))
                _exit(3);
            tell(-1);
        }
    }
    // Getting here, or leaving through one of the other exits, ends the process without a signal,
    // which the parent treats as a failure.
    _exit(0);
}

TEST_F(CompressedBitmapCacheTest, KilledAtAnyMomentTheCacheOpensWithEveryCheckpointedThumbnail)
{
    const CString path = PathOf(m_path);
    // Lives outside the loop because the rounds go on with the same file: what one round confirmed
    // must still be there after later kills.
    int checkpointed = 0;
    for (int round = 0; round < 50; ++round) {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child replaces itself with a fresh run of this same program, filtered to the helper
        // test. Path and pipe number travel in the environment, and the pipe's descriptor stays
        // open across execl. _exit(4) is reached when execl fails.
        if (child == 0) {
            close(channel[0]);
            setenv("LUMIVAULT_CACHE_CRASH_HELPER", m_path.c_str(), 1);
            setenv("LUMIVAULT_CACHE_CRASH_CHANNEL", std::to_string(channel[1]).c_str(), 1);
            freopen("/dev/null", "w", stdout);
            execl("/proc/self/exe", "helper", "--gtest_filter=CompressedBitmapCacheCrashHelper.StoresUntilKilled",
                  static_cast<char*>(nullptr));
            _exit(4);
        }
        // The parent must give up its copy of the writing end. Otherwise the reads below would
        // wait forever instead of meeting the end of the pipe once the helper is dead.
        close(channel[1]);
        // The kill follows a different step each round: opening, storing, a checkpoint, a save.
        const int steps = 1 + (round * 5) % 8;
        HelperRecord record{};
        // Counts plain steps and just notes checkpoints as they pass. steps runs 1, 6, 3, 8, ...
        // and takes each value from 1 to 8 once in eight rounds. Since it is at least 1, the
        // helper has opened the file before it is killed.
        for (int seen = 0; seen < steps && read(channel[0], &record, sizeof record) == sizeof record;) {
            if (record.checkpointed >= 0)
                checkpointed = record.checkpointed;
            else
                ++seen;
        }
        // and lands a little later each time, inside the next step.
        usleep(useconds_t((round * 1237) % 12000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << " helper ended with " << WEXITSTATUS(status);
        // Checkpoints finished between the last read and the kill are still in the pipe. They
        // count as confirmed, so they are read before the file is checked.
        while (read(channel[0], &record, sizeof record) == sizeof record) {
            if (record.checkpointed >= 0)
                checkpointed = record.checkpointed;
        }
        close(channel[0]);

        CompressedBitmapCache reopened;
        // OpenCache and not OpenOrCreate: a fresh empty cache in place of an unreadable one would
        // hide the loss.
        ASSERT_TRUE(reopened.OpenCache(path)) << "round " << round;
        const std::set<int> found = CheckNumbered(reopened);
        // A later checkpoint (growth makes one) may have carried the removal of i with i + 3.
        for (int i = 0; i < checkpointed; ++i) {
            // With 10 checkpointed, 8 is expected. If 11 is found as well, a later index was
            // picked up that may already record the removal of 8, so its absence is accepted.
            if (LiveAfter(i, checkpointed) && !(i % 4 == 0 && found.count(i + 3))) {
                ASSERT_TRUE(found.count(i)) << "round " << round << ", thumbnail " << i << " of " << checkpointed;
            }
        }
        reopened.Close();
    }
    // Keeps the test from passing when no checkpoint was ever confirmed and the loop above had
    // nothing to check.
    EXPECT_GT(checkpointed, 0);
}

TEST(CompressedBitmapCacheCrashHelper, StoresUntilKilled)
{
    // In an ordinary run the variables are not set and the test skips itself. When they are set,
    // the call below does not return.
    const char* path = getenv("LUMIVAULT_CACHE_CRASH_HELPER");
    const char* channel = getenv("LUMIVAULT_CACHE_CRASH_CHANNEL");
    if (!path || !channel)
        GTEST_SKIP() << "runs only as the helper of the crash test";
    RunCrashHelper(PathOf(path), std::atoi(channel));
}

// Copies the cache file, and the index beside it when there is one, and opens the copy as the
// program would after a crash at this moment.
std::set<int> NumbersAfterACrash(const std::filesystem::path& file, const std::filesystem::path& folder)
{
    std::filesystem::create_directories(folder);
    const auto copy = folder / file.filename();
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    const auto index = std::filesystem::path(file.string() + ".index");
    // The folder may hold a copy from an earlier call. An old index left there would be opened
    // together with the new file.
    std::filesystem::remove(copy.string() + ".index");
    if (std::filesystem::exists(index))
        std::filesystem::copy_file(index, copy.string() + ".index");
    CompressedBitmapCache cache;
    // -1 is not a thumbnail number, so a cache that fails to open can be told from one that opens
    // empty.
    if (!cache.OpenCache(PathOf(copy)))
        return {-1};
    return CheckNumbered(cache);
}

TEST_F(CompressedBitmapCacheTest, FullDiskDuringACheckpointKeepsThePreviousCacheAndIsReportedOnce)
{
    std::vector<int> problems;
    m_cache.SetProblemSink([&](int problem) { problems.push_back(problem); });
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(StoreNumbered(m_cache, i));
    ASSERT_TRUE(m_cache.Checkpoint());
    // The disk fills after these many bytes: inside the index beside the file, after it, and
    // inside the file's own index.
    int next = 10;
    // The number of thumbnails covered by the last checkpoint known to have succeeded. It moves on
    // after a successful one, so each failed checkpoint is measured against the one before it.
    int kept = 10;
    for (const LONGLONG room : {0, 1, 100, 300, 600, 900, 1200, 1600, 2400}) {
        for (int j = 0; j < 10; ++j)
            ASSERT_TRUE(StoreNumbered(m_cache, next++));
        // The limit is in force for this one checkpoint; -1 lifts it again, so the next stores are
        // not affected.
        m_cache.SetWriteLimitForTesting(room);
        const BOOL written = m_cache.Checkpoint();
        m_cache.SetWriteLimitForTesting(-1);
        const std::set<int> found = NumbersAfterACrash(m_path, m_folder / ("crash" + std::to_string(room)));
        ASSERT_FALSE(found.count(-1)) << room;
        for (int i = 0; i < kept; ++i)
            EXPECT_TRUE(found.count(i)) << room << ": " << i;
        if (written)
            kept = next;
    }
    // However many of the nine limited checkpoints fail, the sink hears of it once.
    EXPECT_EQ(problems, std::vector<int>{CompressedBitmapCache::ProblemNotKept});
    ASSERT_TRUE(m_cache.Checkpoint());
    // Ten at first and ten in each of nine rounds make 100: thumbnails stored before failed
    // checkpoints were kept in the open cache and reach the file with the next good one.
    EXPECT_EQ(NumbersAfterACrash(m_path, m_folder / "after").size(), size_t(next));
    m_cache.Close();
    EXPECT_FALSE(std::filesystem::exists(m_path.string() + ".index"));
}

TEST_F(CompressedBitmapCacheTest, ACacheThatCannotBeCreatedIsReportedAndKeepsNothing)
{
    const struct {
        const char* name;
        std::filesystem::path path;
        LONGLONG room;
    } cases[] = {{"folder missing", m_folder / "missing" / "album.cache", -1}, {"disk full", m_path, 0}};
    // The cache stays closed and leaves no partial file. Storing into it afterwards fails without
    // a second report.
    for (const auto& c : cases) {
        std::vector<int> problems;
        CompressedBitmapCache cache;
        cache.SetProblemSink([&](int problem) { problems.push_back(problem); });
        cache.SetWriteLimitForTesting(c.room);
        EXPECT_FALSE(cache.OpenOrCreate(PathOf(c.path))) << c.name;
        EXPECT_FALSE(cache.IsOpen()) << c.name;
        EXPECT_FALSE(std::filesystem::exists(c.path)) << c.name;
        EXPECT_FALSE(StoreNumbered(cache, 1)) << c.name;
        EXPECT_EQ(problems, std::vector<int>{CompressedBitmapCache::ProblemNotCreated}) << c.name;
    }
}

// Growth moves the last checkpoint's index behind the larger data area and leaves it beside the
// file: a crash then finds that checkpoint; compacting puts it into the file first, and the next
// checkpoint replaces it.
// A cache holding thumbnails 0 to count - 1, saved and opened again with its data area ending
// at the last of them, so that the next stores grow the file.
bool CreateHolding(CompressedBitmapCache& cache, const CString& path, int count)
{
    // Save ends the data area at the last thumbnail. For ten of them that is 2000 + 37 * 45 = 3665
    // bytes, so number 10 with its 570 bytes no longer fits.
    if (!cache.CreateCache(path))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!StoreNumbered(cache, i))
            return false;
    }
    CArray<GUID> keys;
    cache.GetKeys(keys);
    return cache.Save(keys) && cache.OpenCache(path);
}

TEST_F(CompressedBitmapCacheTest, AGrownFileOpensWithItsLastCheckpointUntilTheNext)
{
    const CString path = PathOf(m_path);
    const std::filesystem::path beside = m_path.string() + ".index";
    // The numbers from the first up to but not including the second, without those in gone.
    const auto numbers = [](int from, int to, std::set<int> gone = {}) {
        std::set<int> made;
        for (int i = from; i < to; ++i) {
            if (!gone.count(i))
                made.insert(i);
        }
        return made;
    };
    ASSERT_TRUE(CreateHolding(m_cache, path, 10));
    const ULONGLONG saved = m_cache.GetDataAreaSize();
    for (int i = 10; i < 20; ++i)
        ASSERT_TRUE(StoreNumbered(m_cache, i));
    ASSERT_GT(m_cache.GetDataAreaSize(), saved);
    // The index is beside the file now, and a copy taken at this point knows numbers 0 to 9
    // although 10 to 19 are stored: they belong to no checkpoint yet.
    EXPECT_TRUE(std::filesystem::exists(beside));
    EXPECT_EQ(NumbersAfterACrash(m_path, m_folder / "grown"), numbers(0, 10));

    ASSERT_TRUE(m_cache.RemoveItem(NumberedKey(12)));
    ASSERT_TRUE(m_cache.RemoveItem(NumberedKey(15)));
    // Compacting brings the index up to date as well: the copy below has the ten newer thumbnails
    // and lacks the two removed ones.
    ASSERT_TRUE(m_cache.Compact(FALSE));
    EXPECT_FALSE(std::filesystem::exists(beside));
    EXPECT_EQ(NumbersAfterACrash(m_path, m_folder / "compacted"), numbers(0, 20, {12, 15}));

    for (int i = 20; i < 30; ++i)
        ASSERT_TRUE(StoreNumbered(m_cache, i));
    EXPECT_TRUE(std::filesystem::exists(beside));
    ASSERT_TRUE(m_cache.Checkpoint());
    EXPECT_FALSE(std::filesystem::exists(beside));
    EXPECT_EQ(NumbersAfterACrash(m_path, m_folder / "checkpointed"), numbers(0, 30, {12, 15}));
    m_cache.Close();
    ASSERT_TRUE(m_cache.OpenCache(path));
    EXPECT_EQ(CheckNumbered(m_cache), numbers(0, 30, {12, 15}));
}

// While a growth writes its files, another thread finds, reads and removes thumbnails: the
// growth holds no lock they need. A crash meanwhile comes back to the last checkpoint.
TEST_F(CompressedBitmapCacheTest, LookupsAndRemovalsGoOnWhileTheFileGrows)
{
    const CString path = PathOf(m_path);
    ASSERT_TRUE(CreateHolding(m_cache, path, 10));
    const ULONGLONG saved = m_cache.GetDataAreaSize();

    std::mutex mutex;
    std::condition_variable changed;
    bool growing = false;
    bool looked = false;
    int growths = 0;
    // Holds the growth in the middle of its writing until the other thread has finished. If the
    // growth kept a lock that the lookup or the removal needs, neither side could go on, and the
    // wait would end in a failure after 60 seconds.
    m_cache.SetGrowthWriteHookForTesting([&] {
        std::unique_lock<std::mutex> hold(mutex);
        ++growths;
        growing = true;
        changed.notify_all();
        // Only a deadlock makes this wait run out.
        EXPECT_TRUE(changed.wait_for(hold, std::chrono::seconds(60), [&] { return looked; }));
    });
    std::vector<BYTE> bytes;
    bool found = false;
    bool removed = false;
    std::thread other([&] {
        {
            // The inner block releases the mutex before the cache is used. It is locked again
            // further down, and it is not recursive.
            std::unique_lock<std::mutex> hold(mutex);
            changed.wait(hold, [&] { return growing; });
        }
        const auto item = m_cache.FindItem(NumberedKey(3));
        found = item && m_cache.ReadData(item->m_offset, item->m_length, bytes);
        removed = m_cache.RemoveItem(NumberedKey(5));
        std::lock_guard<std::mutex> hold(mutex);
        looked = true;
        changed.notify_all();
    });
    EXPECT_TRUE(StoreNumbered(m_cache, 10));
    // found, bytes and removed have no lock of their own; joining is what makes them readable
    // here.
    other.join();
    // The hook refers to local variables, so it is taken out before they go.
    m_cache.SetGrowthWriteHookForTesting(nullptr);
    EXPECT_EQ(growths, 1);
    EXPECT_TRUE(found);
    EXPECT_EQ(bytes, NumberedBytes(3));
    EXPECT_TRUE(removed);
    EXPECT_GT(m_cache.GetDataAreaSize(), saved);

    std::set<int> checkpointed;
    for (int i = 0; i < 10; ++i)
        checkpointed.insert(i);
    // Number 5 is still in the copy and 10 is not: neither the removal nor the new store had
    // reached a checkpoint when the file was copied. Closing writes both, as the reopened cache
    // shows below.
    EXPECT_EQ(NumbersAfterACrash(m_path, m_folder / "grown"), checkpointed);
    m_cache.Close();
    ASSERT_TRUE(m_cache.OpenCache(path));
    EXPECT_EQ(CheckNumbered(m_cache), (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
}

// Storing threads copy their bytes without waiting for each other; growth and a save that
// shrinks the file meanwhile must still leave every entry with its own bytes.
TEST_F(CompressedBitmapCacheTest, SeveralStoringThreadsKeepEveryThumbnailApart)
{
    const CString path = PathOf(m_path);
    constexpr int threads = 4;
    constexpr int each = 300;
    // Thread t takes every fourth number from first + t, so no number is stored twice: from 1, the
    // third thread stores 3, 7, 11 and so on. A null stop means running to the end. The result of
    // the store is ignored because stores made after Save has closed the cache are expected to
    // fail.
    const auto storeAll = [this](int first, std::atomic<bool>* stop) {
        std::vector<std::thread> storers;
        for (int t = 0; t < threads; ++t) {
            storers.emplace_back([this, first, stop, t] {
                for (int i = first + t; i < first + threads * each && !(stop && *stop); i += threads)
                    StoreNumbered(m_cache, i);
            });
        }
        return storers;
    };
    ASSERT_TRUE(CreateHolding(m_cache, path, 1));
    CArray<GUID> keys;
    for (auto& storer : storeAll(1, nullptr))
        storer.join();
    EXPECT_EQ(CheckNumbered(m_cache).size(), size_t(1 + threads * each));

    std::atomic<bool> stop{false};
    // The second batch begins behind the 1201 thumbnails already stored and overlaps with the
    // save.
    std::vector<std::thread> storers = storeAll(1 + threads * each, &stop);
    // The list may miss thumbnails stored after this call, but it holds at least the first 1201,
    // hence the lower bound at the end rather than an exact count.
    m_cache.GetKeys(keys);
    const BOOL saved = m_cache.Save(keys);
    stop = true;
    for (auto& storer : storers)
        storer.join();
    EXPECT_TRUE(saved);
    ASSERT_TRUE(m_cache.OpenCache(path));
    EXPECT_GE(CheckNumbered(m_cache).size(), size_t(1 + threads * each));
}

TEST_F(CompressedBitmapCacheTest, TheFileTakesDiskBlocksOnlyForWhatItHolds)
{
    // st_blocks counts units of 512 bytes that really take up disk space, whereas file_size
    // includes holes. The test needs both to tell a sparse file from a filled one.
    const auto allocated = [this] {
        struct stat info {};
        EXPECT_EQ(stat(m_path.c_str(), &info), 0);
        return ULONGLONG(info.st_blocks) * 512;
    };
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(StoreNumbered(m_cache, i));
    ASSERT_TRUE(m_cache.Checkpoint());
    // The 20 thumbnails come to 10330 bytes, yet the file is at least as long as the preferred
    // size while occupying less than 1 MiB.
    EXPECT_GE(std::filesystem::file_size(m_path), CompressedBitmapCache::PreferredFileSize);
    EXPECT_LT(allocated(), 1u << 20);
    CArray<GUID> keys;
    m_cache.GetKeys(keys);
    ASSERT_TRUE(m_cache.Save(keys));
    // Reopened and grown again for a thumbnail larger than the room left.
    ASSERT_TRUE(m_cache.OpenCache(PathOf(m_path)));
    // The save cut the data area down to what it held, so these 4096 bytes make the file grow. The
    // added length must again be mostly holes.
    ASSERT_TRUE(StoreBytes(m_cache, 99, 4096));
    ASSERT_TRUE(m_cache.Checkpoint());
    EXPECT_GE(std::filesystem::file_size(m_path), CompressedBitmapCache::GrowthStep);
    EXPECT_LT(allocated(), 1u << 20);
}

TEST_F(CompressedBitmapCacheTest, QuietAddsAreCheckpointedWithoutBeingAsked)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(StoreNumbered(m_cache, i));
    CompressedBitmapCacheHdr header;
    const ULONGLONG giveUp = GetTickCount64() + 20000;
    // Polls the file through a separate header object, with no call to Checkpoint, Save or Close.
    // Reading fails until an index is in place, and after 20 seconds the check below reports the
    // failure.
    while (!(header.Read(PathOf(m_path)) && header.m_items.size() == 3) && GetTickCount64() < giveUp)
        Sleep(20);
    EXPECT_EQ(header.m_items.size(), 3u);
}

TEST_F(CompressedBitmapCacheTest, StoringAKeyAgainReplacesItsEntry)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    ASSERT_TRUE(StoreBytes(m_cache, 1, 100));
    ASSERT_TRUE(m_cache.Checkpoint());
    // 60 bytes would fit into the 100 the first entry occupied, so the offset check below proves
    // that this range is held back.
    const auto again = StoreBytes(m_cache, 1, 60);
    ASSERT_TRUE(again);
    EXPECT_EQ(m_cache.GetItemCount(), 1);
    EXPECT_EQ(m_cache.FindItem(KeyOf(1)), again);
    // The old bytes stay where the index on disk names them until the next checkpoint.
    EXPECT_GE(again->m_offset, 100);
    CArray<GUID> keys;
    m_cache.GetKeys(keys);
    ASSERT_EQ(keys.GetSize(), 1);
    EXPECT_EQ(keys[0], KeyOf(1));
}

// Indexes are written without the lookup lock while a thread stores and removes thumbnails and
// the file grows step after step: every lookup meanwhile finds its own bytes, and the cache opens
// after a crash and after closing with exactly the thumbnails it holds.
TEST_F(CompressedBitmapCacheTest, IndexWritesBesideStoresAndLookupsKeepEveryThumbnail)
{
    const CString path = PathOf(m_path);
    // The thumbnails average about 550 bytes, about 22 MB in all, enough for the several growth
    // steps checked further down.
    constexpr int count = 40000;
    // Every tenth thumbnail is removed a few stores later, so its range is reused.
    const auto removed = [](int i) { return i % 10 == 0; };
    ASSERT_TRUE(CreateHolding(m_cache, path, 1));
    std::atomic<int> stored{1};
    std::atomic<bool> done{false};
    std::thread storer([&] {
        for (int i = 1; i < count; ++i) {
            EXPECT_TRUE(StoreNumbered(m_cache, i)) << i;
            if (i >= 5 && removed(i - 5)) {
                EXPECT_TRUE(m_cache.RemoveItem(NumberedKey(i - 5))) << i;
            }
            // Set after the store has returned, so each number below stored that is not a multiple
            // of ten can be found by the reading loop.
            stored = i + 1;
        }
        done = true;
    });
    std::thread writer([&] {
        while (!done)
            EXPECT_TRUE(m_cache.Checkpoint());
    });
    std::vector<BYTE> bytes;
    for (int step = 0; !done; ++step) {
        // The multiplication scatters the lookups over old and recent numbers. stored starts at 1,
        // so the remainder is defined.
        const int i = int((uint64_t(step) * 2654435761u) % uint64_t(stored.load()));
        // A multiple of ten can be removed between finding and reading it, and its range reused,
        // so its bytes cannot be predicted here.
        if (removed(i))
            continue;
        const auto item = m_cache.FindItem(NumberedKey(i));
        ASSERT_TRUE(item) << i;
        ASSERT_TRUE(m_cache.ReadData(item->m_offset, item->m_length, bytes)) << i;
        ASSERT_EQ(bytes, NumberedBytes(i)) << i;
    }
    storer.join();
    writer.join();
    EXPECT_GT(m_cache.GetDataAreaSize(), 2 * CompressedBitmapCache::GrowthStep);
    std::set<int> live;
    // A multiple of ten goes when the number five above it is stored. The last one, 39990, goes
    // with 39995, so 36000 thumbnails remain.
    for (int i = 0; i < count; ++i) {
        if (!removed(i) || i + 5 >= count)
            live.insert(i);
    }
    // The storing thread has ended, so after this checkpoint the copy must match the live set
    // exactly, with no removed thumbnail coming back.
    ASSERT_TRUE(m_cache.Checkpoint());
    EXPECT_EQ(NumbersAfterACrash(m_path, m_folder / "crashed"), live);
    m_cache.Close();
    ASSERT_TRUE(m_cache.OpenCache(path));
    EXPECT_EQ(CheckNumbered(m_cache), live);
}

} // namespace
