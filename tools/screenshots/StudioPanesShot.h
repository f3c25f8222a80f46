#pragma once
// The fix photo studio on a fixture photo with each of its nine settings panes shown below the
// How-To pane, the values of the value panes moved off their middle; the Radadodi studio with
// its first brush's pane, the dark circle pane and the smooth skin pane.
#include <filesystem>

// Writes studio-pane-<step>.png for the nine steps; the number that failed.
int SaveStudioPaneShots(const std::filesystem::path& folder);
// Writes radadodi-studio.png, radadodi-pane-dark-circles.png and radadodi-pane-smooth-skin.png;
// the number that failed.
int SaveRadaDodiShots(const std::filesystem::path& folder);
