#pragma once
// An open-file dialog carrying a panel of its caller's (a preview frame, a button and a check
// box beside the dialog's own controls), over a sample folder.
#include <filesystem>

// Writes filedialog-panel.png into the folder; 0 when it was written, else 1.
int SaveFileDialogWithPanel(const std::filesystem::path& folder);
// The program's Add Photos dialog over a folder of photos, one of them chosen; needs an album
// document. Writes add-photos.png; 0 when it was written, else 1.
int SaveAddPhotosDialog(const std::filesystem::path& folder);
