/*
 * Builds Win32 file mappings on mmap. CreateFileMapping checks the file, grows it if asked and
 * wraps it in a kernel object; MapViewOfFile maps a range of that object and records the view's
 * length by base address in one process-wide table. Unmapping and flushing work from that table
 * alone, since they are given an address and no handle. GuardedCopy stands apart from it: it
 * copies memory under a thread-local jump point, to which the SIGBUS handler returns when a page
 * cannot be supplied.
 */
#include "platform/core/MappedFile.h"

#include "platform/core/KernelObject.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

namespace {

class MappingObject : public Kernel::Object {
public:
    MappingObject(Kernel::Ref<Kernel::FileObject> mappedFile, ULONGLONG mappingSize, bool canWrite)
        : file(std::move(mappedFile)), size(mappingSize), writable(canWrite) {}

    const Kernel::Ref<Kernel::FileObject> file; // keeps the descriptor open for the views
    // Fixed when the mapping is made; views are checked against it and not against the file's
    // length at the time they are mapped.
    const ULONGLONG size;
    const bool writable;
};

struct Views {
    std::mutex lock;
    // Ordered, because FlushViewOfFile looks for the view that contains an address, not only for
    // one that starts there.
    std::map<const void*, size_t> lengths; // base address -> mapped length
};

Views& AllViews()
{
    static Views views;
    return views;
}

// Page sizes are powers of two, so the result is a multiple of the page size either way, and an
// offset that passes the alignment test also suits mmap. With 4096-byte pages it is 65536.
DWORD Granularity()
{
    static const DWORD granularity = [] {
        const long page = sysconf(_SC_PAGESIZE);
        const DWORD pageSize = page > 0 ? static_cast<DWORD>(page) : 4096u;
        // Windows' 64 KiB, or the page size where pages are larger.
        return pageSize > 65536u ? pageSize : 65536u;
    }();
    return granularity;
}

} // namespace

void GetSystemInfo(LPSYSTEM_INFO information)
{
    if (!information)
        return;
    *information = SYSTEM_INFO{};
    const long page = sysconf(_SC_PAGESIZE);
    information->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096u;
    information->dwAllocationGranularity = Granularity();
    information->dwNumberOfProcessors = std::max(1u, std::thread::hardware_concurrency());
    information->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(information->dwPageSize));
}

HANDLE CreateFileMapping(HANDLE fileHandle, LPSECURITY_ATTRIBUTES, DWORD protect, DWORD maximumSizeHigh,
                         DWORD maximumSizeLow, LPCTSTR)
{
    auto file = Kernel::LookupAs<Kernel::FileObject>(fileHandle);
    if (!file || file->isDirectory) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const bool writable = protect == PAGE_READWRITE;
    if (!writable && protect != PAGE_READONLY && protect != PAGE_WRITECOPY) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    struct stat st {};
    if (::fstat(file->fd, &st) != 0) {
        LastError::FailFromErrno();
        return nullptr;
    }
    const ULONGLONG requested = (static_cast<ULONGLONG>(maximumSizeHigh) << 32) | maximumSizeLow;
    const auto current = static_cast<ULONGLONG>(st.st_size);
    const ULONGLONG size = requested ? requested : current;
    if (size == 0) {
        SetLastError(ERROR_FILE_INVALID);
        return nullptr;
    }
    // Only growth touches the file: a request for 4096 bytes of a 10000-byte file leaves it as it
    // is and limits the views to the first 4096.
    if (size > current) {
        if (!writable) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        if (::ftruncate(file->fd, static_cast<off_t>(size)) != 0) {
            LastError::FailFromErrno();
            return nullptr;
        }
    }
    return Kernel::ToHandle(new MappingObject(std::move(file), size, writable));
}

