#pragma once
// PhotowellModeDragSourceHelper: the picture of the dragged cells that follows the pointer. The
// desktop's drag carries it in a window of its own, so hiding it for a repaint of the view
// underneath needs nothing; showing it again brings the view up to date first.
#include "platform/core/Geometry.h"
#include "src/imaging/LtUserMemBitmap.h"

class COleDataSource;
class PhotowellMode;

class PhotowellModeDragSourceHelper {
public:
    explicit PhotowellModeDragSourceHelper(PhotowellMode* mode) : m_mode(mode) {}

    // The bitmap goes with the data, held at offset from its top-left corner; point is where the
    // pointer is in the view. FALSE without a picture.
    BOOL Init(COleDataSource* data, LtUserMemBitmapPtr bitmap, const CPoint& point, const CPoint& offset);
    // 0 hides the picture, 1 shows it again.
    void Show(int show);

    const CPoint& GetPoint() const { return m_point; }

private:
    PhotowellMode* m_mode;
    CPoint m_point{0, 0};
};
