/*
 * Feeds hand-built transfer messages to the callback and checks the picture streams, the count and
 * the status reports that come out. Small helpers write little-endian fields, and from them
 * transfer headers and bitmaps are built, which the fixture passes on as messages. A picture
 * starts with a header message, takes data bands at given offsets and is finished by a new-page or
 * termination message, so the order of the sends matters. Refused input must give a failing result
 * and keep nothing. The last test calls the bitmap size rules directly, without a callback.
 */
#include "src/dialogs/WIACallback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Writes the lowest byte first whatever the machine's own order. The vector must already reach at
// + 4, since nothing here makes it grow.
void Put32(std::vector<BYTE>& b, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<BYTE>(v >> (8 * i));
}

void Put16(std::vector<BYTE>& b, std::size_t at, std::uint16_t v)
{
    b[at] = static_cast<BYTE>(v);
    b[at + 1] = static_cast<BYTE>(v >> 8);
}

std::uint32_t Get32(const std::vector<BYTE>& b, std::size_t at)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or
    // more would be shifted into the sign bit.
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) | (std::uint32_t(b[at + 2]) << 16) |
           (std::uint32_t(b[at + 3]) << 24);
}

// Lays out the record field by field: its own size at 0, the format GUID at 4 to 19, the buffer
// size at 20. The first three GUID parts are numbers and go in little-endian, the last eight bytes
// are copied as they are.
std::vector<BYTE> Header(const GUID& format, LONG bufferSize)
{
    std::vector<BYTE> h(WiaDataCallbackHeaderSize, 0);
    Put32(h, 0, WiaDataCallbackHeaderSize);
    Put32(h, 4, format.Data1);
    Put16(h, 8, format.Data2);
    Put16(h, 10, format.Data3);
    std::memcpy(h.data() + 12, format.Data4, 8);
    Put32(h, 20, static_cast<std::uint32_t>(bufferSize));
    Put32(h, 24, 1);
    return h;
}

// An info header of the given size (40 unless told) with its pixels after it: width 3 at 24
// bits gives lines of 12 bytes, fewer than the 14 a file header takes.
std::vector<BYTE> Bitmap(int lines, std::uint32_t headerSize = 40, std::uint16_t bits = 24, std::int32_t height = 0)
{
    // Three pixels of 3 bytes make 9, rounded up to a multiple of 4. Four lines after a 40-byte
    // header thus give 88 bytes.
    const std::size_t line = 12;
    std::vector<BYTE> b(headerSize + line * lines, 0x55);
    std::fill(b.begin(), b.begin() + headerSize, 0);
    Put32(b, 0, headerSize);
    Put32(b, 4, 3);
    // The height is 0 unless told, as in a transfer whose length is not known beforehand; the
    // callback has to work it out from the bytes received.
    Put32(b, 8, static_cast<std::uint32_t>(height));
    Put16(b, 12, 1);
    Put16(b, 14, bits);
    return b;
}

// The callback writes into count and pictures through pointers, so they have to outlive it: the
// destructor releases it before the members go.
class WIACallbackTest : public ::testing::Test {
protected:
    WIACallbackTest()
    {
        callback = new WIACallback(&count, &pictures, 3);
        // A new callback holds no reference yet. This one is the fixture's, and the Release in the
        // destructor gives it back.
        callback->AddRef();
        callback->SetStatusSink([this](const StatusInfo& info) { reports.push_back(info); });
    }
    ~WIACallbackTest() override { callback->Release(); }

    // Takes the buffer by value because the callback wants a writable pointer. An empty buffer is
    // sent as a null pointer with length 0.
    HRESULT Send(LONG message, LONG offset, std::vector<BYTE> buffer, LONG percent = 0)
    {
        return callback->BandedDataCallback(message, 0, percent, offset, static_cast<LONG>(buffer.size()), 0, 0,
                                            buffer.empty() ? nullptr : buffer.data());
    }
    // Lets length and pointer disagree with each other, which Send cannot do.
    HRESULT SendRaw(LONG message, LONG offset, LONG length, BYTE* buffer)
    {
        return callback->BandedDataCallback(message, 0, 0, offset, length, 0, 0, buffer);
    }

    LONG count = 0;
    WIAPictureStreamArray pictures;
    std::vector<StatusInfo> reports;
    WIACallback* callback = nullptr;
};

