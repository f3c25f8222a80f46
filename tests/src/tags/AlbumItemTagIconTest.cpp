/*
 * Tests a tag icon and the cache that holds icons: how an icon gets its crop, GUID and bitmap,
 * what its record keeps, and how the cache shares, sorts and reloads icons. Tests that need an
 * older form or an unusual order write the record by hand, while others store a real object and
 * load it back. Two of the bitmap tests put pictures in the temporary directory, so creating,
 * renaming and removing those files has to stay in step with the calls to GetBitmap.
 */
#include "src/tags/AlbumItemTagIcon.h"

#include "src/tags/AlbumItemTag.h"
#include "src/tags/AlbumItemTagIconCache.h"
#include "tests/support/RecordArchive.h"
#include "tests/support/StoredPictureIcon.h"
#include "tests/src/tags/TestRecordHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>
#include <memory>
#include <vector>

using namespace RecordArchive;

namespace {

using IconRef = Kernel::CPtr<AlbumItemTagIcon>;

IconRef MakeIcon(const char16_t* path, const CRect& crop = CRect(0, 0, 0, 0), const O2DLtGeneral& transform = {})
{
    IconRef icon(new AlbumItemTagIcon);
    CByteArray png;
    // Eight bytes are enough for a picture that is stored and compared but not drawn; the tests
    // that draw build complete pictures.
    for (BYTE b : {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A})
        png.Add(b);
    icon->InitFromPicture(png, path, transform, crop);
    return icon;
}

TEST(AlbumItemTagIconTest, AFolderPictureIsCroppedToItsCentredSquare)
{
    TestRecordHost host;
    AlbumItemTagIcon icon;
    icon.InitFromFile(u"wide.png", CSize(200, 100));
    EXPECT_TRUE(icon.IsInFolder());
    // The square takes the shorter side, 100, and starts at (200 - 100) / 2 = 50, so it spans 50
    // to 150.
    EXPECT_EQ(icon.GetCrop(), CRect(50, 0, 150, 100));
    EXPECT_NE(icon.GetGuid(), GUID_NULL);
    EXPECT_EQ(icon.GetSourcePath(), u"/usr/share/lumivault/Tag Icon/wide.png");

    // Reusing the icon shows that the crop of the first file does not linger when no size is
    // given.
    icon.InitFromFile(u"unknown.png");
    EXPECT_TRUE(icon.GetCrop().IsRectEmpty());
}

TEST(AlbumItemTagIconTest, TheRecordKeepsEveryFieldAndThePicture)
{
    const O2DLtGeneral mirror(-1, 0, 16, 0, 1, 0);
    IconRef icon = MakeIcon(u"/home/user/Pictures/face.jpg", CRect(1, 2, 30, 40), mirror);
    const Bytes bytes = StoreObject(icon);
    IconRef loaded(LoadObject<AlbumItemTagIcon>(bytes));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetSourcePath(), u"/home/user/Pictures/face.jpg");
    EXPECT_FALSE(loaded->IsInFolder());
    EXPECT_EQ(loaded->GetGuid(), icon->GetGuid());
    EXPECT_EQ(loaded->GetCrop(), CRect(1, 2, 30, 40));
    EXPECT_TRUE(loaded->GetTransform() == mirror);
    ASSERT_EQ(loaded->GetPicture().GetSize(), 8);
    EXPECT_EQ(loaded->GetPicture()[1], 0x50);
    EXPECT_EQ(StoreObject(loaded), bytes);
}

Bytes FirstFormIcon(const CString& path)
{
    return Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumItemTagIcon", 1);
        // This form holds the full path, here with a null GUID and an empty crop, and ends with a
        // picture length of 0.
        ar << DWORD(1) << path << GUID_NULL << RECT{0, 0, 0, 0};
        O2DLtGeneral identity;
        SerializeTransform(ar, identity);
        ar << DWORD(0);
    });
}

