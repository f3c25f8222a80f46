#pragma once
// Writes small zip archives for the tests of the archive readers, with libzip itself.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>
#include <zip.h>

namespace TestSupport {

// Each entry is (name, bytes), stored deflated; false when libzip refuses.
inline bool WriteZip(const std::filesystem::path& path, const std::vector<std::pair<std::string, std::string>>& entries)
{
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        return false;
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

} // namespace TestSupport
