#pragma once
// Predefined shapes spread over a rectangle: what a placeholder or a plain frame is outlined
// with. Shape 0 is the rectangle itself.
#include "outside/2d/O2DOutline.h"

#include <memory>

class O2DQuickShape {
public:
    virtual ~O2DQuickShape() = default;
    // The shape over the rectangle, after the scale when one is given; replaces the outline's figures.
    virtual void GetOutline(O2DOutline& outline, const O2DDblRect& rect, const O2DLtBase* scale) const = 0;
};

class O2DQuickShapesLibrary {
public:
    static O2DQuickShapesLibrary& Instance();
    int GetNumQuickShapes() const;
    // A new shape the caller deletes; null for an index outside 0 .. GetNumQuickShapes() - 1.
    O2DQuickShape* CreateQuickShape(int index) const;
};
