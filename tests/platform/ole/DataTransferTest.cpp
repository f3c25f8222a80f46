/*
 * Moves blocks of data between COleDataSource, COleDataObject and Qt's QMimeData and checks that
 * formats, order and bytes survive. A source is filled with CacheGlobalData, then reaches a data
 * object directly through Attach, over the clipboard, or through a drag driver; foreign data
 * enters through AttachMimeData. Bitmap conversion and the mapping of drop effects and keys are
 * tested on their own. Block ownership runs through all of it: blocks given to CacheGlobalData are
 * left to the source, while blocks obtained from GetGlobalData are freed by the test, mainly
 * through TakeBytes.
 */
#include "platform/ole/DataObject.h"
#include "platform/ole/DataSource.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ole/MimeData.h"
#include "platform/ui/Messages.h"
#include "tests/platform/ole/GuiApplication.h"

#include <QClipboard>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

const char16_t* const ItemFormatName = u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}";

// The caller owns the new block until it passes it on or releases it.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes)
{
    return GlobalAllocCopy(bytes.data(), bytes.size());
}

// Frees the block after copying, so the handle must not be used again. A block that can't be
// locked gives an empty vector. Since the tests compare whole vectors, GlobalSize has to report
// the exact size asked for, not a rounded one.
std::vector<BYTE> TakeBytes(HGLOBAL block)
{
    std::vector<BYTE> copy;
    if (const auto* bytes = static_cast<const BYTE*>(GlobalLock(block))) {
        copy.assign(bytes, bytes + GlobalSize(block));
        GlobalUnlock(block);
    }
    GlobalFree(block);
    return copy;
}

std::vector<CLIPFORMAT> EnumeratedFormats(COleDataObject& data)
{
    std::vector<CLIPFORMAT> formats;
    FORMATETC format;
    // Restarts the enumeration, so the function can be called repeatedly on one object. The
    // formats come back in the order the object reports them, which the tests compare too.
    data.BeginEnumFormats();
    while (data.GetNextFormat(&format))
        formats.push_back(format.cfFormat);
    return formats;
}

// Two by two pixels, each with its own colour and alpha.
QImage SmallImage()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 128));
    image.setPixel(0, 1, qRgba(0, 0, 255, 64));
    // A fully transparent pixel that still has a colour. Premultiplying by alpha would turn 10,
    // 20, 30 into zeros, so this pixel shows whether alpha stays straight.
    image.setPixel(1, 1, qRgba(10, 20, 30, 0));
    return image;
}

class DataTransfer : public ::testing::Test {
protected:
    // Runs before the first fixture object is built, so the application exists before any test
    // uses the clipboard.
    static void SetUpTestSuite() { EnsureGuiApplication(); }
    const CLIPFORMAT m_item = static_cast<CLIPFORMAT>(RegisterClipboardFormat(ItemFormatName));
    const std::vector<BYTE> m_itemBlock = {2, 0, 0, 0, 0xAA, 0xBB, 0, 0x11, 0x22, 0x33, 0x44};
};

TEST_F(DataTransfer, RegisteredFormatRoundTripsThroughTheClipboard)
{
    CStringArray paths;
    paths.Add(CString(u"/photos/a.jpg"));
    {
        // The source is destroyed at the end of this block, before the clipboard is read, so the
        // clipboard's data must not depend on it.
        COleDataSource source;
        source.CacheGlobalData(CF_HDROP, BuildDropFilesBlock(paths));
        source.CacheGlobalData(m_item, BlockOf(m_itemBlock));
        source.SetClipboard();
    }
    COleDataObject data;
    ASSERT_TRUE(data.AttachClipboard());
    EXPECT_TRUE(data.IsDataAvailable(m_item));
    EXPECT_FALSE(data.IsDataAvailable(CF_DIB));
    EXPECT_EQ(TakeBytes(data.GetGlobalData(m_item)), m_itemBlock);
    // Formats are listed in the order they were cached.
    EXPECT_EQ((std::vector<CLIPFORMAT>{CF_HDROP, m_item}), EnumeratedFormats(data));
    EXPECT_EQ(data.GetGlobalData(CF_DIB), nullptr);

    // Other programs see the same data under the MIME types.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->urls(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/photos/a.jpg"))});
    EXPECT_EQ(mime->data(QString::fromStdString(ClipboardFormatMimeType(m_item))),
              QByteArray(reinterpret_cast<const char*>(m_itemBlock.data()), m_itemBlock.size()));
}

