// The Flash slideshow setup page under real input, through its sample over the shipped styles: a
// click on a gallery cell changes the style and starts its parameters at their defaults; the
// check box, the number box (typed with Enter, and its arrows) and the music list each store
// their value, a typed 2.9 as 2 and "None" as no music.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class FlashSetupSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = m_program.WaitForWindow(TitleIs("Flash Setup Sample"), 20000ms);
        ASSERT_TRUE(m_window) << "the sample did not come up\n" << m_program.Diagnostics();
        for (int i = 0; i < 2; ++i) {
            const std::optional<std::string> line = Next("^cell ");
            ASSERT_TRUE(line) << m_program.Diagnostics();
            std::istringstream fields(line->substr(5));
            int index = 0;
            ScreenRect place;
            std::string name;
            fields >> index >> place.x >> place.y >> place.width >> place.height >> std::ws;
            std::getline(fields, name);
            m_cells[name] = place;
        }
        ASSERT_EQ(m_cells.size(), 2u);
        ASSERT_EQ(m_cells.begin()->second.width, 85);
        ASSERT_EQ(m_cells.begin()->second.height, 80);
        ReadEditors();
        Activate(*m_window);
        WaitForFocus(m_window->id);
    }
    std::optional<std::string> Next(const std::string& pattern)
    {
        return m_program.Process().WaitForLine(std::regex(pattern), 5000ms);
    }
    // Whether the page reports exactly this line before long; every change reports all values.
    bool Says(const std::string& line) { return Next("^" + line + "$").has_value(); }
    // The editors' places the page reported after its last rebuild, up to its style's name.
    void ReadEditors()
    {
        m_editors.clear();
        for (;;) {
            const std::optional<std::string> line = Next("^(editor|arrows|preset) ");
            if (!line || line->rfind("preset ", 0) == 0)
                return;
            const bool arrows = line->rfind("arrows ", 0) == 0;
            const std::size_t bar = line->find('|');
            const std::string label = arrows ? "arrows" : line->substr(7, bar - 7);
            std::istringstream fields(line->substr(arrows ? 7 : bar + 1));
            ScreenRect place;
            fields >> place.x >> place.y >> place.width >> place.height;
            m_editors[label] = place;
        }
    }
    void ClickAt(const ScreenRect& place, int dx, int dy) { Click(m_window->client.x + place.x + dx, m_window->client.y + place.y + dy); }
    void ClickMiddle(const ScreenRect& place) { ClickAt(place, place.width / 2, place.height / 2); }

    RunningProgram m_program{LUMIVAULT_FLASH_SETUP_SAMPLE, {}, true};
    std::optional<WindowInfo> m_window;
    std::map<std::string, ScreenRect> m_cells;
    std::map<std::string, ScreenRect> m_editors;
};

TEST_F(FlashSetupSample, StylesAndEditorsTakeTheUsersChoices)
{
    const std::string full = "Full Size Images With Control Bar";
    const std::string fade = "Slow Fade On White";
    ASSERT_TRUE(m_cells.count(full) && m_cells.count(fade));
    ASSERT_TRUE(m_editors.count("Seconds per slide") && m_editors.count("arrows") && m_editors.count("Music") &&
                m_editors.count("Show Control Bar"))
        << m_program.Diagnostics();

    ClickMiddle(m_cells[fade]);
    EXPECT_TRUE(Says("preset " + fade)) << m_program.Diagnostics();
    EXPECT_TRUE(Says("param Seconds per slide=8"));
    ClickMiddle(m_cells[full]);
    ReadEditors();
    EXPECT_TRUE(Says("param Seconds per slide=4")) << "back at the style's defaults";
    SaveShot("flash-setup-page", m_window->Frame());

    ClickAt(m_editors["Show Control Bar"], 6, m_editors["Show Control Bar"].height / 2);
    EXPECT_TRUE(Says("param Show Control Bar=false")) << m_program.Diagnostics();

    ClickAt(m_editors["Seconds per slide"], 10, m_editors["Seconds per slide"].height / 2);
    PressKeys({"End", "BackSpace", "BackSpace", "BackSpace"});
    TypeText("2.9");
    PressKeys({"Return"});
    EXPECT_TRUE(Says("param Seconds per slide=2")) << m_program.Diagnostics();
    ClickAt(m_editors["arrows"], m_editors["arrows"].width / 2, 2);
    EXPECT_TRUE(Says("param Seconds per slide=3")) << m_program.Diagnostics();

    ClickMiddle(m_editors["Music"]);
    PressKeys({"Up", "Return"});
    EXPECT_TRUE(Says("param Music=")) << m_program.Diagnostics();
    SaveShot("flash-setup-page-edited", m_window->Frame());
}

} // namespace
} // namespace Desktop
