#pragma once
// IPTC text inside the library is UTF-8. A file's text is read in the character set its coded
// character set dataset (1:90) names; without one, a value is UTF-8 when it is valid UTF-8 and
// Windows-1252 (a superset of Latin-1) when it is not, so no byte is ever lost as U+FFFD.
#include <string>
#include <string_view>

#include <exiv2/exiv2.hpp>

namespace ImageMetaData {

void DecodeIptcText(Exiv2::IptcData& data);
// Names UTF-8 in the coded character set, as the text the library writes is.
void MarkIptcUtf8(Exiv2::IptcData& data);

bool IsValidUtf8(std::string_view text);
std::string Windows1252ToUtf8(std::string_view text);

} // namespace ImageMetaData
