// Photos in placeholders: where the crop and the frame land, the masked compositing's exact
// pixels, and image draw objects of the shipped layouts drawing real photos through the renderer.
#include "src/design/render/ImagePlacement.h"
#include "src/design/render/XmlDesignImageDrawObject.h"
#include "src/design/render/XmlDesignRenderer.h"
#include "src/design/wizard/DesignKind.h"
#include "src/imaging/BitmapFill.h"
#include "src/imaging/BitmapRect.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/DesignLayoutPage.h"

#include <cmath>
#include <functional>

namespace {

// The initialiser runs while the test program starts up, so the Qt host is asked for before a test
// body here can touch fonts, images or drawing.
const bool g_qt = TestSupport::UseQtHost();

// 72000 units an inch over 96 pixels an inch gives 750, the same ratio as the O2DLtScale(96.0 /
// 72000) used below. A box 300 pixels wide is therefore 225000 units.
constexpr int Unit = 750; // design units a 96-dpi pixel

// Builds a test bitmap from a function of x and y. The low depth / 8 bytes of the returned value
// are stored lowest first, so 0x1E140A becomes blue 0x0A, green 0x14, red 0x1E, and a 32-bit
// bitmap also takes the top byte as alpha. Without a function all bytes are zero: black in a mask,
// fully transparent in a 32-bit bitmap.
Kernel::CPtr<LtUserMemBitmap> Bitmap(int width, int height, int depth,
                                     const std::function<DWORD(int, int)>& pixel = {})
{
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    EXPECT_TRUE(bitmap->Create(CSize(width, height), depth, 1, 1));
    // Palette entry i is the grey of level i, so a mask byte means the same whether it is read as
    // an index or as a colour.
    if (depth == 8) {
        DWORD grey[256];
        for (int i = 0; i < 256; ++i)
            grey[i] = DWORD(i) | DWORD(i) << 8 | DWORD(i) << 16;
        bitmap->SetPalette(grey, 256);
    }
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // An empty std::function converts to false and must not be called, hence the test
            // before the call.
            const DWORD value = pixel ? pixel(x, y) : 0;
            BYTE* p = bitmap->GetScanLine(y) + x * (depth / 8);
            for (int c = 0; c < depth / 8; ++c)
                p[c] = BYTE(value >> (8 * c));
        }
    return bitmap;
}

// Results are compared as 0xAARRGGBB: shifting right by 24 gives the alpha and masking with 0xFF
// gives the blue.
DWORD Pixel(const LtUserMemBitmap* bitmap, int x, int y)
{
    return ReadPixel32(bitmap, CPoint(x, y));
}

// Zero is the mask value that lets the photo through, so this mask opens the whole area and leaves
// the transform and the filter as the only things under test.
Kernel::CPtr<LtUserMemBitmap> BlackMask(int width, int height)
{
    return Bitmap(width, height, 8);
}

// Runs the compositing over the whole work bitmap. The transform leads from work pixels to photo
// pixels, not the other way: a translation by (2, 3) makes work pixel (0, 0) show photo pixel (2,
// 3), and a scale of 3 shrinks the photo to a third.
void Composite(const Kernel::CPtr<LtUserMemBitmap>& work, const Kernel::CPtr<LtUserMemBitmap>& mask,
               const Kernel::CPtr<LtUserMemBitmap>& photo, const O2DLtGeneral& toPhoto,
               const ShrinkFilterOptions& options = ShrinkFilterOptions())
{
    XmlDesignImageDrawObject::CompositeMaskedPhoto(work, mask, CRect(0, 0, work->GetWidth(), work->GetHeight()), photo,
                                                   toPhoto, O2DLtGeneral(), options);
}

// Asks for a square filter of the given width. The default maximum is the largest int, so the
// limit has no effect unless a test passes a smaller one.
ShrinkFilterOptions Filter(int size, int maximum = 0x7fffffff)
{
    ShrinkFilterOptions options(CSize(size, size));
    options.maxFilterSize = CSize(maximum, maximum);
    return options;
}

} // namespace

// --- Masked compositing -----------------------------------------------------------------------

TEST(MaskedPhotoCompositing, OnlyBlackMaskPixelsAreDrawnOnNotDarkGreyOnes)
{
    // The 32 is the value that matters: nearly black to the eye, yet it has to block the photo
    // just as 255 does. A threshold in place of a comparison with zero would fail at column 1.
    const BYTE values[4] = {0, 32, 0, 255};
    Kernel::CPtr<LtUserMemBitmap> mask = Bitmap(4, 1, 8, [&](int x, int) { return values[x]; });
    Kernel::CPtr<LtUserMemBitmap> photo = Bitmap(4, 1, 24, [](int, int) { return 0x1E140Au; });
    Kernel::CPtr<LtUserMemBitmap> work = Bitmap(4, 1, 32);
    Composite(work, mask, photo, O2DLtGeneral());
    // The photo has 24 bits and no alpha of its own, so its pixels arrive opaque, with 0xFF in the
    // top byte. Blocked pixels keep the zero the work bitmap started with.
    EXPECT_EQ(Pixel(work.GetPtr(), 0, 0), 0xFF1E140Au);
    EXPECT_EQ(Pixel(work.GetPtr(), 1, 0), 0u);
    EXPECT_EQ(Pixel(work.GetPtr(), 2, 0), 0xFF1E140Au);
    EXPECT_EQ(Pixel(work.GetPtr(), 3, 0), 0u);
}

