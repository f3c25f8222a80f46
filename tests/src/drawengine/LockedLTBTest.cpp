// The toolkit-handle bitmap: attach and detach, loading from files, resources, DIBs and a
// scanner, resizing and the stored forms.
#include "DrawEngineTestSupport.h"
#include "platform/acquire/Scanners.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/imaging/RasterFile.h"
#include "src/drawengine/LockedLTB.h"
#include "tests/support/TestFolder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace DrawEngineTest;

namespace {

// The output callback of giflib. UserData is the vector given to EGifOpen, and returning the full
// length tells the library that the write succeeded.
int WriteToVector(GifFileType* gif, const GifByteType* bytes, int length)
{
    auto* out = static_cast<std::vector<BYTE>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// A 6 x 4 GIF of three colours whose index 2 (pure green) is transparent; the index of (x, y)
// is IndexAt(x, y).
int IndexAt(int x, int y)
{
    // The pattern shifts from row to row: row 0 is 0 1 2 0 1 2 and row 1 is 2 0 1 2 0 1, so a row
    // or column read from the wrong place shows up.
    return (x + 2 * y) % 3;
}

std::vector<BYTE> MakeGif()
{
    std::vector<BYTE> bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, WriteToVector, &error);
    // GifMakeMapObject takes only a power of two, so a fourth, unused colour fills up the table.
    const GifColorType colours[4] = {{200, 10, 10}, {10, 10, 200}, {0, 255, 0}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // This selects the GIF89 signature, which the transparency extension belongs to. It has to
    // come before the screen descriptor, because that call writes the signature out.
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, 6, 4, 2, 0, map);
    // A graphics control block: flag bit 0 says that a transparent index is present, the two bytes
    // after it are a zero delay, and the last is the index, 2. It applies to the image that
    // follows, so it is written before the image descriptor.
    const GifByteType control[4] = {1, 0, 0, 2};
    EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control);
    // No local colour map, so the image uses the one from the screen descriptor.
    EGifPutImageDesc(gif, 0, 0, 6, 4, false, nullptr);
    for (int y = 0; y < 4; ++y) {
        GifPixelType line[6];
        for (int x = 0; x < 6; ++x)
            line[x] = GifPixelType(IndexAt(x, y));
        EGifPutLine(gif, line, 6);
    }
    // Closing writes the trailer, so the vector holds a complete file only from here on. The
    // library made its own copy of the map, which leaves ours to be freed.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return bytes;
}

// A grey picture encoded as JPEG. All three bytes of a pixel are equal, so the result does not
// depend on the colour order; the value is 20x + 5y, wrapped at 256, so x = 13 in row 0 gives 4.
std::vector<BYTE> MakeJpeg(int width, int height)
{
    Imaging::LtBitmapHandle picture;
    picture.Allocate(width, height, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memset(picture.Row(y) + x * 3, (x * 20 + y * 5) % 256, 3);
    std::vector<BYTE> bytes;
    Imaging::EncodeJpeg(picture, 95, bytes);
    return bytes;
}

std::filesystem::path WriteFile(const TestSupport::TestFolder& folder, const std::string& name,
                                const std::vector<BYTE>& bytes)
{
    return folder.Write(name, std::string(bytes.begin(), bytes.end()));
}

// A failed Create is reported here but does not stop the test, and the caller gets the bitmap
// either way.
std::unique_ptr<LockedLTB> Make(int width, int height, int bitsPerPixel)
{
    auto bitmap = std::make_unique<LockedLTB>();
    EXPECT_TRUE(bitmap->Create(width, height, bitsPerPixel, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft));
    return bitmap;
}

class FakeScanners : public ScannerService {
public:
    static inline std::vector<ScannerEntry> scanners;
    static inline ScannedPage page;
    static inline CString acquiredFrom;

    BOOL Init() override { return TRUE; }
    void Exit() override {}
    std::vector<ScannerEntry> ListScanners() override { return scanners; }
    BOOL Acquire(const CString& name, std::vector<ScannedPage>& pages) override
    {
        acquiredFrom = name;
        // The same page twice; the test expects pixels for just one of them, so the further page
        // must not add to the bitmap.
        pages = {page, page};
        return TRUE;
    }
    static std::unique_ptr<ScannerService> Create() { return std::make_unique<FakeScanners>(); }
};

} // namespace

