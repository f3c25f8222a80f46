#pragma once
// The library's log: what the JPEG segment routines and Exiv2 have to say about a file goes
// here, for the host to read, and never to the host's standard error.
#include <string>
#include <vector>

#include "src/metadata/ImageMetaDataApi.h"

namespace ImageMetaData {

IMAGEMETADATA_API void WriteMetaDataLog(const std::string& message);
// The latest messages, oldest first; older ones are dropped.
IMAGEMETADATA_API std::vector<std::string> GetMetaDataLog();

} // namespace ImageMetaData
