#pragma once
// Add Photo(s) over sample devices (a card, a camera and a scanner, the camera chosen) and the
// camera's check list of its pictures.
#include <filesystem>

// Writes device-import-dialog.png and camera-pictures-dialog.png; the number that failed.
int SaveDeviceImportDialogs(const std::filesystem::path& folder);