TEST(MaskedPhotoCompositing, AnIntegerOffsetCopiesPixelsOneToOneAndHalvesRoundUp)
{
    // x * 16 + y is different for each pixel of the 8 x 8 photo and at most 7 * 16 + 7 = 119, so
    // the blue byte alone tells which pixel was copied.
    Kernel::CPtr<LtUserMemBitmap> photo = Bitmap(8, 8, 24, [](int x, int y) { return DWORD(x * 16 + y); });
    Kernel::CPtr<LtUserMemBitmap> work = Bitmap(4, 4, 32);
    Composite(work, BlackMask(4, 4), photo, O2DLtGeneral(O2DLtTranslate(2, 3)));
    // Work pixel (0, 0) should hold 2 * 16 + 3 = 35. The largest position read is (5, 6), still
    // inside the photo, so no edge handling takes part.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(Pixel(work.GetPtr(), x, y), 0xFF000000u | DWORD((x + 2) * 16 + y + 3)) << x << "," << y;

    // Device pixel 0's centre lands on photo position c: halves go up, also below zero.
    const struct {
        double c;
        int column;
    } positions[] = {{-0.5, 0}, {2.5, 3}, {1.5, 2}, {0.49, 0}};
    for (const auto& p : positions) {
        Kernel::CPtr<LtUserMemBitmap> one = Bitmap(1, 1, 32);
        Composite(one, BlackMask(1, 1), photo, O2DLtGeneral(O2DLtTranslate(p.c, 0)));
        // Only row 0 is read, so y adds nothing and the blue byte is the column times 16: 48 for c
        // = 2.5.
        EXPECT_EQ(Pixel(one.GetPtr(), 0, 0) & 0xFF, DWORD(p.column * 16)) << p.c;
    }
}

TEST(MaskedPhotoCompositing, AHalfTransparentPixelIsCopiedBlendedOrAddedByTheDestinationsAlpha)
{
    // Blue 200, green 100, red 50, alpha 128 over three destinations.
    Kernel::CPtr<LtUserMemBitmap> photo = Bitmap(1, 1, 32, [](int, int) { return 0x803264C8u; });
    // Blue over the opaque destination: (200 x 128 + 10 x 127) / 255 = 105, or 0x69. Over the
    // half-transparent one the sum is divided by the new alpha again, since pixels are stored with
    // straight colour. Green gives 100 x 128 / 255 = 50 plus 20 x 128 / 255 x 127 / 255 = 5, and
    // 55 x 255 / 192 = 73, or 0x49.
    const struct {
        DWORD destination, expected;
    } cases[] = {
        {0x00000000u, 0x803264C8u},           // transparent: taken as it is
        {0xFF1E140Au, 0xFF283C69u},           // opaque: blended, stays opaque
        {0x801E140Au, 0xC02B4987u},           // half: premultiplied sum, alpha 128 + 127 x 128 / 255
    };
    for (const auto& c : cases) {
        Kernel::CPtr<LtUserMemBitmap> work = Bitmap(1, 1, 32, [&](int, int) { return c.destination; });
        Composite(work, BlackMask(1, 1), photo, O2DLtGeneral());
        EXPECT_EQ(Pixel(work.GetPtr(), 0, 0), c.expected) << std::hex << c.destination;
    }
    // The photo is white under an alpha of zero, so a filter that summed colours without weighting
    // them by alpha would leave a visible trace. The destination has four different small bytes,
    // which makes a change in any one channel show.
    Kernel::CPtr<LtUserMemBitmap> clear = Bitmap(4, 4, 32, [](int, int) { return 0x00FFFFFFu; });
    Kernel::CPtr<LtUserMemBitmap> work = Bitmap(2, 2, 32, [](int, int) { return 0x04030201u; });
    Composite(work, BlackMask(2, 2), clear, O2DLtGeneral(O2DLtScale(2.0)), Filter(2));
    EXPECT_EQ(Pixel(work.GetPtr(), 1, 1), 0x04030201u) << "transparent taps leave the destination";
}

