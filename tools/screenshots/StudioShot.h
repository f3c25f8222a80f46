#pragma once
// The fix photo studio on a fixture photo, in the after view alone, before and after side by
// side, split by a vertical line, with the crop frame over the dimmed surround, and with the
// outlines of two red-eye areas.
#include <filesystem>

// Writes studio-after.png, studio-left-right.png, studio-vertical-split.png, studio-crop-tool.png
// and studio-red-eye-tool.png; the number that failed.
int SaveStudioShots(const std::filesystem::path& folder);
