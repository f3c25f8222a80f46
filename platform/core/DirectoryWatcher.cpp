/*
 * Provides the Windows calls for folder changes on top of inotify. A WatchTree turns inotify
 * events into Change records; a ChangeNotification has a thread that only signals that something
 * changed, while a FolderWatch keeps the records for ReadDirectoryChangesW. Overlapped reads have
 * no thread of their own: whoever waits in GetQueuedCompletionStatus polls the folders tied to the
 * port, collects their changes and posts a Packet. A folder therefore has to be tied to a port
 * before an overlapped read is started on it. Its attachmentLock guards the FolderWatch, and the
 * port's own lock guards its packets and folder list.
 */
#include "platform/core/DirectoryWatcher.h"

#include "platform/core/FileSystem.h"
#include "platform/core/KernelObject.h"
#include "platform/core/Unicode.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

using Kernel::FileObject;
using Kernel::Ref;

// One change, with the name relative to the watched root and its parts joined by "/".
struct Change {
    DWORD action;
    std::u16string name;
};

// Bounds the folders that one WatchTree follows; AddTree stops going down when it is reached.
constexpr size_t kMaximumWatches = 8192;
// Tested after each buffer of events, not after each change, so the queue may pass it for a
// moment.
constexpr size_t kMaximumQueuedChanges = 65536;

// Asks inotify for at least what the filter needs. Some bits bring more than that, and ActionFor
// sifts the surplus out again.
uint32_t InotifyMask(DWORD filter, bool subtree)
{
    // Links are not followed, anything but a folder is refused, and files that were deleted but
    // are still open elsewhere stop reporting.
    uint32_t mask = IN_DONT_FOLLOW | IN_ONLYDIR | IN_EXCL_UNLINK;
    if (filter & (FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME))
        mask |= IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
    if (filter & FILE_NOTIFY_CHANGE_CREATION)
        mask |= IN_CREATE;
    // IN_MOVED_TO belongs here because a file saved by renaming a finished copy over it is never
    // written under its own name.
    if (filter & (FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE))
        mask |= IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO;
    if (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY))
        mask |= IN_ATTRIB;
    if (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS)
        mask |= IN_ACCESS;
    if (subtree)
        mask |= IN_CREATE | IN_MOVED_TO; // to watch new sub-folders
    return mask;
}

// The Windows action an inotify event stands for under the filter, or 0 when it is not wanted.
DWORD ActionFor(uint32_t mask, DWORD filter)
{
    // Files and folders answer to separate filter bits: a new folder under a filter of
    // FILE_NOTIFY_CHANGE_FILE_NAME alone gives 0, yet Handle still begins to watch it when the
    // subtree is wanted.
    const DWORD nameFilter = (mask & IN_ISDIR) ? FILE_NOTIFY_CHANGE_DIR_NAME : FILE_NOTIFY_CHANGE_FILE_NAME;
    if (mask & IN_CREATE)
        return (filter & (nameFilter | FILE_NOTIFY_CHANGE_CREATION)) ? FILE_ACTION_ADDED : 0;
    if (mask & IN_DELETE)
        return (filter & nameFilter) ? FILE_ACTION_REMOVED : 0;
    if (mask & IN_MOVED_FROM)
        return (filter & nameFilter) ? FILE_ACTION_RENAMED_OLD_NAME : 0;
    if (mask & IN_MOVED_TO) {
        if (filter & nameFilter)
            return FILE_ACTION_RENAMED_NEW_NAME;
        // Files here are saved by renaming a finished copy over the name: for a watcher of
        // writes, that is the write.
        return (filter & (FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE)) ? FILE_ACTION_MODIFIED : 0;
    }
    if (mask & (IN_MODIFY | IN_CLOSE_WRITE))
        return (filter & (FILE_NOTIFY_CHANGE_LAST_WRITE | FILE_NOTIFY_CHANGE_SIZE)) ? FILE_ACTION_MODIFIED : 0;
    if (mask & IN_ATTRIB)
        return (filter & (FILE_NOTIFY_CHANGE_ATTRIBUTES | FILE_NOTIFY_CHANGE_SECURITY)) ? FILE_ACTION_MODIFIED : 0;
    if (mask & IN_ACCESS)
        return (filter & FILE_NOTIFY_CHANGE_LAST_ACCESS) ? FILE_ACTION_MODIFIED : 0;
    return 0;
}