TEST(MaskedPhotoCompositing, AnOddFilterWidthTakesOneTapMoreAndALimitOfZeroSamplesTheNearestPixel)
{
    // The factors 37 and 91 make neighbouring pixels differ strongly, so one tap more or less
    // changes the averages. On a smooth photo the comparisons below could agree by accident.
    Kernel::CPtr<LtUserMemBitmap> photo =
        Bitmap(12, 12, 32, [](int x, int y) { return 0xFF000000u | DWORD((x * 37 + y * 91) % 256); });
    // Three photo pixels a work pixel: the 4 x 4 result spans the whole 12 x 12 photo.
    const O2DLtGeneral shrink(O2DLtScale(3.0));
    auto draw = [&](const ShrinkFilterOptions& options) {
        Kernel::CPtr<LtUserMemBitmap> work = Bitmap(4, 4, 32);
        Composite(work, BlackMask(4, 4), photo, shrink, options);
        std::vector<DWORD> pixels;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                pixels.push_back(Pixel(work.GetPtr(), x, y));
        return pixels;
    };
    // A width of 3 is taken as 4, so both requests must give identical pixels.
    EXPECT_EQ(draw(Filter(3)), draw(Filter(4)));
    // Shows that the filter really changes the picture. Without this check the equality above
    // would also hold if filtering did nothing at all.
    EXPECT_NE(draw(Filter(3)), draw(ShrinkFilterOptions()));
    // A maximum of zero overrides the requested width of 3 and gives the same pixels as the
    // default options, which do not filter.
    EXPECT_EQ(draw(Filter(3, 0)), draw(ShrinkFilterOptions()));
}

TEST(MaskedPhotoCompositing, AUniformPhotoStaysExactlyItsColourThroughAnyFilterUpToItsEdges)
{
    // Both depths run because a 24-bit photo has its alpha supplied while a 32-bit one has it read
    // and weighted. The expected value is the same, 0xFF2596D3.
    for (int depth : {24, 32}) {
        Kernel::CPtr<LtUserMemBitmap> photo = Bitmap(60, 45, depth, [](int, int) { return 0xFF2596D3u; });
        // Angles are in hundredths of a degree, so 3000 is 30 degrees; a quarter turn is 9000. The
        // turned case puts slanted photo edges across the pixel grid, where taps fall partly
        // outside the photo.
        O2DLtGeneral turned(O2DLtRotate(3000));
        turned += O2DLtScale(2.7);
        for (const O2DLtGeneral& transform : {O2DLtGeneral(O2DLtScale(3.0)), turned})
            for (int size : {2, 3, 8}) {
                Kernel::CPtr<LtUserMemBitmap> work = Bitmap(40, 40, 32);
                Composite(work, BlackMask(40, 40), photo, transform, Filter(size));
                int drawn = 0;
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 40; ++x) {
                        const DWORD p = Pixel(work.GetPtr(), x, y);
                        // An untouched pixel is exactly zero, so it lies outside the photo and is
                        // skipped. Whatever was drawn must carry the full colour: a tap beyond the
                        // edge that counted as black or transparent, or weights not summing to
                        // one, would change it.
                        if (p == 0)
                            continue;
                        ++drawn;
                        ASSERT_EQ(p, 0xFF2596D3u) << depth << " bits, filter " << size << " at " << x << "," << y;
                    }
                // Keeps the loop from passing on an empty picture. At scale 3 the photo covers 60
                // / 3 by 45 / 3, that is 300 work pixels, well above the limit.
                EXPECT_GT(drawn, 100);
            }
    }
}

TEST(MaskedPhotoCompositing, WrongPixelFormatsDrawNothing)
{
    // The work bitmap has to be 32-bit and the mask 8-bit. Each half of the test breaks one of the
    // two and leaves the rest valid, and no photo byte is zero, so a single copied pixel would be
    // noticed.
    Kernel::CPtr<LtUserMemBitmap> photo = Bitmap(2, 2, 24, [](int, int) { return 0x112233u; });
    Kernel::CPtr<LtUserMemBitmap> work24 = Bitmap(2, 2, 24);
    Composite(work24, BlackMask(2, 2), photo, O2DLtGeneral());
    EXPECT_EQ(work24->GetScanLine(0)[0], 0);
    Kernel::CPtr<LtUserMemBitmap> work = Bitmap(2, 2, 32);
    Composite(work, Bitmap(2, 2, 24), photo, O2DLtGeneral());
    EXPECT_EQ(Pixel(work.GetPtr(), 0, 0), 0u);
}

// --- Placement --------------------------------------------------------------------------------

