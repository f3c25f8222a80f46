#pragma once
// Layout: the base of every geometry object of the view modes: a size, and the rectangles that
// subclasses derive from it, computed again only when they no longer match.
#include "platform/core/Geometry.h"

class Layout {
public:
    Layout() = default;
    virtual ~Layout() = default;

    // Recomputes from fresh inputs; the dirty flag stays as it is.
    virtual void Update();
    // Recomputes only when dirty, and is then clean.
    virtual void UpdateIfDirty();
    // A different size makes the layout dirty.
    virtual void SetSize(CSize size);
    // Subclasses compute their rectangles here.
    virtual void Recalculate() {}
    // Subclasses gather what Update needs before recalculating (picture sizes, item data).
    virtual void PreRecalculate() {}

    CSize GetSize() const { return m_size; }
    BOOL IsDirty() const { return m_dirty; }
    void SetDirty() { m_dirty = TRUE; }

private:
    CSize m_size{0, 0};
    BOOL m_dirty = TRUE;
};
