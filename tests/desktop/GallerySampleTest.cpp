// The design gallery under real input, through the gallery sample: the cells render their
// previews, a click chooses a cell and the arrow keys the next ones, each choice told to the
// gallery's parent; the pointer over a cell lights it, and leaving the gallery clears that.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <thread>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class GallerySample : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = m_program.WaitForWindow(TitleIs("Gallery Sample"), 20000ms);
        ASSERT_TRUE(m_window) << "the sample did not come up\n" << m_program.Diagnostics();
        m_cells = ReadCellPlaces(m_program, 6);
        ASSERT_EQ(6u, m_cells.size()) << "the sample did not say where its cells are\n" << m_program.Diagnostics();
        ASSERT_EQ(125, m_cells[0].width);
        ASSERT_EQ(95, m_cells[0].height);
        Activate(*m_window);
        WaitForFocus(m_window->id);
    }
    std::optional<std::string> Next(const std::string& pattern)
    {
        return m_program.Process().WaitForLine(std::regex(pattern), 5000ms);
    }
    std::string Line(const std::string& pattern)
    {
        const std::optional<std::string> line = Next(pattern);
        return line ? *line : "no report";
    }
    int X(int index) { return m_cells[index].x + m_cells[index].width / 2; }
    int Y(int index) { return m_cells[index].y + m_cells[index].height / 2; }

    RunningProgram m_program{LUMIVAULT_GALLERY_SAMPLE, {}, true};
    std::optional<WindowInfo> m_window;
    std::map<int, ScreenRect> m_cells;
};

TEST_F(GallerySample, AClickAndTheArrowKeysChooseCellsAndLeavingClearsTheHover)
{
    MoveMouse(X(3), Y(3));
    EXPECT_EQ(Line("^hover "), "hover 3") << m_program.Diagnostics();
    // The previews arrive in the background; the picture shows them with the hovered cell lit.
    std::this_thread::sleep_for(2000ms);
    SaveShot("design-gallery-hover", m_window->Frame());

    Click(X(2), Y(2));
    EXPECT_EQ(Line("^chose "), "chose 2") << m_program.Diagnostics();
    PressKeys({"Right"});
    EXPECT_EQ(Line("^chose "), "chose 3") << m_program.Diagnostics();
    PressKeys({"Down"});
    EXPECT_EQ(Line("^chose "), "chose 5") << m_program.Diagnostics();

    // Out of the gallery, into the window's margin beside it.
    MoveMouse(m_cells[0].x - 12, m_cells[0].y + 40);
    EXPECT_EQ(Line("^hover -1"), "hover -1") << m_program.Diagnostics();
    SaveShot("design-gallery-chosen", m_window->Frame());
}

} // namespace
} // namespace Desktop
