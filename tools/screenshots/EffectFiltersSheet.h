#pragma once
// One picture of the drawing engine's effect filters on real photos: each photo as it is, then
// grey, black-and-white film, the same tinted, find all edges, comic book, stained glass and a
// row of repaired blemishes, each run through its parameter object as the effects will be.
#include <filesystem>

// Writes effectfilters.png into the folder; 0 when it was written, else 1.
int SaveEffectFiltersSheet(const std::filesystem::path& folder);
