/*
 * Sets the picture by writing its URI and then its placement through gsettings, with one run of
 * the program for each key.
 */
#include "platform/uihost/host/GnomeDesktopBackground.h"

namespace {

constexpr const char16_t* Schema = u"org.gnome.desktop.background";

} // namespace

CString GnomeDesktopBackground::PictureOptions(Style style)
{
    switch (style) {
    case Tiled:
        return u"wallpaper";
    case Stretched:
        return u"stretched";
    default:
        return u"centered";
    }
}

BOOL GnomeDesktopBackground::Set(const CString& key, const CString& value)
{
    return m_runner(u"gsettings", {u"set", Schema, key, value}, nullptr);
}

BOOL GnomeDesktopBackground::SetPicture(const CString& path, Style style)
{
    const CString uri = FileUri(path);
    // The dark key is missing before GNOME 42; the light one alone then decides.
    const BOOL set = Set(u"picture-uri", uri);
    Set(u"picture-uri-dark", uri);
    // The placement is written only after the light key was accepted; otherwise it keeps its old
    // value and the call gives FALSE.
    return set && Set(u"picture-options", PictureOptions(style)) ? TRUE : FALSE;
}
