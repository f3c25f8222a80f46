#pragma once
// USBThumbnailDlg: "Get Photo(s)", the photos of a camera, card reader or USB drive as ticked
// thumbnails, so that the user chooses which to fetch. It loads the files with the device
// thumbnail add, refines their thumbnails with the device thumbnail refresh (both report their
// progress to its status queue) and, after "&Get Photos", gives the ticked paths. It copies
// nothing itself.
#include "outside/kernel/RefCount.h"
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/core/CString.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/StatusQueue.h"
#include "src/import/RevertHistoryOwner.h"
#include "src/views/swatch/PhotowellSwatch.h"

class Cmd;
class USBThumbnailMode;

class USBThumbnailDlg : public OUIDialog, public RevertHistoryOwner, public SwatchButtonsOwner {
public:
    static constexpr UINT IDD = IDD_USB_THUMBNAIL;
    static constexpr int ProgressBarHeight = 15;

    explicit USBThumbnailDlg(CWnd* parent = nullptr);
    ~USBThumbnailDlg() override;
    USBThumbnailDlg(const USBThumbnailDlg&) = delete;
    USBThumbnailDlg& operator=(const USBThumbnailDlg&) = delete;

    // The device's files, before DoModal; gives their count.
    int SetFiles(const CStringArray& paths);
    // After DoModal: the ticked photos' file names, in the tick set's order; gives their count.
    int GetChecked(CStringArray& paths) const;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void ReceiveItems(const CPtrArray& items) override;
    void PostStatus(const StatusInfo& status) override;
    void RefreshSwatchButtons() override { UpdateGetPhotos(); }
    // "&Get Photos" is enabled exactly while something is ticked.
    void UpdateGetPhotos();

    USBThumbnailSwatch* GetSwatch() const { return m_swatch; }
    USBThumbnailMode* GetMode() const;
    Cmd* GetAddCommand() const { return m_addCommand.GetPtr(); }
    Cmd* GetRefreshCommand() const { return m_refreshCommand.GetPtr(); }
    CWnd* GetProgressBar() { return &m_progressBar; }
    int GetQueuedStatusCount() { return m_statusQueue.GetCount(); }
    void Layout();

protected:
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    void OnSelectAll();
    void OnDeselectAll();
    void OnGetPhotos();
    DECLARE_MESSAGE_MAP()

private:
    // Ticks and selects every photo, or unticks and unselects them all.
    void SetChecksAndSelection(BOOL all);

    CStringArray m_files;
    Kernel::CPtr<Cmd> m_addCommand;
    Kernel::CPtr<Cmd> m_refreshCommand;
    USBThumbnailSwatch* m_swatch = nullptr;
    CWnd m_progressBar;
    StatusQueue m_statusQueue{187, 100};
};

// The thumbnail-choice runner of the disk import: TRUE for "&Get Photos" with the ticked paths.
BOOL RunUSBThumbnailDialog(const CStringArray& files, CStringArray& ticked);
