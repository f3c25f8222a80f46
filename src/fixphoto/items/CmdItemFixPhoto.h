#pragma once
// CmdItemFixPhoto: the album's undo step of a studio's result. The preparation puts the corrected
// picture in place of the photo's decoded one and stores it in the photo's file, the old file kept
// for Undo. The picture stays in memory only until it has been written to a ".png" copy, from
// which Redo takes it again; the copy goes with the command.
#include "outside/2d/O2DLt.h"
#include "src/fixphoto/items/CmdItemCorrectPhoto.h"
#include "src/imaging/LtUserMemBitmap.h"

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
    BOOL PrepareCorrection(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps) override;

    // The picture in memory, or read back from the copy; null when neither works.
    LtUserMemBitmapPtr GetCorrectedBitmap(HANDLE stopEvent);
    // Writes the ".png" copy once; TRUE when it exists.
    BOOL WriteTemporaryFile();
    const CString& GetTemporaryFile() const { return m_temporaryFile; }
    BOOL HoldsBitmap() const { return m_corrected ? TRUE : FALSE; }

private:
    LtUserMemBitmapPtr m_corrected;
    CString m_temporaryFile;
    O2DLtGeneral m_transform;
};
