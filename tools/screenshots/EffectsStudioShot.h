#pragma once
// The effects studio on a fixture photo with the stained glass pane, the black and white pane in
// its sepia mode with the hue strip, and the Oil pane shown below the How-To pane.
#include <filesystem>

// Writes effects-studio-stained-glass.png, effects-studio-sepia.png and effects-studio-oil.png;
// the number that failed.
int SaveEffectsStudioShots(const std::filesystem::path& folder);
