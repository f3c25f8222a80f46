#pragma once
// The Context Tools bar of the main window in its edit, create-and-share (a photo selected) and
// search-filter contexts, and a button bar window with a hot, a pressed, a checked and a disabled
// button.
#include <filesystem>

class LumivaultApp;

bool SaveContextBarShots(LumivaultApp& app, const std::filesystem::path& folder);