TEST(AlbumItemTagIconTest, FirstFormIconsOfTheIconFolderBecomeFolderIcons)
{
    TestRecordHost host;
    // The folder is recognised in a Windows path and without regard to case. The icon then keeps
    // the file name alone, takes the current icon folder in place of the stored one, and reports
    // the change through the host.
    IconRef folderIcon(LoadObject<AlbumItemTagIcon>(FirstFormIcon(u"C:\\Program Files\\Lumivault\\TAG ICON\\star.png")));
    ASSERT_TRUE(folderIcon);
    EXPECT_TRUE(folderIcon->IsInFolder());
    EXPECT_EQ(folderIcon->GetFileName(), u"star.png");
    EXPECT_EQ(folderIcon->GetSourcePath(), u"/usr/share/lumivault/Tag Icon/star.png");
    EXPECT_TRUE(host.m_loadModified);

    // The mark set by the first load has to be cleared, or the check for the second icon would see
    // it.
    host.m_loadModified = FALSE;
    IconRef own(LoadObject<AlbumItemTagIcon>(FirstFormIcon(u"C:\\Pictures\\star.png")));
    EXPECT_FALSE(own->IsInFolder());
    EXPECT_EQ(own->GetSourcePath(), u"C:\\Pictures\\star.png");
    EXPECT_FALSE(host.m_loadModified);
}

TEST(AlbumItemTagIconTest, AnOversizedPictureLengthIsRefused)
{
    // In a little-endian length the last byte is the highest, so raising it turns 8 into a number
    // far beyond the bytes that remain.
    Bytes bytes = StoreObject(MakeIcon(u"/a.png"));
    // The picture length sits just before the eight picture bytes at the end.
    bytes[bytes.size() - 9] = 0x7F;
    // Any cause but -1 passes, so the kind of archive error is left open.
    EXPECT_NE(ArchiveFailure([&] { delete LoadObject<AlbumItemTagIcon>(bytes); }), -1);
}

TEST(AlbumItemTagIconCacheTest, AnIconOfTheSameSourceIsShared)
{
    AlbumItemTagIconCache cache;
    // Path, compared without case, crop and transform together decide whether an icon is already
    // there. The first two calls leave one icon; a 20 x 20 crop and then another transform add one
    // each, which makes 3.
    cache.AddIcon(MakeIcon(u"/Pictures/Face.jpg", CRect(0, 0, 10, 10)));
    cache.AddIcon(MakeIcon(u"/pictures/face.JPG", CRect(0, 0, 10, 10)));
    EXPECT_EQ(cache.GetIconCount(), 1);
    cache.AddIcon(MakeIcon(u"/pictures/face.jpg", CRect(0, 0, 20, 20)));
    cache.AddIcon(MakeIcon(u"/pictures/face.jpg", CRect(0, 0, 10, 10), O2DLtGeneral(-1, 0, 0, 0, 1, 0)));
    EXPECT_EQ(cache.GetIconCount(), 3);
    EXPECT_TRUE(cache.FindBySource(u"/PICTURES/FACE.JPG", O2DLtGeneral(), nullptr));
    EXPECT_FALSE(cache.FindBySource(u"/pictures/other.jpg", O2DLtGeneral(), nullptr));
}

