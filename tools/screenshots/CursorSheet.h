#pragma once
// One picture of the program's icon at its sizes and of all its cursors, on light and dark.
#include <filesystem>

// Writes cursors.png into the folder; 0 when it was written, else 1.
int SaveCursorSheet(const std::filesystem::path& folder);
