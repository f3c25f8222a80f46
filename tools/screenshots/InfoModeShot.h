#pragma once
// The Album view in its information mode: the tag-search area with the Context Tools bar's search
// pages, and the import area; then a picker swatch with checks in a sample dialog, and the item
// picker dialog over the album.
#include <filesystem>

class LumivaultApp;

bool SaveInfoModeShots(LumivaultApp& app, const std::filesystem::path& folder);
