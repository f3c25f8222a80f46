#pragma once
// The Archive dialog with its location list dropped down over a backup drive, a share and a
// recorder with no disc mounted, and the progress window of the set's copy with a file in hand.
#include <filesystem>

// Writes archive-dialog.png and copy-progress.png into the folder; the number that failed.
int SaveArchiveDialogs(const std::filesystem::path& folder);