// The inotify watches over one folder, or its whole tree, and the changes they report.
class WatchTree {
public:
    WatchTree(std::string root, bool subtree, DWORD filter)
        : m_root(std::move(root)), m_subtree(subtree), m_filter(filter), m_mask(InotifyMask(filter, subtree)) {}
    ~WatchTree()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    WatchTree(const WatchTree&) = delete;
    WatchTree& operator=(const WatchTree&) = delete;

    // False with the last error set when the folder cannot be watched.
    bool Open()
    {
        m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_fd < 0)
            return LastError::FailFromErrno();
        // Adding the same folder again in AddTree gives back this watch.
        if (inotify_add_watch(m_fd, m_root.c_str(), m_mask) < 0)
            return errno == ENOTDIR ? LastError::Fail(ERROR_DIRECTORY) : LastError::FailFromErrno();
        // With no list to add to, what is in the folder at this moment is watched but not reported
        // as new.
        AddTree(std::string(), nullptr);
        return true;
    }

    // Lets ReadDirectoryChangesW keep this tree, and the events queued in it, when the next read
    // asks for the same thing.
    bool Matches(bool subtree, DWORD filter) const { return subtree == m_subtree && filter == m_filter; }
    int Descriptor() const { return m_fd; }

    // Appends what has happened since the last call; sets `overflowed` when some was lost.
    void Read(std::deque<Change>& changes, bool& overflowed)
    {
        // Aligned because the bytes are read in place as inotify_event structures.
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(m_fd, buffer, sizeof buffer);
            // The descriptor does not block, so an error here normally means that the queue is
            // empty.
            if (got <= 0)
                return;
            for (size_t offset = 0; offset + sizeof(inotify_event) <= static_cast<size_t>(got);) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
                // len counts the name together with the zero bytes that pad it, so this sum leads
                // exactly to the next event.
                const size_t size = sizeof(inotify_event) + event->len;
                if (offset + size > static_cast<size_t>(got))
                    break;
                Handle(*event, changes, overflowed);
                offset += size;
            }
            // A list with a hole in it would mislead, so all of it is dropped and the reader is
            // told that changes were lost.
            if (changes.size() > kMaximumQueuedChanges) {
                changes.clear();
                overflowed = true;
            }
        }
    }