TEST_F(WIACallbackTest, MemoryBitmapGetsTopDownHeightFromItsInfoHeaderAndAFileHeader)
{
    ASSERT_EQ(Send(IT_MSG_DATA_HEADER, 0, Header(WiaImgFmt_MEMORYBMP, 0)), S_OK);
    const std::vector<BYTE> bitmap = Bitmap(4);
    // Two bands: the header with a line, then the rest.
    ASSERT_EQ(Send(IT_MSG_DATA, 0, std::vector<BYTE>(bitmap.begin(), bitmap.begin() + 52)), S_OK);
    // The first band is 52 bytes, the 40-byte header and one line; this one goes on at exactly
    // that offset with the other three lines.
    ASSERT_EQ(Send(IT_MSG_DATA, 52, std::vector<BYTE>(bitmap.begin() + 52, bitmap.end())), S_OK);
    ASSERT_EQ(Send(IT_MSG_TERMINATION, 0, {}), S_OK);
    ASSERT_EQ(count, 1);
    ASSERT_EQ(pictures.size(), 1u);
    const std::vector<BYTE>& bytes = pictures[0]->GetBytes();
    ASSERT_EQ(bytes.size(), 14u + bitmap.size());
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    // The file size is 102 and the pixels start at 54. The info header now begins at 14, so its
    // fields are read at 14 plus their own offset.
    EXPECT_EQ(Get32(bytes, 2), 14u + 40u + 48u);
    EXPECT_EQ(Get32(bytes, 10), 14u + 40u);
    // Four lines of 12 bytes, stored top-down; counting the file header's room would give five.
    EXPECT_EQ(static_cast<std::int32_t>(Get32(bytes, 14 + 8)), -4);
    EXPECT_EQ(Get32(bytes, 14 + 20), 48u);
    // The stream is handed over rewound, so a reader begins at the first byte.
    EXPECT_EQ(pictures[0]->GetPosition(), 0u);
}

TEST_F(WIACallbackTest, BmpTransferHasNoFileHeaderButItsHeightIsFixed)
{
    ASSERT_EQ(Send(IT_MSG_DATA_HEADER, 0, Header(WiaImgFmt_BMP, 0)), S_OK);
    const std::vector<BYTE> bitmap = Bitmap(2);
    ASSERT_EQ(Send(IT_MSG_DATA, 0, bitmap), S_OK);
    ASSERT_EQ(Send(IT_MSG_TERMINATION, 0, {}), S_OK);
    ASSERT_EQ(pictures.size(), 1u);
    const std::vector<BYTE>& bytes = pictures[0]->GetBytes();
    // Same size as sent, so no 14 bytes were put in front. The height comes from 24 bytes of
    // pixels in lines of 12, negative for top-down.
    ASSERT_EQ(bytes.size(), bitmap.size());
    EXPECT_EQ(Get32(bytes, 0), 40u);
    EXPECT_EQ(static_cast<std::int32_t>(Get32(bytes, 8)), -2);
}

TEST_F(WIACallbackTest, ThreeJpegsAreStoredInOrderWithProgress)
{
    for (int p = 0; p < 3; ++p) {
        // Each picture has its own length and letter, 1000 of 'a', 1001 of 'b' and 1002 of 'c', so
        // swapped or mixed pictures would show.
        const std::vector<BYTE> body(1000 + p, static_cast<BYTE>('a' + p));
        ASSERT_EQ(Send(IT_MSG_DATA_HEADER, 0, Header(WiaImgFmt_JPEG, static_cast<LONG>(body.size()))), S_OK);
        // The room is taken from the header's buffer size, before any band has arrived.
        EXPECT_EQ(callback->GetCapacity(), body.size());
        ASSERT_EQ(Send(IT_MSG_DATA, 0, std::vector<BYTE>(body.begin(), body.begin() + 600), 50), S_OK);
        ASSERT_EQ(Send(IT_MSG_DATA, 600, std::vector<BYTE>(body.begin() + 600, body.end()), 100), S_OK);
        ASSERT_EQ(Send(IT_MSG_STATUS, 0, {}, 100), S_OK);
        // New-page messages finish the first two pictures and termination finishes the third.
        ASSERT_EQ(Send(p == 2 ? IT_MSG_TERMINATION : IT_MSG_NEW_PAGE, 0, {}), S_OK);
    }
    ASSERT_EQ(count, 3);
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(pictures[p]->GetBytes(), std::vector<BYTE>(1000 + p, static_cast<BYTE>('a' + p)));
        EXPECT_EQ(pictures[p]->GetPosition(), 0u);
    }
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].m_statusText, CString(u"Fetching photo 1 of 3"));
    EXPECT_EQ(reports[0].m_owner, callback);
    EXPECT_EQ(reports[0].m_active, 1);
    // The range gives 100 to each of the three expected pictures. The position is 100 for each
    // finished one plus the current percentage, so the third at 100 percent stands at 300.
    EXPECT_EQ(reports[0].m_rangeHigh, 300);
    EXPECT_EQ(reports[0].m_position, 50);
    // The status message counts the finished pictures, not the one in progress.
    EXPECT_EQ(reports[2].m_statusText, CString(u"Fetching photo 0 of 3"));
    EXPECT_EQ(reports.back().m_position, 200 + 100);
}

