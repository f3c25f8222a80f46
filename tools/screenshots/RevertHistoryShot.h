#pragma once
// The Revert History Manager over four kept copies of a photo, the first selected, once the
// refresh has brought their thumbnails.
#include <filesystem>

// Writes revert-history-manager.png into the folder; the number that failed.
int SaveRevertHistoryManager(const std::filesystem::path& folder);
