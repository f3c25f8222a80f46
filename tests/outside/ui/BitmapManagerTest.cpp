// Tool-bar bitmaps from the program's resources: which commands get images, and refusals.
#include <gtest/gtest.h>

#include "outside/ui/BitmapManager.h"
#include "platform/gdi/Gdi.h"

namespace {

TEST(BitmapManagerTest, TheMainToolBarStripGivesEachOfItsCommandsAnImage)
{
    OUIBitmapManager bitmaps;
    ASSERT_TRUE(bitmaps.AddToolbarBitmaps(128));
    EXPECT_EQ(bitmaps.GetImageCount(), 9u);
    for (UINT command : {917u, 918u, 625u, 277u, 692u, 910u, 57643u, 57644u, 1905u}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(bitmaps.HasImage(command));
        const SIZE size = bitmaps.GetImageSize(command);
        EXPECT_EQ(size.cx, 16);
        EXPECT_EQ(size.cy, 16);
    }
    EXPECT_FALSE(bitmaps.HasImage(1255));
    EXPECT_EQ(bitmaps.GetImageSize(1255).cx, 0);
}

TEST(BitmapManagerTest, AStripThatIsMissingAddsNothing)
{
    OUIBitmapManager bitmaps;
    EXPECT_FALSE(bitmaps.AddToolbarBitmaps(4242));
    EXPECT_EQ(bitmaps.GetImageCount(), 0u);
    EXPECT_FALSE(bitmaps.Draw(nullptr, 917, 0, 0, FALSE));
}

TEST(BitmapManagerTest, MenuStripsAddUpAndDrawIntoABitmap)
{
    OUIBitmapManager bitmaps;
    for (UINT id : {310u, 1210u, 622u})
        EXPECT_TRUE(bitmaps.AddToolbarBitmaps(id));
    EXPECT_EQ(bitmaps.GetImageCount(), 13u);

    // The image is drawn with its own alpha over what is there.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 16;
    info.bmiHeader.biHeight = -16;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(nullptr, &info, 0, &bits, nullptr, 0);
    ASSERT_NE(target, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, target);
    EXPECT_TRUE(bitmaps.Draw(dc, 1314, 0, 0, FALSE));
    SelectObject(dc, old);
    DeleteDC(dc);
    // The delete cross is red where its strokes meet in the middle.
    const auto* pixel = static_cast<const BYTE*>(bits) + (8 * 16 + 8) * 4;
    EXPECT_GT(pixel[2], 150);
    EXPECT_LT(pixel[1], 100);
    DeleteObject(target);
}

} // namespace

namespace {

TEST(BitmapManagerTest, APictureOfTheContextBarComesWithItsVariantsAndBlendsByItsAlpha)
{
    OUIBitmapManager pictures(SIZE{17, 17});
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
    HGDIOBJ oldPicture = SelectObject(picture, pictures.GetBitmap(0, OUIBitmapManager::Variant::Enabled, source));
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    const struct {
        HDC to, from;
        int width;
        BOOL blended;
    } cases[] = {{target, picture, 17, TRUE}, {nullptr, picture, 17, FALSE}, {target, nullptr, 17, FALSE},
                 {target, picture, 0, FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(OUIAlphaBlend(c.to, 0, 0, c.width, 17, c.from, source.x, source.y, 17, 17, blend), c.blended);
    SelectObject(picture, oldPicture);
    SelectObject(target, oldTarget);
    DeleteObject(canvas);
    DeleteDC(picture);
    DeleteDC(target);
}

} // namespace
