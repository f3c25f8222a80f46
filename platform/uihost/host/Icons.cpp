// Icon and cursor resources decoded with Qt's PNG reader into the layer's icons.
#include "platform/uihost/host/Icons.h"

#include <QApplication>
#include <QImage>
#include <QStyle>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/IconGroup.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

using SharedKey = std::tuple<HINSTANCE, UINT, ULONG_PTR, int, int>;

// Held by SharedIcon for the whole lookup and creation, so two threads asking for the same key
// cannot make two icons. The mutex is not recursive: code that makes a shared icon must not ask
// for another shared one.
std::mutex g_sharedLock;
std::map<SharedKey, HICON>& SharedIcons()
{
    // Made on first use and never freed, so that no destructor at program exit takes the map away
    // from code that still runs then.
    static auto* icons = new std::map<SharedKey, HICON>;
    return *icons;
}

// Sets the error and yields null in one expression, so that each failing path is a single return;
// callers that return an HICON cast the result.
HANDLE Fail(DWORD code)
{
    SetLastError(code);
    return nullptr;
}

// The image to make a cx by cy picture from: that size, else the smallest larger one, else
// the largest; never a sharper picture, which stands for its image's size.
const IconGroup::Image& Nearest(const std::vector<IconGroup::Image>& images, int cx, int cy)
{
    // Null only until the first image that is not a sharper picture. Read refuses a group made up
    // of sharper pictures alone, so one is found before the dereference at the end.
    const IconGroup::Image* best = nullptr;
    for (const auto& image : images) {
        if (image.sharper)
            continue;
        // Both sides must cover the request: a 48 by 16 image is not large for 32 by 32.
        const bool large = static_cast<int>(image.width) >= cx && static_cast<int>(image.height) >= cy;
        if (best == nullptr)
            best = &image;
        // With images of 16, 32 and 48 and a request for 24, 16 is taken first, 32 replaces it as
        // the first large one, and 48 loses to 32 on area. With a request for 64 none is large, so
        // the area decides and 48 wins. The comparisons are strict, so of two equal images the one
        // listed first stays.
        const bool bestLarge = static_cast<int>(best->width) >= cx && static_cast<int>(best->height) >= cy;
        if (large && (!bestLarge || image.width * image.height < best->width * best->height))
            best = &image;
        else if (!large && !bestLarge && image.width * image.height > best->width * best->height)
            best = &image;
    }
    return *best;
}

// Premultiplied ARGB32 lies in memory as the icons' premultiplied BGRA.
std::vector<BYTE> PremultipliedBytes(const QImage& picture)
{
    const QImage premultiplied = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto rowBytes = static_cast<size_t>(premultiplied.width()) * 4;
    std::vector<BYTE> bytes(rowBytes * premultiplied.height());
    // Row by row, so that the result is packed at width times 4 bytes whatever the picture's own
    // row stride is.
    for (int y = 0; y < premultiplied.height(); ++y)
        std::memcpy(&bytes[y * rowBytes], premultiplied.constScanLine(y), rowBytes);
    return bytes;
}

