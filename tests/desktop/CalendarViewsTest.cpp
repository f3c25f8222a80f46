// The program's Month view on F4 under real input: a day's number band found on the screen, a
// click on it and a double click that opens the Date view; a period picked from the banner, with
// the Photos pane showing that month's photos; a click on a thumbnail after File > New, and on a
// day after typing in the Diary pane, takes the keys back for the frame.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/MenuButtons.h"

namespace Desktop {
namespace {

// The runs of rows that are mostly one colour other than white and the view's background (taken
// at the right margin): in the Month view the month's heading, then the six weeks' number bands.
struct GreyRun {
    int top = 0, bottom = 0;
    int left = 0, right = 0; // the colour's extent in the run's middle row
};

std::vector<GreyRun> FindBandRuns(const QImage& image)
{
    std::vector<GreyRun> runs;
    if (image.width() < 100 || image.height() < 100)
        return runs;
    const QRgb background = image.pixel(image.width() - 4, image.height() / 2);
    const int from = image.width() / 10, to = image.width() * 9 / 10;
    auto bandColour = [&](int y, QRgb& colour) {
        std::map<QRgb, int> counts;
        for (int x = from; x < to; ++x)
            ++counts[image.pixel(x, y)];
        auto most = counts.begin();
        for (auto it = counts.begin(); it != counts.end(); ++it)
            if (it->second > most->second)
                most = it;
        colour = most->first;
        return most->second * 10 >= (to - from) * 6 && qGray(colour) < 240 && colour != background;
    };
    for (int y = 0; y < image.height(); ++y) {
        QRgb colour = 0;
        if (!bandColour(y, colour))
            continue;
        int bottom = y;
        QRgb next = 0;
        while (bottom + 1 < image.height() && bandColour(bottom + 1, next) && next == colour)
            ++bottom;
        if (bottom - y >= 10) {
            GreyRun run{y, bottom, 0, 0};
            const int middle = (y + bottom) / 2;
            run.left = 0;
            while (run.left < image.width() && image.pixel(run.left, middle) != colour)
                ++run.left;
            run.right = image.width() - 1;
            while (run.right > run.left && image.pixel(run.right, middle) != colour)
                --run.right;
            runs.push_back(run);
        }
        y = bottom;
    }
    return runs;
}

// F4, and the Month view's heading and week bands once they show.
std::vector<GreyRun> ShowMonthView(AlbumProgram& album)
{
    std::vector<GreyRun> runs;
    album.ShowView("F4", [&runs](const QImage& image) {
        runs = FindBandRuns(image);
        return runs.size() >= 7;
    });
    return runs;
}

// The Date view: the album's days under their banners, and no week bands (the Month view's
// heading alone reads as a banner).
bool ShowsDateView(const QImage& image)
{
    return FindBandRuns(image).size() < 7 && CountSectionBanners(image) > 0;
}

TEST(CalendarViews, F4ShowsTheMonthAndADoubleClickOnADaysBandOpensTheDateView)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 900));
    RunningProgram& program = album.Program();
    const WindowInfo frame = album.Frame();
    const std::vector<GreyRun> runs = ShowMonthView(album);
    SaveShot("month-view", frame.Frame());
    ASSERT_GE(runs.size(), 7u) << "a heading and six weeks of number bands\n" << program.Diagnostics();
    // The second week always holds days of the month; its Wednesday is a real day. The pointer
    // comes from elsewhere, as a user's does, and double clicks at once.
    const GreyRun& week = runs[2];
    const int x = frame.client.x + week.left + (week.right - week.left) * 5 / 14;
    const int band = frame.client.y + (week.top + week.bottom) / 2;
    const int below = frame.client.y + week.bottom + (runs[3].top - week.bottom) / 2;

    // Below the band, in the day's picture area, a double click keeps the Month view.
    MoveMouse(x - 120, below + 60);
    Click(x, below, 1, 2);
    std::this_thread::sleep_for(1500ms);
    EXPECT_GE(FindBandRuns(Grab(album.Client())).size(), 7u) << "a double click below the band left the Month view";

    MoveMouse(x + 120, band + 60);
    Click(x, band, 1, 2);
    const QImage shown = WaitForClientImage(frame, ShowsDateView);
    SaveShot("date-view-from-month", frame.Frame());
    EXPECT_TRUE(ShowsDateView(shown)) << "the double click on the band did not open the Date view\n"
                                      << program.Diagnostics();
    // A picture of the Year view's strip, beside the Month view's above.
    PressKeys({"F3"});
    std::this_thread::sleep_for(1500ms);
    SaveShot("year-view", frame.Frame());
}

