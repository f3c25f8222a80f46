#pragma once
// Calendar Properties, as a new calendar asks for its months.
#include <filesystem>

// Writes calendar-properties.png into the folder; the number that failed.
int SaveDesignDialogs(const std::filesystem::path& folder);
