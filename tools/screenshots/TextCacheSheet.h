#pragma once
// One picture of texts drawn from the text cache: digits, a date caption built from cached
// numbers, a label wrapped by its words, and a recoloured cache.
#include <filesystem>

// Writes textcache.png into the folder; 0 when it was written, else 1.
int SaveTextCacheSheet(const std::filesystem::path& folder);
