#pragma once
// The feature dialogs: Preferences with a silenced warning, Time Zone in its relative form and
// in its specific form, and Year and Month in both of its forms.
#include <filesystem>

// Writes preferences.png, time-zone.png, time-zone-specific.png, jump-to-year-and-month.png and
// jump-to-year.png into the folder; the number that failed.
int SaveFeatureDialogs(const std::filesystem::path& folder);
