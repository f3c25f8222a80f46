#pragma once
// FixPhotoDlg: the modal studio in which one album photo is corrected. It holds the photo in its
// states (as loaded, as opened, as worked on, as finally composed), the current filter, the
// studio's own undo and redo stacks, the crop and the transforms, and the panel and main view
// that every studio command, tool and pane reaches through it. The other two studios derive
// from it and replace its virtual steps.
#include "outside/2d/O2DLt.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/fixphoto/filters/FixPhotoFilter.h"
#include "src/fixphoto/filters/FixPhotoProgressSink.h"
#include "src/imaging/LtUserMemBitmap.h"

#include <memory>

class AlbumItem;
class AsyncImageLoader;
class CmdItemLock;
class CmdStack;
class FixPhotoCmdStack;
class FixPhotoHint;
class FixPhotoMainBitmapWnd;
class FixPhotoStudio;

class FixPhotoDlg : public CDialog, public FixPhotoProgressSink {
public:
    static constexpr UINT IDD = IDD_FIX_PHOTO;
    // The smallest size the user can give the studio.
    static constexpr int MinimumWidth = 800;
    static constexpr int MinimumHeight = 750;
    static constexpr UINT StudioId = 138;
    static constexpr UINT MainViewId = 139;

    // Read-locks the item for the dialog's life; without the lock the studio opens empty.
    explicit FixPhotoDlg(AlbumItem* item);
    ~FixPhotoDlg() override;

    INT_PTR DoModal() override;

    virtual void SetCurrentType(FixPhotoFilterType::Type type);
    // To the panel first, then to the main view.
    virtual void BroadcastHint(FixPhotoDlg* sender, UINT code, FixPhotoHint* hint);
    virtual void SetTitle();
    virtual void CreateStudio();
    virtual void CreateMainView();
    // The crop offered when the photo arrives: 90 % of it, at its own aspect.
    virtual void InitCrop();
    virtual void SetSourceBitmap(const LtUserMemBitmapPtr& bitmap);
    // Composes the whole photo at full size and keeps it as the result; FALSE when that failed.
    virtual BOOL FinishCompose();
    virtual void CreateFilter();
    virtual void RestoreLastType();
    virtual void SaveSettings();

    Kernel::CPtr<FixPhotoFilter> GetFilter() const { return m_filter; }
    // The dialog keeps a clone; recompose restarts the after picture.
    void SetFilter(const Kernel::CPtr<FixPhotoFilter>& filter, BOOL recompose);
    const O2DLtGeneral& GetTransform() const { return m_transform; }
    void SetTransform(const O2DLtGeneral& transform);
    const O2DLtGeneral& GetBakedTransform() const { return m_bakedTransform; }
    void SetBakedTransform(const O2DLtGeneral& transform) { m_bakedTransform = transform; }
    const CRect& GetCrop() const { return m_crop; }
    void SetCrop(const CRect& rect);
    const CRect& GetFullCrop() const { return m_fullCrop; }
    LtUserMemBitmapPtr GetWorkingBitmap() const { return m_workingBitmap; }
    void SetWorkingBitmap(const LtUserMemBitmapPtr& bitmap);
    LtUserMemBitmapPtr GetOpenedBitmap() const { return m_openedBitmap; }
    LtUserMemBitmapPtr GetResultBitmap() const { return m_resultBitmap; }
    void SetModified() { m_modified = TRUE; }
    BOOL IsModified() const { return m_modified; }
    FixPhotoMainBitmapWnd* GetMainWnd() const { return m_mainView.get(); }
    FixPhotoStudio* GetStudio() const { return m_studio.get(); }
    CmdStack* GetCmdStack(BOOL redo) const;
    BOOL IsLoaded() const { return m_loaded; }
    // The photo could not be locked or read: the views say so and only Cancel works.
    BOOL HasLoadFailed() const { return m_loadFailed; }
    const CString& GetHowToPage() const { return m_howToPage; }
    AlbumItem* GetItem() const { return m_item; }
    FixPhotoFilterType::Type GetCurrentType() const { return m_currentType; }
    // The file the studio opened, for the views' messages.
    CString GetPhotoFileName() const;

    // 0 while the user drags or sizes, 4 afterwards: the views' area filter.
    void SetViewsDrawMode(int maxFilterSize);
    void ShowProgress(const StatusInfo& status) override;
    void UpdateEnabled();
    void LayoutChildren();

    // Tests answer the save question and the failure notice in place of the user.
    using QuestionRunner = INT_PTR (*)(FixPhotoDlg& dlg, BOOL& dontAskAgain);
    static void SetQuestionRunner(QuestionRunner runner);
    using NoticeRunner = void (*)(FixPhotoDlg& dlg, const CString& text);
    static void SetNoticeRunner(NoticeRunner runner);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void OnGetMinMaxInfo(MINMAXINFO* info);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnEnterSizeMove();
    void OnExitSizeMove();
    void OnDestroy();
    LRESULT OnAsyncImageLoaded(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    void LoadPhoto();
    void InitCropRects();
    void SetResultBitmap(const LtUserMemBitmapPtr& bitmap) { m_resultBitmap = bitmap; }
    void SetHowToPage(const CString& page) { m_howToPage = page; }
    // The photo is there: the views, the panel and the crop take it.
    void OnPhotoArrived(const LtUserMemBitmapPtr& bitmap);
    void OnPhotoFailed();

    std::unique_ptr<FixPhotoStudio> m_studio;
    std::unique_ptr<FixPhotoMainBitmapWnd> m_mainView;

private:
    CRect PlaceholderRect(UINT id) const;

    AlbumItem* m_item = nullptr;
    BOOL m_loaded = FALSE;
    BOOL m_loadFailed = FALSE;
    BOOL m_viewsCreated = FALSE;
    BOOL m_photoAnnounced = FALSE;
    BOOL m_modified = FALSE;
    O2DLtGeneral m_bakedTransform;
    LtUserMemBitmapPtr m_workingBitmap;
    LtUserMemBitmapPtr m_loadedBitmap;
    LtUserMemBitmapPtr m_openedBitmap;
    LtUserMemBitmapPtr m_resultBitmap;
    std::unique_ptr<AsyncImageLoader> m_imageLoader;
    CRect m_loadRect;
    CmdItemLock* m_itemLock = nullptr;
    Kernel::CPtr<FixPhotoFilter> m_filter;
    FixPhotoFilterType::Type m_currentType = static_cast<FixPhotoFilterType::Type>(0);
    CRect m_crop;
    CRect m_fullCrop;
    O2DLtGeneral m_transform;
    std::unique_ptr<FixPhotoCmdStack> m_undoStack;
    std::unique_ptr<FixPhotoCmdStack> m_redoStack;
    CString m_howToPage;
};
