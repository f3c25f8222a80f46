#pragma once
// CreateFlashSlideShowFilesAction: the slides of a Flash slideshow made on the action's worker.
// Each item is prepared as a JPEG picture with 800 pixels on its longer side, and its temporary
// item then writes the 100 x 100 thumbnail beside it, from the slide's pixels when it was just
// made. Several slides are made at once. The outputs (preview, display, publish) read both files
// through GetFlashSlideFiles.
#include "src/actions/Action.h"
#include "src/actions/PrepareAhead.h"
#include "src/slideshow/FlashSlideShowFrame.h"

#include <functional>
#include <map>

// Each prepared item's picture and thumbnail.
using FlashSlideFileMap = std::map<const AlbumItem*, FlashSlideFiles>;

class CreateFlashSlideShowFilesAction : public Action {
public:
    // actionId: preview, display or publish.
    CreateFlashSlideShowFilesAction(int actionId, const CTypedPtrArray<CPtrArray, AlbumItem*>& items,
                                    BOOL waitsForIdleUi);

    static constexpr int SlideSide = 800;

    BOOL WaitsForIdleUi() override { return m_waitsForIdleUi; }
    DWORD GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted) override;
    void ConfigureLoader(ActionTempItem* tempItem, DWORD flags, ImageLoader& loader, BOOL& ok) override;
    void OnItemLoaded(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    void OnBeforeTransform(ActionTempItem*, LtUserMemBitmapArray&, O2DLtGeneral&, BOOL& ok) override { ok = TRUE; }
    // Keeps the thumbnail of the slide's pixels, so that the slide is not decoded again for it.
    void OnBeforeSave(ActionTempItem* tempItem, LtUserMemBitmapArray& bitmaps, BOOL& ok) override;
    BOOL WantsSecondRun() override { return FALSE; }
    BOOL Output() override { return TRUE; }
    CmdAlbumItemCreateTempItemThread* CreateWorker() override;

    // The prepared items' slide files, leaving out the items without both: by item, or as the
    // items in the action's order with their files.
    FlashSlideFileMap BuildSlideFileMap();
    void CollectSlides(std::vector<const AlbumItem*>& items, FlashPreparedFiles& prepared);

private:
    BOOL m_waitsForIdleUi;
};

// The temporary item that adds the slide's thumbnail once its picture is prepared.
class CreateFlashSlideShowFilesActionTempItem : public ActionTempItem {
public:
    using ActionTempItem::ActionTempItem;
    ~CreateFlashSlideShowFilesActionTempItem() override;

    void Write() override;
    const CString& GetThumbnailPath() const { return m_thumbnailPath; }
    // The thumbnail of the slide as it is about to be saved.
    void KeepSlideThumbnail(Kernel::CPtr<LtUserMemBitmap> thumbnail) { m_slideThumbnail = std::move(thumbnail); }

private:
    void DeleteThumbnail();
    // The thumbnail of the slide's file, decoded for it.
    Kernel::CPtr<LtUserMemBitmap> LoadThumbnail() const;
    CString m_thumbnailPath;
    Kernel::CPtr<LtUserMemBitmap> m_slideThumbnail;
};

// The worker: a first run makes several slides at once on helper threads, and still takes them
// in the action's order for its progress, its stop and its rollback.
class CreateFlashSlideShowFilesActionPrepareThread : public ActionPrepareThread {
public:
    using ActionPrepareThread::ActionPrepareThread;
    ~CreateFlashSlideShowFilesActionPrepareThread() override;

    CreatedTempItem* CreateTempItem(AlbumItem* item) override;
    int ProcessItems(DWORD thumbnailIntervalMs, DWORD positionIntervalMs) override;
    void ProcessItem(int index) override;
    void EndItemLoop() override { m_ahead.Stop(); }

private:
    // Whether a helper may write the item: not when it replaces the album's file.
    bool WritesAhead(int index);

    PrepareAhead m_ahead;
};

// The picture (the prepared copy, else the item's own file) and thumbnail of a temporary item;
// TRUE when it has both.
BOOL GetFlashSlideFiles(const CreateFlashSlideShowFilesActionTempItem* tempItem, CString& picture,
                        CString& thumbnail);

// The wizard's preview: its files go to the receiver once they are made, unless cancelled.
class CreateFlashSlideShowPreviewFilesAction : public CreateFlashSlideShowFilesAction {
public:
    using Receiver = std::function<void(const FlashSlideFileMap&)>;
    CreateFlashSlideShowPreviewFilesAction(Receiver receiver, const CTypedPtrArray<CPtrArray, AlbumItem*>& items);

    BOOL Output() override;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override;

private:
    Receiver m_receiver;
};

// The preview's worker: its progress window shows no thumbnail over the wizard.
class CreateFlashSlideShowPreviewFilesActionPrepareThread : public CreateFlashSlideShowFilesActionPrepareThread {
public:
    using CreateFlashSlideShowFilesActionPrepareThread::CreateFlashSlideShowFilesActionPrepareThread;
    BOOL ShowsItemThumbnail() override { return FALSE; }
};
