#pragma once
// AsyncImageSaver: writes a copy of a bitmap to a picture file on a below-normal thread, and
// remembers the path once the file is written.
#include "platform/core/CString.h"
#include "platform/core/Threads.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>
#include <mutex>

class AsyncImageSaver {
public:
    AsyncImageSaver() = default;
    virtual ~AsyncImageSaver();
    AsyncImageSaver(const AsyncImageSaver&) = delete;
    AsyncImageSaver& operator=(const AsyncImageSaver&) = delete;

    // Waits for a previous write, then starts writing a copy of bitmap.
    virtual BOOL Start(const LtUserMemBitmap& bitmap, const CString& path, int format, int bitsPerPixel, int quality,
                       int flags);
    // The same without the copy, for a bitmap that nobody changes any more: a picture that was
    // just replaced, kept only for the file.
    BOOL StartShared(const Kernel::CPtr<LtUserMemBitmap>& bitmap, const CString& path, int format, int bitsPerPixel,
                     int quality, int flags);
    // The path of the last file written; empty when nothing was written.
    CString GetSavedPath() const;
    // After Wait: the copy of the last bitmap when it could not be written, else null (a written
    // copy is let go as soon as the file is complete).
    Kernel::CPtr<LtUserMemBitmap> GetUnsavedBitmap() const;
    HANDLE GetThreadHandle() const { return m_thread ? m_thread->m_hThread : nullptr; }
    void Wait();

private:
    static UINT ThreadMain(LPVOID self);

    std::unique_ptr<CWinThread> m_thread;
    Kernel::CPtr<LtUserMemBitmap> m_bitmap;
    CString m_path;
    int m_format = 0, m_bitsPerPixel = 0, m_quality = 0, m_flags = 0;
    mutable std::mutex m_lock;
    CString m_savedPath;
};
