/*
 * Collects the XMP packets from a JPEG's APP1 segments and writes a JPEG with a new XMP segment.
 * Both readers wrap their input in a ByteSource and go from marker to marker until the scan or the
 * end of the image. Writing builds the new header part in memory with CopyPass, then streams the
 * rest of the locked source into a replacement file. That works because both steps share one
 * stream position, which nothing may move in between. Structure errors travel as XmpException
 * pointers from Fail and become the result 0 in ScanSafely or WriteJpegXmpPacket.
 */
#include "src/metadata/JpegXmpPacket.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/AtomicFile.h"
#include "platform/core/FileLock.h"
#include "platform/core/FileSystem.h"
#include "src/metadata/JpegSegments.h"
#include "src/metadata/MetaDataLog.h"
#include "src/metadata/TextConversion.h"

namespace ImageMetaData {

namespace {

constexpr std::string_view TrailerOpening = "<?xpacket";
constexpr int App0 = 0xE0, App1 = 0xE1, Eoi = 0xD9, Sos = 0xDA;

// The three codes left out lie in the same range but mark Huffman tables (C4), a reserved code
// (C8) and arithmetic coding conditions (CC).
bool IsStartOfFrame(int code)
{
    return code >= 0xC0 && code <= 0xCF && code != 0xC4 && code != 0xC8 && code != 0xCC;
}

// Throws a pointer, so a handler has to catch XmpException* and release it with Delete.
[[noreturn]] void Fail(const char* message)
{
    WriteMetaDataLog(message);
    throw new XmpException(message);
}

// A forward reader over a file stream or a memory block.
class ByteSource {
public:
    explicit ByteSource(std::FILE* file) : m_file(file) {}
    ByteSource(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}

    // The end of the input throws instead of returning EOF, which is what ends the loops in
    // ReadMarker on a truncated file.
    int Get()
    {
        if (m_file) {
            const int byte = std::getc(m_file);
            if (byte == EOF)
                Fail("Premature EOF in JPEG file");
            return byte;
        }
        if (m_position >= m_size)
            Fail("Premature EOF in JPEG file");
        return m_data[m_position++];
    }

    void Read(std::vector<char>& out, size_t count)
    {
        out.resize(count);
        if (m_file) {
            if (std::fread(out.data(), 1, count, m_file) != count)
                Fail("Premature EOF in JPEG file");
            return;
        }
        // The position stays at or below the size, so this subtraction cannot wrap, while adding a
        // large count to the position could.
        if (m_size - m_position < count)
            Fail("Premature EOF in JPEG file");
        std::memcpy(out.data(), m_data + m_position, count);
        m_position += count;
    }