// An icon or cursor of the picture at cx by cy, with the picture at twice that size when not
// null; a cursor's hot spot is given at the picture's size.
HICON IconOfPicture(QImage picture, bool cursor, POINT hotspot, int cx, int cy, bool shared,
                    const QImage& sharper = QImage())
{
    // Kept from before the scaling, because the hot spot is given in these units.
    const QSize original = picture.size();
    // Converted before it is scaled, so that smoothing mixes premultiplied values and the colour
    // of transparent pixels does not bleed into the edges.
    picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (picture.width() != cx || picture.height() != cy)
        picture = picture.scaled(cx, cy, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    IconPixels pixels;
    pixels.width = cx;
    pixels.height = cy;
    pixels.fIcon = cursor ? FALSE : TRUE;
    // A hot spot at 10 in a picture 32 wide lands at 10 * 48 / 32 = 15 in a cursor 48 wide. One
    // that lies inside the picture stays inside after scaling, which CreateIconFromPixels
    // requires. An icon gets its centre instead.
    pixels.hotspot = cursor ? POINT{static_cast<LONG>(hotspot.x * cx / original.width()), static_cast<LONG>(hotspot.y * cy / original.height())}
                            : POINT{cx / 2, cy / 2};
    pixels.pixels = PremultipliedBytes(picture);
    // Only exactly twice the size is passed on, since CreateIconFromPixels refuses the whole icon
    // when the sharper pixels are not four times as many bytes. A null picture has width 0 and so
    // drops out here.
    if (sharper.width() == 2 * cx && sharper.height() == 2 * cy)
        pixels.sharper = PremultipliedBytes(sharper);
    HICON icon = CreateIconFromPixels(std::move(pixels), shared ? TRUE : FALSE);
    // A refusal by CreateIconFromPixels is reported as lack of memory, whatever its reason was.
    return icon != nullptr ? icon : static_cast<HICON>(Fail(ERROR_NOT_ENOUGH_MEMORY));
}

// The image's picture; null when its PNG is not the size the group gives it.
QImage Decode(const IconGroup::Image& image)
{
    QImage picture;
    // Read has looked at the PNG header only; damage further into the file shows up here, when the
    // pixels are decoded.
    if (!picture.loadFromData(reinterpret_cast<const uchar*>(image.png.data()), static_cast<int>(image.png.size()), "PNG") ||
        picture.width() != static_cast<int>(image.width) || picture.height() != static_cast<int>(image.height))
        return QImage();
    return picture;
}

// The group's image for cx by cy, with its image of twice that size, when it has one, for
// screens of twice the density.
HICON MakeIcon(const std::vector<IconGroup::Image>& images, bool cursor, int cx, int cy, bool shared)
{
    const IconGroup::Image& image = Nearest(images, cx, cy);
    const QImage picture = Decode(image);
    if (picture.isNull())
        return static_cast<HICON>(Fail(ERROR_INVALID_DATA));
    // The image's own picture at twice the size, else the group's plain image of that size,
    // which is still sharper than this one doubled.
    QImage sharper, twiceTheSize;
    // Looks for twice the size asked for, not twice the chosen image's: a request for 20 looks for
    // 40 even when the picture comes from the 32 image. An image that does not decode leaves its
    // slot null, so the other one can still serve.
    for (const auto& other : images)
        if (static_cast<int>(other.width) == 2 * cx && static_cast<int>(other.height) == 2 * cy)
            (other.sharper ? sharper : twiceTheSize) = Decode(other);
    if (sharper.isNull())
        sharper = twiceTheSize;
    return IconOfPicture(picture, cursor, POINT{static_cast<LONG>(image.hotX), static_cast<LONG>(image.hotY)}, cx, cy,
                         shared, sharper);
}

// The one shared handle of an image, made on first use.
template <typename Make> HICON SharedIcon(const SharedKey& key, Make make)
{
    std::lock_guard lock(g_sharedLock);
    // A new key starts as a null handle. When making the icon fails, the entry stays null and the
    // next call tries again.
    HICON& icon = SharedIcons()[key];
    if (icon == nullptr)
        icon = make();
    return icon;
}

// The desktop style's picture of a system icon; null for other names or without widgets.
QImage SystemIconPicture(LPCTSTR name, int cx, int cy)
{
    // The style exists only with a QApplication; a plain QCoreApplication or QGuiApplication fails
    // the cast.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || !IS_INTRESOURCE(name))
        return QImage();
    QStyle::StandardPixmap standard;
    // The same numbers as the IDI_ constants in Icons.h.
    switch (reinterpret_cast<ULONG_PTR>(name)) {
    case 32513: standard = QStyle::SP_MessageBoxCritical; break;
    case 32514: standard = QStyle::SP_MessageBoxQuestion; break;
    case 32515: standard = QStyle::SP_MessageBoxWarning; break;
    case 32516: standard = QStyle::SP_MessageBoxInformation; break;
    default: return QImage();
    }
    // The pixmap may come in another size than asked for; IconOfPicture scales it to cx by cy.
    return QApplication::style()->standardIcon(standard).pixmap(cx, cy).toImage();
}

} // namespace

