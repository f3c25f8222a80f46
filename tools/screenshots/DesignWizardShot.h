#pragma once
// The design wizard on the shipped library: a calendar of 2010 and a photo album, each with
// fixture photos placed on its first page.
#include <filesystem>

// Writes design-wizard-calendar.png and design-wizard-photo-album.png into the folder; the
// number that failed.
int SaveDesignWizard(const std::filesystem::path& folder);