TEST(AlbumItemTagIconCacheTest, IconsAreFoundByGuidInBothLists)
{
    AlbumItemTagIconCache cache;
    std::vector<IconRef> icons;
    for (const char16_t* path : {u"/1.png", u"/2.png", u"/3.png", u"/4.png", u"/5.png"}) {
        icons.push_back(MakeIcon(path));
        cache.AddIcon(icons.back());
    }
    IconRef builtIn = MakeIcon(u"/builtin.png");
    cache.AddBuiltInIcon(builtIn);
    // The same source is already among the built-in icons, so the album list stays at 5.
    cache.AddIcon(MakeIcon(u"/builtin.png"));
    EXPECT_EQ(cache.GetIconCount(), 5);
    // The list is kept in ascending GUID order, whatever order the icons were added in.
    for (int i = 1; i < cache.GetIconCount(); ++i)
        EXPECT_LT(cache.GetIcon(i - 1)->GetGuid(), cache.GetIcon(i)->GetGuid());
    for (const IconRef& icon : icons)
        EXPECT_EQ(cache.FindByGuid(icon->GetGuid()).GetPtr(), icon.GetPtr());
    EXPECT_EQ(cache.FindByGuid(builtIn->GetGuid()).GetPtr(), builtIn.GetPtr());

    // An icon that was not initialised still takes a place in the built-in list, hence the count
    // of 2 below, but a search for the null GUID must not return it.
    cache.AddBuiltInIcon(IconRef(new AlbumItemTagIcon));
    EXPECT_FALSE(cache.FindByGuid(GUID_NULL));
    // Removal by GUID leaves the built-in icon where it is.
    cache.RemoveIcon(builtIn->GetGuid());
    EXPECT_EQ(cache.GetBuiltInIconCount(), 2);
    cache.RemoveIcon(icons[2]->GetGuid());
    EXPECT_EQ(cache.GetIconCount(), 4);
    EXPECT_FALSE(cache.FindByGuid(icons[2]->GetGuid()));
}

TEST(AlbumItemTagIconCacheTest, TheRecordKeepsTheAlbumIconsOnly)
{
    AlbumItemTagIconCache cache;
    cache.AddIcon(MakeIcon(u"/1.png"));
    cache.AddIcon(MakeIcon(u"/2.png"));
    cache.AddBuiltInIcon(MakeIcon(u"/3.png"));
    std::unique_ptr<AlbumItemTagIconCache> loaded(LoadObject<AlbumItemTagIconCache>(StoreObject(&cache)));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->GetIconCount(), 2);
    EXPECT_EQ(loaded->GetBuiltInIconCount(), 0);
    EXPECT_TRUE(loaded->FindByGuid(cache.GetIcon(1)->GetGuid()));
}

// A cache record of the given schema whose album icons are written in the given order.
Bytes CacheRecord(WORD schema, const std::vector<IconRef>& dropped, const std::vector<IconRef>& icons)
{
    return Store([&](CArchive& ar) {
        IndexKeys keys;
        WriteNewObject(ar, keys, "AlbumItemTagIconCache", schema);
        ar << DWORD(schema);
        // Schema 1 puts a second list ahead of the album icons; a loader has to read past it to
        // reach them.
        if (schema == 1) {
            ar << DWORD(dropped.size());
            for (const IconRef& icon : dropped)
                ar.WriteObject(icon);
        }
        ar << DWORD(icons.size());
        for (const IconRef& icon : icons)
            ar.WriteObject(icon);
    });
}

TEST(AlbumItemTagIconCacheTest, AListStoredInAnotherOrderIsSortedOnLoad)
{
    std::vector<IconRef> icons;
    for (const char16_t* path : {u"/1.png", u"/2.png", u"/3.png", u"/4.png"})
        icons.push_back(MakeIcon(path));
    // Descending order is the reverse of what the cache keeps, so a search that relies on
    // ascending GUIDs would go astray if the loader took the list as it stands.
    std::sort(icons.begin(), icons.end(), [](const IconRef& a, const IconRef& b) { return a->GetGuid() > b->GetGuid(); });
    std::unique_ptr<AlbumItemTagIconCache> loaded(LoadObject<AlbumItemTagIconCache>(CacheRecord(2, {}, icons)));
    ASSERT_TRUE(loaded);
    for (const IconRef& icon : icons)
        EXPECT_TRUE(loaded->FindByGuid(icon->GetGuid()));
}

TEST(AlbumItemTagIconCacheTest, TheOldListOfFirstFormRecordsIsDropped)
{
    const IconRef old = MakeIcon(u"/old.png");
    const IconRef kept = MakeIcon(u"/kept.png");
    std::unique_ptr<AlbumItemTagIconCache> loaded(LoadObject<AlbumItemTagIconCache>(CacheRecord(1, {old}, {kept})));
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->GetIconCount(), 1);
    EXPECT_EQ(loaded->GetIcon(0)->GetGuid(), kept->GetGuid());
    EXPECT_FALSE(loaded->FindByGuid(old->GetGuid()));
}

} // namespace

