#pragma once
// The Restore dialog with two archive sets found on a backup drive, and the list of the photos a
// restore could not put back.
#include <filesystem>

// Writes restore-dialog.png and restore-missing-photos.png into the folder; the number that failed.
int SaveRestoreDialogs(const std::filesystem::path& folder);