TEST(ImagePlacement, ThePhotosCropFillsTheBoxAsTheAlbumShowsItAndTheZoomNarrowsIt)
{
    // The crop is the largest centred part with the box's aspect, divided by the zoom. 4000 x 3000
    // into a square leaves 3000 x 3000 from x = 500; zoom 2 halves that to 1500 x 1500 from (1250,
    // 750). With a quarter turn the 2:1 box is seen across the photo's height, so the crop in the
    // photo's own axes is 1500 wide and 3000 high. Three quarter turns give the same crop because
    // it is centred.
    const struct {
        CSize photo, box;
        int turn;
        double zoom;
        CRect crop; // photo pixels
    } cases[] = {
        {{4000, 3000}, {100, 100}, 0, 1.0, {500, 0, 3500, 3000}},
        {{4000, 3000}, {100, 100}, 0, 2.0, {1250, 750, 2750, 2250}},
        {{3000, 4000}, {100, 100}, 0, 1.0, {0, 500, 3000, 3500}},
        {{4000, 3000}, {200, 100}, 9000, 1.0, {1250, 0, 2750, 3000}},
        {{4000, 3000}, {200, 100}, 27000, 1.0, {1250, 0, 2750, 3000}},
    };
    for (const auto& c : cases) {
        CRect crop, box;
        // Both flags start true so that the call has to clear them; left unwritten, they would
        // fail the check below.
        bool flipX = true, flipY = true;
        ComputePhotoRects(CSize(c.box.cx * Unit, c.box.cy * Unit), O2DLtScale(), CSize(c.photo.cx * Unit, c.photo.cy * Unit),
                          O2DLtGeneral(O2DLtRotate(c.turn)), PhotoNudgeTransform(O2DLtTranslate(), O2DLtScale(c.zoom)),
                          crop, box, flipX, flipY);
        // The call works in design units throughout, so the crop is divided by 750 to compare it
        // with photo pixels.
        EXPECT_EQ(CRect(crop.left / Unit, crop.top / Unit, crop.right / Unit, crop.bottom / Unit), c.crop)
            << c.photo.cx << "x" << c.photo.cy << " turn " << c.turn << " zoom " << c.zoom;
        EXPECT_EQ(box, CRect(0, 0, c.box.cx * Unit, c.box.cy * Unit));
        EXPECT_FALSE(flipX || flipY);
    }
}

TEST(ImagePlacement, ANegativeScaleMirrorsWithAPositiveBoxAndZeroSizesGiveTheIdentity)
{
    CRect source, box;
    // Each flag starts at the opposite of its expected value, which proves that both are written.
    // The mirroring is reported in the flags alone, and the box keeps positive width and height.
    bool flipX = false, flipY = true;
    ComputeFrameRects(CSize(72000, 36000), O2DLtScale(-1.0, 1.0), CSize(30000, 20000), source, box, flipX, flipY);
    EXPECT_TRUE(flipX);
    EXPECT_FALSE(flipY);
    EXPECT_EQ(box, CRect(0, 0, 72000, 36000));
    EXPECT_EQ(source, CRect(0, 0, 30000, 20000));

    CRect crop;
    // A box without size has no aspect to crop to, so the crop comes back empty.
    ComputePhotoRects(CSize(0, 0), O2DLtScale(), CSize(3000000, 2250000), O2DLtGeneral(), PhotoNudgeTransform(), crop,
                      box, flipX, flipY);
    EXPECT_TRUE(crop.IsRectEmpty());
    // Starts as a scale of 5, so the identity found afterwards must have been written by the call
    // and not left over. With an empty crop there is no width to divide by, and the identity is
    // the defined answer.
    O2DLtGeneral out(O2DLtScale(5.0));
    BuildSourceTransform(out, O2DLtScale(96.0 / 72000), CRect(0, 0, 10, 10), box, CRect(0, 0, 3000000, 2250000), crop,
                         O2DLtGeneral(), PhotoNudgeTransform(), false, false, true, 0.0);
    EXPECT_EQ(out, O2DLtGeneral());
}

TEST(ImagePlacement, AFrameOfAnotherAspectIsStretchedOverTheWholeBox)
{
    // A 400 x 100 pixel frame over a box of 200 x 200 device pixels at 96 dpi.
    const CSize frame(400 * Unit, 100 * Unit);
    CRect source, box;
    bool flipX = false, flipY = false;
    ComputeFrameRects(CSize(200 * Unit, 200 * Unit), O2DLtScale(), frame, source, box, flipX, flipY);
    O2DLtGeneral toFrame;
    // The frame is not cropped, so its full rectangle is passed as both source arguments. Unlike a
    // photo it may be distorted: 200 device pixels map to 400 across and to 100 down, factors of 2
    // and 0.5.
    BuildSourceTransform(toFrame, O2DLtScale(96.0 / 72000), CRect(0, 0, 200, 200), box, source, source, O2DLtGeneral(),
                         PhotoNudgeTransform(), flipX, flipY, true, 0.0);
    EXPECT_EQ(toFrame.ApplyTo(CRect(0, 0, 200, 200)), CRect(0, 0, 400, 100));
    // Mirrored left to right, the frame's left edge lands on the box's right.
    ComputeFrameRects(CSize(200 * Unit, 200 * Unit), O2DLtScale(-1.0, 1.0), frame, source, box, flipX, flipY);
    BuildSourceTransform(toFrame, O2DLtScale(96.0 / 72000), CRect(0, 0, 200, 200), box, source, source, O2DLtGeneral(),
                         PhotoNudgeTransform(), flipX, flipY, true, 0.0);
    // The centre of the box's last column is half a pixel from the right edge. Mirrored and
    // doubled, it lands at 0.5 x 2 = 1 from the frame's left edge.
    double x = 199.5, y = 100;
    toFrame.ApplyTo(x, y);
    EXPECT_NEAR(x, 1.0, 1e-9);
}

