/*
 * Checks the chain from raw memory blocks to clipboard data: global memory handles, registered
 * format numbers with their names and MIME types, and the DROPFILES block that carries file names.
 * Small helpers turn byte vectors into blocks and back, so layouts can be compared byte by byte.
 * The drop tests build a block from paths and query it, then feed damaged blocks to the reader,
 * which must return only names that lie wholly inside. Blocks made here are released with
 * `GlobalFree` by the test that holds them.
 */
#include "platform/ole/ClipboardFormats.h"
#include "platform/ole/GlobalMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The caller owns the new block and has to free it.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    return GlobalAllocCopy(bytes.data(), bytes.size());
}

// The bytes are copied while the lock is held, and the lock is then given back, so the block's
// lock count is the same afterwards.
std::vector<BYTE> BytesOf(HGLOBAL block)
{
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(block));
    std::vector<BYTE> copy(bytes, bytes + GlobalSize(block));
    GlobalUnlock(block);
    return copy;
}

// A DROPFILES head with the given offset and width, then the raw name bytes.
std::vector<BYTE> DropBlock(DWORD offset, BOOL wide, const std::vector<BYTE>& names)
{
    DROPFILES head;
    head.pFiles = offset;
    head.fWide = wide;
    // The names start right behind the 20-byte head, so only an offset of 20 points at them; other
    // values make a damaged block on purpose.
    std::vector<BYTE> bytes(sizeof head + names.size());
    std::memcpy(bytes.data(), &head, sizeof head);
    std::copy(names.begin(), names.end(), bytes.begin() + sizeof head);
    return bytes;
}

// Taking a view with its own length lets zero characters inside the text through, which the lists
// of names depend on.
std::vector<BYTE> Wide(std::u16string_view text)
{
    std::vector<BYTE> bytes(text.size() * 2);
    std::memcpy(bytes.data(), text.data(), bytes.size());
    return bytes;
}

TEST(GlobalMemory, BlocksAreZeroFilledCountLocksAndRefuseStrangers)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 16);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(GlobalSize(block), 16u);
    EXPECT_EQ(BytesOf(block), std::vector<BYTE>(16, 0));
    ASSERT_NE(GlobalLock(block), nullptr);
    ASSERT_NE(GlobalLock(block), nullptr);
    // GlobalUnlock tells whether the block is still locked. After two locks the first call leaves
    // one and returns true, the second reaches zero and returns false, and a further call must not
    // take the count below zero.
    EXPECT_TRUE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(GlobalFree(block), nullptr);
    // A freed or made-up handle is refused, never followed.
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalSize(block), 0u);
    // GlobalFree returns null on success and the handle itself on failure, so a second free gives
    // `block` back.
    EXPECT_EQ(GlobalFree(block), block);
    int notABlock = 0;
    EXPECT_EQ(GlobalLock(&notABlock), nullptr);
    EXPECT_EQ(GlobalAlloc(GHND, GlobalMemoryLimit + 1), nullptr);
    // A block of size zero is still a real handle with an address to lock, unlike a failed
    // allocation.
    HGLOBAL empty = GlobalAlloc(GHND, 0);
    EXPECT_NE(GlobalLock(empty), nullptr);
    GlobalUnlock(empty);
    GlobalFree(empty);
}