LPVOID MapViewOfFile(HANDLE mappingHandle, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes)
{
    auto mapping = Kernel::LookupAs<MappingObject>(mappingHandle);
    if (!mapping) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    const ULONGLONG offset = (static_cast<ULONGLONG>(offsetHigh) << 32) | offsetLow;
    if (offset % Granularity() != 0) {
        SetLastError(ERROR_MAPPED_ALIGNMENT);
        return nullptr;
    }
    // Testing the offset first keeps size - offset from wrapping. With a size of 100000 and an
    // offset of 65536, at most 34464 bytes can be asked for.
    if (offset >= mapping->size || (bytes && bytes > mapping->size - offset)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    const size_t length = bytes ? bytes : static_cast<size_t>(mapping->size - offset);
    // Copy access is matched as the whole value. Its writes stay in private pages, so it is
    // allowed on a mapping that is not writable.
    const bool copyOnWrite = desiredAccess == FILE_MAP_COPY;
    const bool writes = copyOnWrite || (desiredAccess & FILE_MAP_WRITE) != 0;
    if (writes && !copyOnWrite && !mapping->writable) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    void* base = ::mmap(nullptr, length, writes ? PROT_READ | PROT_WRITE : PROT_READ,
                        copyOnWrite ? MAP_PRIVATE : MAP_SHARED, mapping->file->fd, static_cast<off_t>(offset));
    if (base == MAP_FAILED) {
        LastError::FailFromErrno();
        return nullptr;
    }
    std::lock_guard guard(AllViews().lock);
    AllViews().lengths[base] = length;
    return base;
}

BOOL UnmapViewOfFile(LPCVOID base)
{
    size_t length = 0;
    {
        std::lock_guard guard(AllViews().lock);
        const auto found = AllViews().lengths.find(base);
        if (found == AllViews().lengths.end())
            return LastError::Fail(ERROR_INVALID_ADDRESS);
        length = found->second;
        // The entry goes before munmap: once the range is free, mmap may give the same address to
        // another thread, whose new entry would then be erased here.
        AllViews().lengths.erase(found);
    }
    return ::munmap(const_cast<void*>(base), length) == 0 ? TRUE : LastError::FailFromErrno();
}

BOOL FlushViewOfFile(LPCVOID base, SIZE_T bytes)
{
    // Held through msync, so that UnmapViewOfFile cannot take the view away during the flush.
    std::lock_guard guard(AllViews().lock);
    // The view that holds the address; flushing starts at its page.
    auto found = AllViews().lengths.upper_bound(base);
    if (found == AllViews().lengths.begin())
        return LastError::Fail(ERROR_INVALID_ADDRESS);
    // upper_bound gives the first view that starts after the address, so only the one before it
    // can hold the address.
    --found;
    const auto* start = static_cast<const char*>(found->first);
    const auto* address = static_cast<const char*>(base);
    if (address >= start + found->second)
        return LastError::Fail(ERROR_INVALID_ADDRESS);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // msync needs a page-aligned start, so the length grows by the bytes stepped back over. With
    // 4096-byte pages, an address 5000 bytes into a large view and a count of 100 give a skip of
    // 4096 and a length of 1004.
    const size_t skip = static_cast<size_t>(address - start) / page * page;
    const size_t available = found->second - skip;
    const size_t length = bytes ? std::min(available, bytes + static_cast<size_t>(address - start) - skip) : available;
    return ::msync(const_cast<char*>(start + skip), length, MS_SYNC) == 0 ? TRUE : LastError::FailFromErrno();
}

namespace MappedFile {

namespace {

// SIGBUS from a bad access is delivered to the thread that made it, so the handler finds that
// thread's own guard, or null when it is not in a guarded copy.
thread_local sigjmp_buf* t_guard = nullptr;
struct sigaction g_previousBusHandler {};

void OnBusError(int signal, siginfo_t* info, void* context)
{
    if (sigjmp_buf* guard = t_guard)
        siglongjmp(*guard, 1);
    // Not ours: hand it on as the program would have had it.
    if (g_previousBusHandler.sa_flags & SA_SIGINFO) {
        g_previousBusHandler.sa_sigaction(signal, info, context);
        return;
    }
    if (g_previousBusHandler.sa_handler != SIG_DFL && g_previousBusHandler.sa_handler != SIG_IGN) {
        g_previousBusHandler.sa_handler(signal);
        return;
    }
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallBusHandler()
{
    // A second installation would save OnBusError as its own predecessor, and an unguarded fault
    // would then call it without end.
    static std::once_flag once;
    std::call_once(once, [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        action.sa_flags = SA_SIGINFO | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(SIGBUS, &action, &g_previousBusHandler);
    });
}

} // namespace

bool GuardedCopy(void* destination, const void* source, size_t length)
{
    if (!destination || !source)
        return false;
    InstallBusHandler();
    sigjmp_buf guard;
    // The signal mask need not be saved: the handler runs with SIGBUS unblocked (SA_NODEFER)
    // and blocks nothing else, and saving it would cost a system call every copy.
    if (sigsetjmp(guard, 0) != 0) {
        // Reached by the jump from OnBusError; part of the destination may already be overwritten.
        t_guard = nullptr;
        return false;
    }
    t_guard = &guard;
    // The fences keep the compiler from moving the copy out from under the guard.
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(destination, source, length);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    t_guard = nullptr;
    return true;
}

} // namespace MappedFile
