#pragma once
// SyncPhotoAction: writes the chosen photos' pending orientation and metadata into their own
// files through the preparation's commit; it has no output of its own.
#include "src/actions/Action.h"

class SyncPhotoAction : public Action {
public:
    explicit SyncPhotoAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;
    void ConfigureLoader(ActionTempItem*, DWORD, ImageLoader&, BOOL& ok) override { ok = TRUE; }
    void OnItemLoaded(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeSave(ActionTempItem*, LtUserMemBitmapArray&, BOOL& ok) override { ok = TRUE; }
    BOOL WantsSecondRun() override { return FALSE; }
    BOOL Output() override { return TRUE; }
};
