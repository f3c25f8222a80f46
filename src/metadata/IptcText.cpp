#include "src/metadata/IptcText.h"

namespace ImageMetaData {

namespace {

constexpr const char* CharacterSetKey = "Iptc.Envelope.CharacterSet";
constexpr std::string_view Utf8Designation = "\x1b%G";

// The letters Windows-1252 puts at 0x80-0x9F; its five unassigned places keep their C1 codes.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsLatin1Designation(std::string_view value) { return value == "\x1b.A" || value == "\x1b-A"; }

} // namespace

bool IsValidUtf8(std::string_view text)
{
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        size_t length = 0;
        unsigned long code = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
        } else {
            return false;
        }
        if (text.size() - at < length)
            return false;
        for (size_t next = 1; next < length; ++next) {
            const unsigned char byte = static_cast<unsigned char>(text[at + next]);
            if ((byte & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (byte & 0x3F);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF))
            || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        at += length;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 2);
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const char16_t code = byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : byte;
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

void DecodeIptcText(Exiv2::IptcData& data)
{
    const auto found = data.findKey(Exiv2::IptcKey(CharacterSetKey));
    const std::string designation = found == data.end() ? std::string() : found->toString();
    if (designation == Utf8Designation)
        return;
    const bool latin1 = IsLatin1Designation(designation);
    for (Exiv2::Iptcdatum& entry : data) {
        if (entry.typeId() != Exiv2::string || entry.key() == CharacterSetKey)
            continue;
        const std::string text = entry.toString();
        if (!latin1 && IsValidUtf8(text))
            continue;
        entry.setValue(Windows1252ToUtf8(text));
    }
}

void MarkIptcUtf8(Exiv2::IptcData& data)
{
    const auto found = data.findKey(Exiv2::IptcKey(CharacterSetKey));
    if (found != data.end()) {
        found->setValue(std::string(Utf8Designation));
        return;
    }
    Exiv2::Iptcdatum entry{Exiv2::IptcKey(CharacterSetKey)};
    entry.setValue(std::string(Utf8Designation));
    data.add(entry);
}

} // namespace ImageMetaData
