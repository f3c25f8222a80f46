#pragma once
// FixPhotoControlPanelDlg: the studio panel's bottom pane. The navigator shows the whole photo
// small with a red frame around the part the after view shows; a click or a drag in it scrolls
// the after view. Under it Zoom Out, the zoom slider over 54 levels, Zoom In, Zoom to Fit and
// Actual Size; every zoom and scroll is a studio view command, never an undo step.
#include "outside/2d/O2DLt.h"
#include "outside/ui/Dialog.h"
#include "platform/core/Collections.h"
#include "platform/uihost/controls/SliderCtrl.h"
#include "resources/ResourceIds.h"
#include "src/controls/ThemeBtnBarWnd.h"
#include "src/fixphoto/BitmapWnd.h"
#include "src/fixphoto/BitmapWndTool.h"
#include "src/fixphoto/filters/FixPhotoFilterType.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/imaging/Shadow.h"

#include <memory>

class FixPhotoControlPanelDlg;
class FixPhotoDlg;

class FixPhotoControlPanelBitmapWnd : public BitmapWnd {
public:
    FixPhotoControlPanelBitmapWnd(FixPhotoDlg* owner, FixPhotoControlPanelDlg* panel);
    ~FixPhotoControlPanelBitmapWnd() override;
    void SetBitmap(LtUserMemBitmap* bitmap) override;

private:
    [[maybe_unused]] FixPhotoDlg* m_owner;
    [[maybe_unused]] FixPhotoControlPanelDlg* m_panel;
};

class FixPhotoControlPanelBitmapWndPanTool : public BitmapWndTool {
public:
    FixPhotoControlPanelBitmapWndPanTool(FixPhotoDlg* owner, BitmapWnd* window);

    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnButtonUp(UINT flags, const CPoint& point) override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void Reset() override;
    void UpdateCursor() override;
    void Draw(LtUserMemBitmap* target, const CRect& clip) override;

    virtual void ScrollBy(const CPoint& from, const CPoint& to);
    virtual void DragTo(const CPoint& point);
    virtual void CentreOn(const CPoint& point);

    // Maps the after view's client rectangle onto the frame in the navigator.
    O2DLtGeneral GetFrameMapping() const;
    CRect GetFrame() const;

private:
    BOOL m_pressed = FALSE;
    BOOL m_dragging = FALSE;
    CPoint m_press;
    HCURSOR m_openHand = nullptr;
    HCURSOR m_closedHand = nullptr;
    FixPhotoDlg* m_owner;
    CSize m_startScroll;
    O2DLtGeneral m_dragMapping;
};

class FixPhotoControlPanelDlg : public OUIDialog {
public:
    static constexpr UINT IDD = IDD_FIX_PHOTO_CONTROL_PANEL;
    static constexpr UINT ZoomOutBarId = 1728;
    static constexpr UINT ZoomInBarId = 1729;
    static constexpr UINT NavigatorId = 1119;

    explicit FixPhotoControlPanelDlg(FixPhotoDlg* owner);
    ~FixPhotoControlPanelDlg() override;

    void SetBitmap(const LtUserMemBitmapPtr& bitmap);
    void UpdateNavigator();
    void SetTransform(const O2DLtGeneral& transform);
    void SetCurrentType(FixPhotoFilterType::Type type);
    void SyncZoomSlider();
    void UpdateEnabled();
    void RepaintNavigator();
    void SetNavigatorDrawMode(int maxFilterSize);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    FixPhotoControlPanelBitmapWnd* GetNavigator() const { return m_navigator.get(); }
    CSliderCtrl& GetSlider() { return m_slider; }
    ThemeBtnBarWnd& GetZoomInBar() { return m_zoomInBar; }
    ThemeBtnBarWnd& GetZoomOutBar() { return m_zoomOutBar; }
    int GetZoomLevel(int index) const { return m_zoomLevels[index]; }
    int GetZoomLevelCount() const { return static_cast<int>(m_zoomLevels.GetSize()); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    void OnPaint();
    void OnZoomOut();
    void OnZoomIn();
    void OnZoomToFit();
    void OnActualSize();
    DECLARE_MESSAGE_MAP()

private:
    void Zoom(int level);
    CRect ChildRect(UINT id) const;

    ThemeBtnBarWnd m_zoomOutBar;
    ThemeBtnBarWnd m_zoomInBar;
    std::unique_ptr<FixPhotoControlPanelBitmapWnd> m_navigator;
    CSliderCtrl m_slider;
    FixPhotoDlg* m_owner;
    LtUserMemBitmapPtr m_backBuffer;
    Shadow m_shadow{5};
    CArray<int, int> m_zoomLevels;
    CToolTipCtrl m_toolTip;
};
