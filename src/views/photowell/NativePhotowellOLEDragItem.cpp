/*
 * Moves a dragged-over cell's rectangle from start to end, one Step at a time, until both
 * rectangles are equal.
 */
#include "src/views/photowell/NativePhotowellOLEDragItem.h"

#include "outside/kernel/PixelMath.h"

NativePhotowellOLEDragItem::NativePhotowellOLEDragItem(PhotowellModeItem* item, int index, const CRect& start,
                                                       const CRect& end, float speed)
    : m_item(item), m_index(index), m_startRect(start), m_endRect(end), m_currentRect(start), m_speed(speed)
{
}

BOOL NativePhotowellOLEDragItem::Step()
{
    if (m_currentRect == m_endRect)
        return FALSE;
    const double x = m_currentRect.left + (m_endRect.left - m_currentRect.left) * static_cast<double>(m_speed);
    const double y = m_currentRect.top + (m_endRect.top - m_currentRect.top) * static_cast<double>(m_speed);
    // With speed 0.5 a cell going from left 0 to 100 stands at 50, then 75. At 99 with speed 0.25
    // the result 99.25 rounds back to 99, so the cell jumps to the end, which is also where it
    // takes the end rectangle's size.
    const CPoint next(RoundToInt(x), RoundToInt(y));
    if (next == m_currentRect.TopLeft())
        m_currentRect = m_endRect;
    else
        m_currentRect.OffsetRect(next.x - m_currentRect.left, next.y - m_currentRect.top);
    return TRUE;
}

BOOL NativePhotowellOLEDragItem::SnapToEnd()
{
    if (m_currentRect == m_endRect)
        return FALSE;
    m_currentRect = m_endRect;
    return TRUE;
}