    void Rewind()
    {
        if (m_file)
            std::fseek(m_file, 0, SEEK_SET);
        m_position = 0;
    }

private:
    std::FILE* m_file = nullptr;
    const unsigned char* m_data = nullptr;
    size_t m_size = 0;
    size_t m_position = 0;
};

void CheckStartOfImage(ByteSource& source)
{
    const int first = source.Get();
    const int second = source.Get();
    if (first != 0xFF || second != 0xD8)
        Fail("Not a JPEG file");
}

// Leaves the source right behind the marker code. For 12 FF FF E1 it skips one stray byte, logs
// the warning, passes the fill and returns 0xE1. Skipped bytes are not reported, so a header
// rebuilt by CopyPass does not contain them.
int ReadMarker(ByteSource& source)
{
    int skipped = 0;
    int byte = source.Get();
    while (byte != 0xFF) {
        ++skipped;
        byte = source.Get();
    }
    while (byte == 0xFF)
        byte = source.Get();
    if (skipped > 0)
        WriteMetaDataLog("Warning: garbage data found in JPEG file");
    return byte;
}

// A segment's data, without its two length bytes.
void ReadSegment(ByteSource& source, std::vector<char>& data)
{
    const int high = source.Get();
    const int low = source.Get();
    const int length = (high << 8) | low;
    if (length < 2)
        Fail("Erroneous JPEG marker length");
    source.Read(data, static_cast<size_t>(length - 2));
}

bool HoldsPacketId(const std::vector<char>& data) { return IsStandardXmp(std::string_view(data.data(), data.size())); }

// Appends the packet of one APP1 segment: from the "<?" of its header through the ">" of its trailer.
void ExtractPacket(const std::vector<char>& data, std::vector<char>& packet)
{
    const std::string_view text(data.data(), data.size());
    size_t start = 0, end = 0;
    if (!IsStandardXmp(text) || !FindPacket(text, start, end))
        return;
    packet.insert(packet.end(), data.begin() + static_cast<std::ptrdiff_t>(start),
                  data.begin() + static_cast<std::ptrdiff_t>(end));
}

// The packets of several XMP segments are appended one after another in file order.
void ScanForPackets(ByteSource& source, std::vector<char>& packet)
{
    CheckStartOfImage(source);
    std::vector<char> data;
    for (;;) {
        const int code = ReadMarker(source);
        if (code == Eoi || code == Sos)
            return;
        ReadSegment(source, data);
        if (code == App1)
            ExtractPacket(data, packet);
    }
}

// 1 when the headers were scanned without an error in the file's structure.
int ScanSafely(ByteSource& source, std::vector<char>& packet)
{
    try {
        ScanForPackets(source, packet);
        return 1;
    } catch (XmpException* error) {
        // Packets appended before the error stay in `packet`, so the result has to be checked
        // before they are used.
        error->Delete();
        return 0;
    }
}

void AppendSegment(std::vector<char>& out, int code, const std::vector<char>& data)
{
    // The length counts its own two bytes and has to fit in 16 bits, so data may hold 65533 bytes
    // at most. The largest packet reaches exactly that: 65504 plus the 29 bytes of the signature.
    const size_t length = data.size() + 2;
    out.push_back(static_cast<char>(0xFF));
    out.push_back(static_cast<char>(code));
    out.push_back(static_cast<char>(length >> 8));
    out.push_back(static_cast<char>(length & 0xFF));
    out.insert(out.end(), data.begin(), data.end());
}

// Says which segment CopyPass looks for and where the new one goes in relation to it.
struct PassRule {
    int code;
    // Segments with the right marker that hold no standard XMP are copied and do not count as a
    // match.
    bool onlyXmp;
    // The matched segment is left out of the copy, so the new one takes its place.
    bool drop;
    // The match extends over directly following segments with the same marker, and the place lies
    // behind the last of them.
    bool run;
};

// Copies the header part of the source into `out` up to the place of the new segment; false
// when the rule finds no such place before the first frame header. `pending` gets the marker
// that follows the place.
bool CopyPass(ByteSource& source, const PassRule& rule, std::vector<char>& out, int& pending)
{
    source.Rewind();
    out.clear();
    CheckStartOfImage(source);
    out.push_back(static_cast<char>(0xFF));
    out.push_back(static_cast<char>(0xD8));
    bool matched = false;
    std::vector<char> data;
    for (;;) {
        pending = ReadMarker(source);
        // Finding the place means having read the marker behind it, and the source cannot step
        // back one marker. The caller gets the code in `pending` and has to write it out again.
        if (matched && !rule.run)
            return true;
        if (pending == rule.code) {
            ReadSegment(source, data);
            if (!rule.onlyXmp || HoldsPacketId(data)) {
                matched = true;
                if (!rule.drop)
                    AppendSegment(out, pending, data);
                continue;
            }
            if (matched)
                return true;
            AppendSegment(out, pending, data);
            continue;
        }
        if (matched)
            return true;
        // The new segment has to come before the frame header. The false result sends the caller
        // to its next rule, which rewinds and starts with an empty header.
        if (IsStartOfFrame(pending) || pending == Eoi)
            return false;
        if (pending == Sos)
            Fail("SOS without prior SOFn");
        ReadSegment(source, data);
        AppendSegment(out, pending, data);
    }
}

// The packet with the white space before its trailer removed, when only that makes it fit.
std::vector<char> FittingPacket(const std::vector<char>& packet)
{
    if (packet.size() <= LargestXmpPacket)
        return packet;
    std::string_view text(packet.data(), packet.size());
    size_t trailer = std::string_view::npos;
    // Going backwards finds the trailer before the header, which opens with the same text.
    for (size_t at = text.size(); at-- > 0;) {
        if (at + TrailerOpening.size() <= text.size()
            && std::equal(TrailerOpening.begin(), TrailerOpening.end(), text.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; })) {
            trailer = at;
            break;
        }
    }
    if (trailer == std::string_view::npos)
        return {};
    size_t paddingStart = trailer;
    while (paddingStart > 0 && std::strchr(" \t\r\n", text[paddingStart - 1]))
        --paddingStart;
    std::vector<char> shorter(packet.begin(), packet.begin() + static_cast<std::ptrdiff_t>(paddingStart));
    shorter.insert(shorter.end(), packet.begin() + static_cast<std::ptrdiff_t>(trailer), packet.end());
    if (shorter.size() > LargestXmpPacket)
        return {};
    return shorter;
}

// Ties the stream to a scope, so that the early returns after a successful open close it too.
struct FileCloser {
    std::FILE* file;
    ~FileCloser()
    {
        if (file)
            std::fclose(file);
    }
};

} // namespace