TEST(LockedLTBTest, AttachClearDetachWorksOnTheCallersPixels)
{
    Imaging::LtBitmapHandle photo;
    ASSERT_TRUE(photo.Allocate(8, 6, 32));
    // The address is kept to show that attaching and detaching hand the same memory over and back,
    // with no copy of the pixels.
    BYTE* const pixels = photo.data;
    {
        LockedLTB locked;
        ASSERT_TRUE(locked.AttachHandle(photo));
        EXPECT_TRUE(locked.IsAccessed());
        EXPECT_EQ(locked.GetBits(), pixels);
        EXPECT_EQ(locked.GetClipRect(), CRect(0, 0, 8, 6));
        const CRect rect(2, 1, 5, 3);
        // The colour has red in its low byte and alpha in its high byte, so bytes 2 and 3 of a
        // pixel become 255. The right and bottom edges are excluded: columns 2 to 4 and rows 1 and
        // 2 change, six pixels in all.
        locked.Clear(0xFF0000FF, &rect);
        // The handle must be taken back before the block ends, or the pixels would go with the
        // object.
        locked.DetachHandle(photo);
        EXPECT_FALSE(locked.IsAccessed());
        EXPECT_FALSE(locked.OwnsHandle());
    }
    // The object is gone; the caller's bitmap is whole and shows the change.
    EXPECT_EQ(photo.data, pixels);
    EXPECT_EQ(photo.width, 8);
    EXPECT_EQ(photo.height, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 5 && y >= 1 && y < 3;
            const BYTE* p = photo.Row(y) + x * 4;
            EXPECT_EQ(p[2], inside ? 255 : 0) << x << "," << y;
            EXPECT_EQ(p[3], inside ? 255 : 0) << x << "," << y;
        }
    // Attached without a detach, the object takes the bitmap with it.
    Imaging::LtBitmapHandle given;
    given.Allocate(2, 2, 24);
    given.viewPerspective = Imaging::kBottomLeft;
    given.colourOrder = Imaging::kOrderRGB;
    auto keeper = std::make_unique<LockedLTB>();
    keeper->AttachHandle(given);
    // Attaching empties the caller's handle, so there is one owner at a time. Origin and colour
    // order are taken over from the handle.
    EXPECT_EQ(given.data, nullptr);
    EXPECT_EQ(keeper->GetBitmapOrigin(), Kernel::kOriginBottomLeft);
    EXPECT_EQ(keeper->GetColourOrder(), Kernel::kColourOrderRGB);
}

TEST(LockedLTBTest, ResizeKeepsTheSameSizeAndCutsTheClip)
{
    auto bitmap = Make(40, 30, 32);
    Number(*bitmap);
    const std::vector<BYTE> before = PixelBytes(*bitmap);
    bitmap->SetClipRect(CRect(5, 5, 35, 25));
    // Resizing to the present size must leave both the pixels and the clip as they are, since
    // resampling could alter the bytes.
    bitmap->Resize(CSize(40, 30), 2);
    EXPECT_EQ(PixelBytes(*bitmap), before);
    EXPECT_EQ(bitmap->GetClipRect(), CRect(5, 5, 35, 25));
    for (int method : {0, 1, 2}) {
        auto shrunk = Make(40, 30, 32);
        shrunk->SetClipRect(CRect(5, 5, 35, 25));
        shrunk->Resize(CSize(20, 15), method);
        EXPECT_EQ(shrunk->Width(), 20);
        EXPECT_EQ(shrunk->Height(), 15);
        // The clip is cut to the new size, not scaled with the picture: 35 becomes 20 and 25
        // becomes 15, while the left and top edges stay at 5. This holds for each of the three
        // methods.
        EXPECT_EQ(shrunk->GetClipRect(), CRect(5, 5, 20, 15)) << method;
    }
}

TEST(LockedLTBTest, ExtendCanvasPutsTheOldPictureTopLeft)
{
    auto bitmap = Make(100, 50, 32);
    Number(*bitmap);
    // The copy has to be taken first, because ExtendCanvas changes the bitmap itself.
    auto original = std::unique_ptr<LockedLTB>(bitmap->Clone());
    bitmap->ExtendCanvas(10, 0, 0xFF0000FF);
    ASSERT_EQ(bitmap->Width(), 110);
    ASSERT_EQ(bitmap->Height(), 50);
    EXPECT_EQ(FirstDifference(*bitmap, [&](int x, int y, int c) {
        // Opaque red in memory order: blue, green, red, alpha. The ten added columns, x from 100
        // to 109, hold this colour in every row.
        static const int red[4] = {0, 0, 255, 255};
        return x < 100 ? original->Row(y)[x * 4 + c] : red[c];
    }), "");
}

