#pragma once
// The Archive and Restore dialogs of the running program as a user reaches them: a point given in
// a dialog template's units, a folder chosen through the location list's "Browse...", and the
// window of a title that a step brings up.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {

// A point of a dialog given in its template's units, from the template's size.
void ClickInDialog(const WindowInfo& dialog, int x, int y, int templateWidth, int templateHeight);

// Drops a dialog's location list down at the point and takes its last row, "Browse...", to the folder.
::testing::AssertionResult BrowseLocation(RunningProgram& program, const WindowInfo& dialog, int x, int y,
                                          int templateWidth, int templateHeight, const std::filesystem::path& folder,
                                          const std::string& shot);

// The window of that title that is not one of the known ones, given the focus.
std::optional<WindowInfo> NewWindowTitled(RunningProgram& program, const std::string& title,
                                          std::vector<unsigned long> known, Milliseconds timeout = 20000ms);

} // namespace Desktop
