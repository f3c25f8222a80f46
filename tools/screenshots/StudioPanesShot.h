#pragma once
// The fix photo studio on a fixture photo with each of its nine settings panes shown below the
// How-To pane, the values of the value panes moved off their middle.
#include <filesystem>

// Writes studio-pane-<step>.png for the nine steps; the number that failed.
int SaveStudioPaneShots(const std::filesystem::path& folder);
