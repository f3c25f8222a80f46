/*
 * A thread per folder reads change records through an I/O completion port, filters the names and
 * keeps them until TakeChanges moves them out. m_changeLock guards the pending names, the holds
 * and the collecting flag; m_portLock guards the port handle; the two are not held together.
 * Packets posted to the port reach the thread in its wait and tell it to end or to wait for quiet
 * afresh. Start ends an earlier watch first, and Stop joins the thread before it clears the paths
 * that the thread reads.
 */
#include "src/archive/WatchFolder.h"

#include "platform/core/DirectoryWatcher.h"
#include "platform/core/FileHandle.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/MessageQueue.h"
#include "src/archive/PathHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/base/NotifyWnd.h"
#include "src/base/PathParts.h"
#include "src/import/MediaFileFilter.h"

#include <cstring>

namespace {

constexpr int IdleWait = 2;
// The completion key of the packet Wake posts; Halt's packet has key 0.
constexpr ULONG_PTR WakeKey = 1;

// The lower-cased extension lists of every media type, each pattern followed by ";".
CString MediaExtensions()
{
    CString common, image, audio, video, raw;
    BuildMediaFileFilter(common, image, audio, video, raw, MediaExtensionsReadable);
    CString all = common + u";" + image + u";" + raw + u";" + audio + u";" + video + u";";
    // AddChanges lower-cases a file's extension as well, so ".JPG" is found under ".jpg".
    all.MakeLower();
    return all;
}

void Tidy(std::vector<CString>& names)
{
    SortUniqueNoCase(names);
    RemoveBackupNames(names);
}

} // namespace

WatchFolder::WatchFolder() : m_extensions(MediaExtensions())
{
    // By default a CWinThread deletes itself when its thread ends. This object is
    // reference-counted, and Halt still needs m_hThread after the thread is done.
    m_bAutoDelete = FALSE;
}

WatchFolder::~WatchFolder()
{
    // The thread works on this object's members, so it must have ended before they are destroyed.
    Stop();
}

BOOL WatchFolder::Start(HWND notifyWnd, const CString& path, BOOL includeSubFolders)
{
    // Stop empties m_path before the argument is read, so path must not be the reference that this
    // object's own GetPath returns.
    Stop();
    // A folder that cannot be watched now keeps its place in the list, so saving the album
    // does not forget it while its disk is away.
    m_path = RemoveTrailingBackslash(GetLongPathForm(path));
    m_displayPath = FolderDisplayName(m_path);
    m_includeSubFolders = includeSubFolders ? TRUE : FALSE;
    DWORD inTempFolder = 0;
    m_watchable = IsWatchableFolder(m_path, inTempFolder);
    if (!m_watchable)
        return FALSE;
    // Set before the thread starts, because the thread reads it without any setup of its own.
    m_notifyHwnd = notifyWnd;
    return StartThread();
}

BOOL WatchFolder::StartThread()
{
    if (!CreateThread())
        return FALSE;
    SetThreadPriority(THREAD_PRIORITY_LOWEST);
    return TRUE;
}

void WatchFolder::Stop()
{
    // The thread reads m_path without a lock, so it has to be gone before the fields below are
    // cleared.
    Halt();
    m_path.Empty();
    m_displayPath.Empty();
    m_includeSubFolders = FALSE;
    m_watchable = FALSE;
    m_notifyHwnd = nullptr;
    CSingleLock hold(&m_changeLock, TRUE);
    m_holds.Clear();
}

void WatchFolder::Halt()
{
    if (m_hThread == nullptr)
        return;
    // The event ends the loop at its next turn, and the packet gets the thread out of a wait that
    // may be INFINITE. If the port does not exist yet the event is enough, since WatchLoop tests
    // it before its first wait.
    m_stopEvent.SetEvent();
    {
        CSingleLock hold(&m_portLock, TRUE);
        if (m_port != nullptr)
            PostQueuedCompletionStatus(m_port, 0, 0, nullptr);
    }
    // The port lock must be free by now: InitInstance takes it to close the port, so waiting with
    // it held would never end.
    WaitForSingleObject(m_hThread, INFINITE);
    // The event is a manual-reset one and would end the next thread at once if it stayed set.
    m_stopEvent.ResetEvent();
    CloseHandle(m_hThread);
    m_hThread = nullptr;
    m_nThreadID = 0;
}