// Whether the pixel is a day number's grey ink, not a loop's colour nor a tint.
bool IsNumberInk(QRgb pixel)
{
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return qGray(pixel) < 150 && std::abs(r - g) < 30 && std::abs(g - b) < 30;
}

// The runs of rows with number ink between the columns, each a line of text, from the top down.
std::vector<std::pair<int, int>> InkLines(const QImage& image, int left, int right, int top, int bottom)
{
    std::vector<std::pair<int, int>> lines;
    for (int y = top; y < bottom; ++y) {
        bool ink = false;
        for (int x = left; x <= right && !ink; ++x)
            ink = IsNumberInk(image.pixel(x, y));
        if (!ink)
            continue;
        if (lines.empty() || lines.back().second != y - 1)
            lines.emplace_back(y, y);
        lines.back().second = y;
    }
    return lines;
}

// The widths of the blank column runs between inked columns of a line.
std::vector<int> InkGaps(const QImage& image, int left, int right, std::pair<int, int> line)
{
    std::vector<int> gaps;
    int lastInk = -1;
    for (int x = left; x <= right; ++x) {
        bool ink = false;
        for (int y = line.first; y <= line.second && !ink; ++y)
            ink = IsNumberInk(image.pixel(x, y));
        if (!ink)
            continue;
        if (lastInk >= 0 && x - lastInk > 1)
            gaps.push_back(x - lastInk - 1);
        lastInk = x;
    }
    return gaps;
}

// The first months' headings of the Year view: the first row, from the top, that holds at
// least three runs of 100 pixels of one grey, the top of their grey bands above the names.
struct YearHeadings {
    int top = -1;
    std::vector<std::pair<int, int>> months; // left and right columns
};

YearHeadings FindYearHeadings(const QImage& image)
{
    YearHeadings found;
    for (int y = 0; y < image.height() / 2; ++y) {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < image.width();) {
            const QRgb colour = image.pixel(x, y);
            int end = x;
            while (end + 1 < image.width() && image.pixel(end + 1, y) == colour)
                ++end;
            if (end - x >= 100 && qGray(colour) < 235 && qGray(colour) > 150 && qRed(colour) == qBlue(colour))
                runs.emplace_back(x, end);
            x = end + 1;
        }
        if (runs.size() >= 3) {
            found.top = y;
            found.months = runs;
            return found;
        }
    }
    return found;
}

TEST(CalendarViews, TheYearViewsDayNumbersStandApart)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 900));
    RunningProgram& program = album.Program();
    YearHeadings headings;
    const QImage shown = album.ShowView("F3", [&headings](const QImage& image) {
        headings = FindYearHeadings(image);
        return headings.months.size() >= 3;
    });
    SaveShot("year-view-numbers", album.Frame().Frame());
    ASSERT_GE(headings.months.size(), 3u) << "the first row of months' headings\n" << program.Diagnostics();
    // The last month of the first row: its heading's name, then the weekday initials, then the
    // weeks. The fourth week holds seven two-digit days in any month, and between each two of
    // them lies a gap the eye reads.
    const auto [left, right] = headings.months.back();
    const std::vector<std::pair<int, int>> lines = InkLines(shown, left + 2, right - 2, headings.top, shown.height());
    ASSERT_GE(lines.size(), 6u) << "the name, the weekday heads and the weeks";
    const std::pair<int, int> week = lines[5];
    std::vector<int> gaps = InkGaps(shown, left + 2, right - 2, week);
    ASSERT_GE(gaps.size(), 6u);
    std::sort(gaps.begin(), gaps.end(), std::greater<int>());
    EXPECT_GE(gaps[5], 4) << "neighbouring days' numbers touch in the week on rows " << week.first << " to "
                          << week.second;
}

