/*
 * Maps one file into memory and hands out views, each of which maps its own stretch of that
 * mapping and copies bytes through a guarded routine. File and view hold plain pointers to each
 * other, and whichever ends first unhooks the other: Unmap takes the view off the file's list,
 * while CloseFile clears the view's pointer and leaves its pages mapped. Changing the size closes
 * and reopens the file, so earlier views stay on the old mapping. The derived class runs growing,
 * resizing and view handling under one lock.
 */
#include "src/imaging/MemoryMappedFile.h"

#include "platform/core/Drives.h"
#include "platform/core/FileHandle.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MappedFile.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kCopyAttempts = 2;

// Read once: the system's answer cannot change while the program runs.
ULONGLONG AllocationGranularity()
{
    static const ULONGLONG granularity = [] {
        SYSTEM_INFO info{};
        GetSystemInfo(&info);
        // The fallback keeps the remainder in Map from dividing by zero.
        return ULONGLONG(info.dwAllocationGranularity ? info.dwAllocationGranularity : 4096);
    }();
    return granularity;
}

// Sets the file's length. Growth leaves a hole rather than writing zeros, so the file takes
// disk blocks only for what is stored; a page the disk cannot back when it is first written
// makes the guarded copy fail instead of crashing.
BOOL SetFileLength(const CString& path, ULONGLONG newSize)
{
    // A larger value would turn negative in the signed QuadPart below.
    if (newSize > ULONGLONG(std::numeric_limits<LONGLONG>::max()))
        return FALSE;
    HANDLE file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!file || file == INVALID_HANDLE_VALUE)
        return FALSE;
    LARGE_INTEGER position{};
    position.QuadPart = LONGLONG(newSize);
    const BOOL ok = SetFilePointerEx(file, position, nullptr, FILE_BEGIN) && SetEndOfFile(file);
    CloseHandle(file);
    return ok;
}

} // namespace

MemoryMappedView::~MemoryMappedView()
{
    Unmap();
}

BOOL MemoryMappedView::Map(MemoryMappedFile* file, LONGLONG offset, LONGLONG length)
{
    Unmap();
    if (!file || offset < 0 || length < 0)
        return FALSE;
    const ULONGLONG granularity = AllocationGranularity();
    m_file = file;
    file->AddView(this);
    m_offset = offset;
    m_length = length;
    // A mapping can start only at a multiple of the granularity, so it begins at or before offset
    // and the difference is kept for GetData. With a granularity of 65536, offset 70000 and length
    // 100 give a delta of 4464, a start of 65536 and 4564 bytes.
    m_alignmentDelta = ULONGLONG(offset) % granularity;
    const ULONGLONG start = ULONGLONG(offset) - m_alignmentDelta;
    const ULONGLONG bytes = ULONGLONG(length) + m_alignmentDelta;
    void* base = nullptr;
    // MapViewOfFile takes zero bytes to mean everything up to the mapping's end, so an empty range
    // at an aligned offset is refused.
    if (file->GetMapping() && bytes > 0)
        base = MapViewOfFile(file->GetMapping(), FILE_MAP_WRITE, DWORD(start >> 32), DWORD(start), SIZE_T(bytes));
    if (!base) {
        // Undoes the AddView above as well as the fields.
        Unmap();
        return FALSE;
    }
    m_base = static_cast<BYTE*>(base);
    return TRUE;
}

void MemoryMappedView::Unmap()
{
    // The exchange takes the pointer in one step, so a view its file has already detached skips
    // RemoveView.
    if (MemoryMappedFile* file = m_file.exchange(nullptr))
        file->RemoveView(this);
    if (m_base) {
        UnmapViewOfFile(m_base);
        m_base = nullptr;
    }
    m_offset = 0;
    m_length = 0;
    m_alignmentDelta = 0;
}

void MemoryMappedView::GetRange(LONGLONG& first, LONGLONG& last) const
{
    first = m_offset;
    // The last position is inclusive: offset 100 and length 50 give 100 to 149, and an empty view
    // gives a last one below first.
    last = m_offset + m_length - 1;
}

BYTE* MemoryMappedView::GetData() const
{
    return m_base ? m_base + m_alignmentDelta : nullptr;
}

BOOL MemoryMappedView::Write(const void* source, LONGLONG length)
{
    if (!source || !m_base || length < 0 || length > m_length)
        return FALSE;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        if (MappedFile::GuardedCopy(GetData(), source, size_t(length)))
            return TRUE;
    }
    return FALSE;
}

