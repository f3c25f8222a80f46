#pragma once
// The slideshow and Flash slideshow wizards over the photo fixtures: their slides page and their
// settings page.
#include <filesystem>

// Writes slideshow-wizard-slides.png and slideshow-wizard-setup.png into the folder; the number
// that failed.
int SaveSlideShowWizard(const std::filesystem::path& folder);
// Writes flash-wizard-slides.png and flash-wizard-setup.png into the folder; the number that failed.
int SaveFlashSlideShowWizard(const std::filesystem::path& folder);
