#pragma once
// XmlDesignWndTool: the one tool of the design canvas. Resting on a placeholder that holds a photo
// frames it and shows a bar of seven nudge buttons (zoom in and out, move four ways, reset); a
// click on a button nudges once, holding it repeats every 10 ms with a step that grows the longer
// it is held. A hand shows over the title and the buttons. XmlDesignWndToolNotifyWnd gives it the caret and repeat timers.
#include "src/base/NotifyWnd.h"
#include "src/design/render/XmlDesignASyncRenderer.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/tools/Tool.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class O2DDblQuad;
class XmlDesignWnd;
class XmlDesignWndTool;
class XmlDesignWndToolHitTestTracker;
class XmlDesignWndStoryText;
class XmlDesignWndInplaceTextEditHook;

class XmlDesignWndToolNotifyWnd : public NotifyWnd {
    DECLARE_DYNAMIC(XmlDesignWndToolNotifyWnd)

public:
    static constexpr UINT CaretTimer = 350;
    static constexpr UINT RepeatTimer = 370;
    explicit XmlDesignWndToolNotifyWnd(XmlDesignWndTool* tool) : m_tool(tool) {}
    void OnNotify(UINT key) override;

private:
    XmlDesignWndTool* m_tool;
};

class XmlDesignWndTool : public Tool {
public:
    // The overlay pictures, in the order they are loaded.
    enum Picture {
        FrameTopLeft, FrameTopRight, FrameTop, FrameBottomLeft, FrameBottomRight, FrameBottom, FrameLeft, FrameRight,
        BarLeft, BarFill, BarSeparator, BarRight,
        ButtonZoomIn, ButtonZoomOut, ButtonReset, ButtonUp, ButtonDown, ButtonLeft, ButtonRight,
        PictureCount
    };
    static const std::array<UINT, PictureCount> PictureIds;

    explicit XmlDesignWndTool(XmlDesignWnd* canvas);
    ~XmlDesignWndTool() override;

    void OnButtonDown(UINT flags, const CPoint& point) override;
    void OnButtonUp(UINT flags, const CPoint& point) override;
    void OnHover(const CPoint& point) override;
    void OnButtonDoubleClick(UINT flags, const CPoint& point) override;
    void OnRightButtonDoubleClick(UINT flags, const CPoint& point) override;
    void OnRightButtonDown(UINT flags, const CPoint& point) override;
    void OnRightButtonUp(UINT flags, const CPoint& point) override;
    void OnMouseMove(UINT flags, const CPoint& point) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT keyFlags) override;
    void OnChar(UINT character, UINT repeatCount, UINT keyFlags) override;
    void OnKillFocus(CWnd* newFocus) override;
    void UpdateCursor() override;
    HWND GetWindow() override;
    void Invalidate(const CRect* rect = nullptr) override;
    void UpdateWindow() override;
    void Capture(BOOL redraw) override;
    void ReleaseCapture(BOOL redraw) override;

    // Over the page the canvas drew into its back buffer: the frame and nudge bar of the hovered
    // photo. Given a buffer of twice the back buffer's size, the frame and bar are drawn there too
    // from their art at twice the size, over the back buffer's pixels doubled, for a screen of
    // twice the density: the parts of the area that buffer now holds (in the back buffer's pixels).
    std::vector<CRect> RenderOverlay(LtUserMemBitmap* backBuffer, const CRect& area,
                                     LtUserMemBitmap* sharperBuffer = nullptr);
    // While the title is edited the page renders without it.
    void AdjustRenderRequest(XmlDesignASyncRendererRequest* request);
    void OnTimer(UINT key);
    void OnHoverChanged(int previousCode, int code, int previousItem, int item, int previousButton, int button);

    void Nudge(int step, double amount);
    int StepFor(DWORD tick) const;
    double AmountFor(DWORD tick) const;
    void StartRepeat();
    void StopRepeat();
    void RefreshSwatchCell();
    void RerenderHoveredPhoto();
    void CycleHover();

    // The page title edited in place: a click on the title opens an editor over it; Return, a
    // press outside it or the canvas's focus loss commits a changed title as one page command,
    // Escape throws the typing away.
    void BeginTitleEdit(int kind);
    void OpenTitleEditor(int kind);
    void EndTitleEdit(bool restoreFocus);
    void CancelTitleEdit(bool invalidatePage, bool restoreFocus);
    void DestroyEditor();
    void OnEditHookClick(POINT screenPoint);
    void EditCut();
    void EditCopy();
    void EditPaste();
    void EditUndo();
    void EditRedo();
    void EditSelectAll();
    void EditCancel();
    XmlDesignWndStoryText* GetEditor() const { return m_editor.get(); }
    BOOL IsCaretVisible() const { return m_caretVisible; }

    XmlDesignWnd* GetCanvas() const { return m_canvas; }
    XmlDesignWndToolHitTestTracker* GetTracker() const { return m_tracker.get(); }
    XmlDesignWndToolNotifyWnd* GetNotifyWindow() const { return m_notifyWnd.get(); }
    int GetEditState() const { return m_editState; }
    BOOL IsHoverActive() const { return m_hoverActive; }
    int GetHoveredItem() const { return m_hoveredItem; }
    BOOL IsRepeatActive() const { return m_repeatActive; }
    const LtUserMemBitmapPtr& GetPicture(Picture picture) const { return m_pictures[picture]; }
    // The millisecond clock the repeat's step grows by; the system's tick count unless given.
    void SetClock(std::function<DWORD()> clock) { m_clock = std::move(clock); }

