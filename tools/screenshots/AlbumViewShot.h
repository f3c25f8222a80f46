#pragma once
// The main window over an album made the program's way: the add command over a folder of real
// photos, the album saved, then opened by the program; taken once its thumbnails are drawn.
#include <chrono>
#include <filesystem>
#include <functional>

class LumivaultApp;

// Runs the program's messages until done says so or the time is up.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);
// The folder of sample photos: LUMIVAULT_PHOTOS, else the shared fixtures beside the repository.
std::filesystem::path FixturePhotoFolder();

bool SaveAlbumWindow(LumivaultApp& app, const std::filesystem::path& home, const std::filesystem::path& folder);
// Then the Date and Folder views of that album with two of its photos moved to folders of their
// own, one deep enough for its banner to be cut, over three days; the Folder view with its first
// Auto Tag button hot.
bool SaveSectionedViews(LumivaultApp& app, const std::filesystem::path& home, const std::filesystem::path& folder);
// Then the Date and Folder views of that album with photos of two more folders, one of them deep
// enough for its banner to be cut, over three days; the Folder view with its first Auto Tag hot.
bool SaveSectionedViews(LumivaultApp& app, const std::filesystem::path& home, const std::filesystem::path& folder);
// Then the Month view of March 2009, which holds those three days.
bool SaveMonthView(LumivaultApp& app, const std::filesystem::path& folder);
