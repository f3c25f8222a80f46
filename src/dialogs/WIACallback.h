#pragma once
// WIACallback: the sink of a camera's banded transfers. Each picture's bands gather in a growable
// memory stream of our own (WIAPictureStream); a bitmap transfer becomes a complete BMP file; the
// progress of the whole import goes to the status bar; each finished picture joins the array the
// import owns, read from its start.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/acquire/WiaTransfer.h"
#include "src/base/StatusInfo.h"

class WIAPictureStream {
public:
    // FALSE when the size cannot be had; the bytes kept stay as they were.
    BOOL SetSize(std::uint64_t size);
    std::uint64_t GetSize() const { return m_bytes.size(); }
    BOOL Seek(std::uint64_t position);
    std::uint64_t GetPosition() const { return m_position; }
    // Writes within the size only; FALSE for a write past its end.
    BOOL Write(const BYTE* data, std::uint64_t length);
    // Reads from the position up to the end; the count read.
    std::uint64_t Read(BYTE* data, std::uint64_t length);
    BYTE* GetData() { return m_bytes.data(); }
    const std::vector<BYTE>& GetBytes() const { return m_bytes; }

private:
    std::vector<BYTE> m_bytes;
    std::uint64_t m_position = 0;
};

using WIAPictureStreamArray = std::vector<std::unique_ptr<WIAPictureStream>>;

// The BMP layout rules the sink applies to a bitmap transfer, over an info header of the given
// length (a truncated or unknown header, or more than 32 bits per pixel, gives 0 or FALSE).
namespace WiaBitmap {
// The info header, palette, masks and pixels; 0 when it cannot be computed.
std::uint64_t WholeSize(const BYTE* header, std::uint64_t length);
// The pixels' offset from the start of the info header; 0 when it cannot be computed.
std::uint64_t PixelOffset(const BYTE* header, std::uint64_t length);
// Sets a height of 0 from the size of what follows the info header's start; negative with
// topDown. FALSE when nothing could be fixed.
BOOL FixHeight(BYTE* header, std::uint64_t size, BOOL topDown);
// Fills the 14-byte file header in front of an info header; FALSE (nothing written) when the
// sizes cannot be computed.
BOOL WriteFileHeader(BYTE* fileHeader, const BYTE* header, std::uint64_t length);
} // namespace WiaBitmap

class WIACallback : public IWiaDataCallback {
public:
    // No picture larger than this is taken.
    static constexpr std::uint64_t MaxPictureSize = std::uint64_t(1) << 30;
    static constexpr LONG FileHeaderGap = 14;

    // The import's count of finished pictures and their array, and the number it chose.
    WIACallback(LONG* pictureCount, WIAPictureStreamArray* pictures, LONG total);

    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT BandedDataCallback(LONG message, LONG status, LONG percentComplete, LONG offset, LONG length,
                               LONG reserved, LONG reservedLength, BYTE* buffer) override;

    // Where the progress goes; without one, to the album's status bar.
    void SetStatusSink(std::function<void(const StatusInfo&)> sink) { m_statusSink = std::move(sink); }
    BOOL IsBitmapTransfer() const { return m_bitmapTransfer; }
    std::uint64_t GetCapacity() const { return m_capacity; }

protected:
    ~WIACallback() override = default;

private:
    HRESULT Reserve(std::uint64_t size);
    HRESULT OnHeader(LONG length, const BYTE* buffer);
    HRESULT OnData(LONG percentComplete, LONG offset, LONG length, const BYTE* buffer);
    HRESULT FinishPicture();
    void ReportProgress(LONG done, LONG percentComplete);

    std::atomic<LONG> m_references{0};
    BOOL m_bitmapTransfer = FALSE;
    LONG m_headerGap = 0;
    std::uint64_t m_capacity = 0;
    LONG m_total = 0;
    std::unique_ptr<WIAPictureStream> m_stream;
    LONG* m_pictureCount = nullptr;
    WIAPictureStreamArray* m_pictures = nullptr;
    std::function<void(const StatusInfo&)> m_statusSink;
};
