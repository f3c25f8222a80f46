// Icons and portable pixmaps, decoded by Qt's image readers. Their headers are read here first,
// so that sizes are checked before Qt allocates anything.
#include "platform/imaging/RasterFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <cctype>
#include <cstring>

namespace Imaging {
namespace {

std::uint32_t Read16(const BYTE* p) { return p[0] | (p[1] << 8); }
std::uint32_t Read32(const BYTE* p) { return Read16(p) | (Read16(p + 2) << 16); }

// Copies a decoded picture into a 24-bit bitmap, or a 32-bit one when it has an alpha channel.
Page FromQImage(const QImage& decoded)
{
    if (decoded.isNull() || !IsAcceptableSize(decoded.width(), decoded.height()))
        return nullptr;
    const bool alpha = decoded.hasAlphaChannel();
    // In memory these are blue, green, red, alpha with alpha not premultiplied.
    const QImage image = decoded.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    auto page = std::make_unique<LtBitmapHandle>();
    if (!page->Allocate(image.width(), image.height(), alpha ? 32 : 24))
        return nullptr;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* source = image.constScanLine(y);
        BYTE* target = page->Row(y);
        if (alpha) {
            std::memcpy(target, source, static_cast<std::size_t>(image.width()) * 4);
            continue;
        }
        for (int x = 0; x < image.width(); ++x, source += 4, target += 3)
            std::memcpy(target, source, 3);
    }
    return page;
}

std::vector<Page> DecodeWithQt(const BYTE* bytes, std::size_t length, const char* format, int imageIndex,
                               const DecodeRequest& request)
{
    std::vector<Page> pages;
    if (Detail::IsCancelled(request) || length > static_cast<std::size_t>(INT32_MAX))
        return pages;
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(length));
    QBuffer buffer(&data);
    if (!buffer.open(QIODevice::ReadOnly))
        return pages;
    QImageReader reader(&buffer, format);
    if (imageIndex > 0 && !reader.jumpToImage(imageIndex))
        return pages;
    const QSize size = reader.size();
    if (size.isValid() && !IsAcceptableSize(size.width(), size.height()))
        return pages;
    if (Page page = FromQImage(reader.read()))
        pages.push_back(std::move(page));
    return pages;
}

// Icons: the directory's largest entry (the one with most colours among equals) is the picture.
struct IconChoice {
    int index = -1;
    int width = 0;
    int height = 0;
    int bits = 0;
};

bool ChooseIcon(const BYTE* bytes, std::size_t length, IconChoice& choice)
{
    if (length < 6 || Read16(bytes) != 0 || Read16(bytes + 2) != 1)
        return false;
    const int count = static_cast<int>(Read16(bytes + 4));
    if (count == 0 || 6 + static_cast<std::size_t>(count) * 16 > length)
        return false;
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = bytes + 6 + i * 16;
        const std::uint64_t size = Read32(entry + 8), offset = Read32(entry + 12);
        if (offset + size > length || size == 0)
            continue;
        const int width = entry[0] ? entry[0] : 256, height = entry[1] ? entry[1] : 256;
        const int bits = static_cast<int>(Read16(entry + 6));
        const std::int64_t area = std::int64_t{width} * height, best = std::int64_t{choice.width} * choice.height;
        if (choice.index < 0 || area > best || (area == best && bits > choice.bits))
            choice = IconChoice{i, width, height, bits};
    }
    return choice.index >= 0;
}

// Portable maps: the kind (1 to 6), width, height and largest sample value of the text header.
struct PnmHeader {
    int kind = 0;
    std::int64_t width = 0;
    std::int64_t height = 0;
    std::int64_t maxValue = 1;
};

bool ReadPnmNumber(const BYTE* bytes, std::size_t length, std::size_t& at, std::int64_t& value)
{
    for (;;) {
        while (at < length && std::isspace(bytes[at]))
            ++at;
        if (at < length && bytes[at] == '#') {
            while (at < length && bytes[at] != '\n' && bytes[at] != '\r')
                ++at;
            continue;
        }
        break;
    }
    if (at >= length || !std::isdigit(bytes[at]))
        return false;
    value = 0;
    while (at < length && std::isdigit(bytes[at])) {
        value = value * 10 + (bytes[at++] - '0');
        if (value > 0xFFFFFF)
            return false;
    }
    return true;
}

bool ParsePnm(const BYTE* bytes, std::size_t length, PnmHeader& header)
{
    if (length < 3 || bytes[0] != 'P' || bytes[1] < '1' || bytes[1] > '6')
        return false;
    header.kind = bytes[1] - '0';
    std::size_t at = 2;
    if (!ReadPnmNumber(bytes, length, at, header.width) || !ReadPnmNumber(bytes, length, at, header.height))
        return false;
    const bool bitmap = header.kind == 1 || header.kind == 4;
    if (!bitmap && (!ReadPnmNumber(bytes, length, at, header.maxValue) || header.maxValue < 1 ||
                    header.maxValue > 65535))
        return false;
    return IsAcceptableSize(header.width, header.height);
}

int PnmBits(const PnmHeader& header)
{
    const int sample = header.maxValue > 255 ? 16 : 8;
    switch (header.kind) {
    case 1:
    case 4: return 1;
    case 2:
    case 5: return sample;
    default: return sample * 3;
    }
}

} // namespace

namespace Detail {

bool IcoInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    IconChoice choice;
    if (!ChooseIcon(bytes, length, choice))
        return false;
    info.format = kFormatIco;
    info.width = choice.width;
    info.height = choice.height;
    info.bitsPerPixel = choice.bits ? choice.bits : 32;
    info.pageCount = 1;
    return true;
}

std::vector<Page> DecodeIco(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    IconChoice choice;
    if (!IsWanted(request, 0) || !ChooseIcon(bytes, length, choice))
        return {};
    return DecodeWithQt(bytes, length, "ico", choice.index, request);
}

bool PnmInfo(const BYTE* bytes, std::size_t length, RasterFileInfo& info)
{
    PnmHeader header;
    if (!ParsePnm(bytes, length, header))
        return false;
    info.format = kFormatPnm;
    info.width = static_cast<int>(header.width);
    info.height = static_cast<int>(header.height);
    info.bitsPerPixel = PnmBits(header);
    info.pageCount = 1;
    return true;
}

std::vector<Page> DecodePnm(const BYTE* bytes, std::size_t length, const DecodeRequest& request)
{
    PnmHeader header;
    if (!IsWanted(request, 0) || !ParsePnm(bytes, length, header))
        return {};
    static const char* const kNames[] = {"pbm", "pgm", "ppm"};
    return DecodeWithQt(bytes, length, kNames[(header.kind - 1) % 3], 0, request);
}

} // namespace Detail

} // namespace Imaging
