/*
 * Exercises file mappings from creation to unmapping, using real files in a TestFolder. A file
 * handle yields a mapping handle, and that yields views, which stay usable after both handles are
 * closed. The tests cover data written through views, requests that must be refused, and a copy
 * through a view whose file has shrunk underneath it.
 */
#include "platform/core/MappedFile.h"

#include "tests/platform/core/SystemTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>

namespace {

using SystemTest::P;
using SystemTest::ReadAll;
using TestSupport::TestFolder;

HANDLE OpenReadWrite(const std::filesystem::path& path, DWORD disposition)
{
    return CreateFile(P(path), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, disposition,
                      0, nullptr);
}

TEST(MappedFileTest, WritesThroughAViewReadBackAfterUnmap)
{
    TestFolder folder;
    const auto path = folder / "cache.bin";
    HANDLE file = OpenReadWrite(path, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    // View offsets must be multiples of this value, so it is asked from the system instead of
    // being assumed.
    const DWORD granularity = info.dwAllocationGranularity;
    ASSERT_GT(granularity, 0u);
    ASSERT_EQ(granularity % info.dwPageSize, 0u);

    // The mapping grows the empty file to its size.
    HANDLE mapping = CreateFileMapping(file, nullptr, PAGE_READWRITE, 0, 2 * granularity, nullptr);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(GetFileSize(file, nullptr), 2 * granularity);

    auto* first = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 16));
    // Length 0 maps from the offset to the end of the mapping, which is exactly one granularity
    // here.
    auto* second = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, granularity, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Views outlive the handles they were made from.
    EXPECT_TRUE(CloseHandle(mapping));
    EXPECT_TRUE(CloseHandle(file));
    std::memcpy(first, "head", 4);
    // Lands on the last four bytes of the file: the view starts at one granularity and the write
    // starts four bytes before its end.
    std::memcpy(second + granularity - 4, "tail", 4);
    // The address is ten bytes into the view, so flushing must cope with a start that is not page
    // aligned.
    EXPECT_TRUE(FlushViewOfFile(second + 10, 4));
    EXPECT_TRUE(UnmapViewOfFile(first));
    EXPECT_TRUE(UnmapViewOfFile(second));
    // The address stopped being a view with the first unmap, so a repeated call has to report
    // failure.
    EXPECT_FALSE(UnmapViewOfFile(second));

    const std::string bytes = ReadAll(path);
    ASSERT_EQ(bytes.size(), 2 * granularity);
    EXPECT_EQ(bytes.substr(0, 4), "head");
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "tail");
}

TEST(MappedFileTest, RefusesBadRequests)
{
    TestFolder folder;
    const auto empty = folder.Write("empty.bin", "");
    HANDLE emptyFile = OpenReadWrite(empty, OPEN_EXISTING);
    // Clears the last error, so the code checked below must come from the refused call. Size 0
    // means the file's own size, and an empty file gives nothing to map.
    SetLastError(0);
    EXPECT_EQ(CreateFileMapping(emptyFile, nullptr, PAGE_READWRITE, 0, 0, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
    CloseHandle(emptyFile);

    const auto path = folder.Write("data.bin", std::string(100, 'x'));
    HANDLE readOnly = CreateFile(P(path), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE mapping = CreateFileMapping(readOnly, nullptr, PAGE_READONLY, 0, 0, nullptr);
    ASSERT_NE(mapping, nullptr);
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0), nullptr);
    // The file has 100 bytes, so a length of 101 runs past its end. In the next request, offset
    // 100 leaves no bytes at all.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 101), nullptr);
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 100, 0), nullptr);
    // Byte 1 exists, but the offset is not a multiple of the allocation granularity.
    EXPECT_EQ(MapViewOfFile(mapping, FILE_MAP_READ, 0, 1, 1), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MAPPED_ALIGNMENT);
    // Going from 100 to 200 bytes would mean growing the file, which a read-only mapping cannot
    // do.
    EXPECT_EQ(CreateFileMapping(readOnly, nullptr, PAGE_READONLY, 0, 200, nullptr), nullptr);
    auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view[99], 'x');
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    CloseHandle(readOnly);
    EXPECT_EQ(CreateFileMapping(nullptr, nullptr, PAGE_READWRITE, 0, 10, nullptr), nullptr);
}

TEST(MappedFileTest, GuardedCopyFailsInsteadOfCrashingOnALostPage)
{
    TestFolder folder;
    const auto path = folder.Write("shrinks.bin", std::string(8192, 'y'));
    HANDLE file = OpenReadWrite(path, OPEN_EXISTING);
    HANDLE mapping = CreateFileMapping(file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
    auto* view = static_cast<char*>(MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0));
    ASSERT_NE(view, nullptr);
    char buffer[16];
    EXPECT_TRUE(MappedFile::GuardedCopy(buffer, view, sizeof buffer));
    EXPECT_EQ(buffer[0], 'y');

    // Shortens the file while the view is still mapped. The addresses remain, but the pages have
    // no file data behind them, and a plain access would raise SIGBUS.
    ASSERT_EQ(truncate(path.c_str(), 0), 0);
    // Tried with the lost page as the source and then as the destination, since either side of the
    // copy can fault.
    EXPECT_FALSE(MappedFile::GuardedCopy(buffer, view + 4096, sizeof buffer));
    EXPECT_FALSE(MappedFile::GuardedCopy(view, buffer, sizeof buffer));
    UnmapViewOfFile(view);
    CloseHandle(mapping);
    CloseHandle(file);
}

} // namespace
