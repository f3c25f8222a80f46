#pragma once
// The Month view with its Diary pane expanded and a day's text typed into it, and the pane alone.
#include <filesystem>

class LumivaultApp;

bool SaveDiaryPaneShots(LumivaultApp& app, const std::filesystem::path& folder);
