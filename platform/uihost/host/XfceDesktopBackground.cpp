/*
 * Sets the desktop picture by running the xfconf-query program through the runner the object was
 * given. SetPicture lists the channel's properties, keeps the lines that name a backdrop's
 * picture, and writes the path and the style number for each of those backdrops. The call succeeds
 * as soon as one backdrop took both values.
 */
#include "platform/uihost/host/XfceDesktopBackground.h"

namespace {

constexpr const char16_t* Channel = u"xfce4-desktop";
constexpr const char16_t* PictureSuffix = u"/last-image";
constexpr const char16_t* StyleSuffix = u"/image-style";
// The first monitor's first workspace, for a desktop that never had a backdrop set.
constexpr const char16_t* FirstBackdrop = u"/backdrop/screen0/monitor0/workspace0/last-image";

} // namespace

int XfceDesktopBackground::ImageStyle(Style style)
{
    switch (style) {
    case Tiled:
        return 2;
    case Stretched:
        return 3;
    default:
        return 1;
    }
}

std::vector<CString> XfceDesktopBackground::PictureProperties(const CString& listing)
{
    std::vector<CString> properties;
    const CString suffix(PictureSuffix);
    int start = 0;
    // Walks the listing a line at a time; Trim drops a stray carriage return or padding, and a
    // last line without a newline ends at the listing's length.
    while (start < listing.GetLength()) {
        int end = listing.Find(u'\n', start);
        if (end < 0)
            end = listing.GetLength();
        CString line = listing.Mid(start, end - start);
        line.Trim();
        if (line.Left(10) == u"/backdrop/" && line.GetLength() > suffix.GetLength() && line.Right(suffix.GetLength()) == suffix)
            properties.push_back(line);
        start = end + 1;
    }
    return properties;
}

BOOL XfceDesktopBackground::SetProperty(const CString& property, const CString& type, const CString& value)
{
    // Created when missing, with its type.
    return m_runner(u"xfconf-query", {u"-c", Channel, u"-p", property, u"-n", u"-t", type, u"-s", value}, nullptr);
}

BOOL XfceDesktopBackground::SetPicture(const CString& path, Style style)
{
    CString listing;
    m_runner(u"xfconf-query", {u"-c", Channel, u"-l"}, &listing);
    std::vector<CString> properties = PictureProperties(listing);
    // An empty listing leads here too, so the picture is still tried on one backdrop.
    if (properties.empty())
        properties.push_back(FirstBackdrop);
    CString styleText;
    styleText.Format(u"%d", ImageStyle(style));
    const CString suffix(PictureSuffix);
    BOOL set = FALSE;
    for (const CString& property : properties) {
        // The suffix's 11 characters give way to the style's: "/backdrop/a/last-image" becomes
        // "/backdrop/a/image-style".
        const CString styleProperty = property.Left(property.GetLength() - suffix.GetLength()) + StyleSuffix;
        if (SetProperty(property, u"string", path) && SetProperty(styleProperty, u"int", styleText))
            set = TRUE;
    }
    return set;
}
