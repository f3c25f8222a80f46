#pragma once
// AlbumModeTool: a tool bound to one album view and one view mode. It is in the mode's tool list
// for its whole life, works the view window (capture, repaints) and takes from the mode the
// drawing, timers, tool-tips, in-place edits and drops; what it selects is its subclasses' part.
#include "platform/uihost/controls/ToolTip.h"
#include "src/base/NotifyWnd.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "src/views/tools/Tool.h"

#include <memory>

class AlbumViewMode;
class COleDataObject;

class AlbumModeTool : public Tool {
public:
    // Without a view the tool is not listed with the mode and has no window.
    AlbumModeTool(CWnd* view, AlbumViewMode* mode);
    ~AlbumModeTool() override;

    void OnMouseMove(UINT flags, const CPoint& point) override { Tool::OnMouseMove(flags, point); }
    HWND GetWindow() override;
    void Invalidate(const CRect* rect = nullptr) override;
    void UpdateWindow() override;
    void Capture(BOOL redraw) override;
    void ReleaseCapture(BOOL redraw) override;

    // Draws the tool's marks over what the renderer drew.
    virtual void Draw(LtUserMemBitmapPtr target) { (void)target; }
    // A key of the tool's own notification window.
    virtual void OnTimer(UINT key) { (void)key; }
    virtual BOOL GetToolTipText(NMTTDISPINFO* info)
    {
        (void)info;
        return FALSE;
    }
    virtual BOOL GetToolTipRect(int* toolTipId, CRect* rect)
    {
        (void)toolTipId;
        (void)rect;
        return FALSE;
    }
    virtual void EndEdits() { CommitEdit(TRUE); }
    virtual BOOL IsEditing() { return FALSE; }
    virtual void OnDrop(COleDataObject* data) { (void)data; }
    virtual void OnDragEnter(CWnd* window, COleDataObject* data)
    {
        (void)window;
        (void)data;
    }
    virtual void OnDragOver(CWnd* window, COleDataObject* data)
    {
        (void)window;
        (void)data;
    }
    virtual void OnDragLeave(CWnd* window) { (void)window; }
    virtual void OnDocumentCleared() { Reset(); }
    virtual void CommitEdit(BOOL keepPosition) { (void)keepPosition; }

    // Short texts go into the request's own buffer; longer ones into the tool's, which lives
    // until the next call. FALSE for an empty text.
    BOOL SetToolTipText(NMTTDISPINFO* info, const CString& text);

    CWnd* GetView() const { return m_view; }
    // Whether the view shows its horizontal (SB_HORZ) or vertical (SB_VERT) scroll bar.
    BOOL ShowsScrollBar(int bar) const;
    AlbumViewMode* GetMode() const { return m_mode; }

private:
    CWnd* m_view;
    AlbumViewMode* m_mode;
    std::unique_ptr<TCHAR[]> m_toolTipText;
};

// AlbumModeToolNotifyWnd: the hidden window that gives a mode tool its keyed timers.
class AlbumModeToolNotifyWnd : public NotifyWnd {
    DECLARE_DYNAMIC(AlbumModeToolNotifyWnd)
public:
    explicit AlbumModeToolNotifyWnd(AlbumModeTool* tool) : m_tool(tool) {}

    void OnNotify(UINT key) override;
    using NotifyWnd::OnNotify;

private:
    AlbumModeTool* m_tool;
};
