// "Choose Icon" under real input, through the tag icon sample: a 300 x 200 picture proposes its
// largest centred square, and a drag of the square's bottom-right corner with the mouse leaves a
// smaller square on the same top-left corner, handed to the dialog when the button comes up.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <sstream>

#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

std::filesystem::path WritePicture(const TestSupport::TestFolder& folder)
{
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    const std::filesystem::path path = folder / "wide.png";
    picture.save(QString::fromStdString(path.string()), "PNG");
    return path;
}

struct Square {
    long left = 0, top = 0, right = 0, bottom = 0;
};

class TagIconSample : public ::testing::Test {
protected:
    std::optional<Square> NextSquare()
    {
        const std::optional<std::string> line = m_program.Process().WaitForLine(std::regex("^square "), 5000ms);
        if (!line)
            return std::nullopt;
        Square square;
        std::istringstream(line->substr(7)) >> square.left >> square.top >> square.right >> square.bottom;
        return square;
    }

    TestSupport::TestFolder m_folder;
    RunningProgram m_program{LUMIVAULT_TAG_ICON_SAMPLE, {WritePicture(m_folder).string()}, true};
};

TEST_F(TagIconSample, DraggingACornerOfTheCropSquareMakesItSmallerAndKeepsTheOppositeCorner)
{
    const std::optional<WindowInfo> dialog = m_program.WaitForWindow(TitleIs("Tag Icon Sample"));
    ASSERT_TRUE(dialog) << "the sample did not come up\n" << m_program.Diagnostics();
    const std::optional<Square> proposed = NextSquare();
    ASSERT_TRUE(proposed) << m_program.Diagnostics();
    EXPECT_EQ(proposed->left, 50);
    EXPECT_EQ(proposed->top, 0);
    EXPECT_EQ(proposed->right, 250);
    EXPECT_EQ(proposed->bottom, 200);
    const std::optional<std::string> corners = m_program.Process().WaitForLine(std::regex("^corners "), 5000ms);
    ASSERT_TRUE(corners) << m_program.Diagnostics();
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::istringstream(corners->substr(8)) >> x1 >> y1 >> x2 >> y2;
    ASSERT_GT(x2 - x1, 60) << "the square is too small on the screen to drag";
    Activate(*dialog);
    WaitForFocus(dialog->id);
    // Where the window manager has put the dialog by now.
    const std::optional<WindowInfo> placed = m_program.WaitForWindow(TitleIs("Tag Icon Sample"));
    ASSERT_TRUE(placed) << m_program.Diagnostics();
    x2 += placed->client.x;
    y2 += placed->client.y;

    Drag(x2, y2, x2 - 40, y2 - 40);
    const std::optional<Square> dragged = NextSquare();
    ASSERT_TRUE(dragged) << "no square after the drag\n" << m_program.Diagnostics();
    EXPECT_EQ(dragged->left, 50) << m_program.Diagnostics();
    EXPECT_EQ(dragged->top, 0);
    EXPECT_EQ(dragged->right - dragged->left, dragged->bottom - dragged->top) << "still a square";
    EXPECT_LT(dragged->bottom, 190) << "made smaller";
    EXPECT_GT(dragged->bottom, 50);
}

} // namespace
} // namespace Desktop
