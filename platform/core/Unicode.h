#pragma once
// Conversions between the program's UTF-16 strings and the UTF-8 and wchar_t strings
// of the libraries and the file system at its borders. Malformed input becomes U+FFFD.
#include <string>
#include <string_view>

namespace Unicode {

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string WideToUtf16(std::wstring_view text);
std::wstring Utf16ToWide(std::u16string_view text);

} // namespace Unicode