TEST(ImagePlacement, APanMovesThePhotoAlongTheItemsOwnAxesAndTheLoadingPictureKeepsItsSize)
{
    // The 600-pixel photo fills the 300-pixel box at two photo pixels a device pixel, and without
    // a pan its centre (300, 300) would land on (150, 150).
    const CRect device(0, 0, 300, 300);
    const CSize photo(600 * Unit, 600 * Unit);
    const CRect box(0, 0, 300 * Unit, 300 * Unit);
    // Where the photo's centre lands for a pan of 10 pixels along x, upright and turned a quarter.
    for (double rotation : {0.0, 90.0}) {
        O2DLtGeneral toPhoto;
        BuildSourceTransform(toPhoto, O2DLtScale(96.0 / 72000), device, box, CRect(CPoint(), photo),
                             CRect(CPoint(), photo), O2DLtGeneral(),
                             PhotoNudgeTransform(O2DLtTranslate(10 * Unit, 0), O2DLtScale()), false, false, true,
                             rotation);
        double x = 300, y = 300;
        // The transform leads from device to photo, so its inverse answers where a photo point is
        // drawn. A pan of 10 pixels gives x = 160 when upright; turned by 90 degrees the item's x
        // axis points down, and the same pan gives y = 160.
        toPhoto.GetInverse().ApplyTo(x, y);
        EXPECT_NEAR(x, rotation == 0.0 ? 160 : 150, 1e-6) << rotation;
        EXPECT_NEAR(y, rotation == 0.0 ? 150 : 160, 1e-6) << rotation;
    }
    // A 100-pixel loading picture shown at its own size, centred, whatever the box; twice as large at 192 dpi.
    for (int dpi : {96, 192}) {
        O2DLtGeneral toPicture;
        const CRect whole(0, 0, 100 * Unit, 100 * Unit);
        // The third argument from the end is false here and true elsewhere: it turns off the
        // fitting to the box. The picture is then sized by resolution alone, 100 x 96 / 96 = 100
        // pixels or 100 x 192 / 96 = 200, so it spans 100 to 200 or 50 to 250 around the centre at
        // 150.
        BuildSourceTransform(toPicture, O2DLtScale(dpi / 72000.0), device, box, whole, whole, O2DLtGeneral(),
                             PhotoNudgeTransform(), false, false, false, 0.0);
        const int side = 100 * dpi / 96;
        EXPECT_EQ(toPicture.GetInverse().ApplyTo(CRect(0, 0, 100, 100)),
                  CRect(150 - side / 2, 150 - side / 2, 150 + side / 2, 150 + side / 2))
            << dpi;
    }
}

// --- The image draw object on shipped layouts -------------------------------------------------

class DesignImageTest : public DesignLibraryFixture {
protected:
    // A photo file of the test's own and the album item that shows it, turned by the transform.
    AlbumItem* AddPhoto(const char* name, int width, int height, const std::function<DWORD(int, int)>& pixel,
                        const O2DLtGeneral& display = O2DLtGeneral())
    {
        Kernel::CPtr<LtUserMemBitmap> picture = Bitmap(width, height, 24, pixel);
        const std::string path = (m_folder / name).string();
        // PNG loses nothing, so the colours a test chose are the ones the renderer reads back from
        // the file.
        EXPECT_TRUE(picture->SaveFile(path.c_str(), FILE_PNG, 24, 0, 0));
        return AddItem(path, display);
    }
    AlbumItem* AddItem(const std::string& path, const O2DLtGeneral& display = O2DLtGeneral())
    {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->CreateStatus()->SetPath(CString::FromUtf8(path));
        item->SetDisplayTransform(display);
        // The fixture keeps a reference, which is what makes the bare pointer returned below, and
        // those handed to the wizard in Open, stay valid for the whole test.
        m_items.push_back(item);
        return item.GetPtr();
    }
    void Open()
    {
        // Photos have to be added before Open, because the wizard gets the list as it stands at
        // this moment. ASSERT_TRUE needs a function returning void, so the result is left in the
        // wizard member.
        UseShippedBuild();
        CPtrArray chosen;
        for (const auto& item : m_items)
            chosen.Add(item.GetPtr());
        wizard = std::make_unique<XmlDesignWizard>(u"Album", DesignKindPhotoAlbum, chosen, CPtrArray(), CPtrArray());
        ASSERT_TRUE(wizard->Prepare()) << wizard->GetFailedDirectory().ToUtf8();
    }
    // The page of a layout with the photos in its placeholders, drawn at 96 dpi.
    Kernel::CPtr<LtUserMemBitmap> Draw(TestSupport::DesignLayoutPage& page, const CString& layout,
                                       const std::vector<GUID>& photos, int quality = 3)
    {
        // An empty photo list leaves the placeholders unfilled. The checks are EXPECT_TRUE because
        // the function returns a value, where the ASSERT form does not compile.
        EXPECT_TRUE(page.Build(*wizard, layout, photos));
        XmlDesignRenderer renderer;
        EXPECT_TRUE(renderer.Render(page.Info(96, quality), page.Objects()));
        return renderer.GetResult();
    }
    // The device rectangle of an image item at 96 dpi.
    static CRect DeviceBox(XmlDesignImageDrawObject& image)
    {
        // The first output is the frame in design units; the outputs that are not wanted are
        // passed as null. Dividing by 750 gives pixels at 96 dpi only, so pages compared with this
        // box must be drawn at that resolution.
        CRect frame;
        image.GetBounds(&frame, nullptr, nullptr, nullptr);
        return CRect(frame.left / Unit, frame.top / Unit, frame.right / Unit, frame.bottom / Unit);
    }
    // A point of the box at fractions of its width and height.
    static CPoint At(const CRect& box, double fx, double fy)
    {
        return CPoint(box.left + int(box.Width() * fx), box.top + int(box.Height() * fy));
    }
    // The largest difference over blue, green and red, alpha ignored. 0x0A1420 against 0x0A1E20
    // gives 10, from green alone. Tests use it where filtering may move a colour by a few levels.
    static int Distance(DWORD a, DWORD b)
    {
        int most = 0;
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        return most;
    }