// Waits for the banner to show something other than it did.
bool BannerChanges(const WindowInfo& frame, const QImage& before)
{
    return PollUntil([&] { return BannerOf(frame) != before; }, 5000ms);
}

// The Photos pane at the top of the docking column: the runs of its columns of many colours,
// one a thumbnail across.
int CountPanePhotoColumns(const QImage& client)
{
    constexpr int columnWidth = 270;
    constexpr std::size_t manyColours = 40;
    const int height = client.height() / 3;
    int runs = 0;
    bool inRun = false;
    for (int x = 0; x < std::min(columnWidth, client.width()); ++x) {
        std::set<QRgb> colours;
        for (int y = 0; y < height && colours.size() <= manyColours; ++y)
            colours.insert(client.pixel(x, y));
        const bool busy = colours.size() > manyColours;
        runs += busy && !inRun ? 1 : 0;
        inRun = busy;
    }
    return runs;
}

QImage PhotosPaneOf(const QImage& client)
{
    return client.copy(0, 0, std::min(270, client.width()), client.height() / 3);
}

TEST(CalendarViews, APeriodPickedFromTheBannerMenuByClickOrKeysMovesTheMonthView)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 900));
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> frame = album.Frame();
    std::optional<BannerBadges> badges;
    album.ShowView("F4", [&](const QImage& image) { return (badges = FindBannerBadges(image)).has_value(); });
    ASSERT_TRUE(badges) << "the banner's badges are not drawn\n" << program.Diagnostics();
    SaveShot("month-banner", frame->Frame());
    QImage pane;
    EXPECT_TRUE(PollUntil([&] { return CountPanePhotoColumns(Grab(album.Client())) > 0; }, 5000ms))
        << "the Photos pane shows none of the first month's photos";
    pane = PhotosPaneOf(Grab(album.Client()));

    // The view opens on the album's first month; the later periods' menu lists the others, and
    // the one a click picks shows.
    QImage before = BannerOf(*frame);
    Click(frame->client.x + badges->later.x(), frame->client.y + badges->later.y());
    std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "the later periods' menu did not open\n" << program.Diagnostics();
    SaveShot("month-banner-later", menu->Frame());
    ASSERT_TRUE(ClickMenuRow(*menu, 0));
    ASSERT_TRUE(WaitForWindowGone(menu->id));
    EXPECT_TRUE(BannerChanges(*frame, before)) << "the period picked by a click did not show";
    // The pane follows with that month's photos, which it had not shown before.
    EXPECT_TRUE(PollUntil(
        [&] {
            const QImage client = Grab(album.Client());
            return CountPanePhotoColumns(client) > 0 && PhotosPaneOf(client) != pane;
        },
        5000ms))
        << "the Photos pane does not show the later month's photos";
    SaveShot("month-banner-later-photos", frame->Frame());

    // Down and Enter pick from the earlier ones, which now hold the first month.
    before = BannerOf(*frame);
    Click(frame->client.x + badges->earlier.x(), frame->client.y + badges->earlier.y());
    menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "the earlier periods' menu did not open\n" << program.Diagnostics();
    SaveShot("month-banner-earlier", menu->Frame());
    PressKeys({"Down"});
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(menu->id));
    EXPECT_TRUE(BannerChanges(*frame, before)) << "the period picked by keys did not show";
}

