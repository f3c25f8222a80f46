// Arbitrary bytes for the JPEG XMP segment reader, for the XMP parser and writer both as a
// packet and as whatever packet the reader found, and as a file read and written through the
// library's exported interface.
// Reaches: XmlParser::Parse, ExivMetaDataKind::LoadMetaData, XmpMetaData::LoadMetaData
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "src/metadata/JpegXmpPacket.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/metadata/TempFileName.h"
#include "src/metadata/XmpSaver.h"

namespace {

// The input goes down three paths in turn: any packet found in it as a JPEG is parsed, the raw
// bytes are parsed as a packet themselves, and the bytes are saved as a temporary .jpg that the
// metadata collection opens, changes and saves again. The first two share ParsePacket, which
// builds a fresh parser and saver on each call, so nothing carries over from one packet to the
// next.
void ParsePacket(const char* data, size_t size)
{
    // Shift binds tighter than comparison, so this is a limit of 1048576 bytes, which also keeps
    // the casts to int below in range.
    if (size > 1 << 20)
        return;
    ImageMetaData::XmpParser parser;
    parser.Parse(data, static_cast<int>(size));
    ImageMetaData::XmpSaver saver;
    // Title and tags go in before Parse, so the saver already holds values of its own when it
    // meets the packet.
    saver.SetTitle(CString(u"title"));
    saver.SetTags({CString(u"a"), CString(u"b")});
    saver.Parse(data, static_cast<int>(size));
}

// Record appears in no parameter, so callers must name both types explicitly.
template <typename Kind, typename Record>
void ReadRecords(const Kind& kind)
{
    for (int index = 0; index < kind.GetNumRecords(); ++index) {
        Record record;
        CString text;
        if (kind.GetRecord(index, record) && record.GetDatum()) {
            record.GetDatum()->GetKey(text);
            record.GetDatum()->GetValue(text);
        }
    }
}

void ReadAndSaveFile(const uint8_t* data, size_t size)
{
    const CString path = ImageMetaData::TempFileName::MakeTempFileName(CString(u"jpg"));
    if (path.IsEmpty())
        return;
    const std::string name = path.ToUtf8();
    if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
        ImageMetaData::MetaDataCollection collection;
        collection.Create(path);
        ReadRecords<ImageMetaData::ExifMetaData, ImageMetaData::ExifRecord>(collection.GetExifMetaData());
        ReadRecords<ImageMetaData::IptcMetaData, ImageMetaData::IptcRecord>(collection.GetIptcMetaData());
        std::vector<unsigned char> thumbnail;
        collection.GetExifMetaData().GetThumbnail(thumbnail);
        ImageMetaData::XmpMetaData xmp = collection.GetXmpMetaData();
        std::vector<char> raw;
        xmp.GetRawMetaData(raw);
        // The new title, tags and rating are built from the ones read, so content from the input
        // also reaches the writer.
        xmp.SetTitle(xmp.GetTitle() + CString(u" changed"));
        std::vector<CString> tags = xmp.GetTags();
        tags.push_back(CString(u"fuzzed"));
        xmp.SetTags(tags);
        xmp.SetRating(xmp.GetRating() + 1);
        collection.SetXmpMetaData(xmp);
        collection.Save(path);
    }
    // Outside the if, so the name is removed even when the open failed.
    std::remove(name.c_str());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> packet;
    ImageMetaData::ReadJpegXmpPacketFromMemory(data, size, &packet);
    if (!packet.empty())
        ParsePacket(packet.data(), packet.size());
    ParsePacket(reinterpret_cast<const char*>(data), size);
    ReadAndSaveFile(data, size);
    return 0;
}
