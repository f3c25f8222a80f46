#pragma once
// The floating progress window half way through adding photos, as its mirror shows it on screen.
#include <filesystem>

// Writes progress.png and progress-nocancel.png into the folder; the number of pictures that failed.
int SaveProgressWindows(const std::filesystem::path& folder);