protected:
    void OnDoubleClickWaitOver() override;

private:
    // The back buffer the overlay is drawn into, and its copy of twice the density when there is
    // one, with the parts of that copy made in this pass.
    struct OverlayViews {
        LtUserMemBitmap* plain = nullptr;
        LtUserMemBitmap* sharper = nullptr;
        std::vector<CRect>* grounds = nullptr;
    };

    void LoadOverlayImages();
    void DrawAdornments(const OverlayViews& views, const CRect& area);
    void DrawFrame(const OverlayViews& views, const CRect& rect, const CRect& area);
    void DrawNudgeBar(const OverlayViews& views, const CRect& bar, const CRect& area);
    void DrawNudgeButtons(const OverlayViews& views, const O2DDblQuad& photo, const CRect& area);
    void DrawPicture(const OverlayViews& views, Picture picture, const CRect& rect, const CRect& area, bool shrinkFilter,
                     bool onBar = false);
    bool IsHoverDrawable() const;
    DWORD Now() const { return m_clock(); }

    XmlDesignWnd* m_canvas;
    // 1 while the page title is edited in place.
    int m_editState = 0;
    int m_nudgeMode = 1;
    BOOL m_hoverActive = FALSE;
    int m_hoveredItem = -1;
    BOOL m_repeatActive = FALSE;
    DWORD m_pressTick = 0;
    std::vector<std::pair<DWORD, int>> m_stepTable;
    std::vector<std::pair<DWORD, double>> m_amountTable;
    int m_repeatInterval = 10;
    std::array<LtUserMemBitmapPtr, PictureCount> m_pictures;
    HCURSOR m_handCursor = nullptr;
    int m_hoverInterval = 500;
    std::unique_ptr<XmlDesignWndToolHitTestTracker> m_tracker;
    std::unique_ptr<XmlDesignWndToolNotifyWnd> m_notifyWnd;
    std::function<DWORD()> m_clock;
    BOOL m_caretVisible = FALSE;
    std::unique_ptr<XmlDesignWndStoryText> m_editor;
    std::unique_ptr<XmlDesignWndInplaceTextEditHook> m_editHook;
    HWND m_savedFocus = nullptr;
};
