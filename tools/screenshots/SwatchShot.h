#pragma once
// A swatch in a sample dialog: the album's first photos handed to a plain swatch, two selected.
#include <filesystem>

class LumivaultApp;

bool SaveSwatchInDialog(LumivaultApp& app, const std::filesystem::path& folder);
