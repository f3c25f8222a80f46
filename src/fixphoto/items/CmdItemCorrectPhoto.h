#pragma once
// CmdItemCorrectPhoto: the undoable item action that rewrites the chosen photos' pixels. Each
// photo's preparation decodes it, lets the subclass correct the pictures as stored (before its
// display transform goes into the pixels), saves it again and puts it in place of the photo's
// file, the original kept in its revert history; Undo brings the old files back. After a run
// one message names the photos that were left unchanged.
#include "src/actions/Action.h"

#include <functional>

class CmdItemCorrectPhoto : public Action {
    DECLARE_DYNAMIC(CmdItemCorrectPhoto)

public:
    CmdItemCorrectPhoto(UINT undoTextId, BOOL modifiesDocument, const ActionState& state,
                        const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    // Every prepared file replaces its item's file.
    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;
    void ConfigureLoader(ActionTempItem*, DWORD, ImageLoader&, BOOL& ok) override { ok = TRUE; }
    void OnItemLoaded(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform,
                      BOOL& ok) override;
    void OnBeforeTransform(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, O2DLtGeneral& transform,
                           BOOL& ok) override;
    void OnBeforeSave(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, BOOL& ok) override;
    // The command ends with the commit: no output, no second run.
    BOOL WantsSecondRun() override { return FALSE; }
    BOOL Output() override { return TRUE; }
    void Finish(BOOL& keepRunning) override;

    // May replace the transform that the preparation applies to the pixels later.
    virtual BOOL GetCorrectedTransform(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps,
                                       O2DLtGeneral& transform) = 0;
    // Puts the corrected pictures in place of the decoded ones.
    virtual BOOL GetCorrectedBitmaps(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps) = 0;
    // Last, just before the prepared file is saved.
    virtual BOOL PrepareCorrection(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps) = 0;

    // The files of the items that needed a correction and kept their old contents, in the
    // command's order.
    CStringArray GetUnchangedFiles() const;
    // Whether a correction may replace the item's file: not a disc's, and on a fixed or network drive.
    static BOOL CanReplaceFile(const AlbumItem* item);
    // Take the photos whose files cannot be replaced, or cannot be written again in their own
    // format (GIF pictures, still or animated), out of the list; their files, in its order.
    static CStringArray TakeOutUnreplaceablePhotos(CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    static CStringArray TakeOutUnwritablePhotos(CTypedPtrArray<CPtrArray, AlbumItem*>& items);
    // The string's text with the files, one a line, in place of its %s.
    static CString FileListText(UINT textId, const CStringArray& files);
    // Tells the user which photos were left unchanged; tests replace it.
    using UnchangedReporter = void (*)(const CStringArray& files);
    static void SetUnchangedReporter(UnchangedReporter reporter);

private:
    static CStringArray TakeOut(CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                const std::function<bool(const AlbumItem*)>& leftOut);
};