BOOL MemoryMappedView::Read(void* destination, LONGLONG length) const
{
    if (!destination || !m_base || length < 0 || length > m_length)
        return FALSE;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        if (MappedFile::GuardedCopy(destination, GetData(), size_t(length)))
            return TRUE;
    }
    return FALSE;
}

BOOL MemoryMappedView::WriteAt(LONGLONG position, const void* source, LONGLONG length)
{
    // Subtracting avoids the sum position + length, which could overflow. A position equal to
    // m_length passes only with a length of 0.
    if (!source || !m_base || position < 0 || length < 0 || position > m_length || length > m_length - position)
        return FALSE;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        if (MappedFile::GuardedCopy(GetData() + position, source, size_t(length)))
            return TRUE;
    }
    return FALSE;
}

BOOL MemoryMappedView::ReadAt(LONGLONG position, void* destination, LONGLONG length) const
{
    if (!destination || !m_base || position < 0 || length < 0 || position > m_length || length > m_length - position)
        return FALSE;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        if (MappedFile::GuardedCopy(destination, GetData() + position, size_t(length)))
            return TRUE;
    }
    return FALSE;
}

BOOL MemoryMappedView::Flush() const
{
    // FlushViewOfFile takes a length of 0 to mean up to the mapping's end, so an empty view
    // returns FALSE instead.
    return m_base && m_length > 0 ? FlushViewOfFile(GetData(), SIZE_T(m_length)) : FALSE;
}

void MemoryMappedView::DetachFile(MemoryMappedFile* file)
{
    // Clears the pointer only if it still names this file. m_base is untouched, so the holder can
    // go on copying.
    m_file.compare_exchange_strong(file, nullptr);
}

MemoryMappedFile::~MemoryMappedFile()
{
    CloseFile();
}

BOOL MemoryMappedFile::Open(const CString& path)
{
    CloseFile();
    m_path = path;
    // An existing file must survive the failure paths below, where CloseFile would delete it if
    // this were set.
    m_deleteOnClose = FALSE;
    m_file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!m_file || m_file == INVALID_HANDLE_VALUE) {
        m_file = nullptr;
        CloseFile();
        return FALSE;
    }
    DWORD high = 0;
    // INVALID_FILE_SIZE is also the low word of a file of 4294967295 bytes, so that length is
    // refused too.
    const DWORD low = GetFileSize(m_file, &high);
    // Files of 4 GiB and more are refused rather than mapped at a wrong size.
    if (high != 0 || low == INVALID_FILE_SIZE) {
        CloseFile();
        return FALSE;
    }
    m_size = low;
    return MapWholeFile();
}

BOOL MemoryMappedFile::Close()
{
    return CloseFile();
}

BOOL MemoryMappedFile::CloseFile()
{
    // Views can outlive the file, so their back pointers must be cleared before the list is.
    for (MemoryMappedView* view : m_views)
        view->DetachFile(this);
    m_views.clear();
    if (m_mapping) {
        CloseHandle(m_mapping);
        m_mapping = nullptr;
    }
    if (m_file) {
        CloseHandle(m_file);
        m_file = nullptr;
        // The handle was opened without delete sharing, so deletion comes after closing it, and
        // before m_path is emptied.
        if (m_deleteOnClose)
            DeleteFile(m_path);
        m_path.Empty();
    }
    m_size = 0;
    return TRUE;
}

BOOL MemoryMappedFile::Create(const CString& path, ULONGLONG size)
{
    CloseFile();
    m_path = path;
    m_size = size;
    m_deleteOnClose = TRUE;
    m_file = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (!m_file || m_file == INVALID_HANDLE_VALUE) {
        // With no handle CloseFile deletes nothing, so a file that could not be opened for
        // replacement is left alone.
        m_file = nullptr;
        CloseFile();
        return FALSE;
    }
    // The file exists by now and m_deleteOnClose is set, so a refused size removes it again. The
    // length must precede the mapping, because an empty file cannot be mapped.
    if (size == 0 || size > ULONGLONG(std::numeric_limits<LONG>::max()) || !SetFileLength(path, size)) {
        CloseFile();
        return FALSE;
    }
    if (!MapWholeFile()) {
        CloseFile();
        return FALSE;
    }
    return TRUE;
}

