/*
 * Turns the string values of an Exiv2 IPTC set into UTF-8 in place, and marks a set as UTF-8.
 * DecodeIptcText looks up the character set entry once and then decides value by value;
 * MarkIptcUtf8 sets or adds that entry. Decoding leaves the entry as it was, so decoding a Latin-1
 * set again converts its text twice unless MarkIptcUtf8 ran in between.
 */
#include "src/metadata/IptcText.h"

#include "platform/core/Unicode.h"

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

// Valid exactly when decoding replaces nothing.
bool IsValidUtf8(std::string_view text) { return Unicode::Utf16ToUtf8(Unicode::Utf8ToUtf16(text)) == text; }

std::string Windows1252ToUtf8(std::string_view text)
{
    std::u16string letters;
    letters.reserve(text.size());
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // Outside 0x80-0x9F a byte equals its code point: 0xE9 becomes U+00E9, while 0x80 goes
        // through the table to U+20AC.
        letters += byte >= 0x80 && byte <= 0x9F ? Windows1252High[byte - 0x80] : static_cast<char16_t>(byte);
    }
    return Unicode::Utf16ToUtf8(letters);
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
        // Under a Latin-1 designation the bytes C3 A9 become two letters, though they are valid
        // UTF-8; otherwise they stay one.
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
