/*
 * Checks that opening, reading and listing by name accept regular files and turn away pipes,
 * sockets, folders and devices without hanging on them. The fixture fills a scratch folder with
 * one entry of each kind it can make, and the tests run the same names through Open, ReadStart and
 * OpenStream. A further test lists that folder with CFileFind, so its expected names depend on
 * what SetUp created.
 */
#include "platform/core/FileSystem.h"
#include "platform/core/RegularFile.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A listening socket's file in the folder; the descriptor stays open while the test runs.
int MakeSocketFile(const std::filesystem::path& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string native = path.string();
    // sun_path is a small fixed array. The >= keeps one byte of the zeroed address free for the
    // terminating NUL, so a path exactly as long as the array is refused.
    if (fd < 0 || native.size() >= sizeof address.sun_path)
        return -1;
    native.copy(address.sun_path, native.size());
    return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? fd : -1;
}

class RegularFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.Write("photo.jpg", "12345");
        ASSERT_EQ(::mkfifo((m_folder / "pipe.jpg").c_str(), 0600), 0);
        // The target is relative and resolves in the link's own folder, so link.jpg leads to the
        // pipe and is expected to fail like it.
        ASSERT_EQ(::symlink("pipe.jpg", (m_folder / "link.jpg").c_str()), 0);
        std::filesystem::create_directory(m_folder / "folder.jpg");
        m_socket = MakeSocketFile(m_folder / "socket.jpg");
    }
    void TearDown() override
    {
        if (m_socket >= 0)
            ::close(m_socket);
    }
    std::string Path(const std::string& name) const { return (m_folder / name).string(); }

    TestSupport::TestFolder m_folder;
    int m_socket = -1;
};

TEST_F(RegularFileTest, OnlyARegularFileOpensAndNothingElseBlocks)
{
    const struct {
        std::string path;
        int error;  // 0: opens
    } cases[] = {
        {"photo.jpg", 0},   {"pipe.jpg", EINVAL},   {"link.jpg", EINVAL},
        {"folder.jpg", EISDIR}, {"socket.jpg", ENXIO}, {"missing.jpg", ENOENT},
    };
    for (const auto& c : cases) {
        if (c.path == "socket.jpg" && m_socket < 0)
            continue;
        // Opening a pipe for reading or writing alone normally waits for the other end. No other
        // end exists here, so a waiting open would hang the test.
        for (const int flags : {O_RDONLY, O_WRONLY, O_RDWR}) {
            errno = 0;
            const int fd = RegularFile::Open(Path(c.path), flags | O_CLOEXEC);
            if (c.error == 0) {
                ASSERT_GE(fd, 0) << c.path;
                // The flag is looked at on the finished descriptor: a caller's later reads and
                // writes must not inherit a non-blocking mode.
                EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0) << "the descriptor blocks as usual";
                ::close(fd);
                continue;
            }
            EXPECT_LT(fd, 0) << c.path << " flags " << flags;
            // A socket's open fails in the kernel itself; a folder opens only for reading.
            if (c.path != "socket.jpg" && !(c.path == "folder.jpg" && flags != O_RDONLY)) {
                EXPECT_EQ(errno, c.error) << c.path << " flags " << flags;
            }
        }
        // The old text shows that a failed read empties the result, while a good one replaces it
        // with the first 3 of the 5 bytes, "123".
        std::string bytes = "old";
        EXPECT_EQ(RegularFile::ReadStart(Path(c.path), 3, bytes), c.error == 0) << c.path;
        EXPECT_EQ(bytes, c.error == 0 ? "123" : "") << c.path;
        std::FILE* stream = RegularFile::OpenStream(Path(c.path), "rb");
        EXPECT_EQ(stream != nullptr, c.error == 0) << c.path;
        if (stream)
            std::fclose(stream);
    }
    EXPECT_LT(RegularFile::Open("/dev/null", O_RDONLY), 0) << "a device is no file either";
}

TEST_F(RegularFileTest, StreamModesAndAShortRead)
{
    std::FILE* created = RegularFile::OpenStream(Path("new.txt"), "wb");
    ASSERT_NE(created, nullptr);
    std::fputs("abc", created);
    std::fclose(created);
    std::FILE* appended = RegularFile::OpenStream(Path("new.txt"), "ab");
    ASSERT_NE(appended, nullptr);
    std::fputs("de", appended);
    std::fclose(appended);
    std::string bytes;
    // Asking for 100 bytes of a 5-byte file is a success with fewer bytes, not an error.
    EXPECT_TRUE(RegularFile::ReadStart(Path("new.txt"), 100, bytes));
    EXPECT_EQ(bytes, "abcde");
    EXPECT_EQ(RegularFile::OpenStream(Path("new.txt"), "x"), nullptr);
}

TEST_F(RegularFileTest, AFolderListingLeavesOutPipesSocketsAndDevices)
{
    CFileFind find;
    std::set<std::string> names;
    for (BOOL more = find.FindFile(CString::FromUtf8((m_folder.Path().string() + "/*.*").c_str())); more;) {
        // FindNextFile loads the entry that the getters then describe and returns whether another
        // follows. It therefore comes before GetFileName, and the last entry is still handled
        // after it has returned FALSE.
        more = find.FindNextFile();
        if (!find.IsDots())
            names.insert(find.GetFileName().ToUtf8());
    }
    // A link is listed as what it points at.
    EXPECT_EQ(names, (std::set<std::string>{"folder.jpg", "photo.jpg"}));
    CFileFind exact;
    EXPECT_TRUE(exact.FindFile(CString::FromUtf8(Path("pipe.jpg").c_str()))) << "a name asked for is still seen";
}

} // namespace