TEST_F(DataTransfer, DataSourceReadDirectlyAndItsCacheReplaced)
{
    COleDataSource source;
    source.CacheGlobalData(m_item, BlockOf({1}));
    // Caching a format again replaces its block, so below it is listed once and has the later
    // contents.
    source.CacheGlobalData(m_item, BlockOf(m_itemBlock));
    COleDataObject data;
    data.Attach(&source);
    EXPECT_EQ(EnumeratedFormats(data), std::vector<CLIPFORMAT>{m_item});
    EXPECT_EQ(TakeBytes(data.GetGlobalData(m_item)), m_itemBlock);

    // Storing data is for formats the source offers; it keeps a copy unless told to take it.
    FORMATETC offered{m_item, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{TYMED_HGLOBAL, BlockOf({7, 7}), nullptr};
    // With FALSE the source copies the block and the caller keeps its own, which is why the medium
    // is still readable below and must be released here.
    EXPECT_EQ(source.SetData(&offered, &medium, FALSE), S_OK);
    EXPECT_EQ(TakeBytes(data.GetGlobalData(m_item)), (std::vector<BYTE>{7, 7}));
    EXPECT_EQ(GlobalSize(medium.hGlobal), 2u);
    ReleaseStgMedium(&medium);
    FORMATETC other{CF_DIB, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM foreign{TYMED_HGLOBAL, BlockOf({1}), nullptr};
    // TRUE would hand the block over, but a refused call leaves it with the caller, who releases
    // it.
    EXPECT_EQ(source.SetData(&other, &foreign, TRUE), DV_E_FORMATETC);
    ReleaseStgMedium(&foreign);

    source.Empty();
    // The attached object looks at the source itself and not at a snapshot, so emptying the source
    // shows through it.
    EXPECT_FALSE(data.IsDataAvailable(m_item));
}

TEST_F(DataTransfer, ForeignMimeDataOffersOnlyTheStandardFormats)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/a")), QUrl(QStringLiteral("https://example.org/b")),
                  QUrl::fromLocalFile(QStringLiteral("/c d"))});
    mime.setText(QStringLiteral("caf\u00e9"));
    // A block that claims to be ours but comes from elsewhere is not offered.
    mime.setData(QString::fromStdString(ClipboardFormatMimeType(m_item)), QByteArray("\x01\0\0\0", 4));
    COleDataObject data;
    data.AttachMimeData(&mime);
    EXPECT_EQ((std::vector<CLIPFORMAT>{CF_HDROP, CF_UNICODETEXT}), EnumeratedFormats(data));
    EXPECT_FALSE(data.IsDataAvailable(m_item));
    EXPECT_EQ(data.GetGlobalData(m_item), nullptr);

    HGLOBAL drop = data.GetGlobalData(CF_HDROP);
    const CStringArray names = ReadDropFilesBlock(drop);
    GlobalFree(drop);
    // Three URLs went in, but the https one has no local path and is left out of the file list.
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(names[0], CString(u"/a"));
    EXPECT_EQ(names[1], CString(u"/c d"));

    STGMEDIUM medium;
    ASSERT_TRUE(data.GetData(CF_UNICODETEXT, &medium));
    // UTF-16, low byte first, with a terminator: four characters and a zero make 10 bytes.
    // TakeBytes frees the medium's block, so the medium must not be released as well.
    EXPECT_EQ(TakeBytes(medium.hGlobal), (std::vector<BYTE>{'c', 0, 'a', 0, 'f', 0, 0xE9, 0, 0, 0}));
}

TEST_F(DataTransfer, PicturesTravelAsPackedBitmapsWithStraightAlpha)
{
    const QByteArray dib = ImageToDibBlock(SmallImage());
    // A 40-byte header and 2 rows of 2 pixels at 4 bytes each, with no file header in front.
    ASSERT_EQ(dib.size(), 40 + 16);
    // Bottom-up rows: the first pixel stored is the bottom-left one, blue, alpha 64.
    EXPECT_EQ(QByteArray(dib.constData() + 40, 4), QByteArray("\xFF\0\0\x40", 4));
    EXPECT_EQ(DibBlockToImage(dib).convertToFormat(QImage::Format_ARGB32), SmallImage());

    COleDataSource source;
    source.CacheGlobalData(CF_DIB, GlobalAllocCopy(dib.constData(), static_cast<SIZE_T>(dib.size())));
    DataSourceMimeData mime(source);
    EXPECT_TRUE(mime.hasImage());
    EXPECT_EQ(qvariant_cast<QImage>(mime.imageData()).convertToFormat(QImage::Format_ARGB32), SmallImage());
    // A BMP file begins with "BM", which the packed block lacks, so a file header has to be added
    // for this MIME type.
    EXPECT_EQ(mime.data(QStringLiteral("image/bmp")).left(2), QByteArray("BM"));

    // An image from another program arrives as a packed bitmap too.
    QMimeData foreign;
    foreign.setImageData(SmallImage());
    COleDataObject data;
    data.AttachMimeData(&foreign);
    ASSERT_TRUE(data.IsDataAvailable(CF_DIB));
    const std::vector<BYTE> block = TakeBytes(data.GetGlobalData(CF_DIB));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(block.data()), block.size()), dib);
}

