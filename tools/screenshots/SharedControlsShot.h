#pragma once
// The shared small controls: the item properties' tag list with two faded tags, a list-box
// tooltip over its cut-off item, two link buttons, and the two in-place editors open over
// captions of an album view, the date editor with its month calendar; the destination-folder
// edit with a folder below home shortened, the hue strip, and the drive picker dropped down.
#include <filesystem>
#include <initializer_list>

#include "platform/core/WinTypes.h"

// Writes shared-controls.png, in-place-editors.png, folder-edit-and-hue-strip.png and
// drive-picker.png into the folder; the number that failed.
int SaveSharedControls(const std::filesystem::path& folder);

// The window's picture with its pop-ups (tooltips, drop-downs) laid over it where they show.
bool SaveWithPopups(HWND window, std::initializer_list<HWND> popups, const std::filesystem::path& path);
