#include "src/metadata/PhotoWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/FileLock.h"
#include "platform/core/ShellFolders.h"
#include "src/metadata/IptcText.h"
#include "src/metadata/JpegSegments.h"
#include "src/metadata/TextConversion.h"
#include "src/metadata/TiffStripsKept.h"

namespace ImageMetaData {

namespace {

// What one segment's length field can count: itself and 65,533 bytes of data.
constexpr size_t LargestSegmentData = 65533;
constexpr int App0 = 0xE0, App1 = 0xE1;

std::atomic<BeforeReplaceHook> beforeReplace{nullptr};

struct FileCloser {
    std::FILE* file;
    ~FileCloser() { std::fclose(file); }
};

// The file's bytes, read at once into room of the size it has (a photo may be tens of
// megabytes), and on to its end should it have grown meanwhile.
bool ReadWhole(std::FILE* file, const FileIdentity& identity, std::string& bytes)
{
    bytes.assign(static_cast<size_t>(std::max<LONGLONG>(identity.size, 0)), '\0');
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
    char block[65536];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        bytes.append(block, got);
    return std::ferror(file) == 0;
}

// One segment of the file being put together, taken from the old file, from Exiv2's new
// version of it, or made here.
struct Piece {
    std::string bytes;
    size_t dataOffset;
    int marker;
    JpegSegmentKind kind;
};

std::vector<Piece> PiecesOf(const std::string& bytes, const std::vector<JpegSegment>& segments)
{
    std::vector<Piece> pieces;
    for (const JpegSegment& segment : segments)
        pieces.push_back({bytes.substr(segment.start, segment.end - segment.start), segment.dataStart - segment.start,
                          segment.marker, KindOf(bytes, segment)});
    return pieces;
}

// After the APP0 segments the file starts with: where a new EXIF segment goes.
size_t AfterLeadingApp0(const std::vector<Piece>& pieces)
{
    size_t at = 0;
    while (at < pieces.size() && pieces[at].marker == App0)
        ++at;
    return at;
}

// After the leading run of APP0 and APP1 segments: where new IPTC goes.
size_t AfterLeadingApp0And1(const std::vector<Piece>& pieces)
{
    size_t at = 0;
    while (at < pieces.size() && (pieces[at].marker == App0 || pieces[at].marker == App1))
        ++at;
    return at;
}

// Puts the new version's segments of one kind in place of the old file's.
void TakeKind(std::vector<Piece>& pieces, const std::vector<Piece>& rewritten, JpegSegmentKind kind)
{
    size_t place = pieces.size();
    for (size_t at = 0; at < pieces.size();) {
        if (pieces[at].kind == kind) {
            place = std::min(place, at);
            pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(at));
        } else {
            ++at;
        }
    }
    if (place == pieces.size() || place > pieces.size())
        place = kind == JpegSegmentKind::Exif ? AfterLeadingApp0(pieces) : AfterLeadingApp0And1(pieces);
    for (const Piece& piece : rewritten) {
        if (piece.kind == kind)
            pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(place++), piece);
    }
}

Piece XmpPiece(const std::string& data)
{
    const size_t length = data.size() + 2;
    std::string bytes = "\xFF\xE1";
    bytes += static_cast<char>(length >> 8);
    bytes += static_cast<char>(length & 0xFF);
    bytes += data;
    return {bytes, 4, App1, JpegSegmentKind::Xmp};
}

// Writes the XMP values into the first standard XMP segment, or adds one where the file's layout
// has room: after the first APP1 segment, else after the leading APP0 segments.
bool PutXmp(std::vector<Piece>& pieces, const XmpValues& values)
{
    for (Piece& piece : pieces) {
        if (piece.kind != JpegSegmentKind::Xmp)
            continue;
        const std::string data = piece.bytes.substr(piece.dataOffset);
        size_t start = 0, end = 0;
        XmpPacketText packet;
        // A packet that cannot be read is not replaced by one that holds only these values.
        if (!FindPacket(data, start, end) || !packet.Load(data.substr(start, end - start))
            || !packet.Write(values, AllXmpProperties))
            return false;
        const std::string rewritten = data.substr(0, start) + packet.Text() + data.substr(end);
        if (rewritten.size() > LargestSegmentData)
            return false;
        if (rewritten != data)
            piece = XmpPiece(rewritten);
        return true;
    }
    const std::string packet = XmpPacketText::NewPacket(values, AllXmpProperties);
    if (packet.empty())
        return true;
    std::string data(XmpSegmentSignature);
    data += packet;
    if (data.size() > LargestSegmentData)
        return false;
    size_t place = pieces.size();
    for (size_t at = 0; at < pieces.size() && place == pieces.size(); ++at) {
        if (pieces[at].marker == App1)
            place = at + 1;
    }
    if (place == pieces.size()) {
        place = AfterLeadingApp0(pieces);
        if (place == 0)
            return false;
    }
    pieces.insert(pieces.begin() + static_cast<std::ptrdiff_t>(place), XmpPiece(data));
    return true;
}

