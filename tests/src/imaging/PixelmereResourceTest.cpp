#include "src/imaging/PixelmereResource.h"

#include "BitmapTestSupport.h"
#include "outside/common/FFStorage.h"
#include "outside/common/SerializeSchema.h"
#include "outside/gdi/LtBitmap.h"
#include "platform/imaging/RasterFile.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ZipFixture.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

class PixelmereResourceTest : public ::testing::Test {
protected:
    TestSupport::TestFolder folder;

    CString PathOf(const std::string& name) const { return CString::FromUtf8((folder / name).string()); }

    // A compound file whose stream (after the schema number) holds what write puts there.
    CString WriteCompound(const std::string& name, LPCTSTR stream, const std::function<void(CArchive&)>& write)
    {
        const CString path = PathOf(name);
        OCFFStorage storage(path, OCFFStorage::modeCreate);
        CArchive* ar = storage.OpenArchive(stream, nullptr, 2, FALSE);
        EXPECT_NE(ar, nullptr);
        if (ar) {
            OCFF::SerializeSchema(*ar, 1);
            write(*ar);
            storage.CloseArchive(ar);
        }
        storage.Commit(1);
        return path;
    }

    // Pixel (x, y) of a 24-bit picture: blue x * 10 + 1, green y * 10 + 1, red 7.
    static CLtBitmap Numbered(int width, int height)
    {
        CLtBitmap bitmap;
        bitmap.Create(width, height, 24);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                BYTE* p = bitmap.GetBits(CPoint(x, y));
                p[0] = BYTE(x * 10 + 1), p[1] = BYTE(y * 10 + 1), p[2] = 7;
            }
        return bitmap;
    }

    static std::string Png(int width, int height)
    {
        std::vector<BYTE> bytes;
        EXPECT_TRUE(Imaging::EncodePng(*BitmapTest::Numbered(width, height, 24)->GetHandle(), bytes));
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(PixelmereResourceTest, OlderFormGivesTheFlatBitmap)
{
    const CString path = WriteCompound("old.kvr", _T("Flat"), [](CArchive& ar) { Numbered(5, 3).Serialize(ar); });
    PixelmereResource resource;
    ASSERT_TRUE(resource.Load(path));
    ASSERT_TRUE(resource.GetBitmap());
    ASSERT_EQ(resource.GetBitmap()->GetWidth(), 5);
    ASSERT_EQ(resource.GetBitmap()->GetHeight(), 3);
    EXPECT_EQ(BitmapTest::SameAs(resource.GetBitmap(), BitmapTest::Numbered(5, 3, 24)), "");
}

TEST_F(PixelmereResourceTest, DamagedFlatBitmapsAreRefused)
{
    auto header = [](DWORD width, DWORD height, WORD bits, DWORD palette) {
        return [=](CArchive& ar) { ar << width << height << bits << palette; };
    };
    struct Case {
        const char* what;
        std::function<void(CArchive&)> write;
    };
    const Case cases[] = {
        {"pixels missing", header(4, 4, 24, 0)},
        {"pixels cut short",
         [](CArchive& ar) {
             ar << DWORD(4) << DWORD(4) << WORD(24) << DWORD(0);
             ar.Write(std::string(40, 'x').data(), 40);
         }},
        {"a depth the library has not", header(4, 4, 16, 0)},
        {"a size beyond any picture", header(0x10000, 0x10000, 32, 0)},
        {"a width that overflows a row", header(0xFFFFFFFF, 1, 32, 0)},
        {"the widest row, its pixels missing", header(1u << 27, 1, 32, 0)},
        {"an 8-bit bitmap without palette", header(1, 1, 8, 0)},
        {"a palette on a 24-bit bitmap", header(1, 1, 24, 1)},
        {"a palette too long", header(1, 1, 8, 257)},
        {"only half a header", [](CArchive& ar) { ar << DWORD(4); }},
    };
    for (const Case& c : cases) {
        const CString path = WriteCompound("bad.kvr", _T("Flat"), c.write);
        PixelmereResource resource;
        EXPECT_FALSE(resource.Load(path)) << c.what;
        EXPECT_FALSE(resource.GetBitmap()) << c.what;
    }
}

TEST_F(PixelmereResourceTest, NewerFormDecodesTheFlattenedEntry)
{
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> entries;
        BOOL loaded;
        int width; // 0: the bitmap stays empty
    };
    const Case cases[] = {
        {"a picture", {{"document.xml", "<doc/>"}, {"flattened.png", Png(6, 4)}}, TRUE, 6},
        {"no flattened entry", {{"document.xml", "<doc/>"}, {"preview.png", Png(6, 4)}}, FALSE, 0},
        {"an undecodable entry", {{"flattened.png", "not a picture"}}, TRUE, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TestSupport::WriteZip(folder / "new.kvr", c.entries)) << c.what;
        PixelmereResource resource;
        EXPECT_EQ(resource.Load(PathOf("new.kvr")), c.loaded) << c.what;
        if (!c.loaded) {
            EXPECT_FALSE(resource.GetBitmap()) << c.what;
        } else if (c.width == 0) {
            ASSERT_TRUE(resource.GetBitmap()) << c.what;
            EXPECT_FALSE(resource.GetBitmap()->IsValid()) << c.what;
        } else {
            ASSERT_TRUE(resource.GetBitmap()) << c.what;
            EXPECT_EQ(BitmapTest::SameAs(resource.GetBitmap(), BitmapTest::Numbered(6, 4, 24)), "") << c.what;
        }
    }
}

TEST_F(PixelmereResourceTest, FilesInNeitherFormGiveFalse)
{
    const CString noFlat =
        WriteCompound("other.kvr", _T("Contents"), [](CArchive& ar) { Numbered(2, 2).Serialize(ar); });
    const std::pair<const char*, CString> cases[] = {
        {"a compound file without Flat", noFlat},
        {"a text file", CString::FromUtf8(folder.Write("text.kvr", "plain text").string())},
        {"an empty file", CString::FromUtf8(folder.Write("empty.kvr", "").string())},
        {"no file", PathOf("missing.kvr")},
    };
    for (const auto& [what, path] : cases) {
        PixelmereResource resource;
        EXPECT_FALSE(resource.Load(path)) << what;
        EXPECT_FALSE(resource.GetBitmap()) << what;
    }
}

} // namespace
