#pragma once
// One picture of the painting styles installed with the program: a fixture photo as it is, then
// painted in each of the seven styles, each style's chain of settings rendering in turn.
#include <filesystem>

// Writes paintingstyles.png into the folder; 0 when it was written, else 1.
int SavePaintingStylesSheet(const std::filesystem::path& folder);