BOOL MemoryMappedFile::MapWholeFile()
{
    // Zero in both size words means the file's present length.
    m_mapping = CreateFileMapping(m_file, nullptr, PAGE_READWRITE, 0, 0, nullptr);
    if (!m_mapping)
        CloseFile();
    return m_mapping != nullptr;
}

ULONGLONG MemoryMappedFile::GetFreeDiskSpace(BOOL subtractReserve) const
{
    ULARGE_INTEGER available{};
    if (m_path.IsEmpty() || !GetDiskFreeSpaceEx(m_path, &available, nullptr, nullptr))
        return 0;
    ULONGLONG free = available.QuadPart;
    if (subtractReserve)
        free -= FreeSpaceReserve;
    return free;
}

BOOL MemoryMappedFile::Grow(ULONGLONG bytes)
{
    if (!m_file)
        return FALSE;
    // With less free than the reserve the unsigned difference wraps, and the cast makes it
    // negative: 4194304 free gives -6291456, which refuses the growth.
    const auto free = LONGLONG(GetFreeDiskSpace(TRUE));
    if (bytes > ULONGLONG(std::numeric_limits<LONGLONG>::max()) || free < LONGLONG(bytes))
        return FALSE;
    return SetSize(m_size + bytes);
}

BOOL MemoryMappedFile::SetSize(ULONGLONG size)
{
    if (size == 0 || !m_file)
        return FALSE;
    const CString path = m_path;
    const BOOL deleteOnClose = m_deleteOnClose;
    // Keeps CloseFile from deleting the file being resized. Open clears the flag too, so it is
    // restored only after that call.
    m_deleteOnClose = FALSE;
    CloseFile();
    const BOOL lengthSet = SetFileLength(path, size);
    const BOOL reopened = Open(path);
    m_deleteOnClose = deleteOnClose;
    // If only the length change failed, the file is open again at its old size; if Open failed,
    // the object is left closed.
    return lengthSet && reopened;
}

void MemoryMappedFile::AddView(MemoryMappedView* view)
{
    // The list takes no reference; a view must remove itself before it is destroyed.
    if (view && std::find(m_views.begin(), m_views.end(), view) == m_views.end())
        m_views.push_back(view);
}

void MemoryMappedFile::RemoveView(MemoryMappedView* view)
{
    std::erase(m_views, view);
}

MemoryMappedView* MemoryMappedFile::MapView(LONGLONG offset, LONGLONG length)
{
    // In a file of 100 bytes, offset 90 takes a length of 10 but not 11, and offset 100 is refused
    // even for length 0. A closed file has size 0 and refuses everything.
    if (offset < 0 || length < 0 || ULONGLONG(offset) >= m_size || ULONGLONG(offset) + ULONGLONG(length) > m_size)
        return nullptr;
    auto* view = new MemoryMappedView;
    view->AddRef();
    if (!view->Map(this, offset, length)) {
        view->Release();
        return nullptr;
    }
    return view;
}

MTMemoryMappedFile::~MTMemoryMappedFile()
{
    // Closing here matters because m_fileLock is gone by the time the base destructor runs.
    CSingleLock lock(&m_fileLock, TRUE);
    CloseFile();
}

BOOL MTMemoryMappedFile::Grow(ULONGLONG bytes)
{
    CSingleLock lock(&m_fileLock, TRUE);
    // The space check and the resize happen under one hold. The base calls SetSize virtually,
    // which enters the lock again on the same thread, so the lock must be re-entrant; MapView
    // relies on this through AddView.
    return MemoryMappedFile::Grow(bytes);
}

BOOL MTMemoryMappedFile::SetSize(ULONGLONG size)
{
    CSingleLock lock(&m_fileLock, TRUE);
    return MemoryMappedFile::SetSize(size);
}

void MTMemoryMappedFile::AddView(MemoryMappedView* view)
{
    CSingleLock lock(&m_fileLock, TRUE);
    MemoryMappedFile::AddView(view);
}

void MTMemoryMappedFile::RemoveView(MemoryMappedView* view)
{
    CSingleLock lock(&m_fileLock, TRUE);
    MemoryMappedFile::RemoveView(view);
}

MemoryMappedView* MTMemoryMappedFile::MapView(LONGLONG offset, LONGLONG length)
{
    CSingleLock lock(&m_fileLock, TRUE);
    return MemoryMappedFile::MapView(offset, length);
}
