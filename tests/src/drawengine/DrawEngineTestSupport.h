#pragma once
// Locked bitmaps of known pixels for the drawing-engine tests, a comparison that names the first
// byte that differs, and the archive round trip the stored forms go through.
#include "platform/archive/Archive.h"
#include "platform/ui/ResourceTable.h"
#include "platform/ui/Resources.h"
#include "src/drawengine/ArchiveParts.h"
#include "src/drawengine/LockedBitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DrawEngineTest {

// Fills every pixel's bytes from bytes(x, y, pixel); y counts memory rows.
inline void Paint(Kernel::CBaseBitmap& bitmap, const std::function<void(int, int, BYTE*)>& bytes)
{
    const int step = bitmap.GetBitsPerPixel() / 8;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            bytes(x, y, bitmap.Row(y) + x * step);
}

// A different byte for every byte of every pixel, so that any misplaced copy shows.
inline void Number(Kernel::CBaseBitmap& bitmap)
{
    Paint(bitmap, [&](int x, int y, BYTE* pixel) {
        for (int c = 0; c < bitmap.GetBitsPerPixel() / 8; ++c)
            pixel[c] = BYTE(x * 7 + y * 13 + c * 3 + 1);
    });
}

// The pixel bytes of every row, without padding.
inline std::vector<BYTE> PixelBytes(const Kernel::CBaseBitmap& bitmap)
{
    std::vector<BYTE> bytes;
    const std::size_t rowBytes = std::size_t(bitmap.Width()) * (bitmap.GetBitsPerPixel() / 8);
    for (int y = 0; y < bitmap.Height(); ++y)
        bytes.insert(bytes.end(), bitmap.Row(y), bitmap.Row(y) + rowBytes);
    return bytes;
}

// Empty when the bitmap's pixel bytes equal expected(x, y, channel); else the first pixel and
// channel that differ, with both values.
inline std::string FirstDifference(const Kernel::CBaseBitmap& bitmap, const std::function<int(int, int, int)>& expected)
{
    const int step = bitmap.GetBitsPerPixel() / 8;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            for (int c = 0; c < step; ++c) {
                const int have = bitmap.Row(y)[x * step + c], want = expected(x, y, c);
                if (have != want)
                    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") byte " + std::to_string(c) +
                           ": " + std::to_string(have) + " instead of " + std::to_string(want);
            }
    return {};
}

// A resource module of one resource, over bytes that outlive its use.
class OneResourceModule {
public:
    OneResourceModule(const char16_t* type, UINT id, const void* bytes, std::size_t size)
        : m_data{type, id, static_cast<const unsigned char*>(bytes), size}
    {
        m_table.dataCount = 1;
        m_table.data = &m_data;
        m_module = RegisterResourceTable(&m_table);
    }
    HINSTANCE Get() const { return m_module; }

private:
    ResourceData m_data;
    ResourceTable m_table{};
    HINSTANCE m_module = nullptr;
};

// The bytes write puts in an archive.
inline std::vector<BYTE> StoreWith(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(std::size_t(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), UINT(bytes.size()));
    return bytes;
}

inline std::vector<BYTE> Store(CObject& object)
{
    return StoreWith([&](CArchive& ar) { object.Serialize(ar); });
}

// The object with its class, as archives hold objects they name.
inline std::vector<BYTE> StoreObject(const CObject* object)
{
    return StoreWith([&](CArchive& ar) { ar.WriteObject(object); });
}

// The object of a Part's class the bytes hold, as an archive names it; null, with the archive
// exception's cause, when they were refused.
template <class Part>
std::unique_ptr<Part> ReadPart(std::vector<BYTE> bytes, int* cause = nullptr)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    std::unique_ptr<Part> part;
    try {
        CArchive ar(&file, CArchive::load);
        part = ReadOwnedPart<Part>(ar);
    } catch (CArchiveException* e) {
        if (cause != nullptr)
            *cause = e->m_cause;
        e->Delete();
    }
    file.Detach();
    return part;
}

// Whether the call raises the framework's invalid-argument exception.
inline bool RaisesInvalidArgument(const std::function<void()>& call)
{
    try {
        call();
    } catch (CInvalidArgException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Reads the bytes into object; the archive exception's cause, or -1 when none was thrown.
inline int Read(CObject& object, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), UINT(bytes.size()));
    int cause = -1;
    try {
        CArchive ar(&file, CArchive::load);
        object.Serialize(ar);
    } catch (CArchiveException* e) {
        cause = e->m_cause;
        e->Delete();
    }
    file.Detach();
    return cause;
}

// Little-endian int32 values as archive bytes.
inline std::vector<BYTE> Ints(const std::vector<int>& values)
{
    std::vector<BYTE> bytes;
    for (int value : values) {
        BYTE b[4];
        std::memcpy(b, &value, 4);
        bytes.insert(bytes.end(), b, b + 4);
    }
    return bytes;
}

inline void Append(std::vector<BYTE>& to, const std::vector<BYTE>& more)
{
    to.insert(to.end(), more.begin(), more.end());
}

} // namespace DrawEngineTest
