#pragma once
// An animated GIF written for the tests, in a file of its own because the GIF library's names
// clash with the album's file types.
#include <filesystem>

namespace PhotowellCT {

// A GIF of frames pictures of width x height, each of its own colour.
bool WriteAnimatedGif(const std::filesystem::path& path, int width, int height, int frames);

} // namespace PhotowellCT
