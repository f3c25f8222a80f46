// Icon and cursor resources: loading at the sizes asked for with their hot spots, sharing,
// clean failures, drawing with alpha, the cursor a window's widget shows, WM_SETCURSOR's
// parameters, and window icons given by WM_SETICON or the window class.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QMouseEvent>
#include <QWidget>

#include <cstdlib>
#include <future>
#include <list>
#include <memory>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/host/IconGroup.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/QtIcons.h"
#include "platform/uihost/host/SystemInfo.h"
#include "platform/uihost/host/WindowMirror.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/ImageTarget.h"

namespace {

// Loads icons and cursors through the Win32-style calls and compares the result with the pictures
// that ResourcePicture decodes straight from the resource. The first tests look at handles, sizes,
// hot spots, errors and drawing; the later ones follow a handle into Qt, as a widget's cursor or a
// window's icon. Handles come in two kinds, shared ones that survive a destroy call and unshared
// ones that the caller must free, and the tests clean up accordingly. Window tests destroy their
// windows and pump messages before they end, so that nothing pending runs into the next test.
const bool g_qt = TestSupport::UseQtHost();

HINSTANCE Program()
{
    return AfxGetInstanceHandle();
}

// Uses EXPECT and not ASSERT, as a fatal assertion cannot be used in a function that returns a
// value. A bad handle is thus recorded as a failure, and the caller goes on with a default
// IconPixels.
IconPixels PixelsOf(HANDLE icon)
{
    IconPixels pixels;
    EXPECT_TRUE(GetIconPixels(static_cast<HICON>(icon), &pixels));
    return pixels;
}

// The straight-alpha picture the program's resource holds at that size, as a size of its own or
// as the sharper picture of the image half its size.
QImage ResourcePicture(const char16_t* type, UINT id, unsigned side, bool sharper = false)
{
    HRSRC resource = FindResource(Program(), MAKEINTRESOURCE(id), type);
    // Goes round LoadImage so that the expected picture does not come from the loading being
    // tested. A picture is matched by its width and its sharper flag together, since a group may
    // hold both a plain 32-pixel image and a 32-pixel sharper picture of its 16-pixel one.
    const auto images = IconGroup::Read(std::string_view(static_cast<const char*>(LockResource(LoadResource(Program(), resource))),
                                                         SizeofResource(Program(), resource)));
    for (const auto& image : images)
        if (image.width == side && image.sharper == sharper)
            return QImage::fromData(reinterpret_cast<const uchar*>(image.png.data()), static_cast<int>(image.png.size()), "PNG")
                .convertToFormat(QImage::Format_ARGB32);
    // A null image means that the group has no such picture; callers either assert against it or
    // use it to try the plain images next.
    return QImage();
}

TEST(IconResource, LoadsAtTheSizeAskedForWithItsHotSpot)
{
    struct Case {
        const char* name;
        UINT type;
        UINT id;
        int cx, cy;
        UINT flags;
        int width, height;
        BOOL isIcon;
        POINT hotspot;
    };
    // A size of 0 means the system size of 32 with LR_DEFAULTSIZE, and without it the size of the
    // first listed image, which is 16 for icon 128. An icon's hot spot is its centre, so 24 pixels
    // give (12, 12). A cursor's is stored and grows with the picture: (11, 5) at 32 becomes (22,
    // 10) at 64.
    const Case cases[] = {
        {"icon at the system size", IMAGE_ICON, 128, 0, 0, LR_DEFAULTSIZE, 32, 32, TRUE, {16, 16}},
        {"icon, first listed size", IMAGE_ICON, 128, 0, 0, 0, 16, 16, TRUE, {8, 8}},
        {"small icon", IMAGE_ICON, 128, 16, 16, 0, 16, 16, TRUE, {8, 8}},
        {"large icon", IMAGE_ICON, 128, 48, 48, 0, 48, 48, TRUE, {24, 24}},
        {"icon between sizes", IMAGE_ICON, 128, 24, 24, 0, 24, 24, TRUE, {12, 12}},
        {"hand cursor", IMAGE_CURSOR, 154, 0, 0, LR_DEFAULTSIZE, 32, 32, FALSE, {11, 5}},
        {"crosshair", IMAGE_CURSOR, 1109, 0, 0, 0, 32, 32, FALSE, {15, 15}},
        {"hand cursor doubled", IMAGE_CURSOR, 154, 64, 64, 0, 64, 64, FALSE, {22, 10}},
    };
    for (const Case& c : cases) {
        HANDLE icon = LoadImage(Program(), MAKEINTRESOURCE(c.id), c.type, c.cx, c.cy, c.flags);
        ASSERT_NE(icon, nullptr) << c.name;
        const IconPixels pixels = PixelsOf(icon);
        EXPECT_EQ(pixels.width, c.width) << c.name;
        EXPECT_EQ(pixels.height, c.height) << c.name;
        EXPECT_EQ(pixels.fIcon, c.isIcon) << c.name;
        EXPECT_EQ(pixels.hotspot.x, c.hotspot.x) << c.name;
        EXPECT_EQ(pixels.hotspot.y, c.hotspot.y) << c.name;
        EXPECT_TRUE(DestroyIcon(static_cast<HICON>(icon))) << c.name;
        IconPixels after;
        // Once an unshared icon is destroyed its handle must be refused, not answered with old
        // pixels.
        EXPECT_FALSE(GetIconPixels(static_cast<HICON>(icon), &after)) << c.name;
    }
}

TEST(IconResource, EveryProgramCursorLoads)
{
    const UINT ids[] = {106, 143, 144, 145, 146, 147, 148, 149, 150, 151, 152, 153, 154,
                        228, 229, 230, 231, 232, 297, 1103, 1109, 1121};
    // LoadCursor hands out shared cursors, so the loop has nothing to destroy.
    for (UINT id : ids) {
        HCURSOR cursor = LoadCursor(Program(), MAKEINTRESOURCE(id));
        ASSERT_NE(cursor, nullptr) << id;
        EXPECT_EQ(PixelsOf(cursor).width, 32) << id;
    }
}

TEST(IconResource, SharedHandlesAreOneAndOutliveDestroy)
{
    HICON icon = LoadIcon(Program(), MAKEINTRESOURCE(128));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(Program(), MAKEINTRESOURCE(128)), icon);
    // Destroying a shared icon reports success but leaves it usable, because other holders have
    // the very same handle. The pixel read that follows proves it is still there.
    EXPECT_TRUE(DestroyIcon(icon));
    IconPixels pixels;
    EXPECT_TRUE(GetIconPixels(icon, &pixels));
    HCURSOR hand = LoadCursor(Program(), MAKEINTRESOURCE(154));
    EXPECT_EQ(LoadCursor(Program(), MAKEINTRESOURCE(154)), hand);
    EXPECT_TRUE(DestroyCursor(hand));
    EXPECT_TRUE(GetIconPixels(hand, &pixels));
    // Unshared loads are the caller's own.
    HANDLE first = LoadImage(Program(), MAKEINTRESOURCE(128), IMAGE_ICON, 32, 32, 0);
    HANDLE second = LoadImage(Program(), MAKEINTRESOURCE(128), IMAGE_ICON, 32, 32, 0);
    // Two loads of the same id and size without LR_SHARED give separate handles, also separate
    // from the shared one, so both have to be destroyed here.
    EXPECT_NE(first, second);
    EXPECT_NE(first, icon);
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(first)));
    EXPECT_TRUE(DestroyIcon(static_cast<HICON>(second)));
}

