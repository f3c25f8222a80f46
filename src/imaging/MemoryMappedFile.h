#pragma once
// MemoryMappedFile: one read-write file mapped as a whole, with counted views onto byte ranges
// of it; MTMemoryMappedFile serialises the operations another thread may run at the same time.
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "platform/core/Sync.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <vector>

class MemoryMappedFile;

// A window onto [offset, offset + length) of a mapped file. It stays readable after the file
// is closed or resized, until its last reference goes.
class MemoryMappedView : public Kernel::CRefCount {
public:
    MemoryMappedView() = default;
    ~MemoryMappedView() override;
    MemoryMappedView(const MemoryMappedView&) = delete;
    MemoryMappedView& operator=(const MemoryMappedView&) = delete;

    BOOL Map(MemoryMappedFile* file, LONGLONG offset, LONGLONG length);
    void Unmap();
    void GetRange(LONGLONG& first, LONGLONG& last) const;
    BYTE* GetData() const;
    LONGLONG GetLength() const { return m_length; }
    // Copies fail instead of crashing when the disk cannot back a page of the view.
    BOOL Write(const void* source, LONGLONG length);
    BOOL Read(void* destination, LONGLONG length) const;
    // The same at a position inside the range.
    BOOL WriteAt(LONGLONG position, const void* source, LONGLONG length);
    BOOL ReadAt(LONGLONG position, void* destination, LONGLONG length) const;
    // Writes the range's changed pages to the disk.
    BOOL Flush() const;
    void DetachFile(MemoryMappedFile* file);

private:
    // Atomic: the owner's thread may detach the view while its holder releases it.
    std::atomic<MemoryMappedFile*> m_file{nullptr};
    LONGLONG m_offset = 0;
    LONGLONG m_length = 0;
    ULONGLONG m_alignmentDelta = 0;
    BYTE* m_base = nullptr;
};

class MemoryMappedFile {
public:
    MemoryMappedFile() = default;
    virtual ~MemoryMappedFile();
    MemoryMappedFile(const MemoryMappedFile&) = delete;
    MemoryMappedFile& operator=(const MemoryMappedFile&) = delete;

    virtual BOOL Open(const CString& path);
    virtual BOOL Close();
    virtual BOOL Create(const CString& path, ULONGLONG size);
    virtual BOOL Grow(ULONGLONG bytes);
    virtual BOOL SetSize(ULONGLONG size);
    virtual void AddView(MemoryMappedView* view);
    virtual void RemoveView(MemoryMappedView* view);
    // A new view holding one reference for the caller, or null.
    virtual MemoryMappedView* MapView(LONGLONG offset, LONGLONG length);

    // Free bytes for the caller on the file's file system, less the reserve kept free when asked.
    ULONGLONG GetFreeDiskSpace(BOOL subtractReserve) const;

    BOOL IsOpen() const { return m_mapping != nullptr; }
    ULONGLONG GetSize() const { return m_size; }
    const CString& GetPath() const { return m_path; }
    HANDLE GetMapping() const { return m_mapping; }
    BOOL GetDeleteOnClose() const { return m_deleteOnClose; }
    void SetDeleteOnClose(BOOL deleteOnClose) { m_deleteOnClose = deleteOnClose; }

    static constexpr ULONGLONG FreeSpaceReserve = 10485760;

protected:
    BOOL CloseFile();

private:
    BOOL MapWholeFile();

    CString m_path;
    ULONGLONG m_size = 0;
    HANDLE m_file = nullptr;
    HANDLE m_mapping = nullptr;
    BOOL m_deleteOnClose = FALSE;
    std::vector<MemoryMappedView*> m_views;
};

class MTMemoryMappedFile : public MemoryMappedFile {
public:
    MTMemoryMappedFile() = default;
    ~MTMemoryMappedFile() override;

    BOOL Grow(ULONGLONG bytes) override;
    BOOL SetSize(ULONGLONG size) override;
    void AddView(MemoryMappedView* view) override;
    void RemoveView(MemoryMappedView* view) override;
    MemoryMappedView* MapView(LONGLONG offset, LONGLONG length) override;

protected:
    CCriticalSection m_fileLock;
};
