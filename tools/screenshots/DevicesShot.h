#pragma once
// The device and disc dialogs: Get Photo(s) over a card of sample photos once their thumbnails
// came, CD Import in its file-list and options-only forms, and Insert CD(s) waiting for two discs.
#include <filesystem>

// Writes usb-thumbnail-dialog.png, cd-import-dialog.png, cd-import-options-dialog.png and
// insert-cd-dialog.png into the folder; the number that failed.
int SaveDeviceDialogs(const std::filesystem::path& folder);