TEST(ClipboardFormats, RegisteredNamesGetStableNumbersFrom0xC000)
{
    const UINT clipboard = RegisterClipboardFormat(u"Lumivault Clipboard Format{9C626157-8928-4a22-80A2-9586239CCC1B}");
    const UINT item = RegisterClipboardFormat(u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}");
    EXPECT_GE(clipboard, FirstRegisteredClipboardFormat);
    // Format numbers must fit in sixteen bits.
    EXPECT_LE(item, 0xFFFFu);
    EXPECT_NE(clipboard, item);
    EXPECT_EQ(RegisterClipboardFormat(u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}"), item);
    // Names are told apart exactly.
    EXPECT_NE(RegisterClipboardFormat(u"lumivault item format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}"), item);
    EXPECT_EQ(RegisterClipboardFormat(u""), 0u);
    EXPECT_EQ(RegisterClipboardFormat(nullptr), 0u);
    // 256 characters is one more than the 255 that a registered name may have.
    EXPECT_EQ(RegisterClipboardFormat(std::u16string(256, u'x').c_str()), 0u);

    char16_t name[100];
    // The result counts characters without the closing zero: 21 for the words and 38 for the
    // braced identifier make 59.
    EXPECT_EQ(GetClipboardFormatName(item, name, 100), 59);
    EXPECT_EQ(std::u16string(name), u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}");
    // Room for 10 means nine characters and the zero, so the name is cut after "Lumivault".
    EXPECT_EQ(GetClipboardFormatName(item, name, 10), 9);
    EXPECT_EQ(std::u16string(name), u"Lumivault");
    // Predefined formats have no registered name, and neither does a number that was never handed
    // out; both give 0.
    EXPECT_EQ(GetClipboardFormatName(CF_HDROP, name, 100), 0);
    EXPECT_EQ(GetClipboardFormatName(0xFFFF, name, 100), 0);
}

TEST(ClipboardFormats, MimeTypes)
{
    const UINT item = RegisterClipboardFormat(u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}");
    // Every character other than a letter or digit here becomes one underscore. The three after
    // `d`, a quote, a line break and an accented letter, give the three at the end; the accented
    // letter counts once although UTF-8 needs two bytes for it.
    const UINT odd = RegisterClipboardFormat(u"a/b;c=\"d\"\n\u00e9");
    struct Case {
        UINT format;
        const char* mime;
    } cases[] = {
        {CF_HDROP, "text/uri-list"},
        {CF_DIB, "image/bmp"},
        {CF_UNICODETEXT, "text/plain;charset=utf-8"},
        {item, "application/x-lumivault-Lumivault_Item_Format_13AE98DA-E051-4f6e-A403-34AA3B3901A2_"},
        {odd, "application/x-lumivault-a_b_c__d___"},
        {CF_BITMAP, ""},
        {0xFFFE, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClipboardFormatMimeType(c.format), c.mime) << c.format;
}

TEST(DropFiles, BlockLayoutHasWideNamesAndADoubleZero)
{
    CStringArray paths;
    paths.Add(CString(u"a"));
    paths.Add(CString(u"bc"));
    HGLOBAL block = BuildDropFilesBlock(paths);
    ASSERT_NE(block, nullptr);
    // The first four bytes are the offset 20, the next twelve the unused point and its flag, and
    // the 1 at byte 16 marks wide names. Twelve bytes of text follow: each name with its zero,
    // then one more zero to end the list.
    const std::vector<BYTE> expected = {20, 0, 0, 0, 0, 0, 0,   0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        1,  0, 0, 0, 'a', 0, 0, 0, 'b', 0, 'c', 0, 0, 0, 0, 0};
    EXPECT_EQ(BytesOf(block), expected);
    // The index 0xFFFFFFFF asks for the number of names instead of a name.
    EXPECT_EQ(DragQueryFile(block, 0xFFFFFFFF, nullptr, 0), 2u);
    char16_t name[8];
    EXPECT_EQ(DragQueryFile(block, 1, name, 8), 2u);
    EXPECT_EQ(std::u16string(name), u"bc");
    // Without a buffer the answer is the length needed, not counting the zero. With room for 2,
    // one character and the zero fit, so the result is 1.
    EXPECT_EQ(DragQueryFile(block, 1, nullptr, 0), 2u);
    EXPECT_EQ(DragQueryFile(block, 1, name, 2), 1u);
    EXPECT_EQ(std::u16string(name), u"b");
    EXPECT_EQ(DragQueryFile(block, 2, name, 8), 0u);
    GlobalFree(block);
    EXPECT_EQ(BuildDropFilesBlock(CStringArray()), nullptr);
}

TEST(DropFiles, ReadingStaysInsideTheBlock)
{
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        std::vector<std::u16string> names;
    };
    std::vector<BYTE> narrow = {'/', 'x', 0, 0xC3, 0xA9, 0, 0};
    // A name counts only if its own zero lies inside the block. In "name cut at the end" the five
    // characters stop after `/b`, so just `/a` is returned. Explicit lengths keep the embedded
    // zeros, at which a plain literal would end. The offset 0xFFFFFFF0 sits so close to the 32-bit
    // limit that adding to it could wrap round.
    const Case cases[] = {
        {"wide names", DropBlock(20, TRUE, Wide(std::u16string(u"/a\0/b\0\0", 7))), {u"/a", u"/b"}},
        {"no final terminator", DropBlock(20, TRUE, Wide(u"/a")), {}},
        {"name cut at the end", DropBlock(20, TRUE, Wide(std::u16string(u"/a\0/b", 5))), {u"/a"}},
        {"odd last byte", [] { auto b = DropBlock(20, TRUE, Wide(std::u16string(u"/a\0", 3))); b.push_back('z'); return b; }(), {u"/a"}},
        {"offset past the end", DropBlock(0xFFFFFFF0, TRUE, Wide(std::u16string(u"/a\0\0", 4))), {}},
        {"offset into the head", DropBlock(4, TRUE, {}), {}},
        {"narrow names as UTF-8", DropBlock(20, FALSE, narrow), {u"/x", u"\u00e9"}},
        {"head cut short", {20, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HGLOBAL block = BlockOf(c.bytes);
        const CStringArray names = ReadDropFilesBlock(block);
        // The sizes must match before the loop, which indexes the returned array by the expected
        // count.
        ASSERT_EQ(names.GetSize(), static_cast<INT_PTR>(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i)
            EXPECT_EQ(names[static_cast<INT_PTR>(i)].Str(), c.names[i]);
        GlobalFree(block);
    }
    EXPECT_EQ(ReadDropFilesBlock(nullptr).GetSize(), 0);
}

} // namespace
