#pragma once
// The compiled form of ICON and CURSOR resources: one or more PNG images of different sizes,
// each with a hot spot, written by the resource compiler and read by the icon loader.
//
//   "LVIG", u16 count, u16 sharper, then count entries (u16 width, height, hot x, hot y; u32
//   offset of the PNG from the start of the resource, u32 its size), then the PNG files;
//   little-endian. The last sharper entries are pictures of earlier ones at twice their size,
//   for screens of twice the density, and are never chosen for a size of their own.
//
// Header-only and free of the layer, so that the compiler can use it on its own.
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace IconGroup {

constexpr size_t kMaxImages = 16;
constexpr unsigned kMaxSide = 256;
constexpr size_t kHeaderBytes = 8;
constexpr size_t kEntryBytes = 16;

struct Image {
    unsigned width = 0;
    unsigned height = 0;
    unsigned hotX = 0;
    unsigned hotY = 0;
    std::string_view png; // points into the resource, or into the caller's file
    // Whether it is another image's picture at twice the size rather than a size of its own.
    bool sharper = false;
};

struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace Detail {

inline std::uint32_t Big32(const unsigned char* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}
inline std::uint32_t Little(const unsigned char* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | p[i];
    return value;
}
inline void PutLittle(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

} // namespace Detail

// The width and height a PNG file's header gives; throws when it is no PNG or a side is 0 or
// above largest (an icon's limit unless told).
inline void PngSize(std::string_view png, unsigned& width, unsigned& height, unsigned largest = kMaxSide)
{
    static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const auto* p = reinterpret_cast<const unsigned char*>(png.data());
    if (png.size() < 33 || std::memcmp(p, signature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        throw Error("not a PNG file");
    width = Detail::Big32(p + 16);
    height = Detail::Big32(p + 20);
    if (width == 0 || height == 0 || width > largest || height > largest)
        throw Error("PNG size out of range");
}

// The sharper images must follow all the others.
inline std::string Write(const std::vector<Image>& images)
{
    if (images.empty() || images.size() > kMaxImages)
        throw Error("an icon holds 1 to " + std::to_string(kMaxImages) + " images");
    size_t sharper = 0;
    for (const Image& image : images) {
        if (sharper != 0 && !image.sharper)
            throw Error("an image of its own size after a sharper picture");
        sharper += image.sharper ? 1 : 0;
    }
    if (sharper == images.size())
        throw Error("sharper pictures without an image of their own size");
    std::string out = "LVIG";
    Detail::PutLittle(out, static_cast<std::uint32_t>(images.size()), 2);
    Detail::PutLittle(out, static_cast<std::uint32_t>(sharper), 2);
    size_t offset = kHeaderBytes + kEntryBytes * images.size();
    for (const Image& image : images) {
        Detail::PutLittle(out, image.width, 2);
        Detail::PutLittle(out, image.height, 2);
        Detail::PutLittle(out, image.hotX, 2);
        Detail::PutLittle(out, image.hotY, 2);
        Detail::PutLittle(out, static_cast<std::uint32_t>(offset), 4);
        Detail::PutLittle(out, static_cast<std::uint32_t>(image.png.size()), 4);
        offset += image.png.size();
    }
    for (const Image& image : images)
        out.append(image.png);
    return out;
}

// Every image of a compiled resource, checked: sizes match the PNG headers, hot spots lie
// inside, nothing reaches past the end. Throws Error on anything else.
inline std::vector<Image> Read(std::string_view data)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data.data());
    if (data.size() < kHeaderBytes || std::memcmp(p, "LVIG", 4) != 0)
        throw Error("not an icon resource");
    const size_t count = Detail::Little(p + 4, 2), sharper = Detail::Little(p + 6, 2);
    if (count == 0 || count > kMaxImages || data.size() < kHeaderBytes + kEntryBytes * count)
        throw Error("bad image count");
    if (sharper >= count)
        throw Error("bad sharper picture count");
    std::vector<Image> images;
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* entry = p + kHeaderBytes + kEntryBytes * i;
        Image image;
        image.width = Detail::Little(entry, 2);
        image.height = Detail::Little(entry + 2, 2);
        image.hotX = Detail::Little(entry + 4, 2);
        image.hotY = Detail::Little(entry + 6, 2);
        const size_t offset = Detail::Little(entry + 8, 4), size = Detail::Little(entry + 12, 4);
        if (offset > data.size() || size > data.size() - offset)
            throw Error("image outside the resource");
        image.png = data.substr(offset, size);
        image.sharper = i >= count - sharper;
        unsigned width = 0, height = 0;
        PngSize(image.png, width, height);
        if (width != image.width || height != image.height || image.hotX >= width || image.hotY >= height)
            throw Error("image header does not match its PNG");
        images.push_back(image);
    }
    return images;
}

} // namespace IconGroup