private:
    void Handle(const inotify_event& event, std::deque<Change>& changes, bool& overflowed)
    {
        // Has to come before the lookup, since an overflow event carries no watch and would be
        // passed over as unknown.
        if (event.mask & IN_Q_OVERFLOW) {
            overflowed = true;
            return;
        }
        const auto folder = m_folders.find(event.wd);
        if (folder == m_folders.end())
            return;
        // The last event of a watch, sent when its folder is gone or the watch was removed. The
        // number has to be forgotten along with it.
        if (event.mask & IN_IGNORED) {
            m_folders.erase(folder);
            return;
        }
        const size_t length = strnlen(event.name, event.len);
        if (length == 0)
            return; // about the watched folder itself
        // For the folder "a/b" and the event name "c" this gives "a/b/c"; in the root, whose
        // relative name is empty, just "c".
        const std::string name = folder->second.empty() ? std::string(event.name, length)
                                                        : folder->second + "/" + std::string(event.name, length);
        if (const DWORD action = ActionFor(event.mask, m_filter))
            Add(changes, action, name);
        // Comes after Add, so that a new folder is reported before the things found inside it.
        if (m_subtree && (event.mask & IN_ISDIR) && (event.mask & (IN_CREATE | IN_MOVED_TO)))
            AddTree(name, &changes);
    }

    void Add(std::deque<Change>& changes, DWORD action, const std::string& name)
    {
        // Only the last record is compared, so order is kept: changes to A, A, B, A leave A, B, A.
        Change change{action, Unicode::Utf8ToUtf16(name)};
        // A large copy writes many times; one record for a run of the same change is enough.
        if (!changes.empty() && changes.back().action == change.action && changes.back().name == change.name)
            return;
        changes.push_back(std::move(change));
    }

    // Watches a folder and every folder below it (never through a link). For a folder that
    // appeared while watching, what is already in it is reported as added, since it may have
    // been made before its watch existed.
    void AddTree(const std::string& relative, std::deque<Change>* existing)
    {
        // A list of folders still to visit takes the place of recursion, so a deep tree does not
        // use up the stack.
        std::vector<std::string> pending{relative};
        while (!pending.empty() && m_folders.size() < kMaximumWatches) {
            const std::string folder = std::move(pending.back());
            pending.pop_back();
            const std::string full = folder.empty() ? m_root : m_root + "/" + folder;
            // The watch is set before the folder is listed. An entry made in between may then show
            // up twice, but it is not missed.
            const int wd = inotify_add_watch(m_fd, full.c_str(), m_mask);
            // The folder may have vanished or become a link since it was found; the rest of the
            // tree is still watched.
            if (wd < 0)
                continue;
            // A folder renamed within the tree keeps its watch number, so this replaces its old
            // name with the new one. The folders below it are renamed the same way as the walk
            // reaches them.
            m_folders[wd] = folder;
            // A first walk without the subtree needs neither the names nor the sub-folders, so the
            // listing is left out.
            if (!m_subtree && !existing)
                continue;
            DIR* dir = ::opendir(full.c_str());
            if (!dir)
                continue;
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                const std::string child = folder.empty() ? name : folder + "/" + name;
                struct stat st {};
                // The entry itself is examined, not what it points to, so a link to a folder
                // counts as a file and is not entered.
                const bool isFolder = fstatat(dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
                if (existing) {
                    const uint32_t mask = (isFolder ? IN_ISDIR : 0u) | IN_CREATE;
                    DWORD action = ActionFor(mask, m_filter);
                    // A filter for writes alone does not want creations, but the file may have
                    // been written before its watch existed, so it is reported as modified.
                    if (!action && !isFolder)
                        action = ActionFor(IN_CLOSE_WRITE, m_filter);
                    if (action)
                        Add(*existing, action, child);
                }
                if (isFolder && m_subtree)
                    pending.push_back(child);
            }
            ::closedir(dir);
        }
    }

    const std::string m_root;
    const bool m_subtree;
    const DWORD m_filter;
    const uint32_t m_mask;
    int m_fd = -1;
    std::unordered_map<int, std::string> m_folders; // watch -> folder relative to the root
};

// Writes as many records as fit; returns the bytes used and drops the written changes.
DWORD WriteRecords(std::deque<Change>& changes, BYTE* buffer, DWORD length)
{
    DWORD used = 0;
    FILE_NOTIFY_INFORMATION* previous = nullptr;
    while (!changes.empty()) {
        const Change& change = changes.front();
        const DWORD nameBytes = static_cast<DWORD>(change.name.size() * sizeof(WCHAR));
        // Rounded up to a multiple of 4 so that the next record is aligned. With FileName at
        // offset 12, "a.txt" takes 10 bytes: 12 + 10 + 3 is 25, which is cut to 24.
        const DWORD recordSize = (offsetof(FILE_NOTIFY_INFORMATION, FileName) + nameBytes + 3) & ~3u;
        // used never passes length, so the unsigned subtraction cannot wrap. A change that does
        // not fit stays in the queue for the next read.
        if (length - used < recordSize)
            break;
        auto* record = reinterpret_cast<FILE_NOTIFY_INFORMATION*>(buffer + used);
        std::memset(record, 0, recordSize);
        record->Action = change.action;
        record->FileNameLength = nameBytes;
        std::memcpy(record->FileName, change.name.data(), nameBytes);
        // The offset is filled in only when a following record exists, so the last one keeps the 0
        // that marks the end.
        if (previous)
            previous->NextEntryOffset = static_cast<DWORD>(reinterpret_cast<BYTE*>(record) - reinterpret_cast<BYTE*>(previous));
        previous = record;
        used += recordSize;
        changes.pop_front();
    }
    return used;
}

