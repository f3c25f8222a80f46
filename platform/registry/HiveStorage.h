#pragma once
// Reading and writing one hive file. Saving never loses the old file: the new text goes to a
// temporary file beside it, is flushed to disk and then renamed over it, mode 0600.
#include "platform/registry/RegistryTree.h"

#include <filesystem>

namespace Registry {

struct LoadedHive {
    std::shared_ptr<RegistryKey> root;
    // The file exists but could not be read or set aside: saving must not replace it.
    bool saveBlocked = false;
};

// A missing file gives an empty tree. A damaged one gives an empty tree too; with keepDamaged it
// is renamed with a ".bad" suffix first, so that the next save does not overwrite it.
LoadedHive LoadHiveFile(const std::filesystem::path& file, bool keepDamaged);

bool SaveHiveFile(const std::filesystem::path& file, const RegistryKey& root);

} // namespace Registry
