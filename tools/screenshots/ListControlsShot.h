#pragma once
// Owner-drawn list controls (a list box, a combo box, a report view and a link button) beside a
// tree in the middle of a drag, with its drop target and drag image.
#include <filesystem>

// Writes listcontrols.png into the folder; 0 when it was written, else 1.
int SaveListControls(const std::filesystem::path& folder);
