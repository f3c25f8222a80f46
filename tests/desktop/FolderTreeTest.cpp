// The folder tree on a real display, driven by real input: a click on a row's plus glyph expands
// it, a slow second click on the selected name opens the rename editor with the caret where the
// click was, typing goes into it and Enter renames.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <thread>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

TEST(FolderTree, TheGlyphExpandsAndASlowSecondClickOnTheNameOpensTheEditorForARename)
{
    TestSupport::TestFolder disk;
    const std::filesystem::path root = std::filesystem::canonical(disk.Path());
    std::filesystem::create_directories(root / "album/holiday/day one");
    RunningProgram program(FolderTreeSamplePath(), {root.string()}, true);
    const std::optional<WindowInfo> frame = program.WaitForWindow(TitleIs("Folder Tree Sample"));
    ASSERT_TRUE(frame) << program.Diagnostics();
    ASSERT_TRUE(Activate(*frame)) << program.Diagnostics();
    const std::optional<std::string> row = program.Process().WaitForLine(std::regex("^row "), 5000ms);
    ASSERT_TRUE(row) << program.Diagnostics();
    std::istringstream fields(row->substr(4));
    int glyphX = 0, glyphY = 0, nameX = 0, nameY = 0;
    fields >> glyphX >> glyphY >> nameX >> nameY;
    const auto state = [&](const char* wanted) {
        return program.Process().WaitForLine(std::regex(std::string("^state ") + wanted + "$"), 5000ms).has_value();
    };
    ASSERT_TRUE(state("expanded=0 editor=0")) << program.Diagnostics();

    MoveMouse(glyphX, glyphY);
    Click(glyphX, glyphY);
    EXPECT_TRUE(state("expanded=1 editor=0")) << "the plus glyph expands\n" << program.Diagnostics();

    // Two clicks far enough apart not to make a double click: the first selects, the second renames.
    Click(nameX, nameY);
    std::this_thread::sleep_for(900ms);
    Click(nameX, nameY);
    ASSERT_TRUE(state("expanded=1 editor=1")) << "the second click opens the editor\n" << program.Diagnostics();
    // What is typed lands in the editor, before the name it opened with.
    TypeText("summer ");
    EXPECT_TRUE(program.Process().WaitForLine(std::regex("^text summer holiday$"), 5000ms).has_value())
        << program.Diagnostics();
    // Enter ends the edit with the typed name.
    PressKeys({"Return"});
    EXPECT_TRUE(program.Process().WaitForLine(std::regex("^rename summer holiday$"), 5000ms).has_value())
        << program.Diagnostics();
    EXPECT_TRUE(state("expanded=1 editor=0")) << "Enter closes the editor\n" << program.Diagnostics();
}

} // namespace
} // namespace Desktop
