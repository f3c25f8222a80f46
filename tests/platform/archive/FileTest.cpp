/*
 * Checks the disk, memory and text file classes by their return values, resulting contents and
 * exception causes. The disk tests build their files inside a TestFolder, while the memory tests
 * need no path. Most tests carry one file position from step to step, so the expected numbers
 * depend on the order of the calls. Expected failures go through FileErrorCause, which turns a
 * thrown exception into a number that can be compared.
 */
#include "platform/archive/File.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>

#include "tests/support/TestFolder.h"

namespace {

CString PathOf(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

// Runs an operation that must throw a CFileException and returns its cause.
int FileErrorCause(const std::function<void()>& operation)
{
    // The exception arrives as a pointer, so the cause is copied out before Delete ends its life.
    // Without an exception the result is -1, which makes the caller's comparison with an expected
    // cause fail.
    try {
        operation();
    } catch (CFileException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

TEST(FileTest, WriteSeekReadAndResize)
{
    TestSupport::TestFolder folder;
    const CString path = PathOf(folder / "data.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary);
        file.Write("hello world", 11);
        EXPECT_EQ(file.GetLength(), 11u);
        // Five back from the end of 11 bytes is offset 6, the "w" of "world".
        EXPECT_EQ(file.Seek(-5, CFile::end), 6u);
        // Zero filling supplies the terminator that EXPECT_STREQ needs, since Read stores only the
        // five bytes.
        char buffer[16] = {};
        EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
        EXPECT_STREQ(buffer, "world");
        // Reading at the end of the file returns 0 and does not throw.
        EXPECT_EQ(file.Read(buffer, sizeof buffer), 0u);
        // Cuts the file to "hello". The position was at offset 11, so it has to go back to the
        // start before the next read.
        file.SetLength(5);
        file.SeekToBegin();
        EXPECT_EQ(file.Read(buffer, sizeof buffer), 5u);
        EXPECT_EQ(file.GetFileName(), CString(u"data.bin"));
        EXPECT_EQ(file.GetFileTitle(), CString(u"data"));
        EXPECT_EQ(file.GetFilePath(), path);
        file.Flush();
        file.Close();
    }
    CFile reopened;
    // With modeNoTruncate, modeCreate opens the existing file and keeps its five bytes.
    ASSERT_TRUE(reopened.Open(path, CFile::modeWrite | CFile::modeCreate | CFile::modeNoTruncate));
    EXPECT_EQ(reopened.GetLength(), 5u);
    EXPECT_EQ(FileErrorCause([&] { reopened.Seek(-1, CFile::begin); }), CFileException::badSeek);
}

TEST(FileTest, OpenFailuresAreReported)
{
    TestSupport::TestFolder folder;
    const struct {
        std::string name;
        UINT flags;
        int cause;
    } cases[] = {
        {"missing.bin", CFile::modeRead, CFileException::fileNotFound},
        {"", CFile::modeRead, CFileException::fileNotFound},
        {".", CFile::modeRead, CFileException::accessDenied},
        {"no/such/folder/x", CFile::modeCreate | CFile::modeWrite, CFileException::fileNotFound},
        // A pipe would block the open or its reads until someone writes to it.
        {"pipe", CFile::modeRead, CFileException::badPath},
        {"pipe", CFile::modeWrite | CFile::modeCreate, CFileException::badPath},
    };
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const auto& c : cases) {
        // An empty name must stay an empty path; joined to the folder it would name the folder
        // itself.
        const CString path = c.name.empty() ? CString() : PathOf(folder / c.name);
        CFile file;
        CFileException error;
        // Each row runs twice: Open returns false and fills in the error object, while the
        // constructor throws an exception with the same cause.
        EXPECT_FALSE(file.Open(path, c.flags, &error)) << c.name;
        EXPECT_EQ(error.m_cause, c.cause) << c.name;
        EXPECT_EQ(error.m_strFileName, path);
        EXPECT_EQ(FileErrorCause([&] { CFile thrown(path, c.flags); }), c.cause) << c.name;
    }
}

TEST(FileTest, StatusRenameAndRemove)
{
    TestSupport::TestFolder folder;
    const CString path = PathOf(folder.Write("a.txt", "12345"));
    CFileStatus status;
    ASSERT_TRUE(CFile::GetStatus(path, status));
    EXPECT_EQ(status.m_size, 5u);
    EXPECT_EQ(status.m_attribute & CFile::directory, 0);
    EXPECT_GT(status.m_mtime, 0);
    EXPECT_EQ(CString(status.m_szFullName), path);
    ASSERT_TRUE(CFile::GetStatus(PathOf(folder.Path()), status));
    EXPECT_NE(status.m_attribute & CFile::directory, 0);
    EXPECT_FALSE(CFile::GetStatus(PathOf(folder / "none"), status));

    // The leading dot is what makes the renamed file report the hidden attribute.
    const CString moved = PathOf(folder / ".b.txt");
    CFile::Rename(path, moved);
    ASSERT_TRUE(CFile::GetStatus(moved, status));
    EXPECT_NE(status.m_attribute & CFile::hidden, 0);
    // The first rename moved the source away, so repeating it finds no file.
    EXPECT_EQ(FileErrorCause([&] { CFile::Rename(path, moved); }), CFileException::fileNotFound);
    CFile::Remove(moved);
    EXPECT_EQ(FileErrorCause([&] { CFile::Remove(moved); }), CFileException::fileNotFound);
}

TEST(FileTest, MemoryFileGrowsAndDetaches)
{
    // The six bytes written next exceed the 4 given here, so the buffer has to grow.
    CMemFile file(4);
    file.Write("abcdef", 6);
    // Moves two bytes past the end at 6. Writing one byte at offset 8 then gives a length of 9.
    file.Seek(8, CFile::begin);
    file.Write("z", 1); // the gap reads as zeros
    EXPECT_EQ(file.GetLength(), 9u);
    file.SeekToBegin();
    char buffer[9];
    EXPECT_EQ(file.Read(buffer, 9), 9u);
    // Both strings get an explicit length, as the zeros in the gap would otherwise end them after
    // "abcdef".
    EXPECT_EQ(std::string(buffer, 9), std::string("abcdef\0\0z", 9));
    // The position is 9, so going back 10 would land at -1.
    EXPECT_EQ(FileErrorCause([&] { file.Seek(-10, CFile::current); }), CFileException::badSeek);
    // Shortening the file also pulls the position back from 9 to the new end at 3.
    file.SetLength(3);
    EXPECT_EQ(file.GetPosition(), 3u);
    // Detach hands the buffer to the caller, who must release it with free, and leaves the file
    // empty.
    BYTE* pData = file.Detach();
    EXPECT_EQ(std::memcmp(pData, "abc", 3), 0);
    EXPECT_EQ(file.GetLength(), 0u);
    std::free(pData);
}

TEST(FileTest, FixedMemoryFileCannotGrow)
{
    BYTE bytes[4] = {1, 2, 3, 4};
    CMemFile file(bytes, sizeof bytes);
    EXPECT_EQ(file.GetLength(), 4u);
    BYTE first = 0;
    file.Read(&first, 1);
    EXPECT_EQ(first, 1);
    // The read moved the position to 1, so these three bytes fill offsets 1 to 3 exactly. One more
    // byte would need growth, which a buffer supplied by the caller does not allow.
    file.Write("xyz", 3);
    EXPECT_EQ(bytes[3], 'z');
    try {
        file.Write("!", 1);
        ADD_FAILURE() << "no exception";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    // The detached pointer is the local array itself, so here nothing is freed.
    EXPECT_EQ(file.Detach(), bytes);
}

TEST(FileTest, TextLines)
{
    TestSupport::TestFolder folder;
    // Covers a UTF-8 byte order mark, which must not show up in the first line, both CRLF and LF
    // endings, an empty line, and a last line without an ending.
    const CString path = PathOf(folder.Write("lines.txt", "\xEF\xBB\xBFone\r\ntw\xC3\xB6\n\nlast"));
    CStdioFile file(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText);
    CString line;
    const char16_t* expected[] = {u"one", u"tw\u00F6", u"", u"last"};
    for (const char16_t* text : expected) {
        ASSERT_TRUE(file.ReadString(line));
        EXPECT_EQ(line, CString(text));
    }
    EXPECT_FALSE(file.ReadString(line));
    file.Close();

    const CString written = PathOf(folder / "out.txt");
    CStdioFile out(written, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    out.WriteString(u"a\u20AC\n");
    out.WriteString(u"b");
    // One byte for "a", three for the euro sign, one for the line feed and one for "b" make 6, so
    // neither a byte order mark nor a carriage return was added.
    EXPECT_EQ(out.GetLength(), 6u);
    out.Close();
    CStdioFile in(written, CFile::modeRead);
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, CString(u"a\u20AC"));
    ASSERT_TRUE(in.ReadString(line));
    EXPECT_EQ(line, CString(u"b"));
}

} // namespace
