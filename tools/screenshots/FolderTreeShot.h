#pragma once
// The folder tree beside the Folder view: folders expanded down to the album's photos, their
// photo bars, a watched folder with its eye and a selected row.
#include <filesystem>

class LumivaultApp;

bool SaveFolderTreeShots(LumivaultApp& app, const std::filesystem::path& folder);
