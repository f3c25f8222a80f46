// Arbitrary bytes for the JPEG XMP segment reader, and for the XMP parser and writer both as a
// packet and as whatever packet the reader found.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "src/metadata/JpegXmpPacket.h"
#include "src/metadata/XmpSaver.h"

namespace {

void ParsePacket(const char* data, size_t size)
{
    if (size > 1 << 20)
        return;
    ImageMetaData::XmpParser parser;
    parser.Parse(data, static_cast<int>(size));
    ImageMetaData::XmpSaver saver;
    saver.SetTitle(CString(u"title"));
    saver.SetTags({CString(u"a"), CString(u"b")});
    saver.Parse(data, static_cast<int>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<char> packet;
    ImageMetaData::ReadJpegXmpPacketFromMemory(data, size, &packet);
    if (!packet.empty())
        ParsePacket(packet.data(), packet.size());
    ParsePacket(reinterpret_cast<const char*>(data), size);
    return 0;
}