TEST(LockedLTBTest, LoadSettlesAlphaByTheFilesTransparency)
{
    TestSupport::TestFolder folder;
    LockedLTB gif;
    ASSERT_TRUE(gif.Load(CString(WriteFile(folder, "three.gif", MakeGif()).u16string().c_str())));
    ASSERT_EQ(gif.GetBitsPerPixel(), 32);
    EXPECT_EQ(gif.GetColourOrder(), Kernel::kColourOrderBGR);
    // Alpha 0 exactly on the transparent index; the other colours opaque and as the palette has them.
    static const int colours[2][3] = {{10, 10, 200}, {200, 10, 10}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) {
            const BYTE* p = gif.Row(y) + x * 4;
            const int index = IndexAt(x, y);
            EXPECT_EQ(p[3], index == 2 ? 0 : 255) << x << "," << y;
            // The colour bytes under the transparent index are left open; just their alpha is
            // checked.
            if (index != 2) {
                EXPECT_EQ(std::vector<int>(p, p + 3), std::vector<int>(colours[index], colours[index] + 3));
            }
        }

    LockedLTB jpeg;
    // A JPEG carries no alpha, so the pixels are widened to 32 bits and must come out fully
    // opaque, with the clip covering the whole picture.
    ASSERT_TRUE(jpeg.Load(CString(WriteFile(folder, "grey.jpg", MakeJpeg(33, 17)).u16string().c_str())));
    EXPECT_EQ(jpeg.GetBitsPerPixel(), 32);
    EXPECT_EQ(jpeg.Width(), 33);
    EXPECT_TRUE(jpeg.IsFullyOpaque());
    EXPECT_EQ(jpeg.GetClipRect(), CRect(0, 0, 33, 17));

    LockedLTB missing;
    EXPECT_FALSE(missing.Load(CString((folder / "none.png").u16string().c_str())));
    EXPECT_FALSE(missing.Load(nullptr));
}

TEST(LockedLTBTest, TransparentColourAndStoredAlpha)
{
    auto bitmap = Make(4, 1, 32);
    // Blue is 30, green 20 and red 0, 10, 20, 30 across the row. The starting alpha of 9 is
    // neither of the two values the call sets, so an untouched pixel would be noticed.
    Paint(*bitmap, [](int x, int, BYTE* p) { p[0] = 30, p[1] = 20, p[2] = BYTE(x * 10), p[3] = 9; });
    // Red 20, green 30, blue 20 matches no pixel.
    bitmap->SetTransparentColourAlpha(0x00141E14);
    EXPECT_EQ(FirstDifference(*bitmap, [](int x, int, int c) {
        const int bytes[3] = {30, 20, x * 10};
        return c < 3 ? bytes[c] : 255;
    }), "");
    // Red 20, green 20, blue 30 is pixel 2.
    bitmap->SetTransparentColourAlpha(0x001E1414);
    EXPECT_EQ(bitmap->Row(0)[2 * 4 + 3], 0);
    EXPECT_EQ(bitmap->Row(0)[1 * 4 + 3], 255);

    auto clear = Make(3, 3, 32);
    // If every alpha is 0, the alpha is taken as not stored and the bitmap becomes opaque. A
    // single value other than 0, such as the 40 below, is enough to keep all of them, including
    // the zeros.
    clear->ApplyStoredAlpha();
    EXPECT_TRUE(clear->IsFullyOpaque());
    auto kept = Make(3, 3, 32);
    // Pixel (1, 1): 4 bytes skip pixel 0 and the next 3 skip its blue, green and red.
    kept->Row(1)[4 + 3] = 40;
    kept->ApplyStoredAlpha();
    EXPECT_EQ(kept->Row(1)[4 + 3], 40);
    EXPECT_EQ(kept->Row(0)[3], 0);

    // The alpha channel comes back as a separate 8-bit bitmap owned by the caller. A 24-bit bitmap
    // has no alpha to extract, so the result is null.
    std::unique_ptr<LockedLTB> alpha(kept->ExtractAlpha());
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->GetBitsPerPixel(), 8);
    EXPECT_EQ(FirstDifference(*alpha, [&](int x, int y, int) { return kept->Row(y)[x * 4 + 3]; }), "");
    EXPECT_EQ(Make(2, 2, 24)->ExtractAlpha(), nullptr);

    auto swapped = Make(2, 1, 24);
    Paint(*swapped, [](int, int, BYTE* p) { p[0] = 1, p[1] = 2, p[2] = 3; });
    // The conversion exchanges bytes 0 and 2 of each pixel, as well as changing the order the
    // bitmap reports.
    swapped->ConvertColourOrder(Kernel::kColourOrderRGB);
    EXPECT_EQ(swapped->GetColourOrder(), Kernel::kColourOrderRGB);
    EXPECT_EQ(PixelBytes(*swapped), (std::vector<BYTE>{3, 2, 1, 3, 2, 1}));
}

