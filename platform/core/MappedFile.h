#pragma once
// Memory-mapped files in the Win32 shape: a mapping object over a file handle and views of
// it at offsets aligned to the allocation granularity. Views stay valid after the mapping and
// the file are closed, until they are unmapped.
#include "platform/core/FileHandle.h"
#include "platform/core/WinTypes.h"

#define PAGE_READONLY 0x02u
#define PAGE_READWRITE 0x04u
#define PAGE_WRITECOPY 0x08u
#define FILE_MAP_COPY 0x0001u
#define FILE_MAP_WRITE 0x0002u
#define FILE_MAP_READ 0x0004u
#define FILE_MAP_ALL_ACCESS 0x000F001Fu
#define ERROR_MAPPED_ALIGNMENT 1132u

struct SYSTEM_INFO {
    WORD wProcessorArchitecture;
    WORD wReserved;
    DWORD dwPageSize;
    LPVOID lpMinimumApplicationAddress;
    LPVOID lpMaximumApplicationAddress;
    DWORD_PTR dwActiveProcessorMask;
    DWORD dwNumberOfProcessors;
    DWORD dwProcessorType;
    DWORD dwAllocationGranularity;
    WORD wProcessorLevel;
    WORD wProcessorRevision;
};
using LPSYSTEM_INFO = SYSTEM_INFO*;

void GetSystemInfo(LPSYSTEM_INFO information);

// A maximum size of 0 maps the whole file (which must not be empty); a larger one grows a
// file opened for writing. The name is ignored: mappings are private to the process.
HANDLE CreateFileMapping(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD maximumSizeHigh,
                         DWORD maximumSizeLow, LPCTSTR name);
// Bytes 0 maps to the end of the mapping; the offset must be a multiple of the granularity.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD offsetHigh, DWORD offsetLow, SIZE_T bytes);
BOOL UnmapViewOfFile(LPCVOID base);
BOOL FlushViewOfFile(LPCVOID base, SIZE_T bytes);

inline HANDLE CreateFileMappingW(HANDLE file, LPSECURITY_ATTRIBUTES attributes, DWORD protect, DWORD maximumSizeHigh,
                                 DWORD maximumSizeLow, LPCTSTR name)
{
    return CreateFileMapping(file, attributes, protect, maximumSizeHigh, maximumSizeLow, name);
}

namespace MappedFile {

// Copies between memory and a mapped view, returning false instead of crashing when the
// file cannot back a page (it was truncated, or the disk is full under a sparse file).
bool GuardedCopy(void* destination, const void* source, size_t length);

} // namespace MappedFile
