// An item picker's check boxes under real clicks on a display, through the picker sample: a
// click ticks a box and a second one clears it, a press released off the box ticks nothing.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class PickerSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<WindowInfo> frame = m_program.WaitForWindow(TitleIs("Picker Sample"));
        ASSERT_TRUE(frame) << "the sample did not come up\n" << m_program.Diagnostics();
        for (int i = 0; i < 8; ++i) {
            const std::optional<std::string> line = m_program.Process().WaitForLine(std::regex("^box "), 5000ms);
            ASSERT_TRUE(line) << "the sample did not say where its boxes are\n" << m_program.Diagnostics();
            std::istringstream fields(line->substr(4));
            int index = 0;
            ScreenRect box;
            fields >> index >> box.x >> box.y >> box.width >> box.height;
            m_boxes[index] = box;
        }
        ASSERT_EQ(m_boxes[0].width, 20);
        Activate(*frame);
        WaitForFocus(frame->id);
    }
    int X(int index) { return m_boxes[index].x + m_boxes[index].width / 2; }
    int Y(int index) { return m_boxes[index].y + m_boxes[index].height / 2; }
    std::string Checks()
    {
        const std::optional<std::string> line = m_program.Process().WaitForLine(std::regex("^checks"), 5000ms);
        return line ? *line : "no report";
    }

    RunningProgram m_program{PickerSamplePath(), {}, true};
    std::map<int, ScreenRect> m_boxes;
};

TEST_F(PickerSample, ClicksOnTheBoxesTickAndClearThemAndAPressReleasedOffTheBoxTicksNothing)
{
    Click(X(2), Y(2));
    EXPECT_EQ(Checks(), "checks 2");
    Click(X(5), Y(5));
    EXPECT_EQ(Checks(), "checks 2 5");
    // Pressed on the box of 0, released over the picture below it: no click, nothing ticked.
    Drag(X(0), Y(0), X(0) - 30, Y(0) + 40);
    Click(X(2), Y(2));
    EXPECT_EQ(Checks(), "checks 5") << "the drag ticked nothing; the click cleared 2";
}

} // namespace
} // namespace Desktop
