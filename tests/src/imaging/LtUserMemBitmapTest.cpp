#include "platform/core/Threads.h"
#include "platform/imaging/RasterFile.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Resources.h"
#include "src/imaging/ImageFileInfo.h"
#include "src/imaging/ImageLoader.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "tests/src/imaging/BitmapTestSupport.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

struct GeometryCase {
    int width, height, bitsPerPixel, order, perspective, bytesPerLine;
};

void ExpectGeometry(const LtUserMemBitmap& bitmap, const GeometryCase& c)
{
    EXPECT_EQ(bitmap.GetWidth(), c.width);
    EXPECT_EQ(bitmap.GetHeight(), c.height);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), c.bitsPerPixel);
    EXPECT_EQ(bitmap.GetBytesPerLine(), c.bytesPerLine);
    EXPECT_EQ(bitmap.GetColourOrder(), c.order);
    EXPECT_EQ(bitmap.GetViewPerspective(), c.perspective);
    EXPECT_EQ(bitmap.GetBufferLength(), static_cast<std::size_t>(c.bytesPerLine) * c.height);
}

TEST(LtUserMemBitmap, CreateGivesTheGeometryAsked)
{
    const GeometryCase cases[] = {
        {5, 3, 24, 1, 1, 16}, {5, 3, 32, 1, 4, 20}, {1, 1, 24, 0, 1, 4}, {7, 2, 8, 1, 1, 8}, {640, 480, 24, 1, 4, 1920},
    };
    for (const GeometryCase& c : cases) {
        LtUserMemBitmap bitmap;
        ASSERT_TRUE(bitmap.Create(CSize(c.width, c.height), c.bitsPerPixel, c.order, c.perspective));
        ExpectGeometry(bitmap, c);
        EXPECT_EQ(bitmap.GetScanLine(c.height - 1), bitmap.GetScanLine(0) + (c.height - 1) * c.bytesPerLine);
        EXPECT_EQ(bitmap.GetHandle()->data, bitmap.GetScanLine(0));
    }
}

TEST(LtUserMemBitmap, RecreateKeepsItsOwnBlockWhenTheNewSizeFitsAndGrowsOtherwise)
{
    LtUserMemBitmap bitmap;
    ASSERT_TRUE(bitmap.Create(CSize(100, 80), 32, 1, 4));
    const BYTE* block = bitmap.GetScanLine(0);
    bitmap.GetScanLine(0)[0] = 77;
    const GeometryCase smaller[] = {{33, 20, 24, 0, 1, 100}, {100, 80, 32, 1, 4, 400}, {7, 2, 8, 1, 1, 8}};
    for (const GeometryCase& c : smaller) {
        ASSERT_TRUE(bitmap.Recreate(CSize(c.width, c.height), c.bitsPerPixel, c.order, c.perspective));
        EXPECT_EQ(bitmap.GetScanLine(0), block) << c.width;
        ExpectGeometry(bitmap, c);
    }
    // Nothing was cleared: the caller writes every byte.
    EXPECT_EQ(bitmap.GetScanLine(0)[0], 77);
    ASSERT_TRUE(bitmap.Recreate(CSize(200, 80), 32, 1, 4));
    EXPECT_EQ(bitmap.GetBufferLength(), 200u * 4 * 80);
    EXPECT_FALSE(bitmap.Recreate(CSize(0, 5), 32, 1, 4));

    // A bitmap over another's pixels never writes into them: it gets a block of its own.
    LtUserMemBitmap owner;
    ASSERT_TRUE(owner.Create(CSize(10, 10), 32, 1, 4));
    LtUserMemBitmap view;
    ASSERT_TRUE(view.ReferenceHandle(owner.GetHandle()));
    ASSERT_TRUE(view.Recreate(CSize(5, 5), 32, 1, 4));
    EXPECT_NE(view.GetScanLine(0), owner.GetScanLine(0));
    EXPECT_EQ(owner.GetWidth(), 10);
}

