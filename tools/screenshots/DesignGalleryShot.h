#pragma once
// The design gallery over an open photo album design of the shipped library: the design's own
// pages with their photos, the first chosen and the pointer resting on the second; and the
// active page with each theme of a category.
#include <filesystem>

class XmlDesignSwatch;

// Until every cell has its preview and the photos that were loading have been drawn in.
void WaitForPreviews(XmlDesignSwatch& gallery);

// Writes design-gallery-pages.png and design-gallery-themes.png into the folder; the number of
// pictures that could not be drawn or written.
int SaveDesignGallery(const std::filesystem::path& folder);