    // Declared before the wizard, so it is destroyed after it: the wizard was given bare pointers
    // to these items and must go first.
    std::vector<Kernel::CPtr<AlbumItem>> m_items;
    std::unique_ptr<XmlDesignWizard> wizard;
};

TEST_F(DesignImageTest, AnEmptyPlaceholderShowsTheDefaultPhotoThroughItsMaskUnderTheFrameWithTheLabel)
{
    Open();
    TestSupport::DesignLayoutPage page;
    Kernel::CPtr<LtUserMemBitmap> drawn = Draw(page, u"Album Four Photos", {});
    XmlDesignImageDrawObject& image = *page.images[0];
    Kernel::CPtr<XmlDesignLabelDrawObject> label = image.GetPlaceholderLabel();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->XmlDesignText::GetText(), CString(u"Drag\r\nyour\r\nphoto\r\nhere"));
    EXPECT_EQ(label->GetPointSize(), 12000);
    // The label stands at the shape's centre.
    CRect shape, text;
    image.GetBounds(nullptr, &shape, nullptr, nullptr);
    label->GetBounds(nullptr, &text, nullptr, nullptr);
    // Two pixels of tolerance, as both centres come from rectangles rounded to whole numbers.
    EXPECT_NEAR(text.CenterPoint().x, shape.CenterPoint().x, 2 * Unit);
    EXPECT_NEAR(text.CenterPoint().y, shape.CenterPoint().y, 2 * Unit);

    // The default photo's central square fills the window: its sky at the top, its hill below.
    const CRect box = DeviceBox(image);
    Kernel::CPtr<LtUserMemBitmap> standIn = wizard->GetDefaultPhotoBitmap();
    const int crop = standIn->GetHeight(), left = (standIn->GetWidth() - crop) / 2;
    // Crop and box are both square here, so the same fraction of the height names the same spot in
    // each and the colours can be compared directly. The photo is 24-bit, hence three bytes a
    // pixel.
    for (double fy : {0.2, 0.85}) {
        const CPoint p = At(box, 0.5, fy);
        const BYTE* q = standIn->GetScanLine(int(crop * fy)) + (left + crop / 2) * 3;
        const DWORD expected = DWORD(q[0]) | DWORD(q[1]) << 8 | DWORD(q[2]) << 16;
        EXPECT_LE(Distance(Pixel(drawn.GetPtr(), p.x, p.y), expected), 12) << fy;
    }
    // The round frame lies over the corners; there the mask is white and the photo part is clear.
    const CPoint corner = At(box, 0.04, 0.04);
    // On the finished page the corner is opaque, thanks to the frame and what lies beneath it.
    EXPECT_GE(Pixel(drawn.GetPtr(), corner.x, corner.y) >> 24, 0xFFu);
    // The cached bitmap holds all parts after the page was drawn. Invalidating it and rendering
    // part 0 alone leaves just the masked photo, so the corner turns out clear while the same spot
    // on the page is covered.
    image.InvalidateRender(true);
    image.RenderPart(page.Info(96), 0);
    // The cached bitmap has its origin at the item's own corner, so page positions are shifted by
    // the box.
    const CPoint inCached(corner.x - box.left, corner.y - box.top);
    EXPECT_EQ(Pixel(image.GetCachedBitmap().GetPtr(), inCached.x, inCached.y) >> 24, 0u);
    const CPoint middle(box.Width() / 2, box.Height() / 5);
    EXPECT_EQ(Pixel(image.GetCachedBitmap().GetPtr(), middle.x, middle.y) >> 24, 0xFFu);
}