namespace {

TEST(AlbumItemTagIconCacheTest, TagsAndTheCacheShareIconsAfterLoading)
{
    TestRecordHost host;
    IconRef icon = MakeIcon(u"/face.png");
    Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
    tag->Init(nullptr, u"Face", icon);
    AlbumItemTagIconCache cache;
    cache.AddIcon(icon);

    // Tag and cache go through one archive. The archive writes the icon once and refers back to it
    // the second time, which is what lets both loaded objects point to one icon.
    const Bytes bytes = Store([&](CArchive& ar) {
        ar.WriteObject(tag);
        ar.WriteObject(&cache);
    });
    // Declared outside the callback so that the loaded objects outlive the archive.
    Kernel::CPtr<AlbumItemTag> loadedTag;
    std::unique_ptr<AlbumItemTagIconCache> loadedCache;
    Load(bytes, [&](CArchive& ar) {
        // Reading has to follow the order of writing, the tag and then the cache.
        loadedTag = dynamic_cast<AlbumItemTag*>(ar.ReadObject(RUNTIME_CLASS(AlbumItemTag)));
        loadedCache.reset(dynamic_cast<AlbumItemTagIconCache*>(ar.ReadObject(RUNTIME_CLASS(AlbumItemTagIconCache))));
    });
    ASSERT_TRUE(loadedTag && loadedCache);
    ASSERT_EQ(loadedCache->GetIconCount(), 1);
    EXPECT_EQ(loadedTag->GetIcon().GetPtr(), loadedCache->GetIcon(0).GetPtr());
}

} // namespace

namespace {

// A 32-bit picture whose left half is red and right half blue, written as a PNG file.
std::filesystem::path WriteHalvesPicture(const char* name, CSize size)
{
    LtUserMemBitmap bitmap;
    bitmap.Create(size, 32, 1, 1);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            BYTE* p = bitmap.GetScanLine(y) + x * 4;
            const bool left = x < size.cx / 2;
            // Pixels are stored as blue, green, red and alpha, so the right half sets byte 0 and
            // the left half byte 2.
            p[0] = left ? 0 : 255;
            p[1] = 0;
            p[2] = left ? 255 : 0;
            p[3] = 255;
        }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    const auto png = bitmap.CreateCommonBitmap();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png->data()),
                                                static_cast<std::streamsize>(png->size()));
    return path;
}

// Red and blue of the pixel in the middle of a row of the icon.
std::pair<int, int> RedBlue(LtUserMemBitmap* bitmap, int x)
{
    // Row 8 is the middle of the icon's 16 rows. The step per pixel comes from the bitmap's depth,
    // 3 bytes at 24 bits and 4 at 32.
    const BYTE* p = bitmap->GetScanLine(8) + x * (bitmap->GetBitsPerPixel() / 8);
    return {p[2], p[0]};
}

} // namespace

