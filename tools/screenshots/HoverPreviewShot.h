#pragma once
// The Album view while the pointer rests on a video cell: the hover preview plays the clip in
// place over the cell's picture.
#include <filesystem>

// Writes hover-preview.png into the folder; false when it could not.
bool SaveHoverPreviewShot(const std::filesystem::path& folder);
