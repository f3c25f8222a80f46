#pragma once
// The library meets Exiv2, libxml2 and the file system in UTF-8 and the program in CString.
#include <string>
#include <string_view>

#include "platform/core/CString.h"

namespace ImageMetaData {

inline std::string ToUtf8(const CString& text) { return text.ToUtf8(); }
inline CString FromUtf8(std::string_view text) { return CString::FromUtf8(text); }

} // namespace ImageMetaData
