#pragma once
// The tag tree over the album's tags in both display modes (without and with the check images),
// a row selected, a node expanded and usage meters of different lengths.
#include <filesystem>

class LumivaultApp;

bool SaveTagTreeShots(LumivaultApp& app, const std::filesystem::path& folder);
