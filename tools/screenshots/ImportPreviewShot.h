#pragma once
// The file choosers' preview over a photo the program makes, and the clip window over a clip it
// writes, each inside a dialog-sized window.
#include <filesystem>

// Writes import-preview-still.png and import-preview-clip.png into the folder; the number of
// pictures that could not be written.
int SaveImportPreviews(const std::filesystem::path& folder);
