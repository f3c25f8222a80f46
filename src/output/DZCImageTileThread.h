#pragma once
// DZCImageTileThread: writes the tiles of one level of a photo's Deep Zoom pyramid on a thread of
// its own, so that all levels of a photo are written at once; stopped through its stop event.
#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "src/settings/StoppableThread.h"

class LtUserMemBitmap;

class DZCImageTileThread : public StoppableThread {
public:
    DZCImageTileThread() = default;
    ~DZCImageTileThread() override { Stop(); }

    // Stops any earlier run, keeps the values and starts the thread at below-normal priority.
    virtual BOOL Start(LtUserMemBitmap* bitmap, int tileFormat, const CString& imageFolder, int tileSize, int overlap,
                       int levelWidth, int levelHeight, int level);
    // Signals the stop event, waits for the thread and forgets the values and the result.
    virtual void Stop();
    BOOL InitInstance() override;
    BOOL GetResult() const { return m_result; }
    // The tile that could not be written, once the thread has ended with FALSE.
    const CString& GetFailure() const { return m_failure; }

private:
    Kernel::CPtr<LtUserMemBitmap> m_bitmap;
    int m_tileFormat = 0;
    CString m_imageFolder;
    int m_tileSize = 0;
    int m_overlap = 0;
    int m_levelWidth = 0;
    int m_levelHeight = 0;
    int m_level = 0;
    BOOL m_result = FALSE;
    CString m_failure;
};
