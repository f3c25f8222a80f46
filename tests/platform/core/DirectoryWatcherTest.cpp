/*
 * Checks the folder watching calls in two forms: a notification handle that is waited on, and
 * overlapped reads whose results arrive through a completion port. FolderReader drives the second
 * form: Issue starts a read, Complete takes its result, gathers the names and issues the next, and
 * WaitFor repeats that until a name turns up. The tests change real files in temporary folders and
 * wait for the report, so a read must be issued before the change it should see. Waits have a
 * generous limit, and a zero wait is used to ask for the present state.
 */
#include "platform/core/DirectoryWatcher.h"

#include "tests/platform/core/SystemTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using SystemTest::P;
using TestSupport::TestFolder;

// Generous: only a broken watcher takes this long.
constexpr DWORD kLongWait = 10000;

TEST(ChangeNotificationTest, SignalledWhenAFileIsCreated)
{
    TestFolder folder;
    // FALSE limits the watch to the folder itself, and the filter to names that appear, vanish or
    // change.
    HANDLE notification = FindFirstChangeNotification(P(folder.Path()), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME);
    ASSERT_NE(notification, INVALID_HANDLE_VALUE);
    // A wait of zero only polls: a fresh notification is not signalled before anything has
    // happened.
    EXPECT_EQ(WaitForSingleObject(notification, 0), WAIT_TIMEOUT);
    folder.Write("new.jpg", "x");
    EXPECT_EQ(WaitForSingleObject(notification, kLongWait), WAIT_OBJECT_0);
    // It stays signalled until it is asked for the next change.
    EXPECT_EQ(WaitForSingleObject(notification, 0), WAIT_OBJECT_0);
    // Re-arms the handle and clears its signal, so that the wait below times out until the next
    // change.
    EXPECT_TRUE(FindNextChangeNotification(notification));
    EXPECT_EQ(WaitForSingleObject(notification, 0), WAIT_TIMEOUT);
    // Removing a file changes the folder's names just as creating one does.
    fs::remove(folder / "new.jpg");
    EXPECT_EQ(WaitForSingleObject(notification, kLongWait), WAIT_OBJECT_0);
    EXPECT_TRUE(FindCloseChangeNotification(notification));
    // The handle is closed by now, so it must be turned down.
    EXPECT_FALSE(FindNextChangeNotification(notification));
}

TEST(ChangeNotificationTest, RefusesWhatCannotBeWatched)
{
    TestFolder folder;
    const auto file = folder.Write("plain.txt", "");
    EXPECT_EQ(FindFirstChangeNotification(P(file), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME), INVALID_HANDLE_VALUE);
    // Read straight after the failing call, before another call can set a different error.
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
    EXPECT_EQ(FindFirstChangeNotification(P(folder / "missing"), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME), INVALID_HANDLE_VALUE);
    // The folder is fine here, but a filter of zero asks for no kind of change and is refused.
    EXPECT_EQ(FindFirstChangeNotification(P(folder.Path()), FALSE, 0), INVALID_HANDLE_VALUE);
}

