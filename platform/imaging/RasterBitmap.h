#pragma once
// The toolkit's bitmap handle: geometry and pixels of one picture, in memory we own or in a
// buffer that belongs to someone else.
#include "platform/core/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace Imaging {

// Pictures larger than this are refused before any buffer is made: a header may claim any
// size, and a decoded picture of this many pixels already takes half a gigabyte at 32 bits.
constexpr int kMaxDimension = 65535;
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 27;

// Colour orders and view perspectives as the handle reports them.
constexpr int kOrderRGB = 0;
constexpr int kOrderBGR = 1;
constexpr int kTopLeft = 1;
constexpr int kBottomLeft = 4;

// True when a picture of that size may be made.
bool IsAcceptableSize(std::int64_t width, std::int64_t height);
// Bytes of one row: rows start on 4-byte boundaries, so 32-bit rows follow each other directly.
int RowBytes(int width, int bitsPerPixel);

// Leaves the bytes a resize adds as the memory had them (assign still fills): a block for a
// caller that writes every byte is then touched once, not twice.
template <typename T>
struct UnfilledAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnfilledAllocator<U>;
    };
    UnfilledAllocator() = default;
    template <typename U>
    UnfilledAllocator(const UnfilledAllocator<U>&) noexcept
    {
    }
    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Args>
    void construct(U* place, Args&&... args)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Args>(args)...);
    }
};

struct LtBitmapHandle {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    int bytesPerLine = 0;
    int colourOrder = kOrderBGR;
    int viewPerspective = kTopLeft;
    BYTE* data = nullptr;
    std::size_t bufferLength = 0;
    bool ownsPixels = false;
    bool hasTransparentColour = false;
    COLORREF transparentColour = 0;
    // Entries blue, green, red, reserved, for 8-bit pictures.
    std::vector<DWORD> palette;
    int xResolution = 96;
    int yResolution = 96;
    // The file's data ended before the picture did or was corrupt, so part of it is made up.
    bool incomplete = false;
    std::vector<BYTE, UnfilledAllocator<BYTE>> storage;

    LtBitmapHandle() = default;
    LtBitmapHandle(const LtBitmapHandle&) = delete;
    LtBitmapHandle& operator=(const LtBitmapHandle&) = delete;

    // Gives the handle a zeroed buffer of its own; false (and the handle empty) when the size
    // is refused or memory runs out.
    bool Allocate(int newWidth, int newHeight, int newBitsPerPixel);
    // Like Allocate, but keeps the buffer it owns when that holds the new size and leaves the
    // bytes unfilled (no pages touched before the caller's): for a caller that writes every
    // byte before reading one.
    bool Reshape(int newWidth, int newHeight, int newBitsPerPixel);
    // Becomes a copy of other with pixels of its own.
    bool CopyFrom(const LtBitmapHandle& other);
    // Takes over other's geometry and pixels; other becomes empty.
    void TakeFrom(LtBitmapHandle& other);
    void Clear();
    BYTE* Row(int row) const { return data + static_cast<std::ptrdiff_t>(row) * bytesPerLine; }

private:
    bool MakeBuffer(int newWidth, int newHeight, int newBitsPerPixel, bool zeroed);
};

} // namespace Imaging
