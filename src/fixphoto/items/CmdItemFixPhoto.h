#pragma once
// CmdItemFixPhoto: the album's undo step of a studio's result. The preparation stores the corrected
// picture in the photo's file without decoding the file again, the old file kept for Undo. The
// picture stays in memory only until it has been written to a ".png" copy, from which Redo takes
// it again; the copy is written beside the photo's encoding and goes with the command.
#include "outside/2d/O2DLt.h"
#include "src/fixphoto/items/CmdItemCorrectPhoto.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <future>
#include <mutex>

class CmdItemFixPhoto : public CmdItemCorrectPhoto {
    DECLARE_DYNAMIC(CmdItemFixPhoto)

public:
    CmdItemFixPhoto(UINT undoTextId, BOOL modifiesDocument, int actionId,
                    const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const LtUserMemBitmapPtr& corrected,
                    const O2DLtGeneral& transform);
    ~CmdItemFixPhoto() override;

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;
    BOOL GetCorrectedTransform(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps,
                               O2DLtGeneral& transform) override;
    BOOL GetCorrectedBitmaps(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps) override;
    BOOL SupplyBitmaps(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps) override;
    BOOL PrepareCorrection(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps) override;

    // The picture in memory, or read back from the copy; null when neither works.
    LtUserMemBitmapPtr GetCorrectedBitmap(HANDLE stopEvent);
    // Writes the ".png" copy once; TRUE when it exists.
    BOOL WriteTemporaryFile();
    // Starts the ".png" copy on a thread of its own; the picture stays in memory until it is
    // written, and for good when it cannot be. TRUE when a picture or a copy is held.
    BOOL StartTemporaryFile();
    const CString& GetTemporaryFile();
    BOOL HoldsBitmap();

private:
    // Waits for a copy being written.
    void AwaitTemporaryFile();

    // Guards the picture and the copy's name, which the copy's thread sets.
    std::mutex m_copyLock;
    LtUserMemBitmapPtr m_corrected;
    // The picture handed to the preparation, which needs no second look-up before its transform.
    const LtUserMemBitmap* m_supplied = nullptr;
    std::future<void> m_writing;
    CString m_temporaryFile;
    O2DLtGeneral m_transform;
};