TEST(LockedLTBTest, ResourcesDibsAndScannersBecomeBitmaps)
{
    const std::vector<BYTE> jpeg = MakeJpeg(9, 7);
    const OneResourceModule resources(u"RAW", 501, jpeg.data(), jpeg.size());
    HINSTANCE module = resources.Get();
    LockedLTB resource;
    ASSERT_TRUE(resource.LoadResource(module, 501));
    // A picture loaded from a resource stays at 24 bits, unlike the JPEG loaded from a file, which
    // became 32.
    EXPECT_EQ(resource.GetBitsPerPixel(), 24);
    EXPECT_EQ(resource.Width(), 9);
    EXPECT_FALSE(resource.LoadResource(module, 502));

    // A bottom-up 24-bit DIB of 3 x 2: its first row in memory is the picture's bottom row.
    std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + 2 * 12, 0);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = 3;
    header->biHeight = 2;
    header->biPlanes = 1;
    header->biBitCount = 24;
    // The first pixel byte in memory is the blue of the bottom left pixel, so it must be found in
    // Row(1) of the top-down result.
    dib[sizeof(BITMAPINFOHEADER)] = 77;
    LockedLTB fromDib;
    ASSERT_TRUE(fromDib.CreateFromDIB(reinterpret_cast<const BITMAPINFO*>(dib.data())));
    EXPECT_EQ(fromDib.GetBitsPerPixel(), 32);
    EXPECT_EQ(fromDib.Row(1)[0], 77);
    EXPECT_EQ(fromDib.Row(0)[0], 0);
    EXPECT_FALSE(fromDib.CreateFromDIB(nullptr));

    LockedLTB::SetScannerServiceFactory(FakeScanners::Create);
    LockedLTB scanned;
    // With no scanner listed there is nothing to acquire from, and the call fails.
    FakeScanners::scanners.clear();
    EXPECT_FALSE(scanned.AcquireFromTwain(nullptr));
    // Two scanners are offered, and without further choice the first one is used.
    FakeScanners::scanners = {{"test:0", "", "", ""}, {"test:1", "", "", ""}};
    // One row of two pixels in red, green, blue order. The bitmap stores 10, 20, 30 as 30, 20, 10
    // and adds an alpha of 255.
    FakeScanners::page = {2, 1, 3, {10, 20, 30, 40, 50, 60}};
    ASSERT_TRUE(scanned.AcquireFromTwain(nullptr));
    EXPECT_EQ(FakeScanners::acquiredFrom, CString("test:0"));
    EXPECT_EQ(PixelBytes(scanned), (std::vector<BYTE>{30, 20, 10, 255, 60, 50, 40, 255}));
    // The factory is shared by all LockedLTB objects, so it is put back for the tests that run
    // after this one.
    LockedLTB::SetScannerServiceFactory(nullptr);
}

