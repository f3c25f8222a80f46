/*
 * Runs one DZC::WriteLevelTiles call on a worker thread. Start puts the parameters into members
 * before the worker begins, InitInstance reads them there and leaves m_result and m_failure, and
 * Stop ends the worker before clearing them, so a result must be read before Stop.
 */
#include "src/output/DZCImageTileThread.h"

#include "src/imaging/LtUserMemBitmap.h"
#include "src/output/DZC.h"

BOOL DZCImageTileThread::Start(LtUserMemBitmap* bitmap, int tileFormat, const CString& imageFolder, int tileSize,
                               int overlap, int levelWidth, int levelHeight, int level)
{
    Stop();
    m_bitmap = bitmap;
    m_tileFormat = tileFormat;
    m_imageFolder = imageFolder;
    m_tileSize = tileSize;
    m_overlap = overlap;
    m_levelWidth = levelWidth;
    m_levelHeight = levelHeight;
    m_level = level;
    return StartWorker();
}

void DZCImageTileThread::Stop()
{
    // The worker has to end first, since it uses the members cleared below.
    EndWorker();
    m_bitmap = nullptr;
    m_imageFolder.Empty();
    m_tileSize = m_overlap = m_levelWidth = m_levelHeight = m_level = 0;
    m_result = FALSE;
    m_failure.Empty();
}

BOOL DZCImageTileThread::InitInstance()
{
    m_result = DZC::WriteLevelTiles(m_bitmap.GetPtr(), m_tileFormat, m_imageFolder, m_tileSize, m_overlap, m_levelWidth,
                                    m_levelHeight, m_level, m_stop, &m_failure);
    // The work is done: the thread ends at once.
    return FALSE;
}