TEST_F(DesignImageTest, ASnapshotDrawModeOfZeroShowsNoLabelAndANudgeKeepsIt)
{
    Open();
    auto* layout = dynamic_cast<XmlDesignLayout*>(wizard->GetLayoutsDir()->GetObjectFromName(u"Album One Photo"));
    ASSERT_TRUE(layout);
    for (int drawMode : {0, 1}) {
        Kernel::CPtr<XmlDesignImageDrawObject> image(new XmlDesignImageDrawObject(drawMode, layout->GetDpi()));
        image->SetFromItem(*layout->GetImageItem(0));
        // The label is made or dropped in UpdateShape, not in SetFromItem, so the shape has to be
        // updated before the label is asked for.
        image->UpdateShape();
        EXPECT_EQ(bool(image->GetPlaceholderLabel()), drawMode == 1);
        if (drawMode == 0)
            continue;
        Kernel::CPtr<XmlDesignLabelDrawObject> before = image->GetPlaceholderLabel();
        OrvelGDI::CAlphaBitmapRC target(1);
        ASSERT_TRUE(target.Create(800, 800, 32));
        // Rendering first brings the object up to date; otherwise IsRenderNeeded would be true
        // before the nudge as well and the check below would prove nothing. The page is an empty
        // one that only lends its size to Info.
        ASSERT_TRUE(image->Render(&target, TestSupport::DesignLayoutPage{{}, {}, {}, {}, layout->GetUnitsSize(72000)}.Info(96)));
        // 7500 units are 10 pixels at 96 dpi. A new nudge makes the picture stale but does not
        // touch the label.
        image->SetNudge(PhotoNudgeTransform(O2DLtTranslate(7500, 0), O2DLtScale(1.5)));
        EXPECT_TRUE(image->IsRenderNeeded());
        image->UpdateShape();
        // Compares addresses: the label must be the same object, not an equal new one. The
        // reference in before keeps the old one alive, so its address cannot have been reused.
        EXPECT_EQ(image->GetPlaceholderLabel().GetPtr(), before.GetPtr());
    }
}

TEST_F(DesignImageTest, ADroppedPhotoReplacesTheLabelCroppedTurnedAndMirroredAsTheItemSays)
{
    // Quadrants: red top left, green top right, blue bottom left, yellow bottom right.
    auto quadrants = [](int x, int y) -> DWORD {
        // The seams run through the exact centre of the 400 x 300 photo. A centred crop therefore
        // keeps all four colours, whatever the placeholder's aspect.
        const bool right = x >= 200, bottom = y >= 150;
        return bottom ? (right ? 0xFFFF00u : 0x0000FFu) : (right ? 0x00FF00u : 0xFF0000u);
    };
    AlbumItem* upright = AddPhoto("quadrants.png", 400, 300, quadrants);
    AlbumItem* turned = AddPhoto("turned.png", 400, 300, quadrants, O2DLtGeneral(O2DLtRotate(9000)));
    Open();
    const DWORD red = 0xFFFF0000u, green = 0xFF00FF00u, blue = 0xFF0000FFu, yellow = 0xFFFFFF00u;
    const struct {
        AlbumItem* photo;
        double scaleX;
        DWORD topLeft, topRight, bottomLeft, bottomRight;
    } cases[] = {
        {upright, 1.0, red, green, blue, yellow},
        {turned, 1.0, blue, red, yellow, green}, // a quarter turn clockwise
        {upright, -1.0, green, red, yellow, blue}, // mirrored left to right
    };
    for (const auto& c : cases) {
        TestSupport::DesignLayoutPage page;
        // The page is built empty on purpose, so that the label exists first and the drop can be
        // seen to remove it.
        ASSERT_TRUE(page.Build(*wizard, u"Album One Photo", {}));
        XmlDesignImageDrawObject& image = *page.images[0];
        image.UpdateShape();
        ASSERT_TRUE(image.GetPlaceholderLabel());
        image.SetScale(O2DLtScale(c.scaleX, 1.0));
        image.SetPhotoItemID(c.photo->GetID());
        image.UpdateShape();
        EXPECT_FALSE(image.GetPlaceholderLabel());
        XmlDesignRenderer renderer;
        ASSERT_TRUE(renderer.Render(page.Info(96), page.Objects()));
        const LtUserMemBitmap* drawn = renderer.GetResult().GetPtr();
        const CRect box = DeviceBox(image);
        // Points at 0.3 and 0.7 stay clear of the seams in the middle, where filtering mixes
        // colours, and of the frame at the border.
        const DWORD seen[4] = {Pixel(drawn, At(box, 0.3, 0.3).x, At(box, 0.3, 0.3).y),
                               Pixel(drawn, At(box, 0.7, 0.3).x, At(box, 0.7, 0.3).y),
                               Pixel(drawn, At(box, 0.3, 0.7).x, At(box, 0.3, 0.7).y),
                               Pixel(drawn, At(box, 0.7, 0.7).x, At(box, 0.7, 0.7).y)};
        const DWORD wanted[4] = {c.topLeft, c.topRight, c.bottomLeft, c.bottomRight};
        for (int i = 0; i < 4; ++i)
            EXPECT_LE(Distance(seen[i], wanted[i]), 8) << i << ": " << std::hex << seen[i];
        EXPECT_NE(image.GetPhotoCacheID(), GUID_NULL);
    }
}