TEST(CalendarViews, AClickOnAThumbnailAfterFileNewGivesTheKeysBackSoF4ShowsTheMonthView)
{
    AlbumProgram album;
    // The new album's search finds the photos in the user's Pictures folder.
    const std::filesystem::path photos = album.Album().path.parent_path() / "Holiday";
    ASSERT_TRUE(album.Start(1000, 900, [&photos](RunningProgram& started) {
        std::filesystem::copy(photos, started.Folder().Path() / "home" / "Pictures");
    }));
    RunningProgram& program = album.Program();
    std::optional<WindowInfo> frame = album.Frame();

    // File > New, the first row of the File menu.
    ASSERT_TRUE(album.ChooseFromMenuBar(0, 0));
    const std::optional<WindowInfo> wizard = program.WaitForWindow(TitleIs(StartupWizardTitle), 20000ms);
    ASSERT_TRUE(wizard) << "File > New opened no wizard\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*wizard));
    ASSERT_TRUE(WaitUntilSettled(wizard->id));
    // The search page, where Search Now is chosen on the first visit; OK makes the album.
    PressKeys({"alt+n"});
    std::this_thread::sleep_for(500ms);
    PressKeys({"Tab"});
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(wizard->id)) << program.Diagnostics();
    frame = program.WaitForMainWindow(false);
    ASSERT_TRUE(frame) << program.Diagnostics();
    // The imported photos show below the import area, right of the Tags pane: a thumbnail's
    // colours are the first saturated pixels there.
    std::optional<QPoint> thumbnail;
    WaitForClientImage(*frame, [&thumbnail](const QImage& image) {
        thumbnail.reset();
        for (int y = image.height() / 6; y < image.height() / 2 && !thumbnail; ++y)
            for (int x = image.width() * 3 / 10; x < image.width() && !thumbnail; ++x)
                if (QColor(image.pixel(x, y)).hsvSaturation() > 80)
                    thumbnail = QPoint(x, y);
        return thumbnail.has_value();
    });
    ASSERT_TRUE(thumbnail) << "the new album shows no photos\n" << program.Diagnostics();
    SaveShot("file-new-imported", frame->Frame());
    Click(frame->client.x + thumbnail->x() + 20, frame->client.y + thumbnail->y() + 20);
    std::this_thread::sleep_for(500ms);
    PressKeys({"F4"});
    const QImage month =
        WaitForClientImage(*frame, [](const QImage& image) { return FindBandRuns(image).size() >= 7; });
    EXPECT_GE(FindBandRuns(month).size(), 7u) << "F4 after the click showed no Month view\n" << program.Diagnostics();
}

TEST(CalendarViews, AClickOnADayAfterTypingInTheDiaryGivesTheKeysBackSoF2ShowsTheAlbumView)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 900));
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> frame = album.Frame();
    const std::vector<GreyRun> runs = ShowMonthView(album);
    ASSERT_GE(runs.size(), 7u) << "the Month view shows its weeks";

    // The calendar's margin below its right edge: the view's menu, whose first row is Edit Diary.
    Click(frame->client.x + frame->client.width - 10, frame->client.y + frame->client.height - 36, 3);
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "the day's menu did not open\n" << program.Diagnostics();
    ASSERT_TRUE(ClickMenuRow(*menu, 0));
    WaitForWindowGone(menu->id);
    std::this_thread::sleep_for(1000ms);
    TypeText("Lake day");
    std::this_thread::sleep_for(1500ms);

    const GreyRun& week = runs[2];
    Click(frame->client.x + week.left + (week.right - week.left) * 5 / 14, frame->client.y + (week.top + week.bottom) / 2);
    std::this_thread::sleep_for(500ms);
    PressKeys({"F2"});
    const QImage albumView =
        WaitForClientImage(*frame, [](const QImage& image) { return FindBandRuns(image).size() < 7; });
    SaveShot("album-view-after-diary", frame->Frame());
    EXPECT_LT(FindBandRuns(albumView).size(), 7u) << "F2 after the click left the Month view\n" << program.Diagnostics();
}

} // namespace
} // namespace Desktop
