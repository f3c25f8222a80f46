#pragma once
// Writes the changed metadata of one photo, EXIF, IPTC and XMP together, in one replacement of
// the file: segments of the kinds that did not change stay byte for byte as they were, and a
// save that changes nothing does not touch the file. A change that only the XMP packet takes,
// its padding keeping the packet's size, is written over the packet's own bytes instead, and a
// TIFF whose picture begins after unused room takes its new directories there, its picture left
// where it lies (TiffStripsKept.h).
#include <string>

#include <exiv2/exiv2.hpp>

#include "src/metadata/MetaData.h"
#include "src/metadata/XmpPacketText.h"

namespace ImageMetaData {

// What a save puts into the file; each kind is written only where it differs from the file's.
struct PhotoChanges {
    // The entries to write in place of the file's, or none to keep the file's.
    const Exiv2::ExifData* exif = nullptr;
    const Exiv2::IptcData* iptc = nullptr;
    // The six XMP values, or none to keep the file's.
    const XmpValues* xmp = nullptr;
    // XMP that cannot be written (not a JPEG file, a packet that cannot be read) is left as it
    // is and the rest is written, instead of the whole save failing.
    bool xmpOptional = false;
};

// Fails with nothing written when the file cannot be opened and locked, is not an image Exiv2
// reads (XMP: not a JPEG file), or is no longer the file that was read when the new one is ready
// to take its place. errorCode gets Exiv2's code, or ExivFileOpenError.
MetaData::SaveResult WritePhoto(const CString& path, const PhotoChanges& changes, int& errorCode);

// Lets tests act on the file's path after it was read and before the new file replaces it.
using BeforeReplaceHook = void (*)(const std::string& path);
IMAGEMETADATA_API void SetBeforeReplaceForTesting(BeforeReplaceHook hook);

} // namespace ImageMetaData