TEST(LtUserMemBitmap, RecreateLikeTakesEverythingButThePixels)
{
    LtUserMemBitmap source;
    ASSERT_TRUE(source.Create(CSize(13, 7), 8, 1, 0));
    LtBitmapHandle* handle = source.GetHandle();
    handle->palette.assign(256, 0x00102030u);
    handle->xResolution = 300;
    handle->yResolution = 150;
    handle->hasTransparentColour = true;
    handle->transparentColour = RGB(1, 2, 3);
    LtUserMemBitmap copy;
    ASSERT_TRUE(copy.RecreateLike(&source));
    ExpectGeometry(copy, {13, 7, 8, source.GetColourOrder(), 0, source.GetBytesPerLine()});
    int x = 0, y = 0;
    ASSERT_TRUE(copy.GetResolution(x, y));
    EXPECT_EQ(x, 300);
    EXPECT_EQ(y, 150);
    EXPECT_EQ(copy.GetHandle()->palette, handle->palette);
    EXPECT_TRUE(copy.GetHandle()->hasTransparentColour);
    EXPECT_EQ(copy.GetHandle()->transparentColour, RGB(1, 2, 3));
    EXPECT_NE(copy.GetScanLine(0), source.GetScanLine(0));

    LtUserMemBitmap empty;
    EXPECT_FALSE(copy.RecreateLike(&empty));
    EXPECT_FALSE(copy.RecreateLike(nullptr));
    EXPECT_FALSE(copy.RecreateLike(&copy));
}

TEST(LtUserMemBitmap, EmptyBitmapAnswersZero)
{
    LtUserMemBitmap bitmap;
    int x = 0, y = 0;
    EXPECT_EQ(bitmap.GetWidth() + bitmap.GetHeight() + bitmap.GetBitsPerPixel() + bitmap.GetBytesPerLine(), 0);
    EXPECT_EQ(bitmap.GetColourOrder() + bitmap.GetViewPerspective(), 0);
    EXPECT_EQ(bitmap.GetScanLine(0), nullptr);
    EXPECT_EQ(bitmap.GetHandle(), nullptr);
    EXPECT_EQ(bitmap.GetBufferLength(), 0u);
    EXPECT_FALSE(bitmap.GetResolution(x, y));
    EXPECT_FALSE(bitmap.IsValid());
    EXPECT_EQ(bitmap.Lock(), 0);
    EXPECT_EQ(bitmap.Unlock(), 0);
    EXPECT_EQ(bitmap.GetPalette(), nullptr);
    EXPECT_FALSE(bitmap.Create(CSize(0, 5), 24, 1, 1));
    EXPECT_FALSE(bitmap.Create(CSize(65500, 65500), 32, 1, 1)) << "refused, not allocated";
}

TEST(LtUserMemBitmap, ReferencedHandleLocksWithoutCounting)
{
    LtUserMemBitmapPtr owner = BitmapTest::Numbered(3, 2, 24);
    LtUserMemBitmap view;
    ASSERT_TRUE(view.ReferenceHandle(owner->GetHandle()));
    EXPECT_EQ(view.Lock(), 1);
    EXPECT_EQ(view.GetLockCount(), 0);
    EXPECT_TRUE(view.IsValid(TRUE));
    EXPECT_FALSE(view.IsValid(FALSE));
    EXPECT_EQ(view.GetScanLine(1), owner->GetScanLine(1));
    EXPECT_EQ(owner->Lock(), 1);
    EXPECT_EQ(owner->GetLockCount(), 1);
    owner->Unlock();
    EXPECT_EQ(owner->GetLockCount(), 0);
    EXPECT_FALSE(view.ReferenceHandle(nullptr));
}

