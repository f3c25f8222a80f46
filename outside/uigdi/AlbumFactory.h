#pragma once
// UiGdi::AlbumFactory: what an album window is made of. The window asks its factory, once, for
// its mode, content helper, renderer and select tool; a user of the window overrides the ones it
// draws or handles itself. Counted: the window holds one reference.
#include "outside/kernel/RefCount.h"

namespace UiGdi {

class AlbumContentHelper;
class AlbumItem;
class AlbumLayout;
class AlbumRenderer;
class AlbumSelectTool;
class AlbumWnd;
class PhotowellMode;

class AlbumFactory : public Kernel::CRefCount {
public:
    // Framework units a pixel: layouts, items and the renderer's rectangles count in them.
    explicit AlbumFactory(int unitsPerPixel) : m_unitsPerPixel(unitsPerPixel > 0 ? unitsPerPixel : 1) {}
    ~AlbumFactory() override = default;

    int GetUPP() const { return m_unitsPerPixel; }

    virtual AlbumRenderer* NewRenderer(AlbumWnd* wnd, PhotowellMode* mode);
    // A plain item; users add items of their own kinds.
    virtual AlbumItem* NewItem();
    virtual AlbumLayout* NewLayout();
    virtual PhotowellMode* NewMode(AlbumWnd* wnd);
    virtual AlbumContentHelper* NewContent(int flags);
    virtual AlbumSelectTool* NewSelectTool(AlbumWnd* wnd, PhotowellMode* mode);

private:
    int m_unitsPerPixel;
};

} // namespace UiGdi
