#pragma once
// The design print sheet over a photo album of the photo fixtures, its preview of page 1 rendered.
#include <filesystem>

// Writes design-print.png into the folder; the number that failed.
int SaveDesignPrint(const std::filesystem::path& folder);
