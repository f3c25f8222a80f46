#pragma once
// Fix Links over an album whose photos were moved, and the two pages of the start-up wizard.
#include <filesystem>

// Writes fix-links.png into the folder; the number that failed.
int SaveFixLinksShot(const std::filesystem::path& folder);
// Waits, on a timer, for the start-up wizard that the program's first start opens; writes
// startup-location.png and startup-search.png and ends it cancelled, so that the start goes on
// with an untitled album. The count of failures is added to failures once it has run.
void AnswerStartupWizard(const std::filesystem::path& folder, int& failures);
