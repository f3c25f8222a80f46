#pragma once
// The base of every tool of the studio's picture views. FixPhotoBitmapWndTool knows the studio;
// FixPhotoBitmapWndSplitTool adds the before/after split line, drawn dashed over the picture and
// dragged whatever tool is current: a derived tool leaves the pointer to the line while the
// line is under it (GetHitCode not 0).
#include "src/fixphoto/BitmapWndTool.h"
#include "src/views/tools/HitTestTracker.h"

#include <memory>

class Cmd;
class FixPhotoBitmapWnd;
class FixPhotoBitmapWndSplitTool;
class FixPhotoDlg;

class FixPhotoBitmapWndTool : public BitmapWndTool {
public:
    FixPhotoBitmapWndTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view);

    // The main view tells every tool of both views; no studio tool needs it yet.
    virtual void OnViewNotify() {}

    FixPhotoDlg* GetFixPhotoDlg() const { return m_dlg; }
    FixPhotoBitmapWnd* GetView() const;

protected:
    // The studio's undo protocol for a tool's edit: its own undo step, the redo stack emptied.
    void IssueCmd(Cmd* cmd);

    FixPhotoDlg* m_dlg;
};

// Tells when the pointer lies within 5 pixels of the view's split line.
class FixPhotoWndSplitHitTestTracker : public HitTestTracker {
public:
    static constexpr int Margin = 5;

    explicit FixPhotoWndSplitHitTestTracker(FixPhotoBitmapWndSplitTool* tool);

    int HitTest(const CPoint& point, int& kind) override;
    void OnHitChanged() override;
    CPoint GetPointerPosition() override;
    // The kind alone, for a point over the view.
    static int SplitHitAt(const FixPhotoBitmapWnd& view, const CPoint& point);

private:
    FixPhotoBitmapWndSplitTool* m_tool;
};

// The hands over a movable shape and the arrows over its eight handles (corners and edge
// middles, in the order top-left, top, top-right, bottom-left, bottom, bottom-right, left, right).
struct HandleCursors {
    HandleCursors();
    HCURSOR ForHandle(int handle) const;

    HCURSOR openHand;
    HCURSOR closedHand;
    HCURSOR sizes[4];
};

class FixPhotoBitmapWndSplitTool : public FixPhotoBitmapWndTool {
public:
    static constexpr UINT HoverPeriod = 500;

    FixPhotoBitmapWndSplitTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view);
    ~FixPhotoBitmapWndSplitTool() override;

    void Activate() override;
    void Deactivate() override;
    int HitTest() override { return GetHitCode(); }
    void UpdateCursor() override;
    void OnHover(const CPoint& point) override;
    BOOL BeginTrack() override;
    void TrackMove() override;
    void EndTrack() override;
    void Reset() override;
    void Draw(LtUserMemBitmap* target, const CRect& clip) override;

    virtual void OnTrackerHitChanged() { UpdateCursor(); }
    virtual void CreateTracker();
    virtual void MoveSplitToPointer();

    // HitSplitLine while the pointer is on the line, else 0.
    int GetHitCode() const;
    BOOL IsDraggingSplit() const { return m_draggingSplit; }
    void SetSplitPosition(double position);
    FixPhotoWndSplitHitTestTracker* GetTracker() const { return m_tracker.get(); }

    // Loads an application cursor; the system's arrow when there is none.
    static HCURSOR AppCursor(UINT id);

private:
    HCURSOR m_verticalResize;
    HCURSOR m_horizontalResize;
    std::unique_ptr<FixPhotoWndSplitHitTestTracker> m_tracker;
    BOOL m_draggingSplit = FALSE;
};
