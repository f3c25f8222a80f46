// The status navigator on a real display, driven by real clicks and keys: each button sends its
// command alone, a disabled one sends none, and the slider tells of the moves it makes.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class NavigatorSample {
public:
    NavigatorSample() : m_program(NavigatorSamplePath(), {}, true) {}

    bool Open()
    {
        frame = m_program.WaitForWindow(TitleIs("Navigator Sample"));
        if (!frame || !Activate(*frame)) {
            ADD_FAILURE() << "no sample window came up and took the focus\n" << m_program.Diagnostics();
            return false;
        }
        for (int i = 0; i < 8; ++i) {
            const std::optional<std::string> line = m_program.Process().WaitForLine(std::regex("^control "), 5000ms);
            if (!line)
                break;
            std::istringstream fields(line->substr(8));
            int id = 0;
            ScreenRect rect;
            fields >> id >> rect.x >> rect.y >> rect.width >> rect.height;
            rect.x += frame->client.x;
            rect.y += frame->client.y;
            controls[id] = rect;
        }
        if (controls.size() != 8)
            ADD_FAILURE() << "the sample did not report its controls\n" << m_program.Diagnostics();
        return controls.size() == 8;
    }

    void ClickControl(int id)
    {
        const ScreenRect rect = controls.at(id);
        Click(rect.x + rect.width / 2, rect.y + rect.height / 2);
    }

    std::optional<std::string> NextReport(Milliseconds timeout = 5000ms)
    {
        return m_program.Process().WaitForLine(std::regex("^(command|slider) .*$"), timeout);
    }

    RunningProgram& Program() { return m_program; }

    std::optional<WindowInfo> frame;
    std::map<int, ScreenRect> controls;

private:
    RunningProgram m_program;
};

TEST(StatusNavigator, EachButtonSendsItsOwnCommandAndADisabledOneNone)
{
    NavigatorSample sample;
    ASSERT_TRUE(sample.Open());
    // The first of five photos is selected: Home is disabled, so its click sends nothing and
    // the next report is the one of Next.
    sample.ClickControl(605);
    sample.ClickControl(607);
    EXPECT_EQ(sample.NextReport(), std::optional<std::string>("command 607")) << sample.Program().Diagnostics();
    sample.ClickControl(604);
    EXPECT_EQ(sample.NextReport(), std::optional<std::string>("command 604")) << sample.Program().Diagnostics();
    sample.ClickControl(605);
    EXPECT_EQ(sample.NextReport(), std::optional<std::string>("command 605")) << sample.Program().Diagnostics();
}

TEST(StatusNavigator, TheSliderTellsTheGroupOfItsMoves)
{
    NavigatorSample sample;
    ASSERT_TRUE(sample.Open());
    const ScreenRect slider = sample.controls.at(603);
    // A click near the slider's left end pages down from 50 by a fifth of the range.
    Click(slider.x + 3, slider.y + slider.height / 2);
    EXPECT_EQ(sample.NextReport(), std::optional<std::string>("slider 2 at 30")) << sample.Program().Diagnostics();
    EXPECT_EQ(sample.NextReport(), std::optional<std::string>("slider 8 at 30")) << sample.Program().Diagnostics();
    PressKeys({"End"});
    EXPECT_EQ(sample.NextReport(), std::optional<std::string>("slider 7 at 100")) << sample.Program().Diagnostics();
    EXPECT_EQ(sample.NextReport(), std::optional<std::string>("slider 8 at 100")) << sample.Program().Diagnostics();
}

} // namespace
} // namespace Desktop
