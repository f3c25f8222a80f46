// The program's Timeline pane on a real display, driven by real input: F5 shows the Date view
// with the date navigator beside it, a click selects a year, Right opens it, Down moves to its
// first month and a click below the rows clears the selection. Rows and the selection are read
// back from the screen.
#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// Where a row's count squares start in a picture of the main window.
struct SquareRow {
    int x = 0;
    int y = 0;
};

// The navigator's rows: runs of exactly four lines holding a square of the filled colour in the
// column at the left (the tag meters below have squares of five).
std::vector<SquareRow> NavigatorRows(const QImage& image)
{
    const QRgb filled = qRgb(49, 106, 197);
    const int width = std::min(image.width(), 300);
    std::vector<SquareRow> rows;
    int runStart = -1, runX = 0;
    for (int y = 0; y <= image.height(); ++y) {
        int first = -1;
        for (int x = 0; y < image.height() && x < width && first < 0; ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == (filled & 0xFFFFFF))
                first = x;
        if (first >= 0 && runStart < 0) {
            runStart = y;
            runX = first;
        } else if (first < 0 && runStart >= 0) {
            if (y - runStart == 4)
                rows.push_back(SquareRow{runX, runStart});
            runStart = -1;
        }
    }
    return rows;
}

// The selection's orange shows above the row's squares.
bool IsSelected(const QImage& image, const SquareRow& row)
{
    const QColor colour = image.pixelColor(row.x + 1, row.y - 4);
    return colour.red() > 200 && colour.green() > 120 && colour.green() < 215 && colour.blue() < 130;
}

TEST(DateNavigator, AClickSelectsAYearRightOpensItDownWalksAndEmptySpaceClears)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1000, 900);
    ASSERT_TRUE(Activate(*frame));
    PressKeys({"F5"});

    std::vector<SquareRow> years;
    WaitForClientImage(*frame, [&years](const QImage& image) {
        years = NavigatorRows(image);
        return !years.empty();
    });
    ASSERT_FALSE(years.empty()) << "the Timeline pane lists the photos' years\n" << program.Diagnostics();
    const std::optional<WindowInfo> now = ReadWindow(frame->id);
    const ScreenRect client = now ? now->client : frame->client;
    const auto screenX = [&client](int x) { return client.x + x; };
    const auto screenY = [&client](int y) { return client.y + y; };

    // A click on the first year's label.
    const SquareRow year = years.front();
    Click(screenX(year.x - 20), screenY(year.y + 2));
    QImage shown = WaitForClientImage(*frame, [&year](const QImage& image) { return IsSelected(image, year); });
    EXPECT_TRUE(IsSelected(shown, year)) << "the clicked year is selected";
    SaveShot("date-navigator-year", client);

    // Right opens the year: its months come in below it; Down selects the first of them.
    PressKeys({"Right"});
    std::vector<SquareRow> rows;
    WaitForClientImage(*frame, [&](const QImage& image) {
        rows = NavigatorRows(image);
        return rows.size() > years.size();
    });
    ASSERT_GT(rows.size(), years.size()) << "the opened year lists its months";
    EXPECT_EQ(rows[1].y - rows[0].y, 23) << "rows of 22 pixels and a gap of one";
    EXPECT_EQ(rows[1].x, rows[0].x) << "every row's bar ends at the same right edge";
    PressKeys({"Down"});
    shown = WaitForClientImage(*frame, [&](const QImage& image) {
        return IsSelected(image, rows[1]) && !IsSelected(image, rows[0]);
    });
    EXPECT_TRUE(IsSelected(shown, rows[1])) << "Down moved to the first month";
    EXPECT_FALSE(IsSelected(shown, rows[0]));
    SaveShot("date-navigator-month", client);

    // Below the last row lies nothing: a press there clears the selection.
    Click(screenX(rows.front().x), screenY(rows.back().y + 30));
    shown = WaitForClientImage(*frame, [&](const QImage& image) {
        for (const SquareRow& row : NavigatorRows(image))
            if (IsSelected(image, row))
                return false;
        return true;
    });
    for (const SquareRow& row : NavigatorRows(shown))
        EXPECT_FALSE(IsSelected(shown, row)) << "row at " << row.y << " still selected";
}

} // namespace
} // namespace Desktop
