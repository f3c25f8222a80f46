#pragma once
// FixPhotoMainBitmapWnd: the right-hand side of the studio. Across the top the strip of step
// icons, below it the after view alone, beside a before view, or split by a line; at the
// bottom the layout bar, the progress bar, Undo and Redo, and Save, Save As, Cancel and Help.
// It keeps the photo before the adjustments and recomposes the after picture on a thread 200 ms
// after every change, for the part of the photo the after view shows.
#include "outside/2d/O2DLt.h"
#include "platform/core/Collections.h"
#include "platform/core/Sync.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/controls/ProgressCtrl.h"
#include "src/base/NotifyWnd.h"
#include "src/base/StatusInfo.h"
#include "src/controls/TextCache.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/fixphoto/filters/ChainCounts.h"
#include "src/fixphoto/filters/FixPhotoFilterType.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/Shadow.h"
#include "src/items/FileType.h"

#include <memory>
#include <vector>

class CachedText;
class FixPhotoBitmapWnd;
class FixPhotoDlg;
class FixPhotoHint;
class FixPhotoMainBitmapWndCompose;
class FixPhotoMainBitmapWnd;
struct FixPhotoCoarsePlan;

// The hidden window whose timers start and poll the compositions.
class FixPhotoMainBitmapWndNotify : public NotifyWnd {
public:
    explicit FixPhotoMainBitmapWndNotify(FixPhotoMainBitmapWnd* owner) : m_owner(owner) {}
    void OnNotify(UINT key) override;

protected:
    // A composition's picture is ready: polled at once instead of at the next tick.
    LRESULT OnComposed(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    FixPhotoMainBitmapWnd* m_owner;
};

class FixPhotoMainBitmapWnd : public CWnd {
    DECLARE_DYNAMIC(FixPhotoMainBitmapWnd)

public:
    static constexpr UINT ComposeDelayKey = 163;
    static constexpr UINT ComposePollKey = 361;
    static constexpr UINT ProgressTimerId = 143;
    static constexpr UINT BeforeViewId = 137;
    static constexpr UINT AfterViewId = 1740;
    static constexpr UINT LayoutBarId = 1731;
    static constexpr UINT CommandBarId = 1737;
    static constexpr UINT UndoBarId = 1738;
    static constexpr UINT ProgressBarId = 1739;
    // Hit codes of the icon strip.
    static constexpr int HitIcon = 47;
    static constexpr int HitCaption = 48;
    enum Layout { LayoutAfter = 0, LayoutLeftRight = 1, LayoutTopBottom = 2, LayoutVerticalSplit = 3,
                  LayoutHorizontalSplit = 4 };

    explicit FixPhotoMainBitmapWnd(FixPhotoDlg* dlg);
    ~FixPhotoMainBitmapWnd() override;

    virtual void NotifyViews();
    virtual void OnBroadcast(FixPhotoDlg* sender, UINT code, FixPhotoHint* hint);
    virtual BOOL OnHint(FixPhotoDlg* sender, FixPhotoHint* hint);
    virtual void SetBitmap(const LtUserMemBitmapPtr& source);
    // Whether tools paint into the after picture itself; the after view then gets a copy of the
    // source, which the other studios share.
    virtual BOOL IsAfterPaintedInPlace() const { return FALSE; }
    virtual void OnNotify(UINT key);
    using CWnd::OnNotify;
    virtual void RecalcLayout();
    virtual FixPhotoBitmapWnd* CreateView();
    virtual void CreateControls();
    virtual BOOL IsScaleToView();
    virtual void SelectTool();
    virtual void ShowHelp();

    void SetAfterBitmap(const LtUserMemBitmapPtr& bitmap);
    LtUserMemBitmapPtr GetSourceBitmap() const { return m_source; }
    LtUserMemBitmapPtr GetAfterBitmap() const { return m_after; }
    FixPhotoBitmapWnd* GetAfterWnd() const { return m_afterView.get(); }
    FixPhotoBitmapWnd* GetBeforeWnd() const { return m_beforeView.get(); }
    int GetLayout() const { return m_layout; }
    BOOL IsComposing() const { return m_composing; }
    // The last composition ended without a picture on its own: the filter failed.
    BOOL HasComposeFailed() const { return m_composeFailed; }
    FixPhotoFilterType::Type GetCurrentType() const { return m_currentType; }
    // The new file Save As chose, empty until the user chose one the album does not have.
    const CString& GetSaveAsPath() const { return m_saveAsPath; }
    FileType* GetSaveAsFileType() const { return m_saveAsFileType.GetPtr(); }
    // "stem_n", the first n for which the folder holds no file of that name with any extension:
    // a name ending in "_digits" counts on from that number, any other name from 0.
    static CString SuggestSaveAsName(const CString& folder, const CString& name);
    FixPhotoMainBitmapWndCompose* GetComposeThread() const { return m_compose.get(); }
    NotifyWnd* GetDelayWnd() const { return m_delayWnd.get(); }
    NotifyWnd* GetPollWnd() const { return m_pollWnd.get(); }
    const CArray<CRect, const CRect&>& GetIconCells() const { return m_cells; }
    const CRect& GetAfterRect() const { return m_afterRect; }
    const CRect& GetBeforeRect() const { return m_beforeRect; }
    ThemeBtnBarWnd& GetCommandBar() { return m_commandBar; }
    ThemeBtnBarWnd& GetUndoBar() { return m_undoBar; }
    ThemeBtnBarWnd& GetLayoutBar() { return m_layoutBar; }
    CProgressCtrl& GetProgressBar() { return m_progressBar; }