void WatchFolder::Suspend(const CString& name)
{
    CSingleLock hold(&m_changeLock, TRUE);
    // Only a running watch records changes; nested writers of one name count each.
    if (m_hThread != nullptr)
        m_holds.Hold(name);
}

void WatchFolder::Resume(const CString& name)
{
    {
        // The block lets go of m_changeLock before Wake takes m_portLock. With two writers on one
        // name the count goes 2, 1, 0, and both calls wake the thread.
        CSingleLock hold(&m_changeLock, TRUE);
        if (!m_holds.Release(name))
            return;
    }
    Wake();
}

void WatchFolder::Wake()
{
    CSingleLock hold(&m_portLock, TRUE);
    if (m_port != nullptr)
        PostQueuedCompletionStatus(m_port, 0, WakeKey, nullptr);
}

BOOL WatchFolder::Covers(const CString& path) const
{
    if (m_path.IsEmpty())
        return FALSE;
    const CString wanted = RemoveTrailingBackslash(path);
    return wanted == m_path || (m_includeSubFolders && PathContains(m_path, wanted)) ? TRUE : FALSE;
}

BOOL WatchFolder::IsWatching() const
{
    return m_hThread != nullptr ? TRUE : FALSE;
}

BOOL WatchFolder::IsCollecting()
{
    CSingleLock hold(&m_changeLock, TRUE);
    return m_collecting;
}

void WatchFolder::TakeChanges(std::vector<CString>& names)
{
    CSingleLock hold(&m_changeLock, TRUE);
    // The caller's old contents are replaced, not added to; the clear is there because a
    // moved-from vector has no promised contents.
    names = std::move(m_changes);
    m_changes.clear();
}

void WatchFolder::AddChanges(const std::vector<CString>& names)
{
    std::vector<CString> media;
    for (const CString& name : names) {
        // The disk is asked before the lock is taken, so a slow one does not hold up TakeChanges.
        // A name whose file has since been deleted or renamed drops out here.
        const DWORD attributes = GetFileAttributes(m_path + u"/" + name);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        CString extension = PathParts(name).extension;
        extension.MakeLower();
        if (m_extensions.Find(extension) >= 0)
            media.push_back(name);
    }
    CSingleLock hold(&m_changeLock, TRUE);
    // Testing and adding happen under one lock, so no Suspend can slip in between. Only the new
    // names are tested; those already pending stay.
    m_holds.DropHeld(media);
    m_changes.insert(m_changes.end(), media.begin(), media.end());
    // The whole list is tidied, not just the new part, because one file is often reported in
    // several batches.
    Tidy(m_changes);
}

void WatchFolder::NotifySettled()
{
    CSingleLock hold(&m_changeLock, TRUE);
    // PostMessage does not wait for the window's thread, so holding the lock here cannot block on
    // a UI that wants it.
    if (!m_changes.empty() && IsWindow(m_notifyHwnd))
        PostMessage(m_notifyHwnd, WM_WATCHEDFOLDERS_NOTIFY, 0, reinterpret_cast<LPARAM>(this));
}

std::vector<CString> WatchFolder::ParseChangeBuffer(const BYTE* buffer, DWORD size, DWORD filled)
{
    std::vector<CString> names;
    // A record must leave room for a terminator in the buffer and lie inside what was written.
    const ULONGLONG end = filled < size ? filled : size;
    // The offset is 64 bits wide, so adding 32-bit values from the buffer cannot wrap round.
    for (ULONGLONG offset = 0;;) {
        if (offset + 12 > end)
            break;
        DWORD next = 0, length = 0;
        std::memcpy(&next, buffer + offset, sizeof next);
        std::memcpy(&length, buffer + offset + 8, sizeof length);
        // A record holds the offset of the next at byte 0, the name's length in bytes at 8 and the
        // name from 12. For "a.jpg" the length is 10, so the record ends at 22 and the buffer must
        // reach 24.
        if (offset + 12 + length + 2 > size || offset + 12 + length > end)
            break;
        std::u16string name(length / 2, u'\0');
        std::memcpy(name.data(), buffer + offset + 12, name.size() * sizeof(char16_t));
        names.emplace_back(std::u16string_view(name));
        if (next == 0)
            break;
        // The step is not zero here, so the offset grows and the loop ends; the test at its top
        // catches a step past the end.
        offset += next;
    }
    return names;
}