HANDLE LoadImage(HINSTANCE instance, LPCTSTR name, UINT type, int cx, int cy, UINT flags)
{
    if (type != IMAGE_ICON && type != IMAGE_CURSOR)
        return Fail(ERROR_NOT_SUPPORTED);
    // 0 passes, as it stands for a default size that is filled in further down.
    if (cx < 0 || cy < 0 || cx > static_cast<int>(IconGroup::kMaxSide) || cy > static_cast<int>(IconGroup::kMaxSide))
        return Fail(ERROR_INVALID_PARAMETER);
    // The system cursors come from LoadCursor as they are; the size and the flags play no part on
    // this path.
    if (instance == nullptr && type == IMAGE_CURSOR) {
        HCURSOR system = LoadCursor(nullptr, name);
        return system != nullptr ? system : Fail(ERROR_RESOURCE_NAME_NOT_FOUND);
    }
    if (instance == nullptr) {
        // Filled in before the key is built, so that a request for 0 and one for the system size
        // itself share one handle.
        cx = cx != 0 ? cx : GetSystemMetrics(SM_CXICON);
        cy = cy != 0 ? cy : GetSystemMetrics(SM_CYICON);
        const QImage picture = SystemIconPicture(name, cx, cy);
        if (picture.isNull())
            return Fail(ERROR_RESOURCE_NAME_NOT_FOUND);
        if ((flags & LR_SHARED) == 0)
            return IconOfPicture(picture, false, POINT{}, cx, cy, false);
        return SharedIcon(SharedKey{nullptr, type, reinterpret_cast<ULONG_PTR>(name), cx, cy},
                          [&] { return IconOfPicture(picture, false, POINT{}, cx, cy, true); });
    }
    // Names are numbers only. The shared key stores the name as a number too, which would not
    // identify a name passed as a pointer to text.
    if (name == nullptr || !IS_INTRESOURCE(name))
        return Fail(ERROR_RESOURCE_NAME_NOT_FOUND);
    const bool cursor = type == IMAGE_CURSOR;
    HRSRC resource = FindResource(instance, name, cursor ? u"CURSOR" : u"ICON");
    if (resource == nullptr)
        return Fail(ERROR_RESOURCE_NAME_NOT_FOUND);
    std::vector<IconGroup::Image> images;
    try {
        // The images point into the resource's own bytes instead of holding copies, so the PNG
        // data is read from there when MakeIcon decodes it.
        images = IconGroup::Read(std::string_view(static_cast<const char*>(LockResource(LoadResource(instance, resource))),
                                                  SizeofResource(instance, resource)));
    } catch (const IconGroup::Error&) {
        return Fail(ERROR_INVALID_DATA);
    }
    // Each side is filled on its own, so a caller may fix one and leave the other to the system.
    if ((flags & LR_DEFAULTSIZE) != 0) {
        cx = cx != 0 ? cx : GetSystemMetrics(cursor ? SM_CXCURSOR : SM_CXICON);
        cy = cy != 0 ? cy : GetSystemMetrics(cursor ? SM_CYCURSOR : SM_CYICON);
    }
    // The first image is never a sharper picture: those come last, and there are fewer of them
    // than images.
    cx = cx != 0 ? cx : static_cast<int>(images.front().width);
    cy = cy != 0 ? cy : static_cast<int>(images.front().height);
    if ((flags & LR_SHARED) == 0)
        return MakeIcon(images, cursor, cx, cy, false);
    // The key holds the final size, so each size of a resource has a shared handle of its own. The
    // PNG is decoded only when that handle does not exist yet.
    return SharedIcon(SharedKey{instance, type, reinterpret_cast<ULONG_PTR>(name), cx, cy},
                      [&] { return MakeIcon(images, cursor, cx, cy, true); });
}

