// A swatch in a dialog under real input, through the swatch sample: a click selects a cell of the
// swatch, and Ctrl+A and Ctrl+D, typed into the swatch or into the dialog's edit control, select
// in the swatch and never in the album view beside it.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

class SwatchSample : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::optional<WindowInfo> dialog = m_program.WaitForWindow(TitleIs("Swatch Sample"));
        ASSERT_TRUE(dialog) << "the sample did not come up\n" << m_program.Diagnostics();
        m_cells = ReadCellPlaces(m_program, 6);
        ASSERT_EQ(6u, m_cells.size()) << "the sample did not say where its cells are\n" << m_program.Diagnostics();
        const std::optional<std::string> edit = Next("^edit ");
        ASSERT_TRUE(edit) << m_program.Diagnostics();
        std::istringstream fields(edit->substr(5));
        fields >> m_edit.x >> m_edit.y >> m_edit.width >> m_edit.height;
        ASSERT_GT(m_cells[0].width, 50);
        Activate(*dialog);
        WaitForFocus(dialog->id);
    }
    std::optional<std::string> Next(const std::string& pattern)
    {
        return m_program.Process().WaitForLine(std::regex(pattern), 5000ms);
    }
    std::string Selection()
    {
        const std::optional<std::string> line = Next("^selection ");
        return line ? *line : "no report";
    }
    int X(int index) { return m_cells[index].x + m_cells[index].width / 2; }
    int Y(int index) { return m_cells[index].y + m_cells[index].height / 2; }

    RunningProgram m_program{SwatchSamplePath(), {}, true};
    std::map<int, ScreenRect> m_cells;
    ScreenRect m_edit;
};

TEST_F(SwatchSample, AClickSelectsACellAndTheSwatchsKeysSelectInItAlone)
{
    Click(X(2), Y(2));
    EXPECT_EQ(Selection(), "selection swatch 2 main") << m_program.Diagnostics();
    // Typed into the swatch itself, then into the dialog's edit control, which hands it on.
    PressKeys({"ctrl+a"});
    EXPECT_EQ(Selection(), "selection swatch 0 1 2 3 4 5 main") << m_program.Diagnostics();
    PressKeys({"ctrl+d"});
    EXPECT_EQ(Selection(), "selection swatch main") << m_program.Diagnostics();
    Click(m_edit.x + m_edit.width / 2, m_edit.y + m_edit.height / 2);
    PressKeys({"ctrl+a"});
    EXPECT_EQ(Selection(), "selection swatch 0 1 2 3 4 5 main") << m_program.Diagnostics();
}

} // namespace
} // namespace Desktop
