#pragma once
// The tag tree's context menu, both pages of "More Search Options" and "Filter by History" over
// the album's photos split into three imports.
#include <filesystem>

class LumivaultApp;

bool SaveTagPaneShots(LumivaultApp& app, const std::filesystem::path& folder);