TEST_F(DesignImageTest, AFixedImageIsOnePartStretchedIntoItsBox)
{
    Open();
    Kernel::CPtr<XmlDesignImageDrawObject> image(new XmlDesignImageDrawObject(1, 96));
    XmlDesignImageItem item;
    item.SetImage(u"Mat Landscape");
    item.SetDim(CSize(300, 300));
    item.SetTranslate(O2DLtTranslate(50, 50));
    image->SetFromItem(item);
    // A placeholder is built up from several layers; a plain picture needs a single one, and so no
    // label either.
    EXPECT_EQ(image->GetPartCount(), 1);
    // 300000 units are 400 pixels at 96 dpi, which is why the target below is 400 x 400.
    XmlDesignRendererInfo info(CSize(300000, 300000), CRect(0, 0, 400, 400), CRect(0, 0, 300000, 300000), 2, 3, 3,
                               72000, 0, nullptr);
    OrvelGDI::CAlphaBitmapRC target(1);
    ASSERT_TRUE(target.Create(400, 400, 32));
    ASSERT_TRUE(image->Render(&target, info));
    image->UpdateShape();
    EXPECT_FALSE(image->GetPlaceholderLabel()) << "a fixed image asks for no photo";
    // The 4:3 mat squeezed into a square: its border, 54 of 960 pixels across and 54 of 720
    // down, is thinner at the sides (17 pixels) than at the top and bottom (22).
    Kernel::CPtr<LtUserMemBitmap> cached = image->GetCachedBitmap();
    // Position 19 tells the two borders apart: 54 / 960 x 300 is about 17, so at the side it is
    // already past the border and clear, while 54 / 720 x 300 is about 22, so at the top it is
    // still on it. Scaling by one factor for both directions would make these borders equal.
    EXPECT_EQ(Pixel(cached.GetPtr(), 19, 150) >> 24, 0u);
    EXPECT_EQ(Pixel(cached.GetPtr(), 150, 19) >> 24, 0xFFu);
    EXPECT_EQ(Pixel(cached.GetPtr(), 150, 150) >> 24, 0u);
}

TEST_F(DesignImageTest, QualityZeroSamplesOnePixelAndQualityFiveFiltersAShrunkPhoto)
{
    // One-pixel stripes, shrunk into the placeholder: nearest sampling keeps them black or white,
    // the area filter greys them.
    AlbumItem* stripes = AddPhoto("stripes.png", 1200, 900, [](int x, int) { return x % 2 ? 0xFFFFFFu : 0u; });
    Open();
    for (int quality : {0, 5}) {
        TestSupport::DesignLayoutPage page;
        Kernel::CPtr<LtUserMemBitmap> drawn = Draw(page, u"Album One Photo", {stripes->GetID()}, quality);
        const CRect box = DeviceBox(*page.images[0]);
        int greys = 0, samples = 0;
        // Only the middle third of one row is read, away from the mask's and the frame's edges, so
        // each sample is pure photo.
        for (int x = box.left + box.Width() / 3; x < box.left + box.Width() * 2 / 3; ++x, ++samples) {
            const int blue = int(Pixel(drawn.GetPtr(), x, box.CenterPoint().y) & 0xFF);
            // Nearest sampling can only return 0 or 255, which are not counted. An average over
            // several stripes falls near the middle, inside 60 to 195.
            greys += blue > 60 && blue < 195;
        }
        if (quality == 0)
            EXPECT_EQ(greys, 0);
        else
            EXPECT_EQ(greys, samples);
    }
}

TEST_F(DesignImageTest, ALabelTheUIThreadReplacesStaysAliveForTheRendererHoldingIt)
{
    AlbumItem* photo = AddItem((TestSupport::FixturePhotos() / "Bush-dog.jpg").string());
    Open();
    TestSupport::DesignLayoutPage page;
    ASSERT_TRUE(page.Build(*wizard, u"Album One Photo", {}));
    XmlDesignImageDrawObject& image = *page.images[0];
    image.UpdateShape();
    Kernel::CPtr<XmlDesignLabelDrawObject> held = image.GetPlaceholderLabel();
    ASSERT_TRUE(held);
    // One reference belongs to the image and one to held, which stands for a renderer in the
    // middle of its work.
    EXPECT_EQ(held->GetRefCount(), 2);
    image.SetPhotoItemID(photo->GetID());
    image.UpdateShape();
    // The image has released its reference when the photo took the label's place, and held is now
    // the sole owner. A count of 2 would mean a leak, and a label deleted at this point would
    // break the rendering below.
    EXPECT_EQ(held->GetRefCount(), 1);
    // The detached label still renders, so it does not depend on the image that made it.
    held->RenderPart(page.Info(96), 0);
    EXPECT_TRUE(held->GetCachedBitmap());
}
