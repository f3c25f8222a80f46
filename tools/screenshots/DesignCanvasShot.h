#pragma once
// The design canvas over an open photo album design of the shipped library: a page with a real
// photo in one placeholder and an empty one beside it, then the same with the pointer resting on
// the photo (its frame and nudge bar).
#include <filesystem>

// Writes design-canvas.png, design-canvas-nudge-bar.png and design-canvas-title-edit.png into the folder; the number of
// pictures that could not be drawn or written.
int SaveDesignCanvas(const std::filesystem::path& folder);