XmpException::XmpException(const char* message) : m_message(CString::FromUtf8(message ? message : "")) {}

XmpException::~XmpException() = default;

const CString& XmpException::GetMessageW() const { return m_message; }

int ReadJpegXmpPacketFromMemory(const unsigned char* data, size_t size, std::vector<char>* packet)
{
    if (!packet)
        return 0;
    ByteSource source(data, size);
    return ScanSafely(source, *packet);
}

int ReadJpegXmpPacket(const char* fileName, std::vector<char>* packet, int* notOpened)
{
    if (notOpened)
        *notOpened = 0;
    if (!fileName || !packet)
        return 0;
    // Shared with other readers, refused while a save holds the file.
    std::FILE* file = OpenLockedFile(fileName, FALSE, FALSE);
    if (!file) {
        if (notOpened)
            *notOpened = 1;
        return 0;
    }
    FileCloser closer{file};
    ByteSource source(file);
    return ScanSafely(source, *packet);
}

int WriteJpegXmpPacket(const char* sourceName, const char* destinationName, const std::vector<char>* packet,
                       int* notOpened)
{
    if (notOpened)
        *notOpened = 0;
    if (!sourceName || !destinationName || !packet || packet->empty())
        return 0;
    // A packet too large for one segment is refused before any file is touched.
    const std::vector<char> fitting = FittingPacket(*packet);
    if (fitting.empty())
        return 0;
    const bool inPlace = std::string_view(sourceName) == destinationName ||
                         IsSameFile(FromUtf8(sourceName), FromUtf8(destinationName));
    // The same lock as the Exiv2 saves, so XMP and EXIF/IPTC saves of one file exclude each other.
    std::FILE* file = OpenLockedFile(sourceName, inPlace ? TRUE : FALSE, TRUE);
    if (!file) {
        if (notOpened)
            *notOpened = 1;
        return 0;
    }
    FileCloser closer{file};
    // The mode comes from the source even when the destination is another file.
    const mode_t mode = AtomicFile::ModeOf(sourceName);

    ByteSource source(file);
    std::vector<char> header;
    int pending = 0;
    try {
        // The order is the preference. With APP0, an EXIF APP1 and then the tables, the first rule
        // reaches the frame header without a match, and the second puts the packet between the
        // EXIF segment and the tables. The APP0 rule counts only when there is no APP1 before the
        // frame header.
        const PassRule passes[] = {{App1, true, true, false}, {App1, false, false, false}, {App0, false, false, true}};
        bool placed = false;
        for (const PassRule& rule : passes) {
            if ((placed = CopyPass(source, rule, header, pending)))
                break;
        }
        if (!placed)
            return 0;
    } catch (XmpException* error) {
        // So far the header exists only in memory, so giving up here leaves the destination
        // untouched.
        error->Delete();
        return 0;
    }

    std::vector<char> segment;
    segment.insert(segment.end(), XmpSegmentSignature.begin(), XmpSegmentSignature.end());
    segment.insert(segment.end(), fitting.begin(), fitting.end());
    AppendSegment(header, App1, segment);
    // CopyPass has already consumed this marker from the source. Without writing it again, the
    // segment behind the new one would lose its first two bytes.
    header.push_back(static_cast<char>(0xFF));
    header.push_back(static_cast<char>(pending));

    AtomicFile::ReplaceOptions options;
    options.followLinks = true;
    options.keepOwner = true;
    options.keepOpen = true;
    const int error = AtomicFile::ReplaceWith(destinationName, [&](int target) {
        if (AtomicFile::WriteAll(target, header.data(), header.size()) != 0)
            return false;
        char block[65536];
        for (;;) {
            // The stream still stands right behind the pending marker, so this copies the
            // remaining segments, the image data and whatever follows them unchanged.
            const size_t got = std::fread(block, 1, sizeof block, file);
            if (got > 0 && AtomicFile::WriteAll(target, block, got) != 0)
                return false;
            // A short block is either the end of the file or a read error, and only ferror tells
            // which. With exactly 131072 bytes left, two full blocks are followed by an empty one
            // that ends the loop.
            if (got < sizeof block)
                return std::ferror(file) == 0;
        }
    }, mode, options);
    return error == 0 ? 1 : 0;
}

} // namespace ImageMetaData
