#pragma once
// Design pages as the renderer draws them at 96 dpi from the shipped library: a page with its
// picture background and a calendar layout's title with its drop shadow; the grid, column and
// two-column calendar pages of February 2010; a photo album page with a real photo in one
// placeholder and the placeholder label in the other.
#include <filesystem>

// Writes design-page.png, design-calendar-grid.png, design-calendar-column.png,
// design-calendar-two-columns.png and design-album-page.png into the folder; the number of
// pictures that could not be drawn or written.
int SaveDesignPage(const std::filesystem::path& folder);
