#pragma once
// The "Photo Information" bar over a real photo of the album: its general, photo and metadata
// pages, each once its workers have finished.
#include <filesystem>

class LumivaultApp;

bool SavePropertiesBarShots(LumivaultApp& app, const std::filesystem::path& folder);
