#pragma once
// "Choose Icon" with a photo chosen from a file: the picture fitted in the editor with its crop
// square and handles, and the icon made of it.
#include <filesystem>

int SaveTagIconDialog(const std::filesystem::path& folder);