TEST_F(DataTransfer, DamagedBitmapBlocksGiveNoPicture)
{
    const QByteArray good = ImageToDibBlock(SmallImage());
    // Works on a copy and overwrites four bytes, so each case differs from the good block in a
    // single header field.
    auto patched = [&](int offset, DWORD value) {
        QByteArray bytes = good;
        std::memcpy(bytes.data() + offset, &value, sizeof value);
        return bytes;
    };
    // The offsets are header fields: 0 is the header's size, 4 the width, 8 the height and 32 the
    // number of colours. As a signed number, 0x80000000 is the lowest 32-bit value and has no
    // positive counterpart, which matters because negative heights mean top-down rows. Fifty bytes
    // hold the header, one full row of 8 and 2 bytes of the next.
    const QByteArray damaged[] = {
        {},
        good.left(39),
        patched(0, 12),            // header too small
        patched(0, 0x7FFFFFFF),    // header larger than the block
        patched(32, 100000),       // colour table larger than anything real
        patched(4, 0x7FFFFFFF),    // width far beyond the pixels
        patched(8, 0x80000000),    // height beyond any row count
        good.left(50),             // rows cut short
    };
    for (const QByteArray& block : damaged) {
        const QImage image = DibBlockToImage(block);
        // A picture is tolerated if it has no more pixels than the original four; what must not
        // come out is one sized by the damaged fields.
        EXPECT_TRUE(image.isNull() || image.width() * image.height() <= 4) << block.size();
    }
}

TEST_F(DataTransfer, DragsWithoutADisplayEndWithNoEffectAndADriverRunsThem)
{
    COleDataSource source;
    source.CacheGlobalData(m_item, BlockOf(m_itemBlock));
    const DWORD pixels[4] = {0xFF0000FF, 0x80FF0000, 0, 0};
    source.SetDragImage(2, 2, pixels, POINT{1, 1});
    EXPECT_TRUE(source.HasDragImage());
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_NONE);

    std::vector<BYTE> seen;
    COleDataSource::SetDragDropDriver([&](COleDataSource& dragged, DROPEFFECT allowed) {
        COleDataObject data;
        data.Attach(&dragged);
        seen = TakeBytes(data.GetGlobalData(m_item));
        // Claims an effect that wasn't allowed. DoDragDrop must cut the answer down to the allowed
        // ones, so copy | link becomes copy.
        return allowed | DROPEFFECT_LINK;
    });
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_COPY);
    // The driver is shared by all sources and refers to this test's locals, so it must be removed
    // before the test returns.
    COleDataSource::SetDragDropDriver(nullptr);
    EXPECT_EQ(seen, m_itemBlock);
}

TEST(DragActions, EffectsAndKeysConvertBothWays)
{
    // Scrolling has no Qt action and is dropped in the conversion.
    EXPECT_EQ(ToDropActions(DROPEFFECT_COPY | DROPEFFECT_LINK | DROPEFFECT_SCROLL), Qt::CopyAction | Qt::LinkAction);
    EXPECT_EQ(FromDropActions(Qt::MoveAction | Qt::CopyAction), DROPEFFECT_MOVE | DROPEFFECT_COPY);
    EXPECT_EQ(FromDropAction(Qt::IgnoreAction), DROPEFFECT_NONE);
    EXPECT_EQ(DragKeyState(Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier),
              static_cast<DWORD>(MK_LBUTTON | MK_CONTROL | MK_SHIFT));
    // Alt leaves no trace in the result; the buttons alone are reported.
    EXPECT_EQ(DragKeyState(Qt::RightButton | Qt::MiddleButton, Qt::AltModifier),
              static_cast<DWORD>(MK_RBUTTON | MK_MBUTTON));
}

} // namespace
