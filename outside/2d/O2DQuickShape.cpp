/*
 * Turns a rectangle into the outline of a predefined shape, here its four corners; each valid
 * request to the library makes a new object.
 */
#include "outside/2d/O2DQuickShape.h"

#include "outside/2d/O2DLt.h"

namespace {

class RectangleShape : public O2DQuickShape {
public:
    void GetOutline(O2DOutline& outline, const O2DDblRect& rect, const O2DLtBase* scale) const override
    {
        const O2DDblPoint corners[4] = {
            {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
        outline.DeleteAll();
        outline.Add(corners, 4);
        // Scaling the finished figure, not the rectangle, also lets a rotating or shearing
        // transform apply.
        if (scale)
            outline.Transform(*scale);
    }
};

} // namespace

O2DQuickShapesLibrary& O2DQuickShapesLibrary::Instance()
{
    static O2DQuickShapesLibrary library;
    return library;
}

int O2DQuickShapesLibrary::GetNumQuickShapes() const
{
    return 1;
}

O2DQuickShape* O2DQuickShapesLibrary::CreateQuickShape(int index) const
{
    return index == 0 ? new RectangleShape : nullptr;
}