TEST(LockedLTBTest, DeviceContextDrawsIntoThePixels)
{
    auto bitmap = Make(10, 10, 32);
    CDC* dc = bitmap->GetDC();
    ASSERT_NE(dc, nullptr);
    // A second request returns the context already open instead of making another.
    EXPECT_EQ(bitmap->GetDC(), dc);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    // Right and bottom are excluded, so the fill covers columns and rows 0 to 3: pixel (2, 2)
    // turns red and (6, 6) does not.
    const RECT rect{0, 0, 4, 4};
    FillRect(dc->GetSafeHdc(), &rect, brush);
    DeleteObject(brush);
    // The context is released before the pixels are read, so the drawing has ended by then.
    bitmap->ReleaseDC();
    EXPECT_EQ(bitmap->Row(2)[2 * 4 + 2], 255);
    EXPECT_EQ(bitmap->Row(6)[6 * 4 + 2], 0);
}

TEST(LockedLTBTest, StoredFormsReadBack)
{
    auto bitmap = Make(9, 6, 32);
    Number(*bitmap);
    bitmap->SetClipRect(CRect(2, 1, 7, 4));
    LockedLTB read;
    // Read gives -1 when no archive exception was raised and the exception's cause otherwise. Only
    // the clipped part is stored: from (2, 1) to (7, 4) it is 5 x 3, and the bitmap read back has
    // a clip of its own full size.
    EXPECT_EQ(Read(read, Store(*bitmap)), -1);
    EXPECT_EQ(read.Width(), 5);
    EXPECT_EQ(read.Height(), 3);
    EXPECT_EQ(read.GetBitsPerPixel(), 32);
    EXPECT_EQ(read.GetClipRect(), CRect(0, 0, 5, 3));
    // Pixel (0, 0) of the result was pixel (2, 1) of the source.
    EXPECT_EQ(FirstDifference(read, [&](int x, int y, int c) { return bitmap->Row(y + 1)[(x + 2) * 4 + c]; }), "");

    // The embedded picture file and the older raw form.
    const std::vector<BYTE> jpeg = MakeJpeg(5, 4);
    // The fourth number is the length in bytes of the picture file that follows. When it is 0, as
    // in the damaged cases further down, the raw size, depth and rows follow instead.
    std::vector<BYTE> embedded = Ints({-100, 10, 1, int(jpeg.size())});
    Append(embedded, jpeg);
    LockedLTB fromFile;
    EXPECT_EQ(Read(fromFile, embedded), -1);
    EXPECT_EQ(fromFile.Width(), 5);
    EXPECT_EQ(fromFile.GetColourOrder(), Kernel::kColourOrderBGR);

    // Here the width 2, height 1 and depth 8 come after the leading 0. Another 8 bytes follow the
    // last 0, then the count of pixel bytes, and then the bytes themselves.
    std::vector<BYTE> older = Ints({0, 2, 1, 8, 0});
    Append(older, {0, 0, 0, 0, 0, 0, 0, 0});
    Append(older, Ints({2}));
    Append(older, {5, 6});
    LockedLTB fromOlder;
    EXPECT_EQ(Read(fromOlder, older), -1);
    EXPECT_EQ(PixelBytes(fromOlder), (std::vector<BYTE>{5, 6}));
}

TEST(LockedLTBTest, DamagedStoredFormsFailBeforeAllocating)
{
    struct Case {
        const char* name;
        std::vector<int> ints;
        int cause;
    };
    // Values that cannot be right give genericException, sound values with too little data behind
    // them give endOfFile, and an unknown first number gives badSchema. For example, 300 x 300 at
    // 32 bits needs 360,000 bytes and just the 4 bytes of the number 7 follow; in the older form,
    // 500 bytes are claimed for two rows of two 8-bit pixels.
    for (const Case& c : {Case{"huge", {-100, 10, 1, 0, -1, 100000, 100000, 32}, CArchiveException::genericException},
                          Case{"truncated rows", {-100, 10, 1, 0, -1, 300, 300, 32, 7}, CArchiveException::endOfFile},
                          Case{"depth", {-100, 10, 1, 0, -1, 3, 3, 7}, CArchiveException::genericException},
                          Case{"file longer than the archive", {-100, 10, 1, 1 << 20}, CArchiveException::endOfFile},
                          Case{"negative file", {-100, 10, 1, -5}, CArchiveException::genericException},
                          Case{"older count beyond the rows", {0, 2, 2, 8, 0, 0, 0, 500}, CArchiveException::genericException},
                          Case{"older huge", {0, 100000, 100000, 32, 0, 0, 0, 4}, CArchiveException::genericException},
                          Case{"marker", {-7, 10, 1}, CArchiveException::badSchema}}) {
        LockedLTB read;
        EXPECT_EQ(Read(read, Ints(c.ints)), c.cause) << c.name;
        // A failed read must leave the object without pixels, not with a half-filled bitmap.
        EXPECT_EQ(read.GetBits(), nullptr) << c.name;
    }
}

