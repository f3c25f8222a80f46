// The context bar's edit pages on a real display, under the real pointer: a button lights up as
// the pointer comes over it and shows its tooltip, cools down once the pointer has left the
// window, sends its command on a click, and a disabled button sends nothing.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class ContextSample {
public:
    ContextSample() : m_program(ContextSamplePath(), {}, true) {}

    bool Open()
    {
        frame = m_program.WaitForWindow(TitleIs("Context Sample"));
        if (!frame || !Activate(*frame)) {
            ADD_FAILURE() << "no sample window came up and took the focus\n" << m_program.Diagnostics();
            return false;
        }
        for (int i = 0; i < 9; ++i) {
            const std::optional<std::string> line = m_program.Process().WaitForLine(std::regex("^button "), 5000ms);
            if (!line)
                break;
            std::istringstream fields(line->substr(7));
            int id = 0;
            ScreenRect rect;
            fields >> id >> rect.x >> rect.y >> rect.width >> rect.height;
            rect.x += frame->client.x;
            rect.y += frame->client.y;
            buttons[id] = rect;
        }
        if (buttons.size() != 9)
            ADD_FAILURE() << "the sample did not report its buttons\n" << m_program.Diagnostics();
        return buttons.size() == 9;
    }
    std::pair<int, int> Middle(int id) const
    {
        const ScreenRect rect = buttons.at(id);
        return {rect.x + rect.width / 2, rect.y + rect.height / 2};
    }
    std::optional<std::string> Next(const std::string& pattern, Milliseconds timeout = 5000ms)
    {
        return m_program.Process().WaitForLine(std::regex(pattern), timeout);
    }
    RunningProgram& Program() { return m_program; }

    std::optional<WindowInfo> frame;
    std::map<int, ScreenRect> buttons;

private:
    RunningProgram m_program;
};

constexpr int Studio = 623;
constexpr int RotateLeft = 1123;
constexpr int Revert = 587;

TEST(ContextBar, AButtonLightsUnderThePointerCoolsOnceItLeavesAndSendsItsCommandOnAClick)
{
    ContextSample sample;
    ASSERT_TRUE(sample.Open());
    const auto [x, y] = sample.Middle(Studio);
    MoveMouse(x, y);
    EXPECT_EQ(sample.Next("^(hot|cool) .*$"), std::optional<std::string>("hot 623")) << sample.Program().Diagnostics();
    EXPECT_EQ(sample.Next("^tip .*$"), std::optional<std::string>("tip ZudivOda Studio"))
        << sample.Program().Diagnostics();
    // Out of the window in one move: only the hover poll can tell.
    MoveMouse(sample.frame->client.x + sample.frame->client.width + 200, y + 200);
    EXPECT_EQ(sample.Next("^(hot|cool) .*$"), std::optional<std::string>("cool 623")) << sample.Program().Diagnostics();

    const auto [rx, ry] = sample.Middle(RotateLeft);
    Click(rx, ry);
    EXPECT_EQ(sample.Next("^command .*$"), std::optional<std::string>("command 1123"))
        << sample.Program().Diagnostics();
    // The disabled revert button sends nothing: the next command is the studio's.
    const auto [vx, vy] = sample.Middle(Revert);
    Click(vx, vy);
    Click(x, y);
    EXPECT_EQ(sample.Next("^command .*$"), std::optional<std::string>("command 623")) << sample.Program().Diagnostics();
}

} // namespace
} // namespace Desktop
