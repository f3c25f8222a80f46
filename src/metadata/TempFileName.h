#pragma once
// Unique temporary files of the library, in a folder of its own that only the user can enter.
#include "platform/core/CString.h"
#include "src/metadata/ImageMetaDataApi.h"

namespace ImageMetaData {

class IMAGEMETADATA_API TempFileName {
public:
    TempFileName() = delete;

    // The full name of a new, empty file created exclusively for the caller, whose extension is
    // `extension` (without the dot); empty when no such file can be made.
    static CString MakeTempFileName(const CString& extension);
};

} // namespace ImageMetaData