TEST_F(WIACallbackTest, BandPastTheEndGrowsTheStreamToIt)
{
    ASSERT_EQ(Send(IT_MSG_DATA_HEADER, 0, Header(WiaImgFmt_JPEG, 10)), S_OK);
    ASSERT_EQ(Send(IT_MSG_DATA, 100, std::vector<BYTE>(5, 7)), S_OK);
    // 100 + 5, although the header promised only 10.
    EXPECT_EQ(callback->GetCapacity(), 105u);
    // A memory bitmap keeps 14 bytes in front.
    ASSERT_EQ(Send(IT_MSG_TERMINATION, 0, {}), S_OK);
    ASSERT_EQ(Send(IT_MSG_DATA_HEADER, 0, Header(WiaImgFmt_MEMORYBMP, 0)), S_OK);
    ASSERT_EQ(Send(IT_MSG_DATA, 0, Bitmap(1)), S_OK);
    ASSERT_EQ(Send(IT_MSG_DATA, 200, std::vector<BYTE>(12, 1)), S_OK);
    // The end of the band is 200 + 12, and the 14 bytes in front are added to it.
    EXPECT_EQ(callback->GetCapacity(), 14u + 212u);
}

TEST_F(WIACallbackTest, OtherMessagesAndInterfacesAreLeftAlone)
{
    EXPECT_EQ(Send(6, 0, std::vector<BYTE>(4, 0)), S_OK);
    EXPECT_EQ(Send(0, 0, std::vector<BYTE>(4, 0)), S_OK);
    EXPECT_EQ(callback->GetCapacity(), 0u);
    EXPECT_TRUE(reports.empty());
    // Starts as a non-null value, so the check below proves that a failed query sets it to null.
    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(callback->QueryInterface(WiaImgFmt_JPEG, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(callback->QueryInterface(IID_IWiaDataCallback, nullptr), E_POINTER);
    ASSERT_EQ(callback->QueryInterface(IID_IWiaDataCallback, &out), S_OK);
    EXPECT_EQ(out, static_cast<IWiaDataCallback*>(callback));
    // The successful query added a reference; giving it back leaves the fixture's own, hence 1.
    EXPECT_EQ(callback->Release(), 1u);
}

// Bands and headers that would overflow 32-bit sums, ask for more than a picture may take, or
// describe a bitmap the rules cannot read, are refused and nothing of them is kept.
TEST_F(WIACallbackTest, UnsoundBandsAreRefused)
{
    struct Case {
        const char* name;
        GUID format;
        LONG headerBufferSize;
        LONG offset;
        std::vector<BYTE> band;
        LONG length; // -1: the band's own size
    };
    // Traced: 0x7FFFFFF0 twice is 0xFFFFFFE0, which is negative as a signed 32-bit sum, and (1 <<
    // 30) - 4 + 8 ends 4 bytes past the cap of 1 << 30. Cases with an empty band have to fail at
    // the header message itself.
    const std::vector<Case> cases = {
        {"negative offset", WiaImgFmt_JPEG, 0, -4, std::vector<BYTE>(8, 1), -1},
        {"negative length", WiaImgFmt_JPEG, 0, 0, std::vector<BYTE>(8, 1), -8},
        {"offset and length past 32 bits", WiaImgFmt_JPEG, 0, 0x7FFFFFF0, std::vector<BYTE>(8, 1), 0x7FFFFFF0},
        {"past the cap", WiaImgFmt_JPEG, 0, (1 << 30) - 4, std::vector<BYTE>(8, 1), -1},
        {"header past the cap", WiaImgFmt_JPEG, (1 << 30) + 1, 0, {}, -1},
        {"negative header size", WiaImgFmt_JPEG, -5, 0, {}, -1},
        {"48 bits per pixel", WiaImgFmt_MEMORYBMP, 0, 0, Bitmap(1, 40, 48), -1},
        {"unknown header size", WiaImgFmt_MEMORYBMP, 0, 0, Bitmap(1, 64), -1},
        {"header cut short", WiaImgFmt_BMP, 0, 0, Bitmap(1), 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has its own sink, count and array, so nothing kept by one can hide in the
        // next.
        LONG refusedCount = 0;
        WIAPictureStreamArray refused;
        auto* sink = new WIACallback(&refusedCount, &refused, 1);
        sink->AddRef();
        sink->SetStatusSink([](const StatusInfo&) {});
        std::vector<BYTE> header = Header(c.format, c.headerBufferSize);
        const HRESULT headerResult =
            sink->BandedDataCallback(IT_MSG_DATA_HEADER, 0, 0, 0, WiaDataCallbackHeaderSize, 0, 0, header.data());
        if (c.band.empty()) {
            EXPECT_TRUE(FAILED(headerResult));
        } else {
            ASSERT_EQ(headerResult, S_OK);
            std::vector<BYTE> band = c.band;
            const LONG length = c.length == -1 ? static_cast<LONG>(band.size()) : c.length;
            EXPECT_TRUE(FAILED(sink->BandedDataCallback(IT_MSG_DATA, 0, 0, c.offset, length, 0, 0, band.data())));
        }
        // A small bound instead of 0 leaves room for the 14 bytes kept in front. The 52-byte
        // bitmap stored behind them would make 66 and fail.
        EXPECT_LE(sink->GetCapacity(), 64u);
        sink->Release();
    }
    // A header message shorter than its record is refused too.
    std::vector<BYTE> shortHeader(10, 0);
    EXPECT_TRUE(FAILED(SendRaw(IT_MSG_DATA_HEADER, 0, 10, shortHeader.data())));
    // A null buffer is refused even when the length is right.
    EXPECT_TRUE(FAILED(SendRaw(IT_MSG_DATA_HEADER, 0, WiaDataCallbackHeaderSize, nullptr)));
}

TEST(WiaBitmapTest, SizesOfTheKnownHeaders)
{
    // A core header: 3 x 2^bits palette entries; an 8-bit 3 x 2 bitmap has lines of 4 bytes.
    std::vector<BYTE> core(12, 0);
    Put32(core, 0, 12);
    Put16(core, 4, 3);
    Put16(core, 6, 2);
    Put16(core, 8, 1);
    Put16(core, 10, 8);
    EXPECT_EQ(WiaBitmap::WholeSize(core.data(), core.size()), 12u + 768u + 8u);
    EXPECT_EQ(WiaBitmap::PixelOffset(core.data(), core.size()), 12u + 768u);
    // Bit fields in a 40-byte header add the three masks.
    std::vector<BYTE> fields = Bitmap(0, 40, 32, 2);
    Put32(fields, 16, 3);
    // Three masks of 4 bytes, then two lines of three 4-byte pixels: 76 in all.
    EXPECT_EQ(WiaBitmap::WholeSize(fields.data(), fields.size()), 40u + 12u + 12u * 2);
    EXPECT_EQ(WiaBitmap::PixelOffset(fields.data(), fields.size()), 52u);
    // A compressed bitmap without its image size cannot be measured.
    std::vector<BYTE> compressed = Bitmap(0, 40, 24, 2);
    // Marks the pixels as compressed while the image size at offset 20 stays 0. The result 0 means
    // that the size is unknown.
    Put32(compressed, 16, 1);
    EXPECT_EQ(WiaBitmap::WholeSize(compressed.data(), compressed.size()), 0u);
    // A 124-byte header with a profile after the pixels.
    std::vector<BYTE> v5 = Bitmap(0, 124, 24, 2);
    Put32(v5, 112, 400);
    Put32(v5, 116, 16);
    // The profile's offset counts from the start of the header, so it ends at 400 + 16. The pixels
    // end at 124 + 24 = 148, and the larger end decides.
    EXPECT_EQ(WiaBitmap::WholeSize(v5.data(), v5.size()), 416u);
    std::vector<BYTE> file(14, 0);
    // Without a known size no file header can be made; the call fails and leaves the 14 bytes
    // untouched.
    EXPECT_FALSE(WiaBitmap::WriteFileHeader(file.data(), compressed.data(), compressed.size()));
    EXPECT_EQ(file, std::vector<BYTE>(14, 0));
}

} // namespace
