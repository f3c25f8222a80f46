#pragma once
// The full-screen Flash slideshow on its first slide, and the hover preview of a Flash
// slideshow item over its cell, both played by the program's own Flash player; the wizard's
// setup page over the installed styles, with the gallery, each kind of editor and the preview.
#include <filesystem>

// Writes flash-slideshow-frame.png, flash-hover-preview.png and flash-slideshow-setup-page.png
// into the folder; the number that failed.
int SaveFlashSlideShowShots(const std::filesystem::path& folder);
