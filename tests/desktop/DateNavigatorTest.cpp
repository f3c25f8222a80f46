// The program's Timeline pane on a real display, driven by real input: F5 shows the Date view
// with the date navigator beside it, a click selects a year, Right opens it, Down moves to its
// first month and a click below the rows clears the selection. Rows and the selection are read
// back from the screen.
#include <gtest/gtest.h>

#include <QImage>

#include <QBuffer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/support/ExifBlocks.h"

namespace Desktop {
namespace {

// The navigator's rows lie left of here; the tag meters below have squares of five.
constexpr int kNavigatorWidth = 300;

std::vector<BarRow> NavigatorRows(const QImage& image)
{
    return FilledBarRows(image, kNavigatorWidth);
}

TEST(DateNavigator, AClickSelectsAYearRightOpensItDownWalksAndEmptySpaceClears)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 900));
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> frame = album.Frame();
    std::vector<BarRow> years;
    album.ShowView("F5", [&years](const QImage& image) {
        years = NavigatorRows(image);
        return !years.empty();
    });
    ASSERT_FALSE(years.empty()) << "the Timeline pane lists the photos' years\n" << program.Diagnostics();
    const ScreenRect client = album.Client();
    const auto screenX = [&client](int x) { return client.x + x; };
    const auto screenY = [&client](int y) { return client.y + y; };

    // A click on the first year's label.
    const BarRow year = years.front();
    Click(screenX(year.x - 20), screenY(year.y + 2));
    QImage shown = WaitForClientImage(*frame, [&year](const QImage& image) { return IsBarRowSelected(image, year); });
    EXPECT_TRUE(IsBarRowSelected(shown, year)) << "the clicked year is selected";
    SaveShot("date-navigator-year", client);

    // Right opens the year: its months come in below it; Down selects the first of them.
    PressKeys({"Right"});
    std::vector<BarRow> rows;
    WaitForClientImage(*frame, [&](const QImage& image) {
        rows = NavigatorRows(image);
        return rows.size() > years.size();
    });
    ASSERT_GT(rows.size(), years.size()) << "the opened year lists its months";
    EXPECT_EQ(rows[1].y - rows[0].y, 23) << "rows of 22 pixels and a gap of one";
    EXPECT_EQ(rows[1].x, rows[0].x) << "every row's bar ends at the same right edge";
    PressKeys({"Down"});
    shown = WaitForClientImage(*frame, [&](const QImage& image) {
        return IsBarRowSelected(image, rows[1]) && !IsBarRowSelected(image, rows[0]);
    });
    EXPECT_TRUE(IsBarRowSelected(shown, rows[1])) << "Down moved to the first month";
    EXPECT_FALSE(IsBarRowSelected(shown, rows[0]));
    SaveShot("date-navigator-month", client);

    // Below the last row lies nothing: a press there clears the selection.
    Click(screenX(rows.front().x), screenY(rows.back().y + 30));
    shown = WaitForClientImage(*frame, [&](const QImage& image) {
        for (const BarRow& row : NavigatorRows(image))
            if (IsBarRowSelected(image, row))
                return false;
        return true;
    });
    for (const BarRow& row : NavigatorRows(shown))
        EXPECT_FALSE(IsBarRowSelected(shown, row)) << "row at " << row.y << " still selected";
}

// A photo a day on the first four days of each month from January to June 2011, dated by its
// EXIF date taken.
PhotoAlbum MakeHalfYearAlbum(const TestSupport::TestFolder& folder)
{
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Half year";
    std::filesystem::create_directory(photos);
    int count = 0;
    for (int month = 1; month <= 6; ++month)
        for (int day = 1; day <= 4; ++day, ++count) {
            QByteArray encoded;
            QBuffer buffer(&encoded);
            buffer.open(QIODevice::WriteOnly);
            if (!PaintedPhoto(count).save(&buffer, "JPEG", 90))
                return PhotoAlbum{};
            char date[32];
            std::snprintf(date, sizeof date, "2011:%02d:%02d 12:00:00", month, day);
            std::ofstream(photos / ("photo-" + std::to_string(count) + ".jpg"), std::ios::binary)
                << ExifBlocks::WithExif(encoded.toStdString(), ExifBlocks::OrientationAndDate(1, date));
        }
    return MakeAlbumOf(folder, photos, count);
}

TEST(DateNavigator, AMonthPickedBringsItsPhotosToTheTopOfTheDateView)
{
    AlbumProgram album(MakeHalfYearAlbum);
    ASSERT_TRUE(album.Start(1000, 900));
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> frame = album.Frame();
    std::vector<BarRow> rows;
    album.ShowView("F5", [&rows](const QImage& image) { return (rows = NavigatorRows(image)).size() == 1; });
    ASSERT_EQ(rows.size(), 1u) << "one year\n" << program.Diagnostics();
    const ScreenRect client = album.Client();
    Click(client.x + rows[0].x - 20, client.y + rows[0].y + 2);
    PressKeys({"Right"});
    WaitForClientImage(*frame, [&rows](const QImage& image) { return (rows = NavigatorRows(image)).size() == 7; });
    ASSERT_EQ(rows.size(), 7u) << "the year and its six months\n" << program.Diagnostics();

    // The Date view, right of the docking column, once it holds still at January.
    const auto view = [](const QImage& image) { return image.copy(280, 60, image.width() - 300, image.height() - 120); };
    QImage before, january;
    WaitForClientImage(*frame, [&](const QImage& image) {
        const bool still = !before.isNull() && view(image) == before;
        before = view(image);
        january = image;
        return still;
    });
    SaveShot("date-navigator-january", client);
    const std::vector<int> top = SectionBannerTops(january);
    ASSERT_FALSE(top.empty()) << "January's first banner heads the view";

    // March: its first day's banner comes to the top of the view, where January's was.
    const BarRow march = rows[3];
    Click(client.x + march.x - 20, client.y + march.y + 2);
    const QImage after = WaitForClientImage(
        *frame, [&](const QImage& image) { return IsBarRowSelected(image, march) && view(image) != before; });
    SaveShot("date-navigator-march", client);
    EXPECT_TRUE(IsBarRowSelected(after, march));
    EXPECT_NE(view(after), before) << "the Date view moved";
    const std::vector<int> tops = SectionBannerTops(after);
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.front(), top.front()) << "a banner heads the view";
}

} // namespace
} // namespace Desktop
