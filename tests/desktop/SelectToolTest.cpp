// The Album view's select tool under real input on a display, through the select sample: a
// click, a Ctrl-click, a Shift-click and a rubber band from empty space select what the user
// expects.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class SelectSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<WindowInfo> frame = m_program.WaitForWindow(TitleIs("Select Sample"));
        ASSERT_TRUE(frame) << "the sample did not come up\n" << m_program.Diagnostics();
        m_cells = ReadCellPlaces(m_program, 12);
        ASSERT_EQ(12u, m_cells.size()) << "the sample did not say where its cells are\n" << m_program.Diagnostics();
        ASSERT_GT(m_cells[0].width, 50);
        Activate(*frame);
        WaitForFocus(frame->id);
    }
    int X(int index) { return m_cells[index].x + m_cells[index].width / 2; }
    int Y(int index) { return m_cells[index].y + m_cells[index].height / 2; }
    // The next selection the sample reports.
    std::string Selection()
    {
        const std::optional<std::string> line = m_program.Process().WaitForLine(std::regex("^selection"), 5000ms);
        return line ? *line : "no report";
    }

    RunningProgram m_program{SelectSamplePath(), {}, true};
    std::map<int, ScreenRect> m_cells;
};

TEST_F(SelectSample, ClicksWithModifiersAndARubberBandSelect)
{
    Click(X(3), Y(3));
    EXPECT_EQ(Selection(), "selection 3");
    ClickWith("ctrl", X(5), Y(5));
    EXPECT_EQ(Selection(), "selection 3 5");
    Click(X(3), Y(3));
    EXPECT_EQ(Selection(), "selection 3") << "the press keeps the selection, the release reduces it";
    ClickWith("shift", X(8), Y(8));
    EXPECT_EQ(Selection(), "selection 3 4 5 6 7 8") << "from the focus on 3";
    // From the margin above the first row to the middle of the third cell: cells 0, 1 and 2.
    Drag(m_cells[0].x - 4, m_cells[0].y - 4, X(2), Y(2));
    std::string band = Selection();
    if (band == "selection")
        band = Selection(); // the press on empty space clears first
    EXPECT_EQ(band, "selection 0 1 2");
}

} // namespace
} // namespace Desktop
