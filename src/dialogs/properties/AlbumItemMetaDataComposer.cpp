#include "src/dialogs/properties/AlbumItemMetaDataComposer.h"

#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/metadata/ExivMetaData.h"
#include "src/settings/EventHandleWrapper.h"
#include "src/settings/RetryPacer.h"

AlbumItemMetaDataComposeRequest::AlbumItemMetaDataComposeRequest() = default;

AlbumItemMetaDataComposeRequest::~AlbumItemMetaDataComposeRequest() = default;

int AlbumItemMetaDataComposeRequest::Prepare(const AlbumItem* item, int, BOOL retry)
{
    if (m_prepared)
        return PrepareReady;
    if (item == nullptr || (item->GetLockFlags() & ~static_cast<DWORD>(AlbumItem::ReadLock)) != 0)
        return PrepareInUse;
    const AlbumItemStatus* status = item->GetStatus();
    if (status == nullptr || status->GetKind() != AlbumItemKind::Photo)
        return PrepareNotPhoto;
    m_retry = retry;
    m_filePath = status->GetFileName(FALSE);
    m_prepared = TRUE;
    return PrepareReady;
}

int AlbumItemMetaDataComposeRequest::Compose(const HANDLE* abortHandles, int count)
{
    EventHandleWrapper wrapper;
    wrapper.Start(abortHandles, count);
    const HANDLE fired = wrapper.GetMergedEvent();
    RetryPacer pacer(RetryInterval);
    for (;;) {
        if (!pacer.WaitForTurn(fired)) {
            DeleteRecords();
            return 0;
        }
        switch (Read(fired)) {
        case ReadComplete:
            if (WaitForSingleObject(fired, 0) == WAIT_OBJECT_0) {
                DeleteRecords();
                return 0;
            }
            return 1;
        case ReadOpenFailed:
            pacer.Failed();
            if (!m_retry) {
                DeleteRecords();
                return 0;
            }
            break;
        case ReadStopped:
            DeleteRecords();
            return 0;
        }
    }
}

// A kind that fails for another reason than opening the file stays empty and is not read again.
AlbumItemMetaDataComposeRequest::ReadResult AlbumItemMetaDataComposeRequest::Read(HANDLE fired)
{
    m_iptc.reset();
    m_exif = std::make_unique<ImageMetaData::ExifMetaData>();
    if (m_exif->Create(m_filePath) == ImageMetaData::MetaData::CreateOpenFailure)
        return ReadOpenFailed;
    if (WaitForSingleObject(fired, 0) == WAIT_OBJECT_0)
        return ReadStopped;
    m_iptc = std::make_unique<ImageMetaData::IptcMetaData>();
    if (m_iptc->Create(m_filePath) == ImageMetaData::MetaData::CreateOpenFailure)
        return ReadOpenFailed;
    if (WaitForSingleObject(fired, 0) == WAIT_OBJECT_0)
        return ReadStopped;
    return ReadComplete;
}

void AlbumItemMetaDataComposeRequest::DeleteRecords()
{
    m_exif.reset();
    m_iptc.reset();
}

AlbumItemMetaDataComposer::AlbumItemMetaDataComposer() = default;

AlbumItemMetaDataComposer::~AlbumItemMetaDataComposer()
{
    Stop();
}

BOOL AlbumItemMetaDataComposer::Start(AlbumItemMetaDataComposeRequest* request)
{
    Stop();
    m_request = request;
    return StartWorker();
}

void AlbumItemMetaDataComposer::Stop()
{
    EndWorker();
    m_request = nullptr;
}

AlbumItemMetaDataComposeRequest* AlbumItemMetaDataComposer::GetRequest()
{
    if (m_request)
        m_request->AddRef();
    return m_request;
}

BOOL AlbumItemMetaDataComposer::InitInstance()
{
    // The thread holds the request for as long as it reads it.
    const Kernel::CPtr<AlbumItemMetaDataComposeRequest> request(m_request);
    if (request) {
        const HANDLE stop = m_stop;
        request->Compose(&stop, 1);
    }
    return FALSE;
}