class PortObject;

// What a folder handle keeps for ReadDirectoryChangesW: its watches, the changes not yet read,
// the read waiting for them and the port it completes through.
struct FolderWatch : FileObject::Attachment {
    // Defined further down, where PortObject is complete and its Forget can be called.
    ~FolderWatch() override;

    // A plain pointer, because the folder owns this attachment; a counted one would make the two
    // keep each other alive.
    FileObject* owner = nullptr;
    Ref<PortObject> port;
    ULONG_PTR key = 0;
    // Empty until the first ReadDirectoryChangesW, then kept between reads so that changes made in
    // the meantime are not lost.
    std::unique_ptr<WatchTree> tree;
    std::deque<Change> changes;
    bool overflowed = false;
    // Set while a read is waiting. The buffer and overlapped below belong to the caller and are of
    // use only during that time.
    bool reading = false;
    BYTE* buffer = nullptr;
    DWORD bufferLength = 0;
    LPOVERLAPPED overlapped = nullptr;

    // With the folder's lock held: reads the watches and, when something is there for the
    // waiting read, fills its buffer. Returns the bytes completed, or -1 when nothing was.
    long long Collect()
    {
        // Done even when no read is waiting, which moves the events from the kernel's queue into
        // changes.
        if (tree)
            tree->Read(changes, overflowed);
        if (!reading || (changes.empty() && !overflowed))
            return -1;
        // Cleared before the result is known, since each path from here on completes the read and
        // allows the next one.
        reading = false;
        // Zero bytes is how a reader learns that changes were lost and that it must list the
        // folder anew.
        if (overflowed) {
            overflowed = false;
            changes.clear();
            return 0;
        }
        const DWORD written = WriteRecords(changes, buffer, bufferLength);
        if (written == 0)
            changes.clear(); // not even one record fits: the reader has to look at the folder
        return written;
    }
};

// One completion waiting in a port: either a finished folder read or values posted by a caller.
struct Packet {
    DWORD bytes;
    ULONG_PTR key;
    LPOVERLAPPED overlapped;
};

// A queue of packets with an eventfd beside it, so that a waiter can poll for packets and for
// inotify descriptors in one call.
class PortObject : public Kernel::Object {
public:
    PortObject() : m_wake(eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~PortObject() override
    {
        if (m_wake >= 0)
            ::close(m_wake);
    }

    void Post(const Packet& packet)
    {
        {
            std::lock_guard guard(m_lock);
            m_packets.push_back(packet);
        }
        // Written after the packet is queued. The eventfd stays readable until drained, so a
        // packet posted between a waiter's Take and its poll still ends that poll.
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_wake, &one, sizeof one);
    }
    bool Take(Packet& packet)
    {
        std::lock_guard guard(m_lock);
        if (m_packets.empty())
            return false;
        packet = m_packets.front();
        m_packets.pop_front();
        return true;
    }
    void Associate(FileObject* file)
    {
        std::lock_guard guard(m_lock);
        m_files.push_back(file);
    }
    void Forget(FileObject* file)
    {
        std::lock_guard guard(m_lock);
        std::erase(m_files, file);
    }
    // Gives out counted references, not the stored pointers, so that the caller can go on using
    // the folders after the port's lock is released. A pointer that no longer resolves is left
    // out.
    std::vector<Ref<FileObject>> Files()
    {
        std::lock_guard guard(m_lock);
        std::vector<Ref<FileObject>> files;
        for (FileObject* file : m_files)
            if (auto live = Kernel::LookupAs<FileObject>(Kernel::ToHandle(file)))
                files.push_back(std::move(live));
        return files;
    }
    int WakeDescriptor() const { return m_wake; }
    void DrainWake()
    {
        // One read resets the counter however many posts it stands for. Nothing is lost by that,
        // since the packets stay in the queue and Take is tried before the next poll.
        uint64_t count = 0;
        [[maybe_unused]] ssize_t ignored = ::read(m_wake, &count, sizeof count);
    }

private:
    std::mutex m_lock;
    std::deque<Packet> m_packets;
    std::vector<FileObject*> m_files; // not owned: each folder's watch removes itself
    const int m_wake;
};

