#include "src/imaging/MemoryMappedFile.h"

#include "platform/core/FileSystem.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

CString PathOf(const std::filesystem::path& path)
{
    return FileSystem::FromNative(path.string());
}

Kernel::CPtr<MemoryMappedView> Map(MemoryMappedFile& file, LONGLONG offset, LONGLONG length)
{
    Kernel::CPtr<MemoryMappedView> view;
    view.Attach(file.MapView(offset, length));
    return view;
}

TEST(MemoryMappedFile, OpenAndCreateFailWithoutLeavingAFile)
{
    TestSupport::TestFolder folder;
    MemoryMappedFile file;
    EXPECT_FALSE(file.Open(PathOf(folder / "missing")));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Create(PathOf(folder / "empty"), 0));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty"));
}

TEST(MemoryMappedFile, ViewsReachExactlyTheirRange)
{
    TestSupport::TestFolder folder;
    MemoryMappedFile file;
    ASSERT_TRUE(file.Create(PathOf(folder / "f"), 3 * 4096 + 100));
    const auto size = LONGLONG(file.GetSize());
    EXPECT_FALSE(Map(file, size, 0));
    EXPECT_FALSE(Map(file, -1, 1));
    EXPECT_FALSE(Map(file, size - 10, 11));

    const auto last = Map(file, size - 1, 1);
    ASSERT_TRUE(last);
    const BYTE mark = 0x5A;
    ASSERT_TRUE(last->Write(&mark, 1));

    // An unaligned view starts its data at the exact offset.
    const auto unaligned = Map(file, 4097, 64);
    ASSERT_TRUE(unaligned);
    const char text[] = "unaligned";
    ASSERT_TRUE(unaligned->Write(text, sizeof text));
    const auto wide = Map(file, 0, size);
    ASSERT_TRUE(wide);
    EXPECT_EQ(std::memcmp(wide->GetData() + 4097, text, sizeof text), 0);
    EXPECT_EQ(wide->GetData()[size - 1], mark);
    LONGLONG first = 0, end = 0;
    unaligned->GetRange(first, end);
    EXPECT_EQ(first, 4097);
    EXPECT_EQ(end, 4097 + 63);

    // A copy longer than the view copies nothing.
    std::vector<BYTE> tooLong(65, 0xEE);
    EXPECT_FALSE(unaligned->Write(tooLong.data(), LONGLONG(tooLong.size())));
    EXPECT_EQ(std::memcmp(wide->GetData() + 4097, text, sizeof text), 0);
}

TEST(MemoryMappedFile, GrowKeepsOldViewsAndReachesNewBytes)
{
    TestSupport::TestFolder folder;
    MTMemoryMappedFile file;
    ASSERT_TRUE(file.Create(PathOf(folder / "f"), 4096));
    const auto before = Map(file, 0, 16);
    ASSERT_TRUE(before->Write("old bytes", 10));
    ASSERT_TRUE(file.Grow(8192));
    EXPECT_EQ(file.GetSize(), 4096u + 8192u);
    char read[10] = {};
    EXPECT_TRUE(before->Read(read, 10));
    EXPECT_STREQ(read, "old bytes");
    const auto after = Map(file, 4096 + 8000, 100);
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->Write("new", 4));
    // The grown part is really on disk, not a hole.
    EXPECT_EQ(std::filesystem::file_size(folder / "f"), 4096u + 8192u);
}

TEST(MemoryMappedFile, GrowBeyondTheFreeDiskSpaceIsRefused)
{
    TestSupport::TestFolder folder;
    MemoryMappedFile file;
    ASSERT_TRUE(file.Create(PathOf(folder / "f"), 4096));
    const ULONGLONG free = file.GetFreeDiskSpace(FALSE);
    ASSERT_GT(free, 0u);
    EXPECT_FALSE(file.Grow(free));
    EXPECT_EQ(file.GetSize(), 4096u);
}

TEST(MemoryMappedFile, ViewOfAShrunkFileFailsInsteadOfCrashing)
{
    TestSupport::TestFolder folder;
    MemoryMappedFile file;
    ASSERT_TRUE(file.Create(PathOf(folder / "f"), 1 << 20));
    const auto view = Map(file, 512 * 1024, 4096);
    ASSERT_TRUE(view);
    ASSERT_TRUE(file.SetSize(4096));
    std::vector<BYTE> bytes(4096);
    EXPECT_FALSE(view->Read(bytes.data(), LONGLONG(bytes.size())));
    EXPECT_FALSE(view->Write(bytes.data(), LONGLONG(bytes.size())));
}

TEST(MemoryMappedFile, DeleteOnCloseSurvivesResizing)
{
    TestSupport::TestFolder folder;
    const auto path = folder / "f";
    {
        MemoryMappedFile file;
        ASSERT_TRUE(file.Create(PathOf(path), 4096));
        ASSERT_TRUE(file.SetSize(8192));
        EXPECT_TRUE(file.GetDeleteOnClose());
        file.Close();
        EXPECT_FALSE(std::filesystem::exists(path));
    }
    MemoryMappedFile kept;
    ASSERT_TRUE(kept.Create(PathOf(path), 4096));
    kept.SetDeleteOnClose(FALSE);
    kept.Close();
    EXPECT_TRUE(std::filesystem::exists(path));
    ASSERT_TRUE(kept.Open(PathOf(path)));
    EXPECT_EQ(kept.GetSize(), 4096u);
}

TEST(MemoryMappedFile, ViewsOutliveClosing)
{
    TestSupport::TestFolder folder;
    auto file = std::make_unique<MemoryMappedFile>();
    ASSERT_TRUE(file->Create(PathOf(folder / "f"), 4096));
    const auto view = Map(*file, 100, 10);
    ASSERT_TRUE(view->Write("kept", 5));
    file.reset();
    char read[5] = {};
    EXPECT_TRUE(view->Read(read, 5));
    EXPECT_STREQ(read, "kept");
}

} // namespace
