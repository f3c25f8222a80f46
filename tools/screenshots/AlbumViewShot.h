#pragma once
// The main window over an album made the program's way: the add command over a folder of real
// photos, the album saved, then opened by the program; taken once its thumbnails are drawn.
#include <filesystem>

class LumivaultApp;

bool SaveAlbumWindow(LumivaultApp& app, const std::filesystem::path& home, const std::filesystem::path& folder);