TEST(AlbumItemTagIconTest, TheBitmapIsMadeOnceFromTheCroppedSourceAndKeptForTheAlbum)
{
    const std::filesystem::path file = WriteHalvesPicture("tagicon-halves.png", CSize(40, 20));
    struct Case {
        const char* what;
        CRect crop;
        bool redLeft, blueRight;
    };
    // Red ends at x = 20. The crop from 0 to 20 therefore fills the icon with red, and the one
    // from 20 to 90 is cut at the edge of the 40 x 20 picture, which leaves blue alone.
    const Case cases[] = {
        {"whole picture", CRect(0, 0, 0, 0), true, true},
        {"left half only", CRect(0, 0, 20, 20), true, false},
        {"crop beyond the picture is clipped", CRect(20, 0, 90, 90), false, true},
    };
    for (const Case& c : cases) {
        IconRef icon(new AlbumItemTagIcon);
        // The empty picture makes GetBitmap turn to the file.
        icon->InitFromPicture(CByteArray(), CString::FromUtf8(file.c_str()), O2DLtGeneral(), c.crop);
        Kernel::CPtr<LtUserMemBitmap> bitmap = icon->GetBitmap();
        ASSERT_TRUE(bitmap) << c.what;
        EXPECT_EQ(bitmap->GetWidth(), 16) << c.what;
        EXPECT_EQ(bitmap->GetHeight(), 16) << c.what;
        // Columns 1 and 14 lie well inside the halves, away from the seam at 8 where scaling may
        // mix the colours.
        EXPECT_EQ(RedBlue(bitmap.GetPtr(), 1).first > 200, c.redLeft) << c.what;
        EXPECT_EQ(RedBlue(bitmap.GetPtr(), 14).second > 200, c.blueRight) << c.what;
        EXPECT_EQ(icon->GetBitmap(), bitmap) << "built once";
        // The record now carries the picture, so the album shows it without the file.
        ASSERT_TRUE(icon->HasPicture()) << c.what;
        IconRef loaded(LoadObject<AlbumItemTagIcon>(StoreObject(icon)));
        ASSERT_TRUE(loaded);
        // With the file out of the way, the bitmap can come from nothing but the stored record.
        // The file is put back before the next assertion, so a failed check does not leave it
        // renamed.
        std::filesystem::rename(file, file.string() + ".away");
        Kernel::CPtr<LtUserMemBitmap> stored = loaded->GetBitmap();
        std::filesystem::rename(file.string() + ".away", file);
        ASSERT_TRUE(stored) << c.what;
        EXPECT_EQ(RedBlue(stored.GetPtr(), 1), RedBlue(bitmap.GetPtr(), 1)) << c.what;
    }
    std::filesystem::remove(file);
}

TEST(AlbumItemTagIconTest, AMissingSourceIsTriedOnceUntilTheIconIsCleared)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tagicon-late.png";
    // A file left by an earlier run would make the first GetBitmap succeed.
    std::filesystem::remove(file);
    IconRef icon(new AlbumItemTagIcon);
    const CString path = CString::FromUtf8(file.c_str());
    icon->InitFromPicture(CByteArray(), path, O2DLtGeneral(), CRect(0, 0, 0, 0));
    EXPECT_FALSE(icon->GetBitmap());
    // The file exists from here on, yet the failure is remembered; InitFromPicture is what clears
    // it.
    WriteHalvesPicture("tagicon-late.png", CSize(16, 16));
    EXPECT_FALSE(icon->GetBitmap()) << "not read again after a failure";
    EXPECT_FALSE(icon->HasPicture());
    icon->InitFromPicture(CByteArray(), path, O2DLtGeneral(), CRect(0, 0, 0, 0));
    EXPECT_TRUE(icon->GetBitmap()) << "a fresh start reads the file";
    // An unreadable stored picture falls back to the file.
    CByteArray junk;
    junk.Add(0x89);
    icon->InitFromPicture(junk, path, O2DLtGeneral(), CRect(0, 0, 0, 0));
    EXPECT_TRUE(icon->GetBitmap());
    std::filesystem::remove(file);
}

namespace {

std::vector<BYTE> PngOf(LtUserMemBitmap& bitmap)
{
    const auto png = bitmap.CreateCommonBitmap();
    return png ? *png : std::vector<BYTE>();
}

CSize DeclaredSize(const CByteArray& picture)
{
    return LtUserMemBitmap::ReadDeclaredSize(picture.GetData(), static_cast<std::size_t>(picture.GetSize()));
}

} // namespace

