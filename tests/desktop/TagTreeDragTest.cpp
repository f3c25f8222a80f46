// The tag tree on a real display: a tag row dragged with the real mouse onto another row
// becomes that tag's child.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

TEST(TagTreeDrag, ATagDraggedOntoAnotherRowBecomesItsChild)
{
    RunningProgram program(TagTreeSamplePath(), {}, true);
    const std::optional<WindowInfo> frame = program.WaitForWindow(TitleIs("Tag Tree Sample"));
    ASSERT_TRUE(frame && Activate(*frame)) << program.Diagnostics();
    std::map<std::string, ScreenRect> rows;
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::string> line = program.Process().WaitForLine(std::regex("^row "), 5000ms);
        ASSERT_TRUE(line) << program.Diagnostics();
        std::istringstream fields(line->substr(4));
        std::string name;
        ScreenRect rect;
        fields >> name >> rect.x >> rect.y >> rect.width >> rect.height;
        rows[name] = rect;
    }
    ASSERT_EQ(rows.size(), 2u);
    const ScreenRect beach = rows.at("beach");
    const ScreenRect places = rows.at("places");
    // The press selects the row and the drag that follows moves its tag.
    Drag(beach.x + 10, beach.y + beach.height / 2, places.x + 10, places.y + places.height / 2);
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^parent beach .*$"), 5000ms),
              std::optional<std::string>("parent beach places"))
        << program.Diagnostics();
}

} // namespace
} // namespace Desktop
