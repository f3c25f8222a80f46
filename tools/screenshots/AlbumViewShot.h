#pragma once
// The main window over an album made the program's way: the add command over a folder of real
// photos, the album saved, then opened by the program; taken once its thumbnails are drawn.
#include <chrono>
#include <filesystem>
#include <functional>

class LumivaultApp;

// Runs the program's messages until done says so or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

bool SaveAlbumWindow(LumivaultApp& app, const std::filesystem::path& home, const std::filesystem::path& folder);
