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

#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

CString PathOf(const std::filesystem::path& path)
{
    return FileSystem::FromNative(path.string());
}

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
    Kernel::CPtr<LtUserMemBitmap> bitmap = new LtUserMemBitmap;
    bitmap->Create(CSize(8 + i % 5, 6 + i % 3), bitsPerPixel, 1, 1);
    for (int y = 0; y < bitmap->GetHeight(); ++y)
        for (int x = 0; x < bitmap->GetBytesPerLine(); ++x)
            bitmap->GetScanLine(y)[x] = BYTE(x * 7 + y * 13 + i);
    return bitmap;
}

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
    const auto bitmap = MakeBitmap(i, bitsPerPixel);
    std::vector<BYTE> data;
    int format = 0;
    return cache.CompressThumbnail(bitmap, data, format) && cache.AddCompressed(KeyOf(i), bitmap, data, format);
}

// Stores length raw bytes under key i; the bitmap only gives the record its size.
CompressedBitmapCacheItemPtr StoreBytes(CompressedBitmapCache& cache, int i, size_t length)
{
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

std::vector<BYTE> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

ULONGLONG U64At(const std::vector<BYTE>& bytes, size_t at)
{
    ULONGLONG value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | bytes[at + size_t(i)];
    return value;
}

const BYTE kMarker[16] = {0x5D, 0xA5, 0xF6, 0x88, 0x10, 0x81, 0x0F, 0x40,
                          0x84, 0x9A, 0x85, 0xB7, 0x47, 0xDE, 0xB4, 0x34};

class CompressedBitmapCacheTest : public ::testing::Test {
protected:
    TestSupport::TestFolder m_folder;
    std::filesystem::path m_path = m_folder / "album.cache";
    CompressedBitmapCache m_cache;
};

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
    ASSERT_TRUE(m_cache.Save(keys));
    EXPECT_FALSE(m_cache.IsOpen());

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

TEST_F(CompressedBitmapCacheTest, SavedFileHasDataAreaIndexHeaderOffsetAndMarker)
{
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
        ASSERT_GT(bytes.size(), 24u);
        EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - 16, kMarker, 16), 0);
        const ULONGLONG headerOffset = U64At(bytes, bytes.size() - 24);
        EXPECT_EQ(headerOffset, std::max<ULONGLONG>(1024, c.thumbnails * c.length));

        CompressedBitmapCacheHdr header;
        ASSERT_TRUE(header.ReadBytes(bytes.data(), bytes.size()));
        ASSERT_EQ(header.m_items.size(), size_t(c.thumbnails));
        LONGLONG position = 0;
        for (const auto& item : header.m_items) {
            EXPECT_EQ(item->m_offset, position);
            EXPECT_EQ(item->m_length, LONGLONG(c.length));
            EXPECT_EQ(bytes[size_t(item->m_offset)], BYTE(position / LONGLONG(c.length)));
            position += item->m_length;
        }
        EXPECT_EQ(header.m_itemDimensions, CSize(80, 80));
    }
}

TEST_F(CompressedBitmapCacheTest, BestFitTakesTheSmallestRangeThatHolds)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    // Gaps of 100, 60 and 80 bytes between one-byte items.
    const size_t lengths[] = {100, 1, 60, 1, 80, 1};
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(StoreBytes(m_cache, i, lengths[i]));
    for (int i : {0, 2, 4})
        ASSERT_TRUE(m_cache.RemoveItem(KeyOf(i)));
    EXPECT_FALSE(m_cache.RemoveItem(KeyOf(0)));
    const auto sixty = StoreBytes(m_cache, 10, 60);
    EXPECT_EQ(sixty->m_offset, 101);
    const auto seventy = StoreBytes(m_cache, 11, 70);
    EXPECT_EQ(seventy->m_offset, 101 + 60 + 1);
    const auto ranges = m_cache.GetFreeRanges();
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0], (CompressedBitmapCache::FreeRange{0, 100}));
    EXPECT_EQ(ranges[1], (CompressedBitmapCache::FreeRange{101 + 60 + 1 + 70, 10}));
}