TEST(LtUserMemBitmap, CopiesShareOrOwnTheirPixels)
{
    LtUserMemBitmapPtr source = BitmapTest::Numbered(4, 3, 32);
    LtUserMemBitmap copy, shared;
    ASSERT_TRUE(copy.CopyFrom(source));
    ASSERT_TRUE(shared.CopyFrom(source, TRUE));
    EXPECT_NE(copy.GetScanLine(0), source->GetScanLine(0));
    EXPECT_EQ(shared.GetScanLine(0), source->GetScanLine(0));
    EXPECT_EQ(BitmapTest::SameAs(&copy, source), "");

    LtUserMemBitmapPtr target = BitmapTest::Make(4, 3, 32);
    LtUserMemBitmapPtr cloned = source->Clone(target);
    EXPECT_EQ(cloned.GetPtr(), target.GetPtr()) << "a matching target is reused";
    EXPECT_EQ(BitmapTest::SameAs(target, source), "");
    LtUserMemBitmapPtr fresh = source->Clone(BitmapTest::Make(2, 2, 32));
    EXPECT_EQ(fresh->GetWidth(), 4);
    LtUserMemBitmap empty;
    EXPECT_FALSE(empty.CopyFrom(&empty) == FALSE);
    EXPECT_FALSE(copy.CopyFrom(&empty));
}

TEST(LtUserMemBitmap, PerspectiveChangeReversesRowsAndKeepsThePicture)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(2, 3, 24);
    LtUserMemBitmapPtr target;
    ASSERT_TRUE(bitmap->ChangeViewPerspective(target, 4));
    EXPECT_EQ(bitmap->GetViewPerspective(), 4);
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 1, 0), "(11, 21, 7)");
    LtUserMemBitmapPtr other(new LtUserMemBitmap);
    ASSERT_TRUE(bitmap->ChangeViewPerspective(other, 1));
    EXPECT_EQ(bitmap->GetViewPerspective(), 4) << "a separate target leaves the source alone";
    EXPECT_EQ(BitmapTest::SameAs(other, BitmapTest::Numbered(2, 3, 24)), "");
    LtUserMemBitmap empty;
    EXPECT_FALSE(empty.ChangeViewPerspective(target, 1));
}

TEST(LtUserMemBitmap, DepthChangesAndAlphaChannel)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(3, 2, 24);
    ASSERT_TRUE(bitmap->ChangeBitsPerPixel(32, CRF_QUALITY));
    EXPECT_EQ(bitmap->GetBitsPerPixel(), 32);
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 2, 1), "(21, 11, 7, 255)");
    bitmap->GetScanLine(0)[3] = 9;
    LtUserMemBitmapPtr alpha;
    ASSERT_TRUE(bitmap->GetAlphaChannel(alpha));
    EXPECT_EQ(alpha->GetBitsPerPixel(), 8);
    EXPECT_EQ(alpha->GetScanLine(0)[0], 9);
    EXPECT_EQ(alpha->GetScanLine(1)[2], 255);
    ASSERT_TRUE(bitmap->ChangeBitsPerPixel(24, CRF_QUALITY));
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 0, 0), "(1, 1, 7)");

    LtUserMemBitmap paletted;
    ASSERT_TRUE(paletted.Create(CSize(2, 1), 8, 1, 1));
    const DWORD palette[] = {0x00102030, 0x00405060};
    paletted.SetPalette(palette, 2);
    paletted.GetScanLine(0)[1] = 1;
    ASSERT_TRUE(paletted.ChangeBitsPerPixel(24, CRF_QUALITY));
    EXPECT_EQ(BitmapTest::Pixel(&paletted, 1, 0), "(96, 80, 64)");
}

TEST(LtUserMemBitmap, ResizeAndQuarterTurns)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Filled(8, 4, {10, 20, 30});
    ASSERT_TRUE(bitmap->Resize(8, 4, 0));
    ASSERT_TRUE(bitmap->Resize(2, 1, CRF_QUALITY));
    EXPECT_EQ(BitmapTest::Pixel(bitmap, 1, 0), "(10, 20, 30)");

    LtUserMemBitmapPtr turned = BitmapTest::Numbered(3, 2, 24);
    ASSERT_TRUE(turned->Rotate(-9000, 1, 0));
    ASSERT_EQ(turned->GetWidth(), 2);
    ASSERT_EQ(turned->GetHeight(), 3);
    // Clockwise: the left column of the first row is the old bottom-left pixel.
    EXPECT_EQ(BitmapTest::Pixel(turned, 0, 0), "(1, 11, 7)");
    EXPECT_EQ(BitmapTest::Pixel(turned, 1, 2), "(21, 1, 7)");
    EXPECT_FALSE(turned->Rotate(4500, 1, 0));
}

