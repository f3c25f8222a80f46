#pragma once
// CmdUSBItemThumbnailStatusRefresh: reads again, on a worker thread, the file status and
// thumbnail of each device picture the device thumbnail dialog shows (the thumbnail embedded in
// its EXIF data when it has one, which spares decoding the picture), and applies them in batches,
// each announced with a USBThumbnailItemHint (289).
#include "src/import/CmdRevertHistoryThumbnailStatusRefresh.h"

#include <vector>

namespace ImageMetaData {
class ExifMetaData;
}

class CmdUSBItemThumbnailStatusRefresh : public CmdRevertHistoryThumbnailStatusRefresh {
    DECLARE_DYNAMIC(CmdUSBItemThumbnailStatusRefresh)

public:
    CmdUSBItemThumbnailStatusRefresh(RevertHistoryOwner* owner, UINT undoTextId, BOOL modifiesDocument,
                                     const CPtrArray& items);

    // Batches only; the end of the refresh sends nothing.
    void BroadcastItems(const CPtrArray& items) override;
    CmdRevertHistoryThumbnailStatusInfo* CreateWorker() override;
};

class CmdUSBItemThumbnailStatusInfo : public CmdRevertHistoryThumbnailStatusInfo {
public:
    explicit CmdUSBItemThumbnailStatusInfo(CmdUSBItemThumbnailStatusRefresh* owner);

    BOOL AllowsRemovableDrives() const override { return TRUE; }
    BOOL AllowsBackupNames() const override { return FALSE; }
    // The EXIF thumbnail first, else the picture.
    Kernel::CPtr<LtUserMemBitmap> LoadThumbnail(const CString& name, const ImageMetaData::MetaDataCollection& metaData,
                                                CSize size, HANDLE stop) override;
    // The thumbnail embedded in the EXIF data, decoded; null when there is none or it is damaged.
    virtual Kernel::CPtr<LtUserMemBitmap> LoadExifThumbnail(const ImageMetaData::ExifMetaData& exif);
    // The picture decoded at the cache's size.
    virtual Kernel::CPtr<LtUserMemBitmap> LoadPictureThumbnail(const CString& name,
                                                               const ImageMetaData::MetaDataCollection& metaData,
                                                               CSize size, HANDLE stop);
};