TEST_F(CompressedBitmapCacheTest, CompactionRunsOnlyForFragmentedSpaceAndKeepsEveryEntry)
{
    const struct {
        std::vector<size_t> gaps;
        bool moves;
    } cases[] = {{{10, 30}, false}, {{10, 10, 10, 10}, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
        int next = 0;
        std::vector<int> live;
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
        for (size_t k = 0; k < live.size(); ++k) {
            const auto item = m_cache.FindItem(KeyOf(live[k]));
            ASSERT_TRUE(item);
            EXPECT_EQ(item->m_offset, c.moves ? LONGLONG(50 * k) : before[k]);
            std::vector<BYTE> bytes(50);
            Kernel::CPtr<MemoryMappedView> view;
            view.Attach(m_cache.MapView(item->m_offset, 50));
            ASSERT_TRUE(view && view->Read(bytes.data(), 50));
            EXPECT_EQ(bytes, std::vector<BYTE>(50, BYTE(live[k])));
        }
        m_cache.Close();
    }
}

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
    EXPECT_EQ(PixelsOf(*m_cache.FindItem(KeyOf(3))->GetBitmap()), PixelsOf(*MakeBitmap(3, 32)));
}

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
    const auto good = FileBytes(m_path);
    const size_t end = good.size();
    const ULONGLONG headerOffset = U64At(good, end - 24);

    const auto setU64 = [](std::vector<BYTE>& bytes, size_t at, ULONGLONG value) {
        for (int i = 0; i < 8; ++i)
            bytes[at + size_t(i)] = BYTE(value >> (8 * i));
    };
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
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        EXPECT_FALSE(m_cache.OpenCache(PathOf(m_path))) << c.name;
        ASSERT_TRUE(m_cache.OpenOrCreate(PathOf(m_path))) << c.name;
        EXPECT_EQ(m_cache.GetItemCount(), 0) << c.name;
        EXPECT_TRUE(Store(m_cache, 9)) << c.name;
        m_cache.Close();
    }
}

TEST_F(CompressedBitmapCacheTest, RecordsThatDoNotFitTheDataAreaAreRefused)
{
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
            item->m_key = KeyOf(int(offset & 0xFF));
            item->m_offset = offset;
            item->m_length = length;
            item->m_size = CSize(8, 8);
            item->m_bitsPerPixel = 32;
            header.m_items.push_back(item);
        }
        CFile file;
        ASSERT_TRUE(file.Open(PathOf(m_path), CFile::modeCreate | CFile::modeReadWrite));
        std::vector<BYTE> dataArea(1024);
        file.Write(dataArea.data(), UINT(dataArea.size()));
        ASSERT_TRUE(header.Write(file));
        file.Close();
        CompressedBitmapCacheHdr read;
        EXPECT_FALSE(read.Read(PathOf(m_path))) << c.name;
        EXPECT_TRUE(read.m_items.empty()) << c.name;
    }
}

