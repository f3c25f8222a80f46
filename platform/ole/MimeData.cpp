/*
 * Translates between the layer's clipboard and drag data and Qt's. DataSourceMimeData copies each
 * block of a data source when it is built, keeps the raw bytes for Block, and also publishes them
 * in the forms Qt knows: urls, text, images or a named mime type. The bitmap functions turn a DIB
 * block into a BMP file, that file into a QImage, and a QImage back into a DIB block. The rest
 * maps drop effects, buttons and modifier keys between the two sets of flags.
 */
#include "platform/ole/MimeData.h"

#include "platform/ole/DataSource.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/Messages.h"

#include <QList>
#include <QUrl>

#include <cstring>

namespace {

constexpr DWORD BitmapInfoHeaderSize = 40;
constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;

// Copies the bytes out because a field in the array need not be aligned for T. There is no bounds
// check: the caller must know that offset plus the size of T lies within the array.
template <typename T>
T ReadAt(const QByteArray& bytes, qsizetype offset)
{
    T value{};
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

// Writes the value in the machine's own byte order; the bitmap formats are little-endian, so the
// headers built with this rely on a little-endian machine.
template <typename T>
void Append(QByteArray& bytes, T value)
{
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

QByteArray GlobalBytes(HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    const void* bytes = GlobalLock(block);
    // A null or dead handle ends here and gives an empty array, the same result as a block of no
    // bytes.
    if (!bytes)
        return {};
    QByteArray copy(static_cast<const char*>(bytes), static_cast<qsizetype>(size));
    GlobalUnlock(block);
    return copy;
}

QList<QUrl> DropFilesToUrls(const QByteArray& block)
{
    QList<QUrl> urls;
    // ReadDropFilesBlock works on a handle, so the bytes go into a temporary block that is freed
    // as soon as the names are read.
    HGLOBAL memory = GlobalAllocCopy(block.constData(), static_cast<SIZE_T>(block.size()));
    const CStringArray names = ReadDropFilesBlock(memory);
    GlobalFree(memory);
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        urls.append(QUrl::fromLocalFile(QString::fromUtf16(names[i].GetString(), names[i].GetLength())));
    return urls;
}

} // namespace

DataSourceMimeData::DataSourceMimeData(const COleDataSource& source)
{
    for (int i = 0; i < source.GetFormatCount(); ++i) {
        const FORMATETC& format = source.GetFormat(i);
        const QByteArray block = GlobalBytes(source.GetCachedGlobal(format.cfFormat));
        // The raw bytes are kept before any conversion, so Block returns them even when the switch
        // below cannot make an image or finds no mime type.
        m_blocks.emplace_back(format, block);
        // What other programs see of the same data.
        switch (format.cfFormat) {
        case CF_HDROP:
            setUrls(DropFilesToUrls(block));
            break;
        case CF_UNICODETEXT: {
            // Half the byte count gives the number of UTF-16 units; an odd last byte is ignored.
            QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(block.constData()),
                                              block.size() / 2);
            // The block may be longer than its text, so the text ends at the first null character;
            // without one the whole block is text.
            text.truncate(text.indexOf(QChar(0)) < 0 ? text.size() : text.indexOf(QChar(0)));
            setText(text);
            break;
        }
        case CF_DIB:
            if (const QImage image = DibBlockToImage(block); !image.isNull()) {
                setImageData(image);
                setData(QStringLiteral("image/bmp"), DibBlockToBmpFile(block));
            }
            break;
        default:
            if (const std::string mime = ClipboardFormatMimeType(format.cfFormat); !mime.empty())
                setData(QString::fromStdString(mime), block);
            break;
        }
    }
}

const QByteArray* DataSourceMimeData::Block(CLIPFORMAT format) const
{
    // Bound by reference on purpose: the pointer returned leads into m_blocks, not to a local
    // copy, and lasts no longer than this object.
    for (const auto& [etc, block] : m_blocks)
        if (etc.cfFormat == format)
            return &block;
    return nullptr;
}

// A DIB block is a BMP file without its 14-byte file header, so the work is to find where the
// pixels start. Returns an empty array when the header is cut short or the pixels would start
// beyond the block.
QByteArray DibBlockToBmpFile(const QByteArray& block)
{
    if (block.size() < static_cast<qsizetype>(BitmapInfoHeaderSize))
        return {};
    const auto headerSize = ReadAt<DWORD>(block, 0);
    const auto bitCount = ReadAt<WORD>(block, 14);
    const auto compression = ReadAt<DWORD>(block, 16);
    const auto coloursUsed = ReadAt<DWORD>(block, 32);
    if (headerSize < BitmapInfoHeaderSize || headerSize > static_cast<DWORD>(block.size()) || coloursUsed > 256)
        return {};
    // A colour count of zero means the full palette for depths up to 8 bits. An 8-bit bitmap with
    // a 40-byte header then has 256 entries, 1024 bytes, and its pixels start at 14 + 40 + 1024 =
    // 1078 in the file.
    qint64 tableBytes = 4 * static_cast<qint64>(coloursUsed ? coloursUsed : (bitCount <= 8 ? (1u << bitCount) : 0));
    // Three 4-byte colour masks follow a 40-byte header; larger headers hold the masks within
    // their own size, so adding 12 there would shift the pixels.
    if (compression == BI_BITFIELDS && headerSize == BitmapInfoHeaderSize)
        tableBytes += 12;
    const qint64 pixelOffset = 14 + static_cast<qint64>(headerSize) + tableBytes;
    if (pixelOffset > 14 + block.size())
        return {};
    QByteArray file;
    file.append("BM", 2);
    Append<DWORD>(file, static_cast<DWORD>(14 + block.size()));
    Append<DWORD>(file, 0);
    Append<DWORD>(file, static_cast<DWORD>(pixelOffset));
    file.append(block);
    return file;
}

QImage DibBlockToImage(const QByteArray& block)
{
    const QByteArray file = DibBlockToBmpFile(block);
    if (file.isEmpty())
        return {};
    // A file that is not empty proves the block holds at least the 40 header bytes, so these fixed
    // offsets can be read.
    const auto bitCount = ReadAt<WORD>(block, 14);
    const auto compression = ReadAt<DWORD>(block, 16);
    QImage image = QImage::fromData(file, "BMP");
    // Qt reads the fourth byte of a plain 32-bit bitmap as padding; the layer's bitmaps keep
    // straight alpha there.
    if (!image.isNull() && bitCount == 32 && compression == BI_RGB) {
        const auto width = ReadAt<LONG>(block, 4);
        const auto height = ReadAt<LONG>(block, 8);
        const qint64 rowBytes = 4 * static_cast<qint64>(image.width());
        // Counted from the start of the block, without the 14 bytes of the file header: 40 for a
        // plain header with no colour table.
        const qint64 pixelOffset = ReadAt<DWORD>(block, 0) + 4 * static_cast<qint64>(ReadAt<DWORD>(block, 32));
        // The loop reads the block directly, so all its rows must lie inside it. Rows of 32-bit
        // pixels need no padding, which makes rowBytes exact.
        if (width == image.width() && pixelOffset + rowBytes * image.height() <= block.size()) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            bool anyAlpha = false;
            for (int y = 0; y < image.height(); ++y) {
                // A positive height means the bottom row is stored first: of 3 rows, image row 0
                // comes from stored row 2. A negative height means top row first.
                const int sourceRow = height > 0 ? image.height() - 1 - y : y;
                const char* row = block.constData() + pixelOffset + rowBytes * sourceRow;
                auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    const auto alpha = static_cast<unsigned char>(row[4 * x + 3]);
                    anyAlpha = anyAlpha || alpha != 0;
                    out[x] = qRgba(qRed(out[x]), qGreen(out[x]), qBlue(out[x]), alpha);
                }
            }
            // A bitmap whose fourth bytes are all zero has no alpha at all: it is opaque.
            if (!anyAlpha)
                image = image.convertToFormat(QImage::Format_RGB32);
        }
    }
    return image;
}

