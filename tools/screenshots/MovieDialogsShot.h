#pragma once
// The slideshow movie's dialogs: the frame size, the export half way, and what to do after.
#include <filesystem>

// Writes movie-size.png, movie-progress.png and movie-done.png into the folder; the number that
// failed.
int SaveMovieDialogs(const std::filesystem::path& folder);
