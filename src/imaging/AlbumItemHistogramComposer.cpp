#include "src/imaging/AlbumItemHistogramComposer.h"

AlbumItemHistogramComposer::AlbumItemHistogramComposer() = default;

AlbumItemHistogramComposer::~AlbumItemHistogramComposer()
{
    Stop();
}

BOOL AlbumItemHistogramComposer::Start(HistogramComposeRequest* request)
{
    Stop();
    m_request = request;
    return StartWorker();
}

void AlbumItemHistogramComposer::Stop()
{
    EndWorker();
    m_request = nullptr;
}

BOOL AlbumItemHistogramComposer::HasEnded() const
{
    return m_hThread == nullptr || WaitForSingleObject(m_hThread, 0) == WAIT_OBJECT_0;
}

BOOL AlbumItemHistogramComposer::InitInstance()
{
    if (m_request) {
        const HANDLE stop = m_stop;
        m_request->Compose(&stop, 1);
    }
    return FALSE;
}
