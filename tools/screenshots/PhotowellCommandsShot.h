#pragma once
// The photowell's commands as the main window shows them over an album of photos: the Edit and
// View menus open over the window with the states the photowell gives their items, the status
// navigator after its Home button, and the whole-album question of Delete from Album.
#include <filesystem>

class LumivaultApp;

bool SavePhotowellCommandShots(LumivaultApp& app, const std::filesystem::path& folder);
