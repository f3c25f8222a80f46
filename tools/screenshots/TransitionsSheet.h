#pragma once
// One picture of the slideshow transitions: for each of the eleven, the frame a quarter, half
// and three quarters of the way from one photo to the next, as the render engine composes it.
#include <filesystem>

// Writes transitions.png into the folder; 0 when it was written, else 1.
int SaveTransitionsSheet(const std::filesystem::path& folder);