FolderWatch::~FolderWatch()
{
    // The port holds a plain pointer to the folder, which must leave its list before the folder is
    // gone.
    if (port)
        port->Forget(owner);
}

// The folder's watch state, made on first use; call with the folder's lock held.
FolderWatch& WatchOf(FileObject& folder)
{
    if (!folder.attachment) {
        auto watch = std::make_unique<FolderWatch>();
        watch->owner = &folder;
        folder.attachment = std::move(watch);
    }
    // The cast is unchecked, so callers first make sure with IsFolderWatch that the attachment is
    // of this type.
    return static_cast<FolderWatch&>(*folder.attachment);
}

// The folder's watch when it has one of ours (another part of the layer may attach state).
bool IsFolderWatch(const FileObject& folder)
{
    // No attachment counts as well, since WatchOf can then make one.
    return !folder.attachment || dynamic_cast<FolderWatch*>(folder.attachment.get()) != nullptr;
}

// A change handle: its watcher thread signals it at the first matching change.
class ChangeNotification : public Kernel::Object {
public:
    explicit ChangeNotification(std::unique_ptr<WatchTree> tree)
        : m_tree(std::move(tree)), m_stop(eventfd(0, EFD_CLOEXEC))
    {
        // Started in the body, when the members that Watch uses have been set up.
        m_thread = std::thread([this] { Watch(); });
    }
    ~ChangeNotification() override
    {
        // Wakes the thread out of its endless poll. It has to be joined before m_stop is closed
        // and the tree destroyed, because it uses both.
        const uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(m_stop, &one, sizeof one);
        m_thread.join();
        ::close(m_stop);
    }
    bool IsWaitable() const override { return true; }
    bool IsSignalled(std::thread::id) const override { return m_signalled; }
    void Reset() { m_signalled = false; } // with the state lock held

private:
    void Watch()
    {
        pollfd fds[2] = {{m_tree->Descriptor(), POLLIN, 0}, {m_stop, POLLIN, 0}};
        while (::poll(fds, 2, -1) >= 0 || errno == EINTR) {
            if (fds[1].revents)
                return;
            if (!(fds[0].revents & POLLIN))
                continue;
            // Only whether something happened counts here; the records are thrown away with each
            // round. Reading them still matters, as it empties the descriptor and puts watches on
            // new sub-folders.
            std::deque<Change> changes;
            bool overflowed = false;
            m_tree->Read(changes, overflowed);
            if (changes.empty() && !overflowed)
                continue;
            // The flag and the notice go together under the state lock, so a waiter cannot test
            // the flag and then miss the wake-up.
            std::lock_guard guard(Kernel::StateLock());
            m_signalled = true;
            Kernel::NotifyStateChanged();
        }
    }

    std::unique_ptr<WatchTree> m_tree;
    const int m_stop;
    bool m_signalled = false; // guarded by the state lock
    std::thread m_thread;
};

} // namespace