TEST(LockedLTBTest, ApplyPaletteTakesTheNearestEntry)
{
    // LOGPALETTE ends in an array declared with one entry, so the real entries need room beyond
    // the struct. The struct already counts one, which leaves a spare.
    std::vector<BYTE> block(sizeof(LOGPALETTE) + 3 * sizeof(PALETTEENTRY));
    auto* description = reinterpret_cast<LOGPALETTE*>(block.data());
    description->palVersion = 0x300;
    description->palNumEntries = 3;
    const PALETTEENTRY entries[3] = {{0, 0, 0, 0}, {250, 10, 10, 0}, {20, 20, 240, 0}};
    std::copy(entries, entries + 3, description->palPalEntry);
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(description));
    // The nearest entry by the squared distance of red, green and blue.
    const auto nearest = [&](int red, int green, int blue) {
        // The starting distance is above any possible one, as 3 * 255 * 255 is 195,075. The
        // comparison is strict, so of two equally near entries the first wins.
        int best = 0, bestDistance = 1 << 30;
        for (int i = 0; i < 3; ++i) {
            const int dr = entries[i].peRed - red, dg = entries[i].peGreen - green, db = entries[i].peBlue - blue;
            if (dr * dr + dg * dg + db * db < bestDistance)
                bestDistance = dr * dr + dg * dg + db * db, best = i;
        }
        return entries[best];
    };
    for (int order : {Kernel::kColourOrderBGR, Kernel::kColourOrderRGB}) {
        for (int bitsPerPixel : {24, 32}) {
            LockedLTB bitmap;
            ASSERT_TRUE(bitmap.Create(16, 4, bitsPerPixel, order, Kernel::kOriginTopLeft));
            DrawEngineTest::Paint(bitmap, [&](int x, int y, BYTE* p) {
                // Byte 0 rises from 0 to 240 while byte 2 falls from 255 to 15, so exchanging red
                // and blue picks a different entry. Pixel (0, 0) in BGR order is pure red; its
                // distance to entry 1 is 25 + 100 + 100 = 225.
                p[0] = BYTE(x * 16), p[1] = BYTE(y * 60), p[2] = BYTE(255 - x * 16);
                if (bitsPerPixel == 32)
                    p[3] = BYTE(x * 10);
            });
            // The expected colours are worked out from the pixels as they were, so a copy is
            // needed before the palette is applied.
            std::unique_ptr<LockedLTB> before(bitmap.Clone());
            EXPECT_EQ(bitmap.ApplyPalette(&palette), 1);
            // Red sits in byte 2 or byte 0 depending on the order, and blue is always at 2 -
            // redAt.
            const int redAt = order == Kernel::kColourOrderBGR ? 2 : 0;
            EXPECT_EQ(DrawEngineTest::FirstDifference(bitmap, [&](int x, int y, int c) {
                const BYTE* old = before->Row(y) + x * (bitsPerPixel / 8);
                // Mapping to the palette changes the colour only; alpha passes through.
                if (c == 3)
                    return int(old[3]);
                const PALETTEENTRY entry = nearest(old[redAt], old[1], old[2 - redAt]);
                return int(c == 1 ? entry.peGreen : c == redAt ? entry.peRed : entry.peBlue);
            }), "") << bitsPerPixel << " bits, order " << order;
        }
    }
    // Without a palette, or at a depth it does not map, the pixels stay; without pixels it fails.
    LockedLTB grey;
    ASSERT_TRUE(grey.Create(4, 4, 8, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0x777777));
    // A return of 1 does not mean that pixels were changed: it is also given for the 8-bit bitmap
    // and for a null palette. Only the bitmap without pixels gives -1.
    EXPECT_EQ(grey.ApplyPalette(&palette), 1);
    EXPECT_EQ(grey.GetBits()[5], 0x77);
    EXPECT_EQ(grey.ApplyPalette(nullptr), 1);
    LockedLTB none;
    EXPECT_EQ(none.ApplyPalette(&palette), -1);
}
