#pragma once
// The Timeline pane beside the Date view: the album's year and month opened, a day selected,
// the count squares of each entry.
#include <filesystem>

class LumivaultApp;

bool SaveTimelinePaneShot(LumivaultApp& app, const std::filesystem::path& folder);
