#pragma once
// The design wizard's choosers over an open photo album design of the shipped library: the
// themes flyout with its category list, "Choose Theme", the photo strip and the page list
// panels, and the picker of Add Photos.
#include <filesystem>

// Writes design-flyout-themes.png, design-choose-theme.png, design-photo-strip.png,
// design-page-list.png and design-add-photos.png into the folder; the number of pictures that
// could not be drawn or written.
int SaveDesignChoosers(const std::filesystem::path& folder);
