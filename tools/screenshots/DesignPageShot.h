#pragma once
// A design page as the renderer draws it: the shipped library's picture background and a
// calendar layout's title with its drop shadow, at 96 dpi.
#include <filesystem>

// Writes design-page.png into the folder; 0 when it was written, else 1.
int SaveDesignPage(const std::filesystem::path& folder);
