#pragma once
// The full-screen viewer with two photos side by side, the current one framed, and its floating
// bar drawn where it floats; and the bar alone with its seven pages.
#include <filesystem>

// Writes full-screen-viewer.png and full-screen-bar.png into the folder; the number that failed.
int SaveFullScreenViewerShots(const std::filesystem::path& folder);
