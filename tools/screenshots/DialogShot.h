#pragma once
// One dialog made from its template, shown without taking the focus, saved as a PNG file and
// destroyed.
#include <filesystem>

class CWnd;

// TRUE when the file was written; the line "wrote <path>" or "FAILED <path>" says so.
bool SaveDialogShot(CWnd& dialog, const std::filesystem::path& folder, const char* name);
