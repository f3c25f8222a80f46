#pragma once
// The Album view of the opened album with tag badges on its cells, one badge caught halfway
// through its fade, and then with large cells whose photos were decoded at the size they fill.
#include <filesystem>

class LumivaultApp;

bool SaveAlbumBadgesAndLargeCells(LumivaultApp& app, const std::filesystem::path& folder);