std::vector<CString> WatchFolder::ListAllFiles() const
{
    CStringArray found;
    FindMediaFiles(m_path, m_extensions, !m_includeSubFolders, found);
    std::vector<CString> names;
    // The extra 1 is for the slash: with "/pics" the prefix is 6, and "/pics/a.jpg" gives "a.jpg".
    const int prefix = m_path.GetLength() + 1;
    for (const CString& path : found)
        if (path.GetLength() > prefix)
            names.push_back(path.Mid(prefix));
    return names;
}

BOOL WatchFolder::InitInstance()
{
    // Opening a directory needs the backup flag, and the overlapped flag lets its reads complete
    // through the port.
    HANDLE folder = CreateFile(m_path, FILE_LIST_DIRECTORY, 7, nullptr, OPEN_EXISTING,
                               FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return FALSE;
    {
        CSingleLock hold(&m_portLock, TRUE);
        m_port = CreateIoCompletionPort(folder, nullptr, reinterpret_cast<ULONG_PTR>(this), 0);
        if (m_port == nullptr) {
            CloseHandle(folder);
            return FALSE;
        }
    }
    WatchLoop(folder);
    {
        CSingleLock hold(&m_portLock, TRUE);
        CloseHandle(m_port);
        m_port = nullptr;
    }
    CloseHandle(folder);
    // FALSE also after a normal watch: the thread has no message loop to run and ends here.
    return FALSE;
}

void WatchFolder::WatchLoop(HANDLE folder)
{
    std::vector<BYTE> buffer(BufferSize, 0);
    OVERLAPPED overlapped{};
    int wait = IdleWait;
    {
        // A name let go of before the thread could be woken still waits for a settle.
        CSingleLock hold(&m_changeLock, TRUE);
        if (!m_holds.IsEmpty())
            wait = 0;
    }
    BOOL outstanding = FALSE;
    while (WaitForSingleObject(m_stopEvent.m_hObject, 0) != WAIT_OBJECT_0) {
        // After a wake-up or a timeout the earlier read is still pending, and it owns the buffer
        // and the OVERLAPPED, so a new one starts only after it has completed.
        if (!outstanding) {
            if (!ReadDirectoryChangesW(folder, buffer.data(), BufferSize, m_includeSubFolders, ChangeFilter, nullptr,
                                       &overlapped, nullptr))
                return;
            outstanding = TRUE;
        }
        DWORD bytes = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED done = nullptr;
        const BOOL completed = GetQueuedCompletionStatus(m_port, &bytes, &key, &done, WaitCycle[wait]);
        // Posted packets carry no OVERLAPPED, which sets them apart from a completed read; a
        // timeout has none either, but returns FALSE.
        if (completed && done == nullptr) {
            if (key != WakeKey)
                return; // the wake-up that Halt posts
            wait = 0; // a writer let go of a name: it comes free once the folder settles
            continue;
        }
        // A failed read also comes back with its OVERLAPPED, so the next turn issues a new one.
        if (done != nullptr)
            outstanding = FALSE;
        if (completed) {
            {
                CSingleLock hold(&m_changeLock, TRUE);
                // Set before the names are added, so CollectChanges leaves this folder alone until
                // it settles.
                m_collecting = TRUE;
            }
            wait = 0;
            // No bytes: more happened than the records could hold, so every file may be new.
            std::vector<CString> names = bytes == 0 ? ListAllFiles() : ParseChangeBuffer(buffer.data(), BufferSize, bytes);
            Tidy(names);
            AddChanges(names);
            continue;
        }
        // A change sets wait to 0. A quiet 1000 ms makes it 1 and a further 3000 ms makes it 2, so
        // the folder settles after about four seconds; a change or wake-up in between starts again
        // from 0. Once wait is 2 this test fails, so a settle is announced once.
        if (wait < IdleWait && ++wait == IdleWait) {
            {
                CSingleLock hold(&m_changeLock, TRUE);
                m_collecting = FALSE;
                m_holds.Settle();
            }
            NotifySettled();
        }
    }
}
