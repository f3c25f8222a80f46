#pragma once
// The Year view of the album's year, and the Date view narrowed to the Month view's month in a
// window of its own beside it, as the calendars' Photos pane shows it.
#include <filesystem>

class LumivaultApp;

bool SaveCalendarShots(LumivaultApp& app, const std::filesystem::path& folder);
