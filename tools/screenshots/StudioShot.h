#pragma once
// The fix photo studio on a fixture photo, in the after view alone, before and after side by
// side, and split by a vertical line.
#include <filesystem>

// Writes studio-after.png, studio-left-right.png and studio-vertical-split.png; the number that failed.
int SaveStudioShots(const std::filesystem::path& folder);
