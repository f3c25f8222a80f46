#pragma once
// NativePhotowellOLEDragItem: one cell that slides aside while items are dragged over a photowell
// sorted by hand. Each step covers the same share of what remains, so the cell slows as it
// arrives; the last part below a pixel is closed in one jump.
#include "platform/core/Geometry.h"

class PhotowellModeItem;

class NativePhotowellOLEDragItem {
public:
    NativePhotowellOLEDragItem(PhotowellModeItem* item, int index, const CRect& start, const CRect& end, float speed);
    virtual ~NativePhotowellOLEDragItem() = default;

    // One step towards the end rectangle; FALSE when the cell already stands there.
    BOOL Step();
    // The cell jumps to the end rectangle; FALSE when it already stood there.
    BOOL SnapToEnd();

    PhotowellModeItem* GetItem() const { return m_item; }
    int GetIndex() const { return m_index; }
    const CRect& GetStartRect() const { return m_startRect; }
    const CRect& GetEndRect() const { return m_endRect; }
    void SetEndRect(const CRect& end) { m_endRect = end; }
    const CRect& GetCurrentRect() const { return m_currentRect; }
    float GetSpeed() const { return m_speed; }

private:
    PhotowellModeItem* m_item;
    int m_index;
    CRect m_startRect;
    CRect m_endRect;
    CRect m_currentRect;
    float m_speed;
};
