#pragma once
// The option dialogs of the item actions: Email (for photos, so every choice is offered, and the
// folder chosen) and Send to Mobile Phone.
#include <filesystem>

// Writes email.png, email-folder.png and send-to-mobile.png into the folder; the number that failed.
int SaveItemActionDialogs(const std::filesystem::path& folder);
