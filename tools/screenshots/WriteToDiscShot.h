#pragma once
// The write-to-disc wizard of a photo disc: its settings page offering a recorder with a blank
// disc in it, then its writing page part way through the disc.
#include <filesystem>

// Writes write-to-disc-settings.png and write-to-disc-writing.png into the folder; the number
// that failed.
int SaveWriteToDiscWizard(const std::filesystem::path& folder);