// The image over the file's bytes, its metadata read, as the EXIF and IPTC reads have it.
std::unique_ptr<Exiv2::Image> ReadImage(const std::string& bytes)
{
    std::unique_ptr<Exiv2::Image> image(
        Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()), static_cast<long>(bytes.size()))
            .release());
    if (!image)
        throw Exiv2::Error(Exiv2::kerFileContainsUnknownImageType);
    image->readMetadata();
    return image;
}

// The file with Exiv2's new EXIF and IPTC written into it; the whole file Exiv2 wrote.
std::string WriteWithExiv2(const std::string& bytes, const PhotoChanges& changes)
{
    const std::unique_ptr<Exiv2::Image> image = ReadImage(bytes);
    if (changes.exif)
        image->setExifData(*changes.exif);
    if (changes.iptc) {
        Exiv2::IptcData iptc = *changes.iptc;
        MarkIptcUtf8(iptc);
        image->setIptcData(iptc);
    }
    image->writeXmpFromPacket(true);
    image->writeMetadata();
    // Copied once, straight from Exiv2's memory: a TIFF's new file holds its whole picture.
    Exiv2::BasicIo& io = image->io();
    io.open();
    const Exiv2::byte* written = io.mmap();
    std::string result = written ? std::string(reinterpret_cast<const char*>(written), io.size()) : std::string();
    io.munmap();
    io.close();
    return result;
}

int IndexOf(const Exiv2::Exifdatum& entry) { return entry.idx(); }
int IndexOf(const Exiv2::Iptcdatum&) { return 0; }

template <typename Entry>
bool SameEntry(const Entry& a, const Entry& b)
{
    if (a.key() != b.key() || IndexOf(a) != IndexOf(b) || a.typeId() != b.typeId() || a.size() != b.size())
        return false;
    std::vector<Exiv2::byte> first(a.size() + 1), second(b.size() + 1);
    a.copy(first.data(), Exiv2::littleEndian);
    b.copy(second.data(), Exiv2::littleEndian);
    return first == second;
}

template <typename Data>
bool SameEntries(const Data& a, const Data& b)
{
    return a.count() == b.count()
        && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) { return SameEntry(x, y); });
}

// The changes without the kinds whose entries the file holds already.
PhotoChanges WhatDiffers(const std::string& bytes, const PhotoChanges& changes)
{
    PhotoChanges differing = changes;
    const std::unique_ptr<Exiv2::Image> image = ReadImage(bytes);
    if (changes.exif && SameEntries(*changes.exif, image->exifData()))
        differing.exif = nullptr;
    if (changes.iptc) {
        Exiv2::IptcData held = image->iptcData();
        DecodeIptcText(held);
        if (SameEntries(*changes.iptc, held))
            differing.iptc = nullptr;
    }
    return differing;
}

// The new file, or an empty one when the changes cannot be written into this file.
std::string NewFile(const std::string& bytes, const PhotoChanges& requested)
{
    const PhotoChanges changes = WhatDiffers(bytes, requested);
    std::vector<JpegSegment> segments;
    size_t headerEnd = 0;
    const bool jpeg = ReadJpegSegments(bytes, segments, headerEnd);
    const bool exiv2Kinds = changes.exif || changes.iptc;
    const std::string rewritten = exiv2Kinds ? WriteWithExiv2(bytes, changes) : std::string();
    // Only JPEG files carry the XMP this library writes; of other images Exiv2 writes the rest.
    if (!jpeg)
        return exiv2Kinds ? rewritten : changes.xmp && !changes.xmpOptional ? std::string() : bytes;

    std::vector<Piece> pieces = PiecesOf(bytes, segments);
    if (exiv2Kinds) {
        std::vector<JpegSegment> newSegments;
        size_t newHeaderEnd = 0;
        if (!ReadJpegSegments(rewritten, newSegments, newHeaderEnd))
            return {};
        const std::vector<Piece> newPieces = PiecesOf(rewritten, newSegments);
        if (changes.exif)
            TakeKind(pieces, newPieces, JpegSegmentKind::Exif);
        if (changes.iptc)
            TakeKind(pieces, newPieces, JpegSegmentKind::Iptc);
    }
    if (changes.xmp && !PutXmp(pieces, *changes.xmp) && !changes.xmpOptional)
        return {};
    std::string result = bytes.substr(0, 2);
    for (const Piece& piece : pieces)
        result += piece.bytes;
    result.append(bytes, headerEnd, std::string::npos);
    return result;
}

