#pragma once
// CreateFlashSlideShowFilesAction: the slides of a Flash slideshow made on the action's worker.
// Each item is prepared as a JPEG picture with 800 pixels on its longer side, and its temporary
// item then writes the 100 x 100 thumbnail beside it. The outputs (preview, display, publish)
// read both files through GetFlashSlideFiles.
#include "src/actions/Action.h"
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
    void OnBeforeSave(ActionTempItem*, LtUserMemBitmapArray&, BOOL& ok) override { ok = TRUE; }
    BOOL WantsSecondRun() override { return FALSE; }
    BOOL Output() override { return TRUE; }
    CmdAlbumItemCreateTempItemThread* CreateWorker() override;

    // The prepared items' slide files, in the action's order; items without both are left out.
    FlashSlideFileMap BuildSlideFileMap();
    // Each prepared item's slide files, in the action's order; the items without both are left out.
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

private:
    void DeleteThumbnail();
    CString m_thumbnailPath;
};

class CreateFlashSlideShowFilesActionPrepareThread : public ActionPrepareThread {
public:
    using ActionPrepareThread::ActionPrepareThread;
    CreatedTempItem* CreateTempItem(AlbumItem* item) override;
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
