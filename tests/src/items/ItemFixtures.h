#pragma once
// Small files and stand-in records the item tests make for themselves.
#include "platform/archive/Archive.h"
#include "platform/archive/File.h"
#include "platform/core/CString.h"
#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "src/base/RefCount.h"
#include "src/import/ImportSession.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/support/RecordArchive.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ItemFixtures {

// A JPEG picture of the size given, with an EXIF orientation and date taken when asked.
std::string Jpeg(int width, int height, int orientation, const std::string& dateTaken);
// A JPEG picture that carries a JPEG thumbnail of its own size in its EXIF data, as cameras write.
std::string JpegWithThumbnail(int width, int height, int thumbnailWidth, int thumbnailHeight);
// A PNG picture of the size given (RGB, 8 bits a channel).
std::string Png(int width, int height);

CString PathOf(const std::filesystem::path& path);
// The EXIF date taken of the picture file, as its metadata gives it; empty when it has none.
CString DateTakenOf(const CString& path);

using RecordArchive::Bytes;
using RecordArchive::Load;
using RecordArchive::Store;

} // namespace ItemFixtures