// An album's icons are read before anything is drawn: a picture whose header asks for more than
// an icon shows must go before it is decoded, whatever its few stored bytes would decode to.
TEST(AlbumItemTagIconTest, AStoredPictureLargerThanAnIconIsRefusedBeforeItIsDecoded)
{
    LtUserMemBitmap small;
    small.Create(CSize(16, 16), 32, 1, 1);
    struct Case {
        const char* what;
        std::vector<BYTE> picture;
        bool kept;
    };
    // The limit holds for each side and not for the area: 65 x 16 has 1040 pixels against the 4096
    // of 64 x 64, and is still refused.
    const Case cases[] = {
        {"an icon's own 16 x 16", PngOf(small), true},
        {"the largest kept, 64 x 64", TestSupport::BlankOneBitPng(64, 64), true},
        {"one column too wide", TestSupport::BlankOneBitPng(65, 16), false},
        {"one row too tall", TestSupport::BlankOneBitPng(16, 65), false},
        {"11000 x 11000 in a few kilobytes", TestSupport::BlankOneBitPng(11000, 11000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.picture.empty());
        // This type carries the large picture into the record; InitFromPicture would first scale
        // it down, as the next test shows. The source path names no file, so GetBitmap has nothing
        // to fall back on.
        IconRef written(new TestSupport::StoredPictureIcon(c.picture, u"/no/such/source.png"));
        IconRef loaded(LoadObject<AlbumItemTagIcon>(StoreObject(written)));
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->HasPicture() != FALSE, c.kept);
        EXPECT_EQ(loaded->GetBitmap() != nullptr, c.kept) << "a refused picture leaves the missing icon";
    }
}

TEST(AlbumItemTagIconTest, AChosenPictureLargerThanAnIconIsStoredScaledDown)
{
    LtUserMemBitmap halves;
    halves.Create(CSize(40, 20), 32, 1, 1);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            BYTE* p = halves.GetScanLine(y) + x * 4;
            p[0] = x < 20 ? 0 : 255;
            p[1] = 0;
            p[2] = x < 20 ? 255 : 0;
            p[3] = 255;
        }
    LtUserMemBitmap small;
    small.Create(CSize(12, 12), 32, 1, 1);
    struct Case {
        const char* what;
        std::vector<BYTE> picture;
        CSize stored;
    };
    // The larger pictures become 16 x 16, even the 40 x 20 one, so the proportions are not kept;
    // 12 x 12 is not enlarged.
    const Case cases[] = {
        {"larger: scaled to the icon", PngOf(halves), CSize(16, 16)},
        {"smaller: kept as it is", PngOf(small), CSize(12, 12)},
        {"far larger: scaled to the icon", TestSupport::BlankOneBitPng(1000, 1000), CSize(16, 16)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CByteArray png;
        for (BYTE b : c.picture)
            png.Add(b);
        IconRef icon(new AlbumItemTagIcon);
        icon->InitFromPicture(png, u"/no/such/source.png", O2DLtGeneral(), CRect(0, 0, 0, 0));
        // The scaling has to happen before storing, because a stored picture of 1000 x 1000 would
        // be refused on loading.
        EXPECT_EQ(DeclaredSize(icon->GetPicture()), c.stored);
        IconRef loaded(LoadObject<AlbumItemTagIcon>(StoreObject(icon)));
        ASSERT_TRUE(loaded);
        Kernel::CPtr<LtUserMemBitmap> shown = loaded->GetBitmap();
        ASSERT_TRUE(shown) << "the album shows what was chosen";
        EXPECT_EQ(CSize(shown->GetWidth(), shown->GetHeight()), c.stored);
    }
    // The halves stay apart once scaled: red at the left, blue at the right.
    CByteArray png;
    for (BYTE b : PngOf(halves))
        png.Add(b);
    IconRef icon(new AlbumItemTagIcon);
    icon->InitFromPicture(png, u"/no/such/source.png", O2DLtGeneral(), CRect(0, 0, 0, 0));
    Kernel::CPtr<LtUserMemBitmap> shown = icon->GetBitmap();
    ASSERT_TRUE(shown);
    EXPECT_GT(RedBlue(shown.GetPtr(), 1).first, 200);
    EXPECT_GT(RedBlue(shown.GetPtr(), 14).second, 200);
}
