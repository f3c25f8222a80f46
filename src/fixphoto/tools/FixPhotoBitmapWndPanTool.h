#pragma once
// Two small studio tools. The pan tool scrolls a view by dragging the photo with the hand; the
// straighten tool takes a line drawn along something that should be level or upright and turns
// the photo by the angle that makes it so, resampled into its pixels as one undo step.
#include "src/fixphoto/tools/FixPhotoBitmapWndSplitTool.h"

class FixPhotoBitmapWndPanTool : public FixPhotoBitmapWndSplitTool {
public:
    FixPhotoBitmapWndPanTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view);

    void UpdateCursor() override;
    BOOL BeginTrack() override;
    void MoveSplitToPointer() override;
    void EndTrack() override;
    void Reset() override;

private:
    BOOL CanScroll() const;

    BOOL m_canPan = FALSE;
    int m_startH = 0;
    int m_startV = 0;
    HCURSOR m_openHand;
    HCURSOR m_closedHand;
};

class FixPhotoBitmapWndStraightenTool : public FixPhotoBitmapWndSplitTool {
public:
    FixPhotoBitmapWndStraightenTool(FixPhotoDlg* dlg, FixPhotoBitmapWnd* view);

    void UpdateCursor() override;
    BOOL BeginTrack() override;
    void TrackMove() override;
    void EndTrack() override;
    void Reset() override;
    void Draw(LtUserMemBitmap* target, const CRect& clip) override;

    // Degrees that level a line from one client point to the other, in [-45, 45]: a line nearer
    // the vertical is taken as an upright.
    static float StraightenAngle(const CPoint& from, const CPoint& to);
    // The turn in hundredths of a degree that undoes that angle.
    static int RotationOf(float angle);

private:
    void Straighten(const CPoint& from, const CPoint& to);

    BOOL m_drawing = FALSE;
    HCURSOR m_cursor;
};
