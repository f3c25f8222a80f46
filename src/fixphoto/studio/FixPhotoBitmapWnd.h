#pragma once
// FixPhotoBitmapWnd: a picture view of the studio, the after view or the before view. It draws
// the photo as composed, or split along a line into before and after, says "Loading..." until
// the photo is there, and moves every view of the studio when it scrolls.
#include "src/fixphoto/BitmapWnd.h"

class FixPhotoDlg;
class FixPhotoMainBitmapWnd;

class FixPhotoBitmapWnd : public BitmapWnd {
    DECLARE_DYNAMIC(FixPhotoBitmapWnd)

public:
    static constexpr int StudioMaxFilterSize = 24;

    FixPhotoBitmapWnd(FixPhotoDlg* dlg, FixPhotoMainBitmapWnd* mainView);
    ~FixPhotoBitmapWnd() override;

    int SetHScrollPos(int position, BOOL update) override;
    int SetVScrollPos(int position, BOOL update) override;
    void DrawBackground(LtUserMemBitmap* target, const CRect& clip) override;
    void DrawBitmap(LtUserMemBitmap* target, const CRect& clip) override;

    virtual void NotifyTools();
    // The pan, crop, red-eye and straighten tools, in that order.
    virtual void CreateTools();
    virtual void DrawBeforeAfter(LtUserMemBitmap* target, const CRect& clip, LtUserMemBitmap* before,
                                 LtUserMemBitmap* after);

    BitmapWndTool* GetPanTool() const;
    BitmapWndTool* GetCropTool() const;
    BitmapWndTool* GetStraightenTool() const;
    BitmapWndTool* GetRedEyeTool() const;
    BitmapWndTool* GetSplitTool() const;

    // Orientation 0 none, 1 a horizontal line, 2 a vertical one; the position is the fraction
    // of the view's height or width where the line lies.
    void GetSplit(int& orientation, double& position) const;
    void SetSplit(int orientation, double position);
    CPoint GetSplitPoint() const;
    void UpdateEnable();
    // A coarse picture of the visible part in the window's pixels at windowRect, drawn over the
    // after picture until the final one comes, and only while the view shows what it was made for.
    void SetCoarsePreview(const LtUserMemBitmapPtr& picture, const CRect& windowRect);
    void ClearCoarsePreview();
    BOOL IsCoarsePreviewShown() const;
    const LtUserMemBitmapPtr& GetCoarsePreview() const { return m_coarse; }

protected:
    int OnCreate(LPCREATESTRUCT createStruct);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnCaptureChanged(CWnd* window) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags) override;
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

    // The first tool of the view whose kind query answers TRUE, or null.
    BitmapWndTool* FindTool(BOOL (BitmapWndTool::*kind)() const) const;
    void BeginScroll();
    void EndScroll();
    // The text the view shows in place of a photo, empty once the photo is there.
    CString GetPlaceholderText() const;

    FixPhotoDlg* m_dlg;
    FixPhotoMainBitmapWnd* m_mainView;

private:
    // The x or y of the split line for a position.
    int SplitCoordinate(int orientation, double position) const;

    LtUserMemBitmapPtr m_coarse;
    CRect m_coarseRect;
    CRect m_coarseViewRect;
    int m_splitOrientation = 0;
    double m_splitPosition = 0.5;
    BOOL m_scrolling = FALSE;
};