// A folder watched as a port-driven reader does: one read outstanding, re-issued after each
// completion, names gathered from the records.
class FolderReader {
public:
    FolderReader(const fs::path& folder, DWORD filter, DWORD bufferSize = 102400) : m_filter(filter), m_buffer(bufferSize)
    {
        // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a folder, and
        // FILE_FLAG_OVERLAPPED lets reads finish later through the port.
        m_folder = CreateFile(P(folder), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
        // The folder is tied to a new port under the key 77, which comes back with every
        // completion and is checked in Complete.
        m_port = CreateIoCompletionPort(m_folder, nullptr, 77, 0);
    }
    ~FolderReader()
    {
        CloseHandle(m_port);
        CloseHandle(m_folder);
    }
    bool Ready() const { return m_folder != INVALID_HANDLE_VALUE && m_port != nullptr; }
    HANDLE Port() const { return m_port; }

    // The read fills m_buffer and m_overlapped after this call has returned, so the object must
    // stay in place and only one read may be outstanding at a time. TRUE includes the sub folders.
    bool Issue() { return ReadDirectoryChangesW(m_folder, m_buffer.data(), static_cast<DWORD>(m_buffer.size()), TRUE, m_filter, nullptr, &m_overlapped, nullptr); }

    // Waits for one completion, keeps what it reported and issues the next read.
    bool Complete(DWORD milliseconds)
    {
        DWORD bytes = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED done = nullptr;
        // False covers a timeout as well; the earlier read is then still outstanding, so no new
        // one is issued.
        if (!GetQueuedCompletionStatus(m_port, &bytes, &key, &done, milliseconds))
            return false;
        EXPECT_EQ(key, 77u);
        EXPECT_EQ(done, &m_overlapped);
        lastBytes = bytes;
        // The records must be parsed before Issue, because the next read writes into the same
        // buffer.
        Parse(bytes);
        return Issue();
    }

    // Waits for completions until `name` has been reported.
    bool WaitFor(const std::string& name)
    {
        // The name may have come with an earlier completion, so the set is looked at before
        // waiting. Waiting in slices of 200 milliseconds lets the deadline be checked even when
        // nothing arrives.
        const ULONGLONG end = GetTickCount64() + kLongWait;
        while (!names.count(name) && GetTickCount64() < end)
            Complete(200);
        return names.count(name) > 0;
    }

    std::set<std::string> names;
    // Starts at a value no real completion gives, so an empty completion with 0 bytes can be told
    // from none at all.
    DWORD lastBytes = 0xFFFFFFFFu;

private:
    void Parse(DWORD bytes)
    {
        // A record begins with three 4-byte fields, 12 bytes, followed by the name. The loop goes
        // on only while a whole header fits; with 0 bytes it does not run at all.
        for (DWORD offset = 0; offset + 12 <= bytes;) {
            const auto* record = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(m_buffer.data() + offset);
            if (offset + 12 + record->FileNameLength > bytes)
                break;
            // FileNameLength counts bytes and the name is not terminated by a zero. The 5
            // characters of "a.jpg" are reported as 10 bytes, hence the division by 2.
            names.insert(CString(std::u16string(record->FileName, record->FileNameLength / 2)).ToUtf8());
            // An offset of 0 marks the last record; without this check the loop would read the
            // same record forever.
            if (record->NextEntryOffset == 0)
                break;
            offset += record->NextEntryOffset;
        }
    }

    HANDLE m_folder = INVALID_HANDLE_VALUE;
    HANDLE m_port = nullptr;
    DWORD m_filter;
    std::vector<BYTE> m_buffer;
    OVERLAPPED m_overlapped{};
};

TEST(DirectoryChangesTest, ReportsFilesInSubFoldersThroughThePort)
{
    TestFolder folder;
    TestFolder outside;
    fs::create_directory(folder / "sub");
    fs::create_directory_symlink(outside.Path(), folder / "link");
    FolderReader reader(folder.Path(), FILE_NOTIFY_CHANGE_CREATION | FILE_NOTIFY_CHANGE_LAST_WRITE);
    ASSERT_TRUE(reader.Ready());
    ASSERT_TRUE(reader.Issue());

    DWORD bytes = 0;
    ULONG_PTR key = 0;
    // Set to something other than null, so that null afterwards proves the call wrote it. False
    // together with null means that no packet was taken from the port.
    LPOVERLAPPED done = reinterpret_cast<LPOVERLAPPED>(1);
    EXPECT_FALSE(GetQueuedCompletionStatus(reader.Port(), &bytes, &key, &done, 0));
    EXPECT_EQ(GetLastError(), WAIT_TIMEOUT);
    EXPECT_EQ(done, nullptr);

    folder.Write("sub/a.jpg", "a");
    EXPECT_TRUE(reader.WaitFor("sub/a.jpg"));

    // A folder made while watching is watched too, and what lands in it is reported.
    folder.Write("late/deeper/b.jpg", "b");
    EXPECT_TRUE(reader.WaitFor("late/deeper/b.jpg"));

    // A finished file renamed into place counts as written.
    fs::rename(outside.Write("saved.tmp", "s"), folder / "sub" / "saved.jpg");
    EXPECT_TRUE(reader.WaitFor("sub/saved.jpg"));

    // Nothing is reported through the link to a folder elsewhere.
    outside.Write("x.jpg", "x");
    folder.Write("marker.jpg", "m");
    EXPECT_TRUE(reader.WaitFor("marker.jpg"));
    // The marker was written after the file behind the link, so once it has been reported the test
    // need not sleep to look for the unwanted name.
    EXPECT_EQ(reader.names.count("link/x.jpg"), 0u);
}

TEST(DirectoryChangesTest, PostedPacketWakesTheWaiter)
{
    TestFolder folder;
    FolderReader reader(folder.Path(), FILE_NOTIFY_CHANGE_LAST_WRITE);
    ASSERT_TRUE(reader.Ready());
    ASSERT_TRUE(reader.Issue());
    // Posts a packet from another thread while a read is outstanding, the way a waiting thread is
    // told to stop.
    std::thread halt([&] { PostQueuedCompletionStatus(reader.Port(), 0, 0, nullptr); });
    DWORD bytes = 1;
    ULONG_PTR key = 1;
    LPOVERLAPPED done = reinterpret_cast<LPOVERLAPPED>(1);
    EXPECT_TRUE(GetQueuedCompletionStatus(reader.Port(), &bytes, &key, &done, kLongWait));
    halt.join();
    // A null overlapped pointer tells a posted packet from a finished read. The three variables
    // started as nonzero, so the zeros are what was posted.
    EXPECT_EQ(done, nullptr);
    EXPECT_EQ(bytes, 0u);
    EXPECT_EQ(key, 0u);
}

TEST(DirectoryChangesTest, TooSmallABufferCompletesEmpty)
{
    TestFolder folder;
    // The buffer has room for little more than a record's header, while the file name below needs
    // 66 bytes as UTF-16.
    FolderReader reader(folder.Path(), FILE_NOTIFY_CHANGE_FILE_NAME, sizeof(FILE_NOTIFY_INFORMATION));
    ASSERT_TRUE(reader.Ready());
    ASSERT_TRUE(reader.Issue());
    folder.Write("a-name-longer-than-the-buffer.jpg", "");
    // A change that does not fit still completes the read, with 0 bytes. That tells the reader
    // that something happened but not what, so no names are gathered.
    EXPECT_TRUE(reader.Complete(kLongWait));
    EXPECT_EQ(reader.lastBytes, 0u);
    EXPECT_TRUE(reader.names.empty());
}

TEST(DirectoryChangesTest, RejectsWhatIsNotAWatchableFolder)
{
    TestFolder folder;
    const auto file = folder.Write("f.txt", "");
    // The handle is good for reading, but it belongs to a file, so both the folder read and the
    // port must refuse it.
    HANDLE plain = CreateFile(P(file), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    BYTE buffer[256];
    OVERLAPPED overlapped{};
    EXPECT_FALSE(ReadDirectoryChangesW(plain, buffer, sizeof buffer, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &overlapped, nullptr));
    EXPECT_EQ(CreateIoCompletionPort(plain, nullptr, 1, 0), nullptr);
    CloseHandle(plain);

    HANDLE directory = CreateFile(P(folder.Path()), FILE_LIST_DIRECTORY, 7, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Without a port there is nothing to complete an overlapped read through.
    EXPECT_FALSE(ReadDirectoryChangesW(directory, buffer, sizeof buffer, FALSE, FILE_NOTIFY_CHANGE_FILE_NAME, nullptr, &overlapped, nullptr));
    CloseHandle(directory);
}

} // namespace
