#pragma once
// BitmapWndTool: the base of the tools that work in a BitmapWnd. It binds the tool to the window
// (capture, repaint, handle) and answers kind queries, which hosts ask instead of testing types;
// a tool of a derived class answers TRUE for every base it has.
#include "platform/core/CString.h"
#include "platform/uihost/controls/ToolTip.h"
#include "src/base/NotifyWnd.h"
#include "src/views/tools/Tool.h"

#include <memory>

class BitmapWnd;
class LtUserMemBitmap;

class BitmapWndTool : public Tool {
public:
    // The kinds, one a class of tool; each constructor sets its own.
    enum Kind {
        KindBitmapWndTool,
        KindFixPhotoBitmapWndTool,
        KindFixPhotoBitmapWndCropTool,
        KindFixPhotoBitmapWndRedEyeTool,
        KindPanTool,
        KindFixPhotoBitmapWndSplitTool,
        KindFixPhotoBitmapWndBrushTool,
        KindFixPhotoBitmapWndDodgeTool,
        KindFixPhotoBitmapWndStraightenTool,
        KindFixPhotoControlPanelBitmapWndPanTool,
        KindRadaDodiWhitenTeethTool,
        KindRadaDodiSunTanTool,
        KindRadaDodiDarkCircleRemovalTool,
        KindRadaDodiColourPickerTool,
        KindRadaDodiDarkCircleRemovalColourTool,
        KindRadaDodiBrightenEyesTool,
        KindRadaDodiBlemishRemovalTool,
        KindRadaDodiSmoothSkinTool,
        KindTagIconBitmapWndTool,
        KindTagIconSelTool,
        KindTagIconZoomTool,
        KindCount
    };

    // Registers with the window when there is one.
    explicit BitmapWndTool(BitmapWnd* window);
    ~BitmapWndTool() override;

    void OnMouseMove(UINT flags, const CPoint& point) override;
    HWND GetWindow() override;
    void Invalidate(const CRect* rect = nullptr) override;
    void UpdateWindow() override;
    void Capture(BOOL redraw) override;
    void ReleaseCapture(BOOL redraw) override;

    virtual BOOL IsBitmapWndTool() const { return IsKind(KindBitmapWndTool); }
    virtual BOOL IsFixPhotoBitmapWndTool() const { return IsKind(KindFixPhotoBitmapWndTool); }
    virtual BOOL IsFixPhotoBitmapWndCropTool() const { return IsKind(KindFixPhotoBitmapWndCropTool); }
    virtual BOOL IsFixPhotoBitmapWndRedEyeTool() const { return IsKind(KindFixPhotoBitmapWndRedEyeTool); }
    virtual BOOL IsPanTool() const { return IsKind(KindPanTool); }
    virtual BOOL IsFixPhotoBitmapWndSplitTool() const { return IsKind(KindFixPhotoBitmapWndSplitTool); }
    virtual BOOL IsFixPhotoBitmapWndBrushTool() const { return IsKind(KindFixPhotoBitmapWndBrushTool); }
    virtual BOOL IsFixPhotoBitmapWndDodgeTool() const { return IsKind(KindFixPhotoBitmapWndDodgeTool); }
    virtual BOOL IsFixPhotoBitmapWndStraightenTool() const { return IsKind(KindFixPhotoBitmapWndStraightenTool); }
    virtual BOOL IsFixPhotoControlPanelBitmapWndPanTool() const
    {
        return IsKind(KindFixPhotoControlPanelBitmapWndPanTool);
    }
    virtual BOOL IsRadaDodiWhitenTeethTool() const { return IsKind(KindRadaDodiWhitenTeethTool); }
    virtual BOOL IsRadaDodiSunTanTool() const { return IsKind(KindRadaDodiSunTanTool); }
    virtual BOOL IsRadaDodiDarkCircleRemovalTool() const { return IsKind(KindRadaDodiDarkCircleRemovalTool); }
    virtual BOOL IsRadaDodiColourPickerTool() const { return IsKind(KindRadaDodiColourPickerTool); }
    virtual BOOL IsRadaDodiDarkCircleRemovalColourTool() const
    {
        return IsKind(KindRadaDodiDarkCircleRemovalColourTool);
    }
    virtual BOOL IsRadaDodiBrightenEyesTool() const { return IsKind(KindRadaDodiBrightenEyesTool); }
    virtual BOOL IsRadaDodiBlemishRemovalTool() const { return IsKind(KindRadaDodiBlemishRemovalTool); }
    virtual BOOL IsRadaDodiSmoothSkinTool() const { return IsKind(KindRadaDodiSmoothSkinTool); }
    virtual BOOL IsTagIconZoomTool() const { return IsKind(KindTagIconZoomTool); }
    virtual BOOL IsTagIconSelTool() const { return IsKind(KindTagIconSelTool); }
    // Draws the overlay into the window's back buffer, within the clip, in client coordinates.
    virtual void Draw(LtUserMemBitmap* target, const CRect& clip)
    {
        (void)target;
        (void)clip;
    }
    // The timers of a notification window the tool makes.
    virtual void OnNotify(UINT key) { (void)key; }

    BitmapWnd* GetBitmapWnd() const { return m_window; }
    // FALSE for an empty text; a text of 80 characters or more is kept by the tool.
    BOOL SetToolTipText(NMTTDISPINFO* info, const CString& text);

protected:
    // A subclass constructor sets its own kind; those of its bases stay set.
    void SetKind(Kind kind) { m_kinds[kind] = TRUE; }
    BOOL IsKind(Kind kind) const { return m_kinds[kind]; }

private:
    BitmapWnd* m_window;
    BOOL m_kinds[KindCount] = {};
    std::unique_ptr<TCHAR[]> m_toolTipText;
};

// BitmapWndToolNotifyWnd: the hidden window whose timers drive a tool's animation; every tick
// reaches the tool's OnNotify.
class BitmapWndToolNotifyWnd : public NotifyWnd {
public:
    explicit BitmapWndToolNotifyWnd(BitmapWndTool* tool) : m_tool(tool) {}
    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    BitmapWndTool* m_tool;
};