// Writes a 40-byte header and uncompressed 32-bit pixels with no colour table, the layout whose
// alpha DibBlockToImage restores. A null image gives an empty block.
QByteArray ImageToDibBlock(const QImage& source)
{
    if (source.isNull())
        return {};
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    QByteArray block;
    Append<DWORD>(block, BitmapInfoHeaderSize);
    Append<LONG>(block, image.width());
    Append<LONG>(block, image.height());
    Append<WORD>(block, 1);
    Append<WORD>(block, 32);
    Append<DWORD>(block, BI_RGB);
    Append<DWORD>(block, static_cast<DWORD>(4 * image.width() * image.height()));
    Append<LONG>(block, 2835);
    Append<LONG>(block, 2835);
    Append<DWORD>(block, 0);
    Append<DWORD>(block, 0);
    // The height in the header is positive, so rows go out from the bottom up; written top first,
    // the picture would be read upside down.
    for (int y = image.height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const char pixel[4] = {static_cast<char>(qBlue(row[x])), static_cast<char>(qGreen(row[x])),
                                   static_cast<char>(qRed(row[x])), static_cast<char>(qAlpha(row[x]))};
            block.append(pixel, 4);
        }
    }
    return block;
}

Qt::DropActions ToDropActions(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

// Picks a single action when several bits are set, move before copy before link, the order
// ChooseDropEffect uses without keys; copy and link together give copy.
Qt::DropAction ToDropAction(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

DROPEFFECT FromDropAction(Qt::DropAction action)
{
    // A single action converts to a set of one; Qt::IgnoreAction has no bits and so becomes
    // DROPEFFECT_NONE.
    return FromDropActions(action);
}

DROPEFFECT FromDropActions(Qt::DropActions actions)
{
    DROPEFFECT effects = DROPEFFECT_NONE;
    if (actions & Qt::CopyAction)
        effects |= DROPEFFECT_COPY;
    if (actions & Qt::MoveAction)
        effects |= DROPEFFECT_MOVE;
    if (actions & Qt::LinkAction)
        effects |= DROPEFFECT_LINK;
    return effects;
}

// Builds the key state that ChooseDropEffect reads: Control with the left button held gives
// MK_LBUTTON and MK_CONTROL, which asks for a copy. Other buttons and modifiers, such as Alt, are
// left out.
DWORD DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    DWORD state = 0;
    if (buttons & Qt::LeftButton)
        state |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        state |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        state |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        state |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        state |= MK_CONTROL;
    return state;
}
