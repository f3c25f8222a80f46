// Tool-bar bitmaps from the program's resources: which commands get images, and refusals.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <memory>

#include "outside/ui/BitmapManager.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "tests/support/ImageTarget.h"
#include "tests/support/TestFolder.h"

namespace {

TEST(BitmapManagerTest, TheMainToolBarStripGivesEachOfItsCommandsAnImage)
{
    OUIBitmapManager bitmaps;
    // An assertion that ends the test here, since each check below depends on the strip being
    // loaded.
    ASSERT_TRUE(bitmaps.AddToolbarBitmaps(128));
    EXPECT_EQ(bitmaps.GetImageCount(), 9u);
    for (UINT command : {917u, 918u, 625u, 277u, 692u, 910u, 57643u, 57644u, 1905u}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(bitmaps.HasImage(command));
        const SIZE size = bitmaps.GetImageSize(command);
        EXPECT_EQ(size.cx, 16);
        EXPECT_EQ(size.cy, 16);
    }
    // A command outside the strip has no image, and its size comes back with zero width.
    EXPECT_FALSE(bitmaps.HasImage(1255));
    EXPECT_EQ(bitmaps.GetImageSize(1255).cx, 0);
}

TEST(BitmapManagerTest, AStripThatIsMissingAddsNothing)
{
    OUIBitmapManager bitmaps;
    EXPECT_FALSE(bitmaps.AddToolbarBitmaps(4242));
    EXPECT_EQ(bitmaps.GetImageCount(), 0u);
    // The DC is null and the command has no image, so this shows that Draw returns FALSE here but
    // not which of the two decided it.
    EXPECT_FALSE(bitmaps.Draw(nullptr, 917, 0, 0, FALSE));
}

TEST(BitmapManagerTest, MenuStripsAddUpAndDrawIntoABitmap)
{
    OUIBitmapManager bitmaps;
    for (UINT id : {310u, 1210u, 622u})
        EXPECT_TRUE(bitmaps.AddToolbarBitmaps(id));
    // The count runs over all three strips, so loading another one adds to the images already held
    // instead of replacing them.
    EXPECT_EQ(bitmaps.GetImageCount(), 13u);

    // The image is drawn with its own alpha over what is there.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    // A negative height makes the rows run from the top down, so row 0 comes first in bits.
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
    ASSERT_NE(target, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    EXPECT_TRUE(bitmaps.Draw(dc, 1314, 0, 0, FALSE));
    // The bitmap has to leave the DC before either is deleted. It is itself deleted last, because
    // bits points into its memory and is still read below.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The delete cross is red where its strokes meet in the middle.
    const auto* pixel = static_cast<const BYTE*>(bits) + (8 * 16 + 8) * 4;
    EXPECT_GT(pixel[2], 150);
    EXPECT_LT(pixel[1], 100);
    DeleteObject(target);
}

TEST(BitmapManagerTest, ACommandsImageIsItsCellOfTheStripsBitmap)
{
    OUIBitmapManager bitmaps;
    for (UINT id : {310u, 622u})
        ASSERT_TRUE(bitmaps.AddToolbarBitmaps(id));
    struct Case {
        UINT command;
        RECT cell;
    };
    // Cells are 16 pixels wide, so a left edge of 64 is the fifth cell of its strip and 16 the
    // second.
    const Case cases[] = {{1269, {0, 0, 16, 16}}, {3671, {64, 0, 80, 16}}, {57634, {16, 0, 32, 16}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        RECT cell{};
        HBITMAP bitmap = bitmaps.GetImageBitmap(c.command, cell);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(cell.left, c.cell.left);
        EXPECT_EQ(cell.right, c.cell.right);
        EXPECT_EQ(cell.top, 0);
        EXPECT_EQ(cell.bottom, 16);
    }
    // One bitmap a strip.
    RECT cell{};
    // Here cell just takes the output, and the handles are what is compared. Commands 1269 and
    // 1272 share a strip, while 57635 comes from the other one.
    EXPECT_EQ(bitmaps.GetImageBitmap(1269, cell), bitmaps.GetImageBitmap(1272, cell));
    EXPECT_NE(bitmaps.GetImageBitmap(1269, cell), bitmaps.GetImageBitmap(57635, cell));
    // Command 917 belongs to strip 128, which this test doesn't load.
    EXPECT_EQ(bitmaps.GetImageBitmap(917, cell), nullptr);
}

} // namespace

namespace {

TEST(BitmapManagerTest, APictureOfTheContextBarComesWithItsVariantsAndBlendsByItsAlpha)
{
    OUIBitmapManager pictures(SIZE{17, 17});
    // The manager is set to 17 x 17 pictures. The refused one must leave index 0 free, as the next
    // line adds another picture there.
    EXPECT_FALSE(pictures.AddBitmap(0, 793, nullptr)) << "a picture of another size";
    ASSERT_TRUE(pictures.AddBitmap(0, 752, nullptr));
    POINT source{};
    for (auto variant : {OUIBitmapManager::Variant::Enabled, OUIBitmapManager::Variant::Disabled,
                         OUIBitmapManager::Variant::Indeterminate})
        EXPECT_NE(pictures.GetBitmap(0, variant, source), nullptr);
    EXPECT_EQ(pictures.GetBitmap(1, OUIBitmapManager::Variant::Enabled, source), nullptr);

    HDC target = CreateCompatibleDC(nullptr);
    HDC picture = CreateCompatibleDC(nullptr);
    HBITMAP canvas = CreateBitmap(20, 20, 1, 32, nullptr);
    HGDIOBJ oldTarget = SelectObject(target, canvas);
    // GetBitmap also fills source with the place of the picture in the bitmap it returns. This
    // call has to come before the blends, which read source.x and source.y.
    HGDIOBJ oldPicture = SelectObject(picture, pictures.GetBitmap(0, OUIBitmapManager::Variant::Enabled, source));
    // A constant alpha of 255 leaves the picture's own alpha as the sole weight.
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const struct {
        HDC to, from;
        int width;
        BOOL blended;
    } cases[] = {{target, picture, 17, TRUE}, {nullptr, picture, 17, FALSE}, {target, nullptr, 17, FALSE},
                 {target, picture, 0, FALSE}};
    // The first row is the one that blends. The others each spoil one argument, a null target, a
    // null source or a zero width, and must return FALSE.
    for (const auto& c : cases)
        EXPECT_EQ(OUIAlphaBlend(c.to, 0, 0, c.width, 17, c.from, source.x, source.y, 17, 17, blend), c.blended);
    // Both bitmaps are selected out before anything is deleted, since GDI doesn't delete a bitmap
    // still held by a DC. The canvas is the test's own to delete, the picture's bitmap is not.
    SelectObject(picture, oldPicture);
    SelectObject(target, oldTarget);
    DeleteObject(canvas);
    DeleteDC(picture);
    DeleteDC(target);
}

} // namespace

namespace {

// What `draw` leaves on a white surface of that size (in points) and pixel ratio.
QImage DrawnOnSurface(QSize size, qreal ratio, const std::function<void(HDC)>& draw)
{
    // The size is in points, so 26 x 13 at a ratio of 2 makes an image of 52 x 26 pixels.
    QImage surface(size * ratio, QImage::Format_RGB32);
    surface.setDevicePixelRatio(ratio);
    surface.fill(Qt::white);
    // The DC owns the target, and the target points at the local surface. Deleting the DC before
    // the return ends that use while the surface is still here.
    HDC dc = CreateTargetDC(std::make_unique<TestSupport::ImageTarget>(&surface));
    draw(dc);
    DeleteDC(dc);
    return surface;
}

// A PNG file of the program's own art, as a window of that pixel ratio shows it on white.
QImage ArtOnWhite(const char* file)
{
    // A file that can't be read gives a null image of size 0 x 0, and so a null surface. The test
    // checks for that before it compares.
    QImage art(QString::fromStdString((TestSupport::SourceDir() / "resources/images" / file).string()));
    // Read from a file named "@2x", the picture would take a ratio of 2 and draw at half its size.
    art.setDevicePixelRatio(1);
    QImage surface(art.size(), QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    painter.drawImage(0, 0, art.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    return surface;
}

// The strip's cell at the index, of side pixels each way.
QImage Cell(const QImage& strip, int index, int side)
{
    // Index 2 starts at x = 32 for a side of 16 and at x = 64 for a side of 32, so the same index
    // finds the same button in both strips.
    return strip.copy(index * side, 0, side, side);
}

TEST(BitmapManagerTest, ASurfaceOfTwiceThePixelsShowsThePictureAtTwiceTheResolutionWhereTheArtHasIt)
{
    // An id of the test's own, tied to picture 679 below. It must not be one of strip 128's
    // commands, as both go into the same manager.
    constexpr UINT command = 4100;
    OUIBitmapManager commands;
    // The docking column's chevron, which the art draws at twice the resolution too.
    ASSERT_TRUE(commands.AddCommandImage(command, 679));
    // The main tool bar's strip, which the art draws at twice the resolution as a whole.
    ASSERT_TRUE(commands.AddToolbarBitmaps(128));
    OUIBitmapManager pictures(SIZE{26, 13});
    ASSERT_TRUE(pictures.AddBitmap(0, 679, nullptr));
    // The id is captured by value because the returned function outlives this call. The manager is
    // captured by reference and lives until the test ends.
    const auto drawCommand = [&](UINT id) { return [&, id](HDC dc) { commands.Draw(dc, id, 0, 0, FALSE); }; };
    const auto drawPicture = [&](HDC dc) {
        POINT source{};
        HDC picture = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(picture, pictures.GetBitmap(0, OUIBitmapManager::Variant::Enabled, source));
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        // Both sizes are given as 26 x 13 even when the surface has twice the pixels, so the
        // sharper art has to be found from the bitmap and the DC, not from the arguments.
        OUIAlphaBlend(dc, 0, 0, 26, 13, picture, source.x, source.y, 26, 13, blend);
        SelectObject(picture, old);
        DeleteDC(picture);
    };
    const QSize shed(26, 13), tool(16, 16);
    // One drawing: its size in points, the surface's pixels per point, what draws it and the
    // pixels it must leave.
    struct Case {
        const char* what;
        QSize size;
        qreal ratio;
        std::function<void(HDC)> draw;
        QImage expected;
    };
    const Case cases[] = {
        {"a command's picture at one pixel a point", shed, 1, drawCommand(command), ArtOnWhite("dock/shed-expanded.png")},
        {"a command's picture at two", shed, 2, drawCommand(command), ArtOnWhite("dock/shed-expanded@2x.png")},
        {"a button's picture at two", shed, 2, drawPicture, ArtOnWhite("dock/shed-expanded@2x.png")},
        {"a tool bar's cell at one", tool, 1, drawCommand(625), Cell(ArtOnWhite("toolbars/toolbar128.png"), 2, 16)},
        {"a tool bar's cell at two: its own part of the sharper strip", tool, 2, drawCommand(625),
         Cell(ArtOnWhite("toolbars/toolbar128@2x.png"), 2, 32)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.expected.isNull());
        QImage drawn = DrawnOnSurface(c.size, c.ratio, c.draw);
        // Back to a ratio of 1, as the expected image has, so that the two are compared pixel by
        // pixel.
        drawn.setDevicePixelRatio(1);
        EXPECT_EQ(TestSupport::FirstDifference(drawn, c.expected.convertToFormat(QImage::Format_RGB32)), "");
    }
}

} // namespace
