#pragma once
// The full-screen slideshow in the middle of a cross fade between two photos, with its floating
// bar drawn where it floats, and the bar alone.
#include <filesystem>

// Writes slideshow-player.png and slideshow-bar.png into the folder; the number that failed.
int SaveSlideShowPlayerShots(const std::filesystem::path& folder);
