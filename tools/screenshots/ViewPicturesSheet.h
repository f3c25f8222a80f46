#pragma once
// One picture of the album view's own art: the 18 pictures every mode shares and the
// photowell's 32, each in a bevel frame over its centred name, and texts wrapped by their words.
#include <filesystem>

// Writes viewpictures.png into the folder; 0 when it was written, else 1.
int SaveViewPicturesSheet(const std::filesystem::path& folder);
