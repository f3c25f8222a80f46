#include "outside/uigdi/AlbumFactory.h"

#include "outside/uigdi/AlbumContentHelper.h"
#include "outside/uigdi/AlbumRenderer.h"
#include "outside/uigdi/AlbumTool.h"
#include "outside/uigdi/PhotowellItem.h"
#include "outside/uigdi/PhotowellMode.h"

namespace UiGdi {

AlbumRenderer* AlbumFactory::NewRenderer(AlbumWnd* wnd, PhotowellMode* mode)
{
    return new PhotowellRenderer(wnd, mode);
}

AlbumItem* AlbumFactory::NewItem()
{
    return new PhotowellItem;
}

AlbumLayout* AlbumFactory::NewLayout()
{
    return new AlbumLayout(m_unitsPerPixel);
}

PhotowellMode* AlbumFactory::NewMode(AlbumWnd* wnd)
{
    return new PhotowellMode(wnd, NewLayout());
}

AlbumContentHelper* AlbumFactory::NewContent(int flags)
{
    return new AlbumContentHelper(flags, m_unitsPerPixel);
}

AlbumSelectTool* AlbumFactory::NewSelectTool(AlbumWnd* wnd, PhotowellMode* mode)
{
    return new AlbumSelectTool(wnd, mode);
}

} // namespace UiGdi