    void CropBitmap(const CRect& rect);
    void SetTransform(const O2DLtGeneral& transform);
    void SetCurrentType(FixPhotoFilterType::Type type);
    void RequestCompose();
    // A save waits for the composition asked for: it starts without the pause for further
    // changes, runs at the usual priority, and its end is looked for often.
    void HurryCompose();
    // Starts the composition a change scheduled without waiting out the delay, for a change
    // that ends a burst (a slider let go); nothing when none is waiting.
    void ComposeNow();
    void SetComposeOptions(BOOL visibleAreaOnly, BOOL scaleToView);
    void ShowProgress(const StatusInfo& status);
    void UpdateEnabled();
    void SetLayout(int layout);
    void OnPhotoLoaded() { NotifyViews(); }
    // Icon 47, caption 48 or 0, with the icon's index (-1 for none).
    int HitTest(const CPoint& point, int& index) const;

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnTimer(UINT_PTR id);
    void OnUndo();
    void OnRedo();
    void OnSave();
    void OnSaveAs();
    void OnCancelStudio();
    void OnHelp();
    void OnLayout(UINT id);
    DECLARE_MESSAGE_MAP()

    // Lets previews of a reduced view render at the view's scale, before any composition.
    void AllowScaleToView() { m_scaleToView = TRUE; }

    FixPhotoDlg* m_dlg;

private:
    // The captions at the size, narrowed until each line fits the width.
    void RebuildCaptions(int fontSize, int width);
    void MoveBars();
    void PaintStrip(LtUserMemBitmap* target, const CRect& clip);
    CRect CaptionRect(int index, int line) const;
    void UpdateLayoutButtons();
    void SetButtonEnabled(ThemeBtnBarWnd& bar, UINT id, BOOL enabled);
    void ClearSaveAs();
    // The coarse picture's plan for the after view as it stands; empty when the view shows the
    // photo at full size or more, split, or painted in place, where it would gain nothing.
    FixPhotoCoarsePlan PlanCoarsePreview(const CRect& area) const;
    void StartCompose();
    // The kept view of the photo when it was made for the plan, else null.
    LtUserMemBitmapPtr KeptViewOfSource(const FixPhotoCoarsePlan& plan) const;
    void TakeComposeResults();

    std::unique_ptr<FixPhotoBitmapWnd> m_beforeView;
    std::unique_ptr<FixPhotoBitmapWnd> m_afterView;
    Shadow m_viewShadow{7};
    LtUserMemBitmapPtr m_backBuffer;
    int m_captionWidths[4] = {};
    float m_stripFactor = 0.15f;
    int m_leftMargin = 10;
    int m_rightMargin = 10;
    int m_topMargin = 10;
    int m_iconGap = 10;
    int m_bottomBand = 41;
    int m_viewLeftMargin = 10;
    int m_viewRightMargin = 10;
    int m_viewGap = 10;
    CArray<CRect, const CRect&> m_cells;
    float m_captionSizeFactor = 0.2f;
    int m_captionLineHeight = 0;
    int m_captionLineGap = 0;
    int m_captionOffset = 5;
    int m_stripBottomMargin = 10;
    CRect m_beforeRect;
    CRect m_afterRect;
    std::vector<Kernel::CPtr<CachedText>> m_captions1;
    std::vector<Kernel::CPtr<CachedText>> m_captions2;
    TextCache m_captionCache;
    int m_captionFontSize = 0;
    int m_captionWidth = 0;
    std::vector<LtUserMemBitmapPtr> m_icons;
    LtUserMemBitmapPtr m_source;
    // The source's counts, made by the first run that measures the whole photo.
    Kernel::CPtr<PhotoCounts> m_sourceCounts;
    LtUserMemBitmapPtr m_after;
    // The after picture replaced by the last composition, which the next may fill again.
    LtUserMemBitmapPtr m_spare;
    // Where the after and the spare picture may differ from the source: the part last corrected.
    CRect m_afterDifference;
    CRect m_spareDifference;
    // The photo as the after view draws it, which every coarse picture corrects while the view
    // stays where it was, with the view and the photo it was made for.
    LtUserMemBitmapPtr m_viewOfSource;
    std::unique_ptr<FixPhotoCoarsePlan> m_viewOfSourcePlan;
    LtUserMemBitmapPtr m_viewOfSourceFor;
    std::unique_ptr<FixPhotoMainBitmapWndCompose> m_compose;
    BOOL m_visibleAreaOnly = TRUE;
    BOOL m_scaleToView = FALSE;
    BOOL m_composing = FALSE;
    BOOL m_composeFailed = FALSE;
    std::unique_ptr<FixPhotoMainBitmapWndNotify> m_delayWnd;
    std::unique_ptr<FixPhotoMainBitmapWndNotify> m_pollWnd;
    UINT m_composeDelay = 200;
    UINT m_pollInterval = 100;
    static constexpr UINT HurriedPollInterval = 5;
    int m_hitCode = 0;
    int m_pressedHitCode = 0;
    int m_hitIndex = -1;
    int m_pressedIndex = -1;
    HCURSOR m_linkCursor = nullptr;
    CPoint m_mousePoint;
    FixPhotoFilterType::Type m_currentType = static_cast<FixPhotoFilterType::Type>(0);
    O2DLtGeneral m_transform;
    ThemeBtnBarWnd m_undoBar;
    ThemeBtnBarWnd m_layoutBar;
    ThemeBtnBarWnd m_commandBar;
    CString m_saveAsPath;
    Kernel::CPtr<FileType> m_saveAsFileType;
    CProgressCtrl m_progressBar;
    CCriticalSection m_progressLock;
    CArray<StatusInfo, const StatusInfo&> m_progressQueue;
    UINT_PTR m_progressTimer = 0;
    int m_layout = LayoutAfter;
    double m_splitPosition = 0.5;
};
