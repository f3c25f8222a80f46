#pragma once
// The Album view's drag and menus over an album of photos: the gap the cells open while a drag
// rests between two of them, and the item menu with its Attach Tag submenu open.
#include <filesystem>

class LumivaultApp;

bool SavePhotowellDragShots(LumivaultApp& app, const std::filesystem::path& folder);
