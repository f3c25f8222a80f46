#include "src/imaging/AsyncImageSaver.h"

#include "platform/core/Sync.h"
#include "src/imaging/WorkerThread.h"

AsyncImageSaver::~AsyncImageSaver()
{
    Wait();
    std::lock_guard<std::mutex> hold(m_lock);
    m_savedPath.Empty();
}

void AsyncImageSaver::Wait()
{
    if (!m_thread)
        return;
    WaitForSingleObject(m_thread->m_hThread, INFINITE);
    m_thread.reset();
}

BOOL AsyncImageSaver::Start(const LtUserMemBitmap& bitmap, const CString& path, int format, int bitsPerPixel,
                            int quality, int flags)
{
    Kernel::CPtr<LtUserMemBitmap> copy(new LtUserMemBitmap);
    if (!copy->CopyFrom(&bitmap))
        return FALSE;
    return StartShared(copy, path, format, bitsPerPixel, quality, flags);
}

BOOL AsyncImageSaver::StartShared(const Kernel::CPtr<LtUserMemBitmap>& copy, const CString& path, int format,
                                  int bitsPerPixel, int quality, int flags)
{
    Wait();
    if (!copy)
        return FALSE;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_savedPath.Empty();
    }
    m_bitmap = copy;
    m_path = path;
    m_format = format;
    m_bitsPerPixel = bitsPerPixel;
    m_quality = quality;
    m_flags = flags;
    m_thread = StartBelowNormalThread(&AsyncImageSaver::ThreadMain, this);
    return m_thread ? TRUE : FALSE;
}

UINT AsyncImageSaver::ThreadMain(LPVOID self)
{
    auto* saver = static_cast<AsyncImageSaver*>(self);
    const std::string path = saver->m_path.ToUtf8();
    if (saver->m_bitmap->SaveFile(path.c_str(), saver->m_format, saver->m_bitsPerPixel, saver->m_quality,
                                  saver->m_flags)) {
        std::lock_guard<std::mutex> hold(saver->m_lock);
        saver->m_savedPath = saver->m_path;
        saver->m_bitmap = nullptr;
    }
    return 0;
}

CString AsyncImageSaver::GetSavedPath() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_savedPath;
}

Kernel::CPtr<LtUserMemBitmap> AsyncImageSaver::GetUnsavedBitmap() const
{
    std::lock_guard<std::mutex> hold(m_lock);
    return m_bitmap;
}
