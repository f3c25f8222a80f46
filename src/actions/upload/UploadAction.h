#pragma once
// UploadAction: an action that sends the prepared copies of its items to a web service one by one
// from its worker thread, then reports, and offers to send the failed ones again without preparing
// anything again. Each service's action says what size and format it wants, how one file is sent
// and what the report is.
#include "src/actions/Action.h"

class LocalMachine;

class UploadAction : public Action {
    DECLARE_DYNAMIC(UploadAction)

public:
    UploadAction(const ActionState& state, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                 const LocalMachine& machine);

    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;
    void ConfigureLoader(ActionTempItem* tempItem, DWORD flags, ImageLoader& loader, BOOL& ok) override;
    void OnItemLoaded(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeSave(ActionTempItem*, LtUserMemBitmapArray&, BOOL& ok) override { ok = TRUE; }
    void OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs) override;

    // The upload loop, on the worker thread: the failed items of the last run on a second run,
    // else every prepared item. FALSE when the worker was stopped.
    virtual BOOL UploadItems(CmdAlbumItemCreateTempItemThread* thread, DWORD textIntervalMs, DWORD positionIntervalMs);
    virtual void AddUploaded(ActionTempItem* tempItem) { m_uploaded.Add(tempItem); }
    virtual void AddFailed(ActionTempItem* tempItem) { m_failed.Add(tempItem); }
    // Whether pictures in other formats are sent as JPEG.
    virtual BOOL WantsJpeg() = 0;
    // TRUE when pictures are shrunk to fit limit x limit.
    virtual BOOL GetSizeLimit(int* limit) = 0;
    // Sends one prepared file; namePath gives the name the service is told.
    virtual BOOL UploadFile(const CString& filePath, const CString& namePath) = 0;

    // The latest run's counts.
    int GetUploadedCount() const { return static_cast<int>(m_uploaded.GetSize()); }
    int GetFailedCount() const { return static_cast<int>(m_failed.GetSize()); }

protected:
    // The retry question with the service's text, on the program's own thread and after a run
    // with failures only; TRUE when the user answers Yes.
    BOOL AskSecondRun(UINT questionId);
    // The output of the photo services: unless the run was stopped, the page of what was sent,
    // when anything was and the address passes the check against the setting's host.
    BOOL OpenServicePage(const CString& url, const CString& hostSetting);

    const LocalMachine& m_machine;

private:
    // The run's work list: the failed items again, or the temporary item of each item in order.
    void GatherWork(CmdAlbumItemCreateTempItemThread* thread, CTypedPtrArray<CPtrArray, ActionTempItem*>& work) const;

    BOOL m_resize = FALSE;
    int m_sizeLimit = 0;
    CTypedPtrArray<CPtrArray, ActionTempItem*> m_uploaded;
    CTypedPtrArray<CPtrArray, ActionTempItem*> m_failed;
};
