// The in-place editors on a real display, driven by real clicks: a click outside ends every
// editor it misses after the window under it has had the click, and a click into the date
// editor's open calendar leaves the edit running.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class EditorSample {
public:
    EditorSample() : m_program(EditorSamplePath(), {}, true) {}

    // The sample's frame, focused, with the editors' places on the screen.
    bool Open()
    {
        frame = m_program.WaitForWindow(TitleIs("Editor Sample"));
        if (!frame) {
            ADD_FAILURE() << "no sample window came up\n" << m_program.Diagnostics();
            return false;
        }
        if (!Activate(*frame)) {
            ADD_FAILURE() << "the sample did not take the focus\n" << m_program.Diagnostics();
            return false;
        }
        for (int i = 0; i < 2; ++i) {
            const std::optional<std::string> line = m_program.Process().WaitForLine(std::regex("^editor "), 5000ms);
            if (!line)
                break;
            std::istringstream fields(line->substr(7));
            std::string name;
            ScreenRect rect;
            fields >> name >> rect.x >> rect.y >> rect.width >> rect.height;
            rect.x += frame->client.x;
            rect.y += frame->client.y;
            editors[name] = rect;
        }
        if (editors.size() != 2)
            ADD_FAILURE() << "the sample did not report its editors\n" << m_program.Diagnostics();
        return editors.size() == 2;
    }

    // The next report that is not about an editor's place; nothing when none came in time.
    std::optional<std::string> NextReport()
    {
        return m_program.Process().WaitForLine(std::regex("^(press|end|changed|calendar) .*$|^calendar open$"), 5000ms);
    }

    RunningProgram& Program() { return m_program; }

    std::optional<WindowInfo> frame;
    std::map<std::string, ScreenRect> editors;

private:
    RunningProgram m_program;
};

TEST(InPlaceEditors, AClickEndsTheEditorsItMissesAfterTheWindowHasHadIt)
{
    EditorSample sample;
    ASSERT_TRUE(sample.Open());
    // A press on the text editor keeps it and ends the date editor, which it misses.
    const ScreenRect text = sample.editors["text"];
    Click(text.x + 10, text.y + text.height / 2);
    EXPECT_EQ(sample.NextReport(), std::optional<std::string>("end date after 0")) << sample.Program().Diagnostics();
    Click(sample.frame->client.x + 300, sample.frame->client.y + 250);
    std::multiset<std::string> reports;
    for (int i = 0; i < 2; ++i) {
        const std::optional<std::string> line = sample.NextReport();
        ASSERT_TRUE(line) << "after the click outside\n" << sample.Program().Diagnostics();
        reports.insert(*line);
    }
    EXPECT_EQ(reports, (std::multiset<std::string>{"press page 1", "end text after 1"}));
}

TEST(InPlaceEditors, AClickIntoTheOpenCalendarLeavesTheDateEditRunning)
{
    EditorSample sample;
    ASSERT_TRUE(sample.Open());
    const ScreenRect date = sample.editors["date"];
    // The drop-down button sits at the right end of the editor.
    Click(date.Right() - 6, date.y + date.height / 2);
    std::optional<std::string> line = sample.NextReport();
    ASSERT_EQ(line, std::optional<std::string>("end text after 0")) << "the date editor took the focus from the text editor";
    line = sample.NextReport();
    ASSERT_EQ(line, std::optional<std::string>("calendar open")) << sample.Program().Diagnostics();
    // The drop-down is a pop-up of the program's own, kept out of the window manager's hands.
    const std::optional<WindowInfo> calendar = sample.Program().WaitForWindow(
        [&](const WindowInfo& window) { return window.id != sample.frame->id && window.type == "TOOLTIP"; });
    ASSERT_TRUE(calendar) << "the calendar is not on the screen\n" << sample.Program().Diagnostics();

    // May 2009 starts on a Friday: the second week's Wednesday is the 6th.
    Click(calendar->client.x + 3 * 24 + 12, calendar->client.y + 20 + 2 * 18 + 9);
    line = sample.NextReport();
    EXPECT_EQ(line, std::optional<std::string>("changed 2009-05-06")) << sample.Program().Diagnostics();
    EXPECT_TRUE(WaitForWindowGone(calendar->id)) << "picking a day closes the calendar";

    // Only the next click outside ends the edit, after the page has had it.
    Click(sample.frame->client.x + 300, sample.frame->client.y + 250);
    std::multiset<std::string> reports;
    for (int i = 0; i < 2; ++i) {
        line = sample.NextReport();
        ASSERT_TRUE(line) << "after the click outside\n" << sample.Program().Diagnostics();
        reports.insert(*line);
    }
    EXPECT_EQ(reports, (std::multiset<std::string>{"press page 1", "end date after 1"}));
}

} // namespace
} // namespace Desktop
