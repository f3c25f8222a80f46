#pragma once
// The slideshow disc designer over the photo fixtures: the designer with three chapters,
// "Slideshow VCD" and the chapter preview.
#include <filesystem>

// Writes disc-designer.png, disc-slideshow-vcd.png and disc-chapter-preview.png into the
// folder; the number that failed.
int SaveDiscDesigner(const std::filesystem::path& folder);
