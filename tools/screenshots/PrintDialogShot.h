#pragma once
// The print dialog over the photo fixtures: the General page, the Layout page in its three kinds
// and the Items page, each with the live preview and its bar.
#include <filesystem>

// Writes print-general.png, print-layout-fixed.png, print-layout-contact.png,
// print-layout-template.png and print-items.png into the folder; the number that failed.
int SavePrintDialog(const std::filesystem::path& folder);
