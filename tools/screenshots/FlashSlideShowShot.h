#pragma once
// The full-screen Flash slideshow on its first slide, and the hover preview of a Flash
// slideshow item over its cell, both played by the program's own Flash player.
#include <filesystem>

// Writes flash-slideshow-frame.png and flash-hover-preview.png into the folder; the number that failed.
int SaveFlashSlideShowShots(const std::filesystem::path& folder);