HANDLE FindFirstChangeNotification(LPCTSTR path, BOOL watchSubtree, DWORD filter)
{
    const std::string native = FileSystem::NativePath(path);
    if (native.empty() || filter == 0) {
        SetLastError(native.empty() ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto tree = std::make_unique<WatchTree>(native, watchSubtree != FALSE, filter);
    // Opened before the handle object exists, so a folder that cannot be watched starts no thread.
    if (!tree->Open())
        return INVALID_HANDLE_VALUE;
    return Kernel::ToHandle(new ChangeNotification(std::move(tree)));
}

BOOL FindNextChangeNotification(HANDLE notification)
{
    auto object = Kernel::LookupAs<ChangeNotification>(notification);
    if (!object)
        return LastError::Fail(ERROR_INVALID_HANDLE);
    std::lock_guard guard(Kernel::StateLock());
    // Changes that came since the first signal are merged into it: the flag was already set, and
    // this clears it once for all of them. The next change sets it again.
    object->Reset();
    return TRUE;
}

BOOL FindCloseChangeNotification(HANDLE notification)
{
    // Checks the kind of handle, so that a handle of another sort is refused instead of closed.
    if (!Kernel::LookupAs<ChangeNotification>(notification))
        return LastError::Fail(ERROR_INVALID_HANDLE);
    return CloseHandle(notification);
}

HANDLE CreateIoCompletionPort(HANDLE file, HANDLE existingPort, ULONG_PTR key, DWORD)
{
    Ref<PortObject> port;
    if (existingPort) {
        port = Kernel::LookupAs<PortObject>(existingPort);
        if (!port) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
    }
    // INVALID_HANDLE_VALUE asks for a port with no folder yet. Otherwise the folder joins the
    // given port, or a new one when none was given.
    if (file == INVALID_HANDLE_VALUE) {
        if (port) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        return Kernel::ToHandle(new PortObject);
    }
    auto folder = Kernel::LookupAs<FileObject>(file);
    if (!folder || !folder->isDirectory) {
        // Only folder handles complete anything here; files are read synchronously.
        SetLastError(folder ? ERROR_NOT_SUPPORTED : ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const bool newPort = !port;
    if (newPort)
        port = Ref<PortObject>(new PortObject);
    std::lock_guard guard(folder->attachmentLock);
    // A folder belongs to one port for good, so a second association fails. IsFolderWatch has to
    // be asked first, because WatchOf relies on its answer.
    if (!IsFolderWatch(*folder) || WatchOf(*folder).port) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    FolderWatch& watch = WatchOf(*folder);
    watch.port = port;
    watch.key = key;
    port->Associate(folder.Get());
    if (newPort) {
        // The folder's watch and the local variable each hold their own reference; without this
        // one the caller's handle would have none.
        port->AddRef(); // the handle returned to the caller
        return Kernel::ToHandle(port.Get());
    }
    return existingPort;
}

BOOL ReadDirectoryChangesW(HANDLE folderHandle, LPVOID buffer, DWORD bufferLength, BOOL watchSubtree, DWORD filter,
                           LPDWORD bytesReturned, LPOVERLAPPED overlapped, LPOVERLAPPED_COMPLETION_ROUTINE routine)
{
    if (bytesReturned)
        *bytesReturned = 0;
    auto folder = Kernel::LookupAs<FileObject>(folderHandle);
    if (!folder || !folder->isDirectory)
        return LastError::Fail(ERROR_INVALID_HANDLE);
    // Completion routines are not offered: a read ends either in this call or through a port.
    if (!buffer || bufferLength < sizeof(FILE_NOTIFY_INFORMATION) || filter == 0 || routine)
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    std::unique_lock lock(folder->attachmentLock);
    if (!IsFolderWatch(*folder))
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    FolderWatch& watch = WatchOf(*folder);
    if (watch.reading)
        return LastError::Fail(ERROR_INVALID_PARAMETER); // one read at a time
    // The result of an overlapped read is delivered through the port, so without one it would
    // never arrive.
    if (overlapped && !watch.port)
        return LastError::Fail(ERROR_INVALID_PARAMETER);
    // Another filter or depth needs new watches, and the changes gathered under the old ones no
    // longer apply. If the new tree cannot be opened, the old one stays in place.
    if (!watch.tree || !watch.tree->Matches(watchSubtree != FALSE, filter)) {
        auto tree = std::make_unique<WatchTree>(folder->path, watchSubtree != FALSE, filter);
        if (!tree->Open())
            return FALSE;
        watch.tree = std::move(tree);
        watch.changes.clear();
    }
    watch.reading = true;
    watch.buffer = static_cast<BYTE*>(buffer);
    watch.bufferLength = bufferLength;
    watch.overlapped = overlapped;
    if (overlapped) {
        // Changes already waiting complete the read at once.
        const long long done = watch.Collect();
        // Posted, not returned: with an overlapped read bytesReturned stays 0 and the count
        // arrives in the packet.
        if (done >= 0)
            watch.port->Post({static_cast<DWORD>(done), watch.key, overlapped});
        return TRUE;
    }
    for (;;) {
        const long long done = watch.Collect();
        if (done >= 0) {
            if (bytesReturned)
                *bytesReturned = static_cast<DWORD>(done);
            return TRUE;
        }
        pollfd fd{watch.tree->Descriptor(), POLLIN, 0};
        // The lock is let go during the wait so that others can use the folder. While reading is
        // set, a second read is turned away before it could replace the tree being polled.
        lock.unlock();
        ::poll(&fd, 1, -1);
        lock.lock();
    }
}

BOOL GetQueuedCompletionStatus(HANDLE portHandle, LPDWORD bytes, PULONG_PTR key, LPOVERLAPPED* overlapped, DWORD milliseconds)
{
    auto port = Kernel::LookupAs<PortObject>(portHandle);
    if (!port || !bytes || !key || !overlapped)
        return LastError::Fail(port ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    *overlapped = nullptr;
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        Packet packet{};
        // The queue is tried before the clock, so a packet that is already there is delivered even
        // with a timeout of 0.
        if (port->Take(packet)) {
            *bytes = packet.bytes;
            *key = packet.key;
            *overlapped = packet.overlapped;
            return TRUE;
        }
        // Wait on the port's wake-up and on every associated folder that has a read waiting.
        const std::vector<Ref<FileObject>> folders = port->Files();
        std::vector<pollfd> fds{{port->WakeDescriptor(), POLLIN, 0}};
        // Runs parallel to fds but without the wake-up in front, so fds[i] belongs to polled[i -
        // 1].
        std::vector<FileObject*> polled;
        for (const auto& folder : folders) {
            std::lock_guard guard(folder->attachmentLock);
            auto* watch = dynamic_cast<FolderWatch*>(folder->attachment.get());
            // A folder without a waiting read is left out: its unread events would keep the
            // descriptor ready, and the poll would return at once again and again.
            if (watch && watch->reading && watch->tree) {
                fds.push_back({watch->tree->Descriptor(), POLLIN, 0});
                polled.push_back(folder.Get());
            }
        }
        int timeout = -1;
        if (milliseconds != INFINITE) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // A deadline that has passed gives 0, since poll takes a negative timeout as a wait
            // without end.
            timeout = static_cast<int>(std::max<long long>(left, 0));
        }
        const int ready = ::poll(fds.data(), fds.size(), timeout);
        if (ready < 0 && errno != EINTR)
            return LastError::FailFromErrno();
        // The remaining time was cut down to whole milliseconds, so poll may return slightly
        // early; the loop then goes round once more.
        if (ready == 0 && milliseconds != INFINITE && Clock::now() >= deadline) {
            SetLastError(WAIT_TIMEOUT);
            return FALSE;
        }
        if (fds[0].revents)
            port->DrainWake();
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            FileObject* folder = polled[i - 1];
            // The lock was not held during the poll, so the watch is looked up afresh. If another
            // waiter has already finished the read, Collect returns -1 and nothing is posted
            // twice.
            std::lock_guard guard(folder->attachmentLock);
            auto* watch = dynamic_cast<FolderWatch*>(folder->attachment.get());
            if (!watch)
                continue;
            const long long done = watch->Collect();
            if (done >= 0)
                port->Post({static_cast<DWORD>(done), watch->key, watch->overlapped});
        }
    }
}

BOOL PostQueuedCompletionStatus(HANDLE portHandle, DWORD bytes, ULONG_PTR key, LPOVERLAPPED overlapped)
{
    auto port = Kernel::LookupAs<PortObject>(portHandle);
    if (!port)
        return LastError::Fail(ERROR_INVALID_HANDLE);
    // The three values pass through unchanged and take their turn behind the packets already
    // queued, so a caller can use them to wake a waiting thread.
    port->Post({bytes, key, overlapped});
    return TRUE;
}
