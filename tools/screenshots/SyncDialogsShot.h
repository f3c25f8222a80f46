#pragma once
// The metadata dialogs: Sync Photos listing photos out of step with their files in every
// respect, some marked and some selected, and "Writing Metadata" in the middle of a run.
#include <filesystem>

// Writes sync-photos.png and writing-metadata.png into the folder; the number that failed.
int SaveSyncDialogs(const std::filesystem::path& folder);