TEST(IconResource, UnknownOrUnfitRequestsFailCleanly)
{
    struct Case {
        const char* name;
        HINSTANCE module;
        UINT id;
        UINT type;
        int cx;
        DWORD error;
    };
    // The size rows use icon 128, which exists, so their error can come from nothing but the size.
    // An icon asked for as a cursor counts as not found, because the type is part of what is
    // looked up. The cx value is passed for both sides.
    const Case cases[] = {
        {"unknown icon", Program(), 9999, IMAGE_ICON, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"unknown cursor", Program(), 9999, IMAGE_CURSOR, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"an icon asked for as a cursor", Program(), 128, IMAGE_CURSOR, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a system icon", nullptr, 128, IMAGE_ICON, 0, ERROR_RESOURCE_NAME_NOT_FOUND},
        {"a bitmap", Program(), 128, IMAGE_BITMAP, 0, ERROR_NOT_SUPPORTED},
        {"too large", Program(), 128, IMAGE_ICON, 5000, ERROR_INVALID_PARAMETER},
        {"negative size", Program(), 128, IMAGE_ICON, -1, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        // Clears the error first, since several rows in a row expect the same code and a value
        // left by the previous row would otherwise pass for a new one.
        SetLastError(0);
        EXPECT_EQ(LoadImage(c.module, MAKEINTRESOURCE(c.id), c.type, c.cx, c.cx, 0), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    SetLastError(0);
    EXPECT_EQ(LoadIcon(Program(), MAKEINTRESOURCE(9999)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    EXPECT_EQ(LoadCursor(Program(), MAKEINTRESOURCE(9999)), nullptr);
    EXPECT_EQ(LoadImage(Program(), u"named", IMAGE_ICON, 0, 0, 0), nullptr);
    // A system cursor comes through LoadImage with a null module.
    EXPECT_EQ(LoadImage(nullptr, IDC_ARROW, IMAGE_CURSOR, 0, 0, LR_SHARED), LoadCursor(nullptr, IDC_ARROW));
}

// A PNG file's first bytes with the given size in its header, and nothing a decoder could use.
std::string FakePng(unsigned width, unsigned height)
{
    // The length 16 is given because the text holds zero bytes, at the first of which a plain C
    // string would end. It covers the 8-byte PNG signature, the 4-byte chunk length and the 4
    // letters IHDR.
    std::string png("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR", 16);
    // PNG stores its numbers with the highest byte first, so a width of 16 is written as 0, 0, 0,
    // 16.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<char>((value >> shift) & 0xFF));
    // Nine zeros fill up the header chunk: the 5 bytes that follow width and height, and the 4 of
    // the checksum. The whole string is 33 bytes long.
    png.append(9, '\0');
    return png;
}

TEST(IconResource, DamagedResourcesFailWithInvalidData)
{
    // The group itself is well formed here, and its entry agrees with the PNG header, so this one
    // gets as far as the decoder before it fails. The other cases are this string with one thing
    // spoilt, apart from the empty one.
    const std::string good = IconGroup::Write({IconGroup::Image{16, 16, 8, 8, FakePng(16, 16)}});
    std::string badMagic = good;
    badMagic[0] = 'X';
    std::string pastTheEnd = good;
    // The first entry starts at byte 8. Putting 0x7F into its size field claims at least 127 bytes
    // for a picture that has 33, so the image would reach beyond the end of the data.
    pastTheEnd[8 + 12] = static_cast<char>(0x7F); // the image's size
    std::string lyingSize = IconGroup::Write({IconGroup::Image{16, 16, 8, 8, FakePng(16, 16)}});
    lyingSize[8] = 20; // the entry says 20 wide, the PNG 16
    std::string hotOutside = good;
    // The hot spot's x lies 4 bytes into the entry. In a picture 16 wide it may run from 0 to 15,
    // so 16 is the first value outside.
    hotOutside[8 + 4] = 16;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"undecodable PNG", good},
        {"wrong magic", badMagic},
        {"cut short", good.substr(0, 12)},
        {"image past the end", pastTheEnd},
        {"size unlike the PNG's", lyingSize},
        {"hot spot outside", hotOutside},
        {"empty", std::string()},
    };
    // Modules stay registered, so their tables live as long as the program.
    struct Module {
        std::string bytes;
        ResourceData data;
        ResourceTable table;
    };
    // A list keeps its elements in place as it grows, which the pointers between the fields of a
    // Module and the registered table depend on; a vector would move them.
    static std::list<Module> modules;
    for (const auto& [name, bytes] : cases) {
        Module& m = modules.emplace_back(Module{bytes, {}, {}});
        // The pointers are filled in after the element is in the list. Taken earlier they would
        // point into the temporary Module, whose string and data do not stay at that address.
        m.data = ResourceData{u"ICON", 7, reinterpret_cast<const unsigned char*>(m.bytes.data()), m.bytes.size()};
        m.table = ResourceTable{0, nullptr, 1, &m.data, 0, nullptr, 0, 0};
        // A new module is registered for each damaged string, so all of them can use the same id 7
        // without getting in each other's way.
        HINSTANCE module = RegisterResourceTable(&m.table);
        SetLastError(0);
        EXPECT_EQ(LoadImage(module, MAKEINTRESOURCE(7), IMAGE_ICON, 16, 16, 0), nullptr) << name;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA) << name;
    }
}

// A top-down 32-bit DIB section filled with one colour, selected into a memory DC.
struct Canvas {
    explicit Canvas(int side, COLORREF colour) : side(side)
    {
        BITMAPINFO info{};
        // The negative height makes the first row in memory the top one, which At relies on. Rows
        // of 32-bit pixels need no padding, so a row takes exactly side * 4 bytes.
        info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), side, -side, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        // The DC's original bitmap is kept, because ours has to be selected out again before it
        // can be deleted.
        old = SelectObject(dc, bitmap);
        for (int i = 0; i < side * side; ++i) {
            BYTE* p = static_cast<BYTE*>(bits) + i * 4;
            // The bytes of a pixel lie in the order blue, green, red, alpha, the reverse of what
            // the name RGB suggests.
            p[0] = GetBValue(colour), p[1] = GetGValue(colour), p[2] = GetRValue(colour), p[3] = 255;
        }
    }
    ~Canvas()
    {
        // The order counts: the old bitmap goes back first, then the DC goes, and last the bitmap,
        // which by then is selected nowhere.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    // With a side of 16, the pixel (2, 1) starts at byte (1 * 16 + 2) * 4 = 72. The coordinates
    // are not checked, so they must lie between 0 and side - 1.
    const BYTE* At(int x, int y) const { return static_cast<const BYTE*>(bits) + (static_cast<size_t>(y) * side + x) * 4; }
    int side;
    // Points into the DIB section's own memory, so it is valid as long as the bitmap is and is not
    // freed separately.
    void* bits = nullptr;
    HBITMAP bitmap = nullptr;
    HDC dc = nullptr;
    HGDIOBJ old = nullptr;
};

TEST(IconResource, DrawIconExBlendsTheResourcePixelsByTheirAlpha)
{
    const COLORREF background = RGB(40, 200, 90);
    for (int side : {16, 32, 48}) {
        HANDLE icon = LoadImage(Program(), MAKEINTRESOURCE(128), IMAGE_ICON, side, side, 0);
        ASSERT_NE(icon, nullptr);
        Canvas canvas(side, background);
        // A width and height of 0 without DI_DEFAULTSIZE draw the icon at its own size, so its
        // pixels meet the canvas one to one and can be compared without scaling.
        ASSERT_TRUE(DrawIconEx(canvas.dc, 0, 0, static_cast<HICON>(icon), 0, 0, 0, nullptr, DI_NORMAL));
        const QImage expected = ResourcePicture(u"ICON", 128, static_cast<unsigned>(side));
        ASSERT_FALSE(expected.isNull());
        int transparent = 0, partial = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb source = expected.pixel(x, y);
                const int alpha = qAlpha(source);
                transparent += alpha == 0;
                partial += alpha > 0 && alpha < 255;
                // Plain source-over blending, in the blue, green, red order of the canvas bytes. A
                // source channel of 0 with alpha 128 over the background's green of 200 gives 200
                // * 127 / 255 = 99. A difference of up to 2 is allowed for other ways of rounding.
                const int want[3] = {(qBlue(source) * alpha + GetBValue(background) * (255 - alpha)) / 255,
                                     (qGreen(source) * alpha + GetGValue(background) * (255 - alpha)) / 255,
                                     (qRed(source) * alpha + GetRValue(background) * (255 - alpha)) / 255};
                for (int c = 0; c < 3; ++c)
                    ASSERT_LE(std::abs(canvas.At(x, y)[c] - want[c]), 2)
                        << "size " << side << ", first differing pixel (" << x << ", " << y << ") channel " << c;
            }
        // The picture has both see-through corners and soft edges, so the blend was tested.
        EXPECT_GT(transparent, 0) << side;
        EXPECT_GT(partial, 0) << side;
        DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST(IconResource, AnIconOrCursorCarriesItsPictureAtTwiceTheSizeForScreensOfTwiceTheDensity)
{
    struct Case {
        const char* name;
        UINT type;
        UINT id;
        int side;
        int sharperSide; // 0: the resource has no picture of twice the size
    };
    const Case cases[] = {
        {"hand cursor", IMAGE_CURSOR, 154, 32, 64},
        {"small program icon", IMAGE_ICON, 128, 16, 32},
        {"program icon at the system size", IMAGE_ICON, 128, 32, 64},
        {"large program icon", IMAGE_ICON, 128, 48, 96},
        {"program icon at a size it has no image of, with the plain one of twice that", IMAGE_ICON, 128, 24, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HANDLE icon = LoadImage(Program(), MAKEINTRESOURCE(c.id), c.type, c.side, c.side, 0);
        ASSERT_NE(icon, nullptr);
        const IconPixels pixels = PixelsOf(icon);
        // Four bytes a pixel: the hand cursor's 64 by 64 picture makes 16384 bytes.
        EXPECT_EQ(pixels.sharper.size(), static_cast<size_t>(c.sharperSide * c.sharperSide * 4));
        // The second argument is the screen's density. The pixmap for 2 has twice the pixels and
        // says so in its device pixel ratio, so it still takes up the same space in points.
        const QPixmap plain = QtPixmapOf(pixels, 1), sharp = QtPixmapOf(pixels, 2);
        EXPECT_EQ(plain.size(), QSize(c.side, c.side));
        EXPECT_EQ(plain.devicePixelRatio(), 1);
        // Without a sharper picture the screen shows the icon's own, which it enlarges.
        EXPECT_EQ(sharp.size(), c.sharperSide != 0 ? QSize(c.sharperSide, c.sharperSide) : QSize(c.side, c.side));
        EXPECT_EQ(sharp.devicePixelRatio(), c.sharperSide != 0 ? 2 : 1);
        if (c.sharperSide != 0) {
            const char16_t* type = c.type == IMAGE_CURSOR ? u"CURSOR" : u"ICON";
            // The image's own sharper picture, else the group's plain one of that size.
            QImage expected = ResourcePicture(type, c.id, static_cast<unsigned>(c.sharperSide), true);
            if (expected.isNull())
                expected = ResourcePicture(type, c.id, static_cast<unsigned>(c.sharperSide));
            // Both pictures are compared premultiplied, where a fully transparent pixel is all
            // zeros; colours hidden under zero alpha can then cause no difference. An empty text
            // means that the pictures are equal.
            EXPECT_EQ(TestSupport::FirstDifference(sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                                   expected.convertToFormat(QImage::Format_ARGB32_Premultiplied)),
                      "");
        }
        DestroyIcon(static_cast<HICON>(icon));
    }
}

TEST(IconResource, DrawIconExOnASurfaceOfTwiceTheDensityShowsTheIconsSharperPicture)
{
    // What the small program icon leaves on a surface of two pixels a point: its sharper picture,
    // drawn over white, which differs from the 32-pixel icon's own thinner borders.
    auto drawn = [](int side, qreal ratio) {
        HICON icon = static_cast<HICON>(LoadImage(Program(), MAKEINTRESOURCE(128), IMAGE_ICON, side, side, 0));
        // A side of 16 at ratio 2 and a side of 32 at ratio 1 both give a surface of 32 by 32 real
        // pixels, which is what lets the two be compared at the end.
        QImage surface(QSize(side, side) * ratio, QImage::Format_RGB32);
        surface.setDevicePixelRatio(ratio);
        surface.fill(Qt::white);
        HDC dc = CreateTargetDC(std::make_unique<TestSupport::ImageTarget>(&surface));
        EXPECT_TRUE(DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL));
        // The DC's target holds a pointer to the local surface, so the DC goes before the surface
        // is handed back.
        DeleteDC(dc);
        DestroyIcon(icon);
        // With the ratio back at 1 the image's size in points and in pixels is the same, and the
        // returned picture is handled as a plain 32 by 32 one.
        surface.setDevicePixelRatio(1);
        return surface;
    };
    const QImage shown = drawn(16, 2), sharper = ResourcePicture(u"ICON", 128, 32, true);
    ASSERT_EQ(shown.size(), sharper.size());
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb source = sharper.pixel(x, y), pixel = shown.pixel(x, y);
            const int alpha = qAlpha(source);
            // Blending over white: alpha 0 gives 255, alpha 255 the channel itself, and a black
            // channel at alpha 128 gives 255 * 127 / 255 = 127.
            auto over = [alpha](int channel) { return (channel * alpha + 255 * (255 - alpha)) / 255; };
            ASSERT_LE(std::abs(qRed(pixel) - over(qRed(source))), 2) << "first differing pixel (" << x << ", " << y << ")";
            ASSERT_LE(std::abs(qGreen(pixel) - over(qGreen(source))), 2) << "first differing pixel (" << x << ", " << y << ")";
            ASSERT_LE(std::abs(qBlue(pixel) - over(qBlue(source))), 2) << "first differing pixel (" << x << ", " << y << ")";
        }
    // Makes sure that the comparison above could tell the two apart: if the 32-pixel icon looked
    // the same, drawing it in place of the sharper picture would go unnoticed.
    EXPECT_NE(TestSupport::FirstDifference(drawn(16, 2), drawn(32, 1)), "");
}

TEST(IconResource, GetIconInfoGivesTheHotSpotColourAndMask)
{
    HCURSOR hand = LoadCursor(Program(), MAKEINTRESOURCE(154));
    ICONINFO info;
    ASSERT_TRUE(GetIconInfo(hand, &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 11u);
    EXPECT_EQ(info.yHotspot, 5u);
    DIBSECTION colour{};
    // GetObject fills a whole DIBSECTION just for a DIB section, so the returned size also proves
    // that the colour bitmap has bits which can be read directly below.
    ASSERT_EQ(GetObject(info.hbmColor, sizeof colour, &colour), static_cast<int>(sizeof colour));
    EXPECT_EQ(colour.dsBm.bmWidth, 32);
    EXPECT_EQ(colour.dsBm.bmBitsPixel, 32);
    const QImage expected = ResourcePicture(u"CURSOR", 154, 32);
    const auto* bits = static_cast<const BYTE*>(colour.dsBm.bmBits);
    for (POINT p : {POINT{0, 0}, POINT{11, 5}, POINT{12, 3}, POINT{20, 25}}) {
        // Rows run from the top, 32 pixels of 4 bytes each: the hot spot (11, 5) is found at (5 *
        // 32 + 11) * 4 = 684.
        const BYTE* pixel = bits + (p.y * 32 + p.x) * 4;
        const QRgb want = expected.pixel(p.x, p.y);
        EXPECT_EQ(pixel[3], qAlpha(want)) << p.x << "," << p.y;
        // Colours are compared at opaque points alone, as under partial or zero alpha the stored
        // colour may depend on how the picture was converted. The alpha is compared at all four
        // points.
        if (qAlpha(want) == 255) {
            EXPECT_EQ(RGB(pixel[2], pixel[1], pixel[0]), RGB(qRed(want), qGreen(want), qBlue(want))) << p.x << "," << p.y;
        }
    }
    BITMAP mask{};
    ASSERT_EQ(GetObject(info.hbmMask, sizeof mask, &mask), static_cast<int>(sizeof mask));
    EXPECT_EQ(mask.bmBitsPixel, 1);
    EXPECT_EQ(mask.bmWidth, 32);
    // GetIconInfo makes both bitmaps for the caller, who must delete them. The cursor is shared
    // and stays.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // The address of a local structure stands in for a handle that was never given out; it must be
    // turned down with an error and not followed as a pointer.
    EXPECT_FALSE(GetIconInfo(reinterpret_cast<HICON>(&info), &info));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
}

void Send(QWidget* widget, QEvent::Type type, Qt::MouseButton button)
{
    // The buttons argument is the state after the event, so a release reports none held while a
    // press reports its own button. For a move the caller passes NoButton, which leaves it empty
    // as well. Delivery through sendEvent is synchronous, so the window's handler has run when
    // this returns.
    QMouseEvent event(type, QPointF(3, 3), widget->mapToGlobal(QPointF(3, 3)), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button), Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

// Shows the hand cursor and notes every WM_SETCURSOR it gets.
class HandCursorWnd : public CWnd {
public:
    struct Call {
        HWND window;
        UINT hitTest;
        UINT message;
    };
    std::vector<Call> calls;

protected:
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        // pWnd is the window under the pointer, which is a child when the child passed the message
        // up, so its handle is noted and not this window's own.
        calls.push_back({pWnd != nullptr ? pWnd->m_hWnd : nullptr, nHitTest, message});
        ::SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(154)));
        // TRUE says that the cursor has been chosen and ends the handling there.
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HandCursorWnd, CWnd)
ON_WM_SETCURSOR()
END_MESSAGE_MAP()

TEST(WindowCursor, AResourceCursorShowsItsPictureAndHotSpotOnTheWidget)
{
    HandCursorWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
    QWidget* widget = GetHostWidget(window.m_hWnd);
    ASSERT_NE(widget, nullptr);
    // A mouse move is what makes the window choose its cursor; until then the hand has not been
    // set on the widget.
    Send(widget, QEvent::MouseMove, Qt::NoButton);
    EXPECT_EQ(widget->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(widget->cursor().hotSpot(), QPoint(11, 5));
    const QImage shown = widget->cursor().pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage expected = ResourcePicture(u"CURSOR", 154, 32);
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_EQ(shown.pixel(12, 10), expected.pixel(12, 10));
    // The bottom left corner is see-through in the picture, so this catches a cursor whose alpha
    // was lost on the way to Qt.
    EXPECT_EQ(qAlpha(shown.pixel(0, 31)), 0);
    window.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST(WindowCursor, SetCursorComesWithEveryMouseMessageAsWin32SendsIt)
{
    HandCursorWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
    QWidget* widget = GetHostWidget(window.m_hWnd);
    Send(widget, QEvent::MouseMove, Qt::NoButton);
    Send(widget, QEvent::MouseButtonPress, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonRelease, Qt::LeftButton);
    Send(widget, QEvent::MouseButtonPress, Qt::RightButton);
    const UINT expected[] = {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN};
    // One call is expected for each event sent, in the same order. The size is asserted first so
    // that the loop cannot index past the expected list.
    ASSERT_EQ(window.calls.size(), std::size(expected));
    for (size_t i = 0; i < window.calls.size(); ++i) {
        EXPECT_EQ(window.calls[i].window, window.m_hWnd) << i;
        EXPECT_EQ(window.calls[i].hitTest, static_cast<UINT>(HTCLIENT)) << i;
        EXPECT_EQ(window.calls[i].message, expected[i]) << i;
    }
    window.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST(WindowCursor, AChildThatDoesNotChooseLetsItsParentChoose)
{
    HandCursorWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, 0, 0, 60, 60, nullptr, nullptr));
    // A plain CWnd has no handler for WM_SETCURSOR, so the default handling offers the message to
    // the parent before anything else.
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), &parent, 5));
    QWidget* widget = GetHostWidget(child.m_hWnd);
    ASSERT_NE(widget, nullptr);
    Send(widget, QEvent::MouseMove, Qt::NoButton);
    ASSERT_EQ(parent.calls.size(), 1u);
    EXPECT_EQ(parent.calls[0].window, child.m_hWnd);
    EXPECT_EQ(parent.calls[0].message, static_cast<UINT>(WM_MOUSEMOVE));
    // The parent made the choice, yet the cursor has to appear on the child's widget, since that
    // is where the pointer is.
    EXPECT_EQ(widget->cursor().hotSpot(), QPoint(11, 5));
    parent.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST(WindowCursor, AWindowOfAnotherThreadShowsItsResourceCursorOnItsMirror)
{
    // The two promises keep the threads in step: made hands over the window once its cursor is
    // set, and done holds the mirror alive until this thread has finished looking at its widget.
    std::promise<HWND> made;
    std::promise<void> done;
    std::thread thread([&] {
        HWND hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 10, 10, 8, 8, nullptr, nullptr, nullptr, nullptr);
        {
            // The inner block ends the mirror before DestroyWindow, while the window it follows
            // still exists, and on the thread that created both.
            WindowMirror mirror(hwnd);
            mirror.Follow(RECT{10, 10, 18, 18}, TRUE);
            mirror.SetCursor(LoadCursor(AfxGetInstanceHandle(), MAKEINTRESOURCE(154)));
            made.set_value(hwnd);
            done.get_future().wait();
        }
        DestroyWindow(hwnd);
    });
    const HWND hwnd = made.get_future().get();
    QWidget* widget = nullptr;
    // The mirror's widget belongs to this thread and turns up as events are processed, so the loop
    // pumps and looks again until the cursor has arrived too. The 5000 rounds with a pause of 1 ms
    // are a limit that keeps a failure from hanging.
    for (int i = 0; i < 5000 && (widget == nullptr || widget->cursor().shape() != Qt::BitmapCursor); ++i) {
        QCoreApplication::processEvents();
        widget = GetMirrorWidget(hwnd);
        Sleep(1);
    }
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(widget->cursor().hotSpot(), QPoint(11, 5));
    // Must come before the join, as the other thread waits for it and would never end.
    done.set_value();
    thread.join();
    TestSupport::PumpMessages();
    QCoreApplication::processEvents();
}

TEST(WindowIcon, SetIconGivesTheQtWindowItsBigAndSmallPictures)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, nullptr));
    QWidget* widget = GetHostWidget(window.m_hWnd);
    HICON big = LoadIcon(Program(), MAKEINTRESOURCE(128));
    HICON small = static_cast<HICON>(LoadImage(Program(), MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, LR_SHARED));
    // SetIcon returns the icon it replaces, so null shows that the window had neither a big nor a
    // small one before.
    EXPECT_EQ(window.SetIcon(big, TRUE), nullptr);
    EXPECT_EQ(window.SetIcon(small, FALSE), nullptr);
    EXPECT_EQ(window.GetIcon(TRUE), big);
    EXPECT_EQ(window.GetIcon(FALSE), small);
    const auto sizes = widget->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    // WM_SETICON answers with the icon it replaced.
    EXPECT_EQ(reinterpret_cast<HICON>(window.SendMessage(WM_SETICON, ICON_BIG, 0)), big);
    // ICON_SMALL2 is answered with the small icon set earlier, which taking away the big one has
    // left alone.
    EXPECT_EQ(reinterpret_cast<HICON>(window.SendMessage(WM_GETICON, ICON_SMALL2, 0)), small);
    // Only the small icon is left: the largest picture a screen of one pixel a point gets.
    EXPECT_EQ(widget->windowIcon().pixmap(QSize(32, 32), 1.0).size(), QSize(16, 16));
    window.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST(WindowIcon, AScreenOfTwiceTheDensityGetsTheIconsSharperPicture)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, nullptr));
    // The small program icon carries its own picture drawn at twice its size as its sharper one.
    HICON small = static_cast<HICON>(LoadImage(Program(), MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, LR_SHARED));
    window.SetIcon(small, FALSE);
    const QIcon shown = GetHostWidget(window.m_hWnd)->windowIcon();
    // Both calls ask for the same 16 points. The density makes the difference: at 1.0 that is 16
    // pixels, at 2.0 it is 32.
    const QPixmap plain = shown.pixmap(QSize(16, 16), 1.0), sharp = shown.pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(plain.size(), QSize(16, 16));
    EXPECT_EQ(plain.devicePixelRatio(), 1.0);
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    // The size alone would not tell the sharper picture from the group's plain 32-pixel image, so
    // the pixels are compared with the one flagged as sharper.
    EXPECT_EQ(TestSupport::FirstDifference(sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                           ResourcePicture(u"ICON", 128, 32, true).convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              "");
    EXPECT_EQ(TestSupport::FirstDifference(plain.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                           ResourcePicture(u"ICON", 128, 16).convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              "");
    window.DestroyWindow();
    TestSupport::PumpMessages();
}

// An icon whose group holds no picture drawn at twice its size takes the group's plain one of that
// size for a screen of twice the density, as My Projects' 16-pixel icon takes its 32-pixel one.
TEST(WindowIcon, AnIconWithoutItsOwnSharperPictureTakesTheGroupsOneOfTwiceTheSize)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, nullptr));
    HICON small = static_cast<HICON>(LoadImage(Program(), MAKEINTRESOURCE(1181), IMAGE_ICON, 16, 16, LR_SHARED));
    ASSERT_NE(small, nullptr);
    window.SetIcon(small, FALSE);
    const QPixmap sharp = GetHostWidget(window.m_hWnd)->windowIcon().pixmap(QSize(16, 16), 2.0);
    EXPECT_EQ(sharp.size(), QSize(32, 32));
    // Here the expected picture is looked up without the sharper flag, so it is the group's
    // ordinary 32-pixel image that has to come out.
    EXPECT_EQ(TestSupport::FirstDifference(sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                                           ResourcePicture(u"ICON", 1181, 32).convertToFormat(QImage::Format_ARGB32_Premultiplied)),
              "");
    window.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST(WindowIcon, ATopLevelWindowWithoutOneShowsItsClassIcon)
{
    HICON icon = LoadIcon(Program(), MAKEINTRESOURCE(128));
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0, nullptr, nullptr, icon), u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80,
                                nullptr, nullptr));
    // The class icon is a fallback for what is shown and is not taken over as the window's own, so
    // GetIcon still answers null while the widget has a picture.
    EXPECT_EQ(window.GetIcon(TRUE), nullptr);
    EXPECT_TRUE(GetHostWidget(window.m_hWnd)->windowIcon().availableSizes().contains(QSize(32, 32)));
    window.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST(WindowIcon, TheMainWindowsIconsBecomeTheProgramsForWindowsWithoutTheirOwn)
{
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"", WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, nullptr));
    main.SetIcon(LoadIcon(Program(), MAKEINTRESOURCE(128)), TRUE);
    main.SetIcon(static_cast<HICON>(LoadImage(Program(), MAKEINTRESOURCE(128), IMAGE_ICON, 16, 16, LR_SHARED)), FALSE);
    // Has to follow both SetIcon calls and come before the dialog is made, since it passes the
    // icons on from the main window to the application, where the dialog finds them.
    ShowProgramIcon(main.m_hWnd);
    CWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_CAPTION, 0, 0, 50, 50, nullptr, nullptr));
    const auto sizes = GetHostWidget(dialog.m_hWnd)->windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    // The application's icon is global to the process; clearing it keeps windows in later tests
    // from inheriting it.
    QGuiApplication::setWindowIcon(QIcon());
    dialog.DestroyWindow();
    main.DestroyWindow();
    TestSupport::PumpMessages();
}

TEST(WindowIcon, TheApplicationLoadsFromItsResourceModules)
{
    CWinApp app(u"Lumivault");
    // Equal handles, not merely equal pictures, are expected: the application's calls must end in
    // the same shared icons and cursors as the free functions. Standard cursors match those loaded
    // with a null module.
    EXPECT_EQ(app.LoadIcon(128), LoadIcon(Program(), MAKEINTRESOURCE(128)));
    EXPECT_EQ(app.LoadCursor(154), LoadCursor(Program(), MAKEINTRESOURCE(154)));
    EXPECT_EQ(app.LoadStandardCursor(IDC_SIZEWE), LoadCursor(nullptr, IDC_SIZEWE));
    EXPECT_EQ(app.LoadIcon(9999), nullptr);
}

} // namespace
