// File > Exit ends the program every time: started again and again on the same album, each
// process goes once its frame has closed.
#include <gtest/gtest.h>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// Each start is a first start, as a new user's: the thumbnails are still being made when File >
// Exit comes, and their notices keep arriving while the frame closes.
TEST(ProgramExit, EveryStartEndsAfterFileExit)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum album = MakePhotoAlbum(folder);
    ASSERT_FALSE(album.path.empty()) << album.diagnostics;
    constexpr int kStarts = 6;
    for (int start = 1; start <= kStarts; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        RunningProgram program(ProgramPath(), {album.path.string()});
        const std::optional<WindowInfo> frame = program.WaitForMainWindow();
        ASSERT_TRUE(frame) << program.Diagnostics();
        const std::optional<WindowInfo> file = OpenMenuBarItem(program, *frame, 0);
        ASSERT_TRUE(file && ClickMenuRow(*file, -1)) << "File > Exit could not be chosen\n" << program.Diagnostics();
        const std::optional<int> code = program.Process().WaitForExit(30000ms);
        ASSERT_TRUE(code) << "the program did not end after File > Exit\n"
                          << program.Diagnostics() << program.ThreadStacks();
        EXPECT_EQ(*code, 0) << program.Diagnostics();
    }
}

} // namespace
} // namespace Desktop
