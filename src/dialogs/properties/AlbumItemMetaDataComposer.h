#pragma once
// AlbumItemMetaDataComposeRequest: what the metadata page asks to be read off the UI thread, the
// EXIF and IPTC records of one photo's file. AlbumItemMetaDataComposer: the worker thread that
// reads it once and ends; the page polls the thread and takes the records when it has ended.
#include <memory>

#include "outside/kernel/RefCount.h"
#include "platform/core/CString.h"
#include "src/base/RefCount.h"
#include "src/settings/StoppableThread.h"

class AlbumItem;
namespace ImageMetaData {
class ExifMetaData;
class IptcMetaData;
} // namespace ImageMetaData

class AlbumItemMetaDataComposeRequest : public RefCount {
public:
    enum PrepareResult { PrepareReady = 0, PrepareNotPhoto = 1, PrepareInUse = 2 };
    // A file that cannot be opened is tried again this often while the retry flag is set.
    static constexpr DWORD RetryInterval = 500;

    AlbumItemMetaDataComposeRequest();
    ~AlbumItemMetaDataComposeRequest() override;

    // The unused argument keeps the shape of the other compose requests.
    int Prepare(const AlbumItem* item, int unused, BOOL retry);
    // On the worker thread, until a handle is signalled; 1 when both kinds were read.
    int Compose(const HANDLE* abortHandles, int count);

    const CString& GetFilePath() const { return m_filePath; }
    // The records read; null before the read or when it did not complete.
    const ImageMetaData::ExifMetaData* GetExifMetaData() const { return m_exif.get(); }
    const ImageMetaData::IptcMetaData* GetIptcMetaData() const { return m_iptc.get(); }

private:
    enum ReadResult { ReadComplete, ReadOpenFailed, ReadStopped };

    ReadResult Read(HANDLE fired);
    void DeleteRecords();

    BOOL m_retry = FALSE;
    CString m_filePath;
    std::unique_ptr<ImageMetaData::ExifMetaData> m_exif;
    std::unique_ptr<ImageMetaData::IptcMetaData> m_iptc;
    BOOL m_prepared = FALSE;
};

class AlbumItemMetaDataComposer : public StoppableThread {
public:
    AlbumItemMetaDataComposer();
    ~AlbumItemMetaDataComposer() override;

    // Stops a running read, then reads the request on a new thread; the result of setting its
    // priority.
    virtual BOOL Start(AlbumItemMetaDataComposeRequest* request);
    // Ends the read, waiting for the thread, and lets the request go.
    virtual void Stop();
    // The request, with a new reference; null when none.
    virtual AlbumItemMetaDataComposeRequest* GetRequest();

protected:
    BOOL InitInstance() override;

private:
    Kernel::CPtr<AlbumItemMetaDataComposeRequest> m_request;
};