TEST(LtUserMemBitmap, SavedFilesLoadBack)
{
    TestSupport::TestFolder folder;
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(6, 5, 32);
    bitmap->GetScanLine(2)[3] = 0;
    const std::string png = (folder / "a.png").string();
    ASSERT_TRUE(bitmap->SaveFile(png.c_str(), FILE_PNG, 0, 0, 0));
    std::ifstream file(png, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LtUserMemBitmap loaded;
    ASSERT_TRUE(loaded.LoadFromMemory(bytes.data(), bytes.size()));
    EXPECT_EQ(BitmapTest::SameAs(&loaded, bitmap), "");

    const std::string jpeg = (folder / "a.jpg").string();
    ASSERT_TRUE(bitmap->SaveFile(jpeg.c_str(), FILE_JPEG, 24, 90, 0));
    ImageFileInfo info;
    ASSERT_TRUE(GetImageFileInfo(CString::FromUtf8(jpeg), info));
    EXPECT_EQ(info.format, 10);
    EXPECT_EQ(info.width, 6);
    EXPECT_FALSE(bitmap->SaveFile((folder / "missing" / "a.png").string().c_str(), FILE_PNG, 0, 0, 0));
    const struct {
        int code;
        int format;
    } saves[] = {{98, 10}, {FILE_BMP, FILE_BMP}, {FILE_TIF, FILE_TIF}};
    for (const auto& save : saves) {
        const std::string path = (folder / ("b" + std::to_string(save.code))).string();
        ASSERT_TRUE(bitmap->SaveFile(path.c_str(), save.code, 0, 0, 0)) << save.code;
        ASSERT_TRUE(GetImageFileInfo(CString::FromUtf8(path), info));
        EXPECT_EQ(info.format, save.format);
    }
    const BYTE junk[] = {1, 2, 3};
    EXPECT_FALSE(loaded.LoadFromMemory(junk, sizeof junk));
}

TEST(LegacyLeadTools, OlderHandleGivesTheBitmapGeometry)
{
    BYTE handle[156] = {};
    auto put = [&](int offset, int value) {
        for (int i = 0; i < 4; ++i)
            handle[offset + i] = static_cast<BYTE>(value >> (8 * i));
    };
    put(8, 80);
    put(12, 60);
    put(16, 24);
    put(20, 240);
    put(44, 4);
    put(48, 1);
    LegacyLeadTools legacy;
    EXPECT_FALSE(legacy.Read(handle, 155));
    ASSERT_TRUE(legacy.Read(handle, sizeof handle));
    LtUserMemBitmap bitmap;
    ASSERT_TRUE(legacy.CreateBitmap(bitmap));
    EXPECT_EQ(bitmap.GetWidth(), 80);
    EXPECT_EQ(bitmap.GetHeight(), 60);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 24);
    EXPECT_EQ(bitmap.GetBytesPerLine(), legacy.bytesPerLine);
    EXPECT_EQ(bitmap.GetViewPerspective(), 4);
    EXPECT_EQ(bitmap.GetColourOrder(), 1);
}

} // namespace

