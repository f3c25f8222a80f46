// The album view on a real display, through the view sample: a press is told apart as a click or
// a double click once its double-click time is over, without holding the press up; the wheel
// reaches the view's tool once through the router; and the view's tool-tip shows over it.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class ViewSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<WindowInfo> frame = m_program.WaitForWindow(TitleIs("View Sample"));
        ASSERT_TRUE(frame) << "the sample did not come up\n" << m_program.Diagnostics();
        m_frame = *frame;
        const std::optional<std::string> line = Next("^view ");
        ASSERT_TRUE(line) << "the sample did not say where its view is\n" << m_program.Diagnostics();
        std::istringstream fields(line->substr(5));
        fields >> m_view.x >> m_view.y >> m_view.width >> m_view.height;
        ASSERT_GT(m_view.width, 100);
        Activate(m_frame);
        WaitForFocus(m_frame.id);
        m_x = m_view.x + m_view.width / 2;
        m_y = m_view.y + m_view.height / 2;
        MoveMouse(m_x, m_y);
    }

    std::optional<std::string> Next(const std::string& pattern)
    {
        return m_program.Process().WaitForLine(std::regex(pattern), 5000ms);
    }

    RunningProgram m_program{ViewSamplePath(), {}, true};
    WindowInfo m_frame;
    ScreenRect m_view;
    int m_x = 0;
    int m_y = 0;
};

TEST_F(ViewSample, AClickAndADoubleClickAreToldApartOnceTheirTimeIsOver)
{
    struct Case {
        int clicks;
        const char* classified;
    };
    for (const Case& c : {Case{1, "classified up=1 double=0 track=0"}, Case{2, "classified up=1 double=1 track=0"}}) {
        Click(m_x, m_y, 1, c.clicks);
        EXPECT_EQ(Next("^press$"), std::optional<std::string>("press")) << m_program.Diagnostics();
        EXPECT_EQ(Next("^classified "), std::optional<std::string>(c.classified)) << m_program.Diagnostics();
    }
}

TEST_F(ViewSample, TheWheelReachesTheViewsToolOnceThroughTheRouter)
{
    Click(m_x, m_y, 4);
    EXPECT_EQ(Next("^wheel "), std::optional<std::string>("wheel 120")) << m_program.Diagnostics();
    Click(m_x, m_y, 5);
    EXPECT_EQ(Next("^wheel "), std::optional<std::string>("wheel -120")) << m_program.Diagnostics();
}

TEST_F(ViewSample, TheModesToolTipShowsWhileThePointerRestsOverTheView)
{
    MoveMouse(m_x + 5, m_y + 5);
    MoveMouse(m_x + 8, m_y + 6);
    const std::optional<WindowInfo> tip = m_program.WaitForWindow(IsNoneOf({m_frame.id}), 5000ms);
    ASSERT_TRUE(tip) << "no tool-tip came up over the view\n" << m_program.Diagnostics();
    // The tip shows near the pointer, below it.
    EXPECT_GE(tip->client.y, m_y) << tip->Describe();
}

} // namespace
} // namespace Desktop