HICON LoadIcon(HINSTANCE instance, LPCTSTR name)
{
    return static_cast<HICON>(LoadImage(instance, name, IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

HCURSOR LoadResourceCursor(HINSTANCE instance, LPCTSTR name)
{
    return static_cast<HCURSOR>(LoadImage(instance, name, IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
}

// Cursors made from resources are entries of the same table as icons, so DestroyIcon handles them,
// including the rule that shared ones stay.
BOOL DestroyCursor(HCURSOR cursor)
{
    // The system cursors are shared too.
    return CursorShapeOf(cursor) >= 0 ? TRUE : DestroyIcon(cursor);
}

BOOL GetIconInfo(HICON icon, PICONINFO info)
{
    IconPixels pixels;
    if (info == nullptr || !GetIconPixels(icon, &pixels)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    BITMAPINFO format{};
    // The negative height makes the section top row first, the order the icon's pixels have.
    format.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP colour = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (colour == nullptr || bits == nullptr) {
        if (colour != nullptr)
            DeleteObject(colour);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    // The layer's bitmaps hold straight alpha; the mask rows are whole 16-bit words.
    const size_t maskRow = ((static_cast<size_t>(pixels.width) + 15) / 16) * 2;
    // Starts as all opaque. A row of 16 pixels takes 2 bytes, one of 17 takes (17 + 15) / 16 * 2 =
    // 4.
    std::vector<BYTE> mask(maskRow * pixels.height, 0);
    auto* out = static_cast<BYTE*>(bits);
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const size_t at = (static_cast<size_t>(y) * pixels.width + x) * 4;
            const BYTE alpha = pixels.pixels[at + 3];
            // Undoes the premultiplication with rounding: a stored 64 at alpha 128 gives (64 * 255
            // + 64) / 128 = 128. The cap at 255 catches a colour value larger than its alpha, and
            // alpha 0 is kept out of the division.
            for (int c = 0; c < 3; ++c)
                out[at + c] = alpha != 0 ? static_cast<BYTE>(std::min(255, (pixels.pixels[at + c] * 255 + alpha / 2) / alpha)) : 0;
            out[at + 3] = alpha;
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in the row's second byte.
            // Partly transparent pixels stay unset.
            if (alpha == 0)
                mask[y * maskRow + x / 8] |= static_cast<BYTE>(0x80 >> (x % 8));
        }
    info->fIcon = pixels.fIcon;
    info->xHotspot = static_cast<DWORD>(pixels.hotspot.x);
    info->yHotspot = static_cast<DWORD>(pixels.hotspot.y);
    info->hbmColor = colour;
    info->hbmMask = CreateBitmap(pixels.width, pixels.height, 1, 1, mask.data());
    return TRUE;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

HICON CWnd::GetIcon(BOOL bBigIcon) const
{
    return reinterpret_cast<HICON>(::SendMessage(m_hWnd, WM_GETICON, bBigIcon ? ICON_BIG : ICON_SMALL, 0));
}

namespace {

// The resource handle's module when it has the resource, else the program's own.
HANDLE LoadFromApplication(LPCTSTR name, UINT type)
{
    HINSTANCE resourceModule = AfxGetResourceHandle();
    // Any failure leads to the second try, not just a missing name.
    if (HANDLE found = LoadImage(resourceModule, name, type, 0, 0, LR_DEFAULTSIZE | LR_SHARED))
        return found;
    HINSTANCE programModule = AfxGetInstanceHandle();
    // When both modules are the same, the search is not repeated and the last error is still that
    // of the first try.
    return programModule != resourceModule ? LoadImage(programModule, name, type, 0, 0, LR_DEFAULTSIZE | LR_SHARED)
                                           : nullptr;
}

} // namespace

// The handle is a shared one: callers get the same handle each time and need not destroy it.
HICON CWinApp::LoadIcon(LPCTSTR lpszResourceName) const
{
    return static_cast<HICON>(LoadFromApplication(lpszResourceName, IMAGE_ICON));
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return LoadIcon(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const
{
    return static_cast<HCURSOR>(LoadFromApplication(lpszResourceName, IMAGE_CURSOR));
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return LoadCursor(MAKEINTRESOURCE(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    // The null module selects the system cursors instead of the program's resources.
    return ::LoadCursor(nullptr, lpszCursorName);
}
