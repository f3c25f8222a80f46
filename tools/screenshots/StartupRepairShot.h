#pragma once
// Fix Links over an album whose photos were moved, and the two pages of the start-up wizard.
#include <filesystem>

// Writes fix-links.png into the folder; the number that failed.
int SaveFixLinksShot(const std::filesystem::path& folder);