// Where the new file differs from the old one, when every changed byte lies inside the data of
// one XMP segment and the file keeps its size: the packet's padding took up the difference, no
// segment moved and no length changed, so the change can be written over the old bytes.
bool ChangedOnlyInsideXmp(const std::string& before, const std::string& after, size_t& first, size_t& end)
{
    if (before.size() != after.size())
        return false;
    first = static_cast<size_t>(std::mismatch(before.begin(), before.end(), after.begin()).first - before.begin());
    end = before.size();
    while (end > first && before[end - 1] == after[end - 1])
        --end;
    std::vector<JpegSegment> segments;
    size_t headerEnd = 0;
    if (first >= end || !ReadJpegSegments(before, segments, headerEnd))
        return false;
    for (const JpegSegment& segment : segments) {
        if (segment.dataStart <= first && end <= segment.end)
            return KindOf(before, segment) == JpegSegmentKind::Xmp;
    }
    return false;
}

} // namespace

MetaData::SaveResult WritePhoto(const CString& path, const PhotoChanges& changes, int& errorCode)
{
    errorCode = 0;
    const std::string name = ToUtf8(path);
    // Every other save and read of the file waits outside until this one is done.
    std::FILE* file = OpenLockedFile(name, TRUE, TRUE);
    if (!file) {
        errorCode = MetaData::ExivFileOpenError;
        return MetaData::SaveOpenFailure;
    }
    FileCloser closer{file};
    std::string bytes;
    FileIdentity identity;
    if (!GetStreamFileIdentity(file, identity) || !ReadWhole(file, identity, bytes)) {
        errorCode = Exiv2::kerFailedToReadImageData;
        return MetaData::SaveFailure;
    }
    std::string result;
    try {
        result = NewFile(bytes, changes);
    } catch (const Exiv2::AnyError& error) {
        errorCode = error.code();
        return MetaData::SaveFailure;
    } catch (const std::exception&) {
        errorCode = Exiv2::kerErrorMessage;
        return MetaData::SaveFailure;
    }
    if (result.empty()) {
        errorCode = Exiv2::kerErrorMessage;
        return MetaData::SaveFailure;
    }
    if (result == bytes)
        return MetaData::SaveSuccess;
    if (const BeforeReplaceHook hook = beforeReplace.load())
        hook(name);

    // A packet that keeps its size is written where it lies: the picture's data is neither read
    // back nor written again, and nothing outside the packet is touched.
    size_t first = 0, end = 0;
    if (ChangedOnlyInsideXmp(bytes, result, first, end)) {
        if (!PathHasFileIdentity(name, identity)
            || !OverwriteInPlace(file, static_cast<LONGLONG>(first), result.data() + first, end - first)) {
            errorCode = Exiv2::kerTransferFailed;
            return MetaData::SaveFailure;
        }
        return MetaData::SaveSuccess;
    }

    // A TIFF whose picture begins after room enough keeps it where it lies: the new front part,
    // pointed at the old strips, goes into the room, and then the header points at it.
    const std::string front = FrontOverKeptStrips(bytes, result);
    if (!front.empty()) {
        constexpr size_t header = 8;
        if (!PathHasFileIdentity(name, identity)
            || !OverwriteInPlace(file, header, front.data() + header, front.size() - header)
            || !OverwriteInPlace(file, 0, front.data(), header)) {
            errorCode = Exiv2::kerTransferFailed;
            return MetaData::SaveFailure;
        }
        return MetaData::SaveSuccess;
    }

    AtomicFile::ReplaceOptions options;
    options.followLinks = true;
    options.keepOwner = true;
    const bool scratch = IsInPrivateTemporaryFolder(name);
    const int error = AtomicFile::ReplaceWith(name, [&](int target) {
        if (const int failed = AtomicFile::WriteAll(target, result.data(), result.size())) {
            errno = failed;
            return false;
        }
        // Checked once the new file is on the disk, right before it takes the old one's place:
        // a file put at the path meanwhile is not overwritten. A scratch file of the private
        // temporary folder is never read after a crash, so it is not waited for.
        if (!scratch && !FlushToDisk(target))
            return false;
        if (!PathHasFileIdentity(name, identity)) {
            errno = ESTALE;
            return false;
        }
        return true;
    }, AtomicFile::KeepMode, options);
    if (error != 0) {
        errorCode = Exiv2::kerTransferFailed;
        return MetaData::SaveFailure;
    }
    return MetaData::SaveSuccess;
}

void SetBeforeReplaceForTesting(BeforeReplaceHook hook) { beforeReplace = hook; }

} // namespace ImageMetaData