namespace {

// A module holding one PNG resource, id 615, of a 3 x 2 picture with alpha.
HINSTANCE PictureModule()
{
    static std::vector<BYTE> png = [] {
        LtUserMemBitmapPtr picture = BitmapTest::Numbered(3, 2, 32);
        std::vector<BYTE> bytes;
        Imaging::EncodePng(*picture->GetHandle(), bytes);
        return bytes;
    }();
    // Picture 615 has its form at twice the size beside it, 617 one of the wrong size.
    static std::vector<BYTE> sharper = [] {
        LtUserMemBitmapPtr picture = BitmapTest::Numbered(6, 4, 32);
        std::vector<BYTE> bytes;
        Imaging::EncodePng(*picture->GetHandle(), bytes);
        return bytes;
    }();
    // Sorted by type, then id.
    static const ResourceData data[] = {{u"PNG", 615, png.data(), png.size()},
                                        {u"PNG", 617, png.data(), png.size()},
                                        {u"PNG@2x", 615, sharper.data(), sharper.size()},
                                        {u"PNG@2x", 617, png.data(), png.size()}};
    static const ResourceTable table{0, nullptr, 4, data, 0, nullptr, 0, 0};
    static HINSTANCE module = RegisterResourceTable(&table);
    return module;
}

TEST(LtUserMemBitmap, ResourceImagesLoadAtTheirOwnOrAGivenDepth)
{
    LtUserMemBitmap kept(PictureModule(), 615, u"PNG", -1);
    EXPECT_EQ(kept.GetBitsPerPixel(), 32);
    EXPECT_EQ(BitmapTest::SameAs(&kept, BitmapTest::Numbered(3, 2, 32)), "");
    LtUserMemBitmap flat;
    EXPECT_EQ(flat.LoadResourceImage(PictureModule(), 615, u"PNG", 24), 1);
    EXPECT_EQ(flat.GetBitsPerPixel(), 24);
    EXPECT_NE(flat.LoadResourceImage(PictureModule(), 616, u"PNG", -1), 1);

    ImageLoader loader;
    loader.SetResource(615, u"PNG", PictureModule()).SetUseResource(TRUE);
    LtUserMemBitmapArray bitmaps;
    ASSERT_TRUE(loader.Load(bitmaps));
    EXPECT_EQ(bitmaps[0]->GetBitsPerPixel(), 32);
}

TEST(LtUserMemBitmap, AResourcePictureTakesItsPictureAtTwiceTheSizeBesideIt)
{
    struct Case {
        const char* what;
        UINT id;
        int bitsPerPixel; // -1: the picture's own
        bool loader;      // through ImageLoader rather than LoadResourceImage
        int maxDim;       // the loader's largest side, 0 for none
        bool sharper;
    };
    const Case cases[] = {
        {"at its own depth", 615, -1, false, 0, true},
        {"made 24-bit", 615, 24, false, 0, true},
        {"beside one of the wrong size", 617, -1, false, 0, false},
        {"through the loader", 615, -1, true, 0, true},
        {"through the loader, reduced", 615, -1, true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LtUserMemBitmapPtr picture(new LtUserMemBitmap);
        if (c.loader) {
            ImageLoader loader;
            loader.SetResource(c.id, u"PNG", PictureModule()).SetUseResource(TRUE).SetKeepAlpha(TRUE);
            if (c.maxDim > 0)
                loader.SetScaleToMaxDim(TRUE).SetMaxDim(c.maxDim);
            LtUserMemBitmapArray bitmaps;
            ASSERT_TRUE(loader.Load(bitmaps));
            picture = bitmaps[0];
        } else {
            ASSERT_EQ(picture->LoadResourceImage(PictureModule(), c.id, u"PNG", c.bitsPerPixel), 1);
        }
        LtUserMemBitmap* sharper = picture->GetSharperPicture();
        ASSERT_EQ(sharper != nullptr, c.sharper);
        if (sharper == nullptr)
            continue;
        EXPECT_EQ(sharper->GetBitsPerPixel(), picture->GetBitsPerPixel());
        LtUserMemBitmapPtr expected = BitmapTest::Numbered(6, 4, 32);
        if (picture->GetBitsPerPixel() == 24) {
            ASSERT_TRUE(expected->ChangeBitsPerPixel(24, CRF_QUALITY));
        }
        EXPECT_EQ(BitmapTest::SameAs(sharper, expected.GetPtr()), "");
    }
}

TEST(LtUserMemBitmap, ASharperPictureIsTakenAtTwiceTheSizeAndDroppedWithThePixels)
{
    LtUserMemBitmapPtr picture = BitmapTest::Numbered(3, 2, 24);
    EXPECT_FALSE(picture->SetSharperPicture(BitmapTest::Numbered(6, 3, 24)));
    EXPECT_EQ(picture->GetSharperPicture(), nullptr);
    EXPECT_TRUE(picture->SetSharperPicture(BitmapTest::Numbered(6, 4, 24)));
    EXPECT_NE(picture->GetSharperPicture(), nullptr);
    // Asked for what it already is, the picture keeps its pixels and its sharper form.
    ASSERT_TRUE(picture->Resize(3, 2, CRF_QUALITY));
    ASSERT_TRUE(picture->ChangeBitsPerPixel(24, 0));
    EXPECT_NE(picture->GetSharperPicture(), nullptr);
    ASSERT_TRUE(picture->Resize(4, 2, CRF_QUALITY));
    EXPECT_EQ(picture->GetSharperPicture(), nullptr);
    ASSERT_TRUE(picture->SetSharperPicture(BitmapTest::Numbered(8, 4, 24)));
    ASSERT_TRUE(picture->ChangeBitsPerPixel(32, 0));
    EXPECT_EQ(picture->GetSharperPicture(), nullptr);
}

TEST(LtUserMemBitmap, ExportedDibIsBottomUpWithItsHeader)
{
    LtUserMemBitmapPtr bitmap = BitmapTest::Numbered(3, 2, 24);
    HGLOBAL block = bitmap->ExportDIB();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 40u + 2 * 12);
    const BYTE* bytes = static_cast<const BYTE*>(GlobalLock(block));
    EXPECT_EQ(bytes[0], 40);
    EXPECT_EQ(bytes[4], 3);
    EXPECT_EQ(bytes[8], 2);
    EXPECT_EQ(bytes[14], 24);
    EXPECT_EQ(BitmapTest::Bytes(bytes + 40, 3), BitmapTest::Pixel(bitmap, 0, 1)) << "the bottom row comes first";
    GlobalUnlock(block);
    GlobalFree(block);
    LtUserMemBitmap empty;
    EXPECT_EQ(empty.ExportDIB(), nullptr);
}

// Tells the thread it went on.
class WatchedBitmap : public LtUserMemBitmap {
public:
    explicit WatchedBitmap(std::atomic<DWORD>& endedOn) : m_endedOn(endedOn) {}
    ~WatchedBitmap() override { m_endedOn = GetCurrentThreadId(); }

private:
    std::atomic<DWORD>& m_endedOn;
};

TEST(LtUserMemBitmap, ALargePicturesLastHolderLetsItGoOnAnotherThread)
{
    struct Case {
        const char* name;
        CSize size;
        bool heldElsewhere;
        bool goesElsewhere;
    };
    const Case cases[] = {
        {"a photo of 24 MB", CSize(4000, 2000), false, true},
        {"a small picture", CSize(100, 100), false, false},
        {"a photo someone else holds", CSize(4000, 2000), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<DWORD> endedOn{0};
        LtUserMemBitmapPtr bitmap(new WatchedBitmap(endedOn));
        ASSERT_TRUE(bitmap->Create(c.size, 24, 1, 1));
        LtUserMemBitmapPtr other = c.heldElsewhere ? bitmap : LtUserMemBitmapPtr();
        ReleaseElsewhere(bitmap);
        EXPECT_FALSE(bitmap);
        if (c.heldElsewhere) {
            EXPECT_EQ(endedOn.load(), 0u);
            EXPECT_EQ(other->GetRefCount(), 1);
            continue;
        }
        for (int i = 0; i < 1000 && endedOn.load() == 0; ++i)
            Sleep(5);
        ASSERT_NE(endedOn.load(), 0u);
        EXPECT_EQ(endedOn.load() != GetCurrentThreadId(), c.goesElsewhere);
    }
}

} // namespace
