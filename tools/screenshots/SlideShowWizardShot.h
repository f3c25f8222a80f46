#pragma once
// The slideshow wizard over the photo fixtures: its slides page and its settings page.
#include <filesystem>

// Writes slideshow-wizard-slides.png and slideshow-wizard-setup.png into the folder; the number
// that failed.
int SaveSlideShowWizard(const std::filesystem::path& folder);