TEST_F(CompressedBitmapCacheTest, ReadersAndTheStoringThreadDoNotRace)
{
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    constexpr int count = 400;
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(Store(m_cache, i));
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 20; i < count; ++i)
            EXPECT_TRUE(Store(m_cache, i));
        done = true;
    });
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

    std::vector<std::pair<int, std::vector<GUID>>> hints;
    m_cache.SetHintSink([&](int hintId, const CArray<GUID>& keys) {
        hints.emplace_back(hintId, std::vector<GUID>(keys.GetData(), keys.GetData() + keys.GetSize()));
    });
    EXPECT_FALSE(m_cache.CreateLoaderItem());
    ASSERT_TRUE(m_cache.CreateCache(PathOf(m_path)));
    const auto good = m_cache.CreateLoaderItem();
    const auto bad = m_cache.CreateLoaderItem();
    ASSERT_TRUE(good && bad);
    ImageLoader loader;
    ASSERT_TRUE(good->Configure(loader.SetFileName(PathOf(picture)).SetUseFile(TRUE), O2DLtGeneral(1, 0, 0, 0, 1, 0)));
    ImageLoader missing;
    ASSERT_TRUE(bad->Configure(missing.SetFileName(PathOf(m_folder / "missing.jpg")).SetUseFile(TRUE), O2DLtGeneral(1, 0, 0, 0, 1, 0)));
    m_cache.RequestLoad(good, 0);
    m_cache.RequestLoad(bad, 1);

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
    EXPECT_TRUE(announced(CompressedBitmapCache::HintCompressedCacheLoaded, good->GetKey()));
    EXPECT_TRUE(announced(CompressedBitmapCache::HintCompressedCacheFailed, bad->GetKey()));
    const auto item = m_cache.FindItem(good->GetKey());
    ASSERT_TRUE(item);
    EXPECT_EQ(item->m_size, CSize(MakeBitmap(1, 24)->GetWidth(), MakeBitmap(1, 24)->GetHeight()));
    EXPECT_TRUE(item->GetBitmap());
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
    std::vector<BYTE> file;
    struct Entry {
        ULONGLONG offset, length, packed;
    };
    std::vector<Entry> entries;
    OCCompressor* compressor = OCCompressor::Create(2, 2);
    for (size_t i = 0; i < bitmaps.size(); ++i) {
        const LtBitmapHandle* handle = bitmaps[i]->GetHandle();
        std::vector<BYTE> header(156);
        const auto put = [&](size_t at, int value) {
            for (int b = 0; b < 4; ++b)
                header[at + size_t(b)] = BYTE(DWORD(value) >> (8 * b));
        };
        put(8, int(i) == damaged ? 100000 : handle->width);
        put(12, handle->height);
        put(16, handle->bitsPerPixel);
        put(20, handle->bytesPerLine);
        put(44, handle->viewPerspective);
        put(48, handle->colourOrder);
        UINT packedLength = 0;
        BYTE* packed = compressor->Compress(handle->data, UINT(handle->bufferLength), &packedLength);
        const ULONGLONG offset = file.size();
        file.insert(file.end(), header.begin(), header.end());
        file.insert(file.end(), packed, packed + packedLength);
        OCCompressor::Free(packed);
        entries.push_back({offset, file.size() - offset, packedLength});
    }
    compressor->Destroy();
    const ULONGLONG indexStart = file.size();
    PutU32(file, DWORD(entries.size()));
    for (size_t i = 0; i < entries.size(); ++i) {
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
    PutU64(file, file.size() + 24 - indexStart);
    const BYTE marker[16] = {0xAF, 0xD6, 0x20, 0x7E, 0x62, 0xC5, 0x5E, 0x44,
                             0x8E, 0x78, 0xCD, 0xF2, 0x45, 0xA3, 0x03, 0x82};
    file.insert(file.end(), marker, marker + 16);
    return file;
}

TEST_F(CompressedBitmapCacheTest, OlderFilesAreConvertedInPlace)
{
    const std::vector<Kernel::CPtr<LtUserMemBitmap>> bitmaps{MakeBitmap(1, 32), MakeBitmap(2, 32), MakeBitmap(3, 32)};
    for (int version : {1, 2}) {
        const auto bytes = LegacyFile(bitmaps, version, 1);
        std::ofstream(m_path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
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
    constexpr size_t length = 256 * 1024;
    std::atomic<bool> done{false};
    std::thread loader([&] {
        for (int i = 0; i < count; ++i)
            EXPECT_TRUE(StoreBytes(m_cache, i, length)) << i;
        done = true;
    });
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
    CurrentUser user;
    const CompressedBitmapCache cache(user);
    EXPECT_EQ(cache.GetRequestedDimensions(),
              CSize(user.GetNewCompressedBitmapCacheMaxDimX(), user.GetNewCompressedBitmapCacheMaxDimY()));
    EXPECT_EQ(cache.GetItemDimensions(), cache.GetRequestedDimensions());
}

} // namespace
