/*
 * Fills a data source from a copy command and compares the memory blocks byte for byte with
 * expectations put together by hand: a file list, and a picture when the focus item yields one.
 * The helpers write numbers and text low byte first, so the expected bytes do not depend on the
 * struct layouts used by the code under test. FillData produces the formats without Do; Do is what
 * sends the hint. The last test covers storing a foreign format in the drag object.
 */
#include "resources/ResourceIds.h"
#include "src/commands/CmdItemCopy.h"
#include "platform/ole/GlobalMemory.h"
#include "src/document/Hint.h"
#include "tests/src/commands/FileCommandsFixture.h"

#include <cstring>

namespace {

using CmdItemCopyTest = FileCommandsTest;

// The length comes from GlobalSize, not from a terminator, because these blocks contain zero bytes
// throughout.
std::string BlockBytes(HGLOBAL block)
{
    const auto* bytes = static_cast<const char*>(GlobalLock(block));
    std::string copy(bytes, GlobalSize(block));
    GlobalUnlock(block);
    return copy;
}

// Low byte first: é (U+00E9) becomes E9 00.
std::string Utf16Le(const std::u16string& text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

TEST_F(CmdItemCopyTest, FileListBlockIsByteExact)
{
    AlbumItem* a = AddItem("/p/a.jpg");
    AlbumItem* b = AddItem("/p/é.png");
    AlbumItem* missing = AddItem("/p/gone.jpg");
    missing->GetStatus()->SetMissing(TRUE);
    AlbumItem* collection = AddItem("/p/set");
    collection->GetStatus()->SetKind(8);
    AlbumItem* jpegFocus = AddItem("/p/focus.jpg");
    jpegFocus->GetStatus()->SetFileInfoCode(10);
    CPtrArray items;
    // The missing file and the collection sit between the two real files, so the block must skip
    // both and keep the order of the others.
    for (AlbumItem* item : {a, missing, collection, b})
        items.Add(item);

    CmdItemCopy cmd(IDS_COPY, FALSE, jpegFocus, items);
    COleDataSource source;
    cmd.FillData(source);
    ASSERT_EQ(source.GetFormatCount(), 1); // a JPEG focus item gives no picture
    const FORMATETC& format = source.GetFormat(0);
    EXPECT_EQ(format.cfFormat, CF_HDROP);
    EXPECT_EQ(format.dwAspect, 1u);
    EXPECT_EQ(format.lindex, -1);
    EXPECT_EQ(format.tymed, 1u);

    // The 20-byte DROPFILES header: the offset of the names (0x14 = 20), an unused drop point and
    // flag, then 1 for wide characters. An explicit length is needed because the literal contains
    // zeros.
    std::string expected("\x14\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\x01\0\0\0", 20);
    expected += Utf16Le(std::u16string(u"/p/a.jpg") + u'\0' + u"/p/é.png" + u'\0' + u'\0');
    EXPECT_EQ(BlockBytes(source.GetCachedGlobal(CF_HDROP)), expected);
    // Two names of 8 characters with a terminator each make 18 characters or 36 bytes; the empty
    // name that ends the list adds 2, giving 58 in total.
    EXPECT_EQ(expected.size(), 20u + 2 * (8 + 8 + 2) + 2);

    cmd.Do();
    EXPECT_EQ(HintIds(), std::vector<int>{HintItemCopy});
    EXPECT_EQ(doc.hints.back().items.size(), 3u); // the collection is copied as an item, not a file
}

std::string Le(std::uint32_t value, int bytes)
{
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

// A 24-bit picture header of width x 1 pixels.
std::string InfoHeader(int width, std::uint32_t imageBytes)
{
    // The fields add up to the 40 bytes that the first one states.
    return Le(40, 4) + Le(width, 4) + Le(1, 4) + Le(1, 2) + Le(24, 2) + Le(0, 4) + Le(imageBytes, 4) + Le(0, 4) +
           Le(0, 4) + Le(0, 4) + Le(0, 4);
}

TEST_F(CmdItemCopyTest, FocusPhotoGoesAlongAsAPicture)
{
    // Red then blue, one row: blue-green-red bytes padded to four.
    const std::string pixels("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
    // 54 is the 14-byte file header plus the 40-byte picture header, so the file has 62 bytes. Two
    // pixels take 6 bytes, padded to 8.
    const std::string bmp = "BM" + Le(54 + 8, 4) + Le(0, 4) + Le(54, 4) + InfoHeader(2, 8) + pixels;
    AlbumItem* photo = AddItem(folder.Write("red-blue.bmp", bmp));
    photo->GetStatus()->SetKind(4);
    photo->GetStatus()->SetFileInfoCode(6);
    CPtrArray items;
    items.Add(photo);
    CmdItemCopy cmd(IDS_COPY, FALSE, photo, items);
    COleDataSource source;
    cmd.FillData(source);
    ASSERT_EQ(source.GetFormatCount(), 2);
    EXPECT_EQ(source.GetFormat(1).cfFormat, CF_DIB);
    // CF_DIB is the bitmap without its 14-byte file header.
    EXPECT_EQ(BlockBytes(source.GetCachedGlobal(CF_DIB)), InfoHeader(2, 8) + pixels);
}

TEST_F(CmdItemCopyTest, EmptyListGivesNoBlock)
{
    FORMATETC format;
    // Starts from a non-null value so that the null below proves the function reset it.
    HGLOBAL block = reinterpret_cast<HGLOBAL>(1);
    EXPECT_FALSE(BuildFileDropBlock({}, format, block));
    EXPECT_EQ(block, nullptr);
}

TEST_F(CmdItemCopyTest, DragObjectStoresFormatsItDoesNotHold)
{
    AlbumItemDataObject object;
    const char bytes[] = "effect";
    FORMATETC format;
    format.cfFormat = static_cast<CLIPFORMAT>(RegisterClipboardFormat(u"Preferred DropEffect"));
    format.dwAspect = DVASPECT_CONTENT;
    format.lindex = -1;
    format.tymed = TYMED_HGLOBAL;
    STGMEDIUM medium;
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = GlobalAllocCopy(bytes, sizeof bytes);
    // FALSE leaves the medium with the caller, so the object has to keep a copy of its own, and
    // the test frees its block at the end.
    EXPECT_EQ(object.SetData(&format, &medium, FALSE), S_OK);
    HGLOBAL stored = object.GetCachedGlobal(format.cfFormat);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(BlockBytes(stored), std::string(bytes, sizeof bytes));
    GlobalFree(medium.hGlobal);
}

} // namespace
