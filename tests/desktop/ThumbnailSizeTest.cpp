// The thumbnail size under real input: Small, Medium and Large from View > Thumbnail Size put the
// status bar's slider handle where the new size lies and move the menu's check mark with them,
// and a drag of the handle, slow or quick or past the end, leaves the size under the handle where
// it was let go.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"

namespace Desktop {
namespace {

// The status bar along the bottom of the client area; its navigator, with the slider, at its right.
constexpr int kStatusBarHeight = 30;
constexpr int kNavigatorWidth = 280;
// The slider's handle is 11 pixels wide and 16 high, drawn raised: its last column is shadow.
constexpr int kHandleHalf = 5;
constexpr int kHandleEdge = 12;
// View > Thumbnail Size and its rows, separators not counted.
constexpr int kViewMenu = 2;
constexpr int kThumbnailSizeRow = 6;
constexpr int kCheckColumnEnd = 20;
constexpr int kCheckInk = 110;

bool Dark(QRgb pixel, int face) { return qGray(pixel) < face - 40; }

// The slider as the status bar shows it, in screen coordinates: its channel's ends and the
// middle of its handle.
struct SliderOnScreen {
    int channelBegin = 0, channelEnd = 0, y = 0;
    int handle = 0;
};

// Whether the stretch is the top of a groove: the face colour inside, a light line three rows
// below; the panes' borders and the button bars' lighter gradients are not.
bool SunkenBelow(const QImage& image, int y, int begin, int end, int face)
{
    if (y + 3 >= image.height())
        return false;
    int groove = 0;
    for (int x = begin; x <= end; ++x)
        groove += std::abs(qGray(image.pixel(x, y + 1)) - face) <= 4 && qGray(image.pixel(x, y + 3)) > face + 8 ? 1 : 0;
    return groove * 2 > end - begin;
}

// Reads the slider from the navigator's pixels: the channel is a sunken groove whose upper edge is
// the longest dark line of the strip, the handle a raised square whose last column is dark for
// 12 to 17 rows across the channel (the panes' borders are dark from top to bottom).
std::optional<SliderOnScreen> FindSlider(const ScreenRect& client)
{
    const ScreenRect strip{client.Right() - kNavigatorWidth, client.Bottom() - kStatusBarHeight, kNavigatorWidth,
                           kStatusBarHeight};
    const QImage image = Grab(strip);
    const int face = qGray(image.pixel(image.width() - 2, 2));
    std::vector<int> runTop(image.width(), 0), runLength(image.width(), 0);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0, run = 0; y < image.height(); ++y) {
            run = Dark(image.pixel(x, y), face) ? run + 1 : 0;
            if (run > runLength[x]) {
                runLength[x] = run;
                runTop[x] = y - run + 1;
            }
        }
    const auto border = [&](int x) { return runLength[x] >= kHandleEdge + 6; };
    // The channel's colour and row: the longest stretch of one dark colour, gaps up to the
    // handle's width closed.
    struct Stretch {
        int row = -1, begin = 0, end = 0;
    } channel;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb colour = image.pixel(x, y);
            if (border(x) || !Dark(colour, face))
                continue;
            int end = x, gap = 0;
            for (int next = x + 1; next < image.width() && gap <= 2 * kHandleHalf + 2; ++next) {
                const bool same = !border(next) && image.pixel(next, y) == colour;
                gap = same ? 0 : gap + 1;
                end = same ? next : end;
            }
            if (end - x > channel.end - channel.begin && SunkenBelow(image, y, x, end, face))
                channel = Stretch{y, x, end};
            x = end;
        }
    if (channel.row < 0 || channel.end - channel.begin < 40)
        return std::nullopt;
    for (int x = std::max(channel.begin - 2 * kHandleHalf, 0); x <= std::min(channel.end + 2 * kHandleHalf, image.width() - 1);
         ++x)
        if (!border(x) && runLength[x] >= kHandleEdge && runTop[x] <= channel.row &&
            runTop[x] + runLength[x] > channel.row) {
            const int handle = x - kHandleHalf;
            // At either end the handle hides the channel's end under it, and the stretch ends at
            // the handle's dark edge.
            const int end = channel.end <= x ? handle : channel.end;
            return SliderOnScreen{strip.x + std::min(channel.begin, handle), strip.x + end, strip.y + channel.row,
                                  strip.x + handle};
        }
    return std::nullopt;
}

// The slider once it has held still for a moment: a size change relays the view out first.
std::optional<SliderOnScreen> SettledSlider(AlbumProgram& album)
{
    std::optional<SliderOnScreen> last;
    int still = 0;
    PollUntil(
        [&] {
            const std::optional<SliderOnScreen> now = FindSlider(album.Client());
            still = now && last && now->handle == last->handle ? still + 1 : 0;
            last = now;
            return still >= 3;
        },
        5000ms);
    return last;
}

// Opens View > Thumbnail Size; the sub-menu, or nothing.
std::optional<WindowInfo> OpenThumbnailSize(AlbumProgram& album, std::optional<WindowInfo>& view)
{
    view = OpenMenuBarItem(album.Program(), album.Frame(), kViewMenu);
    if (!view)
        return std::nullopt;
    return OpenSubmenu(album.Program(), *view, kThumbnailSizeRow);
}

// The rows of the sub-menu that show a check mark.
std::set<int> CheckedRows(const WindowInfo& menu)
{
    const std::vector<Span> rows = MenuItemRows(menu);
    const QImage image = Grab(menu.client);
    std::set<int> checked;
    for (size_t i = 0; i < rows.size(); ++i)
        for (int y = rows[i].begin; y < rows[i].end; ++y)
            for (int x = 3; x < kCheckColumnEnd; ++x)
                if (qGray(image.pixel(x, y)) < kCheckInk)
                    checked.insert(static_cast<int>(i));
    return checked;
}

// Opens View > Thumbnail Size, reads which of its rows show a check mark (the pointer resting
// on the row to choose lights that row only) and chooses the row (0 Small, 1 Medium, 2 Large);
// nothing, with a failure added, when the menus did not come up or go.
std::optional<std::set<int>> ReadChecksAndChoose(AlbumProgram& album, int row, const std::string& shot)
{
    std::optional<WindowInfo> view;
    const std::optional<WindowInfo> sizes = OpenThumbnailSize(album, view);
    if (!sizes) {
        ADD_FAILURE() << "View > Thumbnail Size opened no sub-menu\n" << album.Diagnostics();
        return std::nullopt;
    }
    std::vector<Span> rows;
    PollUntil([&] { return (rows = MenuItemRows(*sizes)).size() >= 3; }, 3000ms);
    if (rows.size() < 3) {
        ADD_FAILURE() << "the sub-menu has " << rows.size() << " rows";
        return std::nullopt;
    }
    SaveShot(shot, sizes->Frame());
    std::set<int> checked = CheckedRows(*sizes);
    Click(sizes->client.x + sizes->client.width / 2, sizes->client.y + rows[static_cast<size_t>(row)].Middle());
    if (!WaitForWindowGone(sizes->id) || !WaitForWindowGone(view->id)) {
        ADD_FAILURE() << "the menus stayed open";
        return std::nullopt;
    }
    return checked;
}

TEST(ThumbnailSize, EachSizeFromTheMenuPutsTheHandleWhereTheSizeIsAndTheCheckOnItsRow)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    album.ShowView("F2", [](const QImage& image) { return CountPhotoColumns(image) > 0; });
    const std::optional<SliderOnScreen> first = SettledSlider(album);
    ASSERT_TRUE(first) << "the slider is not drawn\n" << album.Diagnostics();

    // Each size in turn, and each again after the others: the handle goes to the size's place
    // at once, the same place each time, and the next look at the menu finds the check on the
    // size's row. The first start's size is none of them and checks none.
    const int order[] = {2, 0, 1, 2, 1, 0, 0};
    std::optional<int> place[3];
    std::set<int> expected;
    for (int row : order) {
        const std::optional<std::set<int>> checks =
            ReadChecksAndChoose(album, row, "thumbnail-size-menu-" + std::to_string(row));
        ASSERT_TRUE(checks);
        EXPECT_EQ(*checks, expected) << "before size " << row << " was chosen";
        expected = {row};
        const std::optional<SliderOnScreen> slider = SettledSlider(album);
        ASSERT_TRUE(slider) << "the slider is not drawn\n" << album.Diagnostics();
        SaveShot("thumbnail-size-slider-" + std::to_string(row),
                 ScreenRect{slider->channelBegin - 30, slider->y - 12, slider->channelEnd - slider->channelBegin + 60, 24});
        if (place[row]) {
            EXPECT_NEAR(slider->handle, *place[row], 1) << "size " << row << " came back to another place";
        }
        place[row] = slider->handle;
    }
    // Small is the smallest size the slider offers; the first start's lies between it and Medium.
    EXPECT_LE(*place[0] - first->channelBegin, 1) << "Small leaves the handle off the channel's start";
    EXPECT_LT(*place[0], first->handle);
    EXPECT_LT(first->handle, *place[1]);
    EXPECT_LT(*place[1], *place[2]);
}

// The width of the first photo's picture: the first run of the view's columns with many colours
// in the top row of cells.
int FirstPhotoWidth(const QImage& client)
{
    constexpr int dockingColumnWidth = 270;
    constexpr std::size_t kPhotoColours = 12;
    int begin = -1, end = -1;
    for (int x = dockingColumnWidth + 10; x < client.width(); ++x) {
        std::set<QRgb> colours;
        for (int y = 100; y < client.height() / 2 && colours.size() <= kPhotoColours; ++y)
            colours.insert(client.pixel(x, y));
        const bool busy = colours.size() > kPhotoColours;
        if (busy && begin < 0)
            begin = x;
        if (busy)
            end = x + 1;
        // A few plain columns inside a picture do not end it.
        if (!busy && begin >= 0 && x - end > 3)
            break;
    }
    return begin < 0 ? 0 : end - begin;
}

// Presses on the handle and moves it to the point in `steps` moves, then lets go.
void DragHandle(const SliderOnScreen& slider, int to, int steps)
{
    MoveMouse(slider.handle, slider.y);
    std::this_thread::sleep_for(200ms);
    PressButton();
    for (int i = 1; i <= steps; ++i) {
        MoveMouse(slider.handle + (to - slider.handle) * i / steps, slider.y);
        std::this_thread::sleep_for(steps > 2 ? 60ms : 10ms);
    }
    std::this_thread::sleep_for(200ms);
    ReleaseButton();
}

TEST(ThumbnailSize, ADragOfTheHandleSlowQuickOrPastTheEndLandsOnTheSizeUnderIt)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    album.ShowView("F2", [](const QImage& image) { return CountPhotoColumns(image) > 0; });
    ASSERT_TRUE(ReadChecksAndChoose(album, 0, "thumbnail-size-drag-menu"));
    const std::optional<SliderOnScreen> small = SettledSlider(album);
    ASSERT_TRUE(small) << "the slider is not drawn\n" << album.Diagnostics();
    const int smallWidth = FirstPhotoWidth(Grab(album.Client()));

    struct Move {
        const char* name;
        int share; // of the channel, in percent
        int steps;
    };
    const Move moves[] = {{"slow", 35, 12}, {"quick", 70, 1}, {"back", 20, 2}, {"past-the-end", 140, 1}};
    int widthBefore = smallWidth, shareBefore = 0;
    for (const Move& move : moves) {
        const std::optional<SliderOnScreen> from = SettledSlider(album);
        ASSERT_TRUE(from);
        const int to = from->channelBegin + (from->channelEnd - from->channelBegin) * move.share / 100;
        DragHandle(*from, to, move.steps);
        MoveMouse(album.Client().x + 600, album.Client().y + 700);
        const std::optional<SliderOnScreen> landed = SettledSlider(album);
        ASSERT_TRUE(landed);
        SaveShot(std::string("thumbnail-size-drag-") + move.name, album.Frame().Frame());
        EXPECT_NEAR(landed->handle, std::min(to, landed->channelEnd), 2) << move.name << ": the handle left the place it was let go";
        const int width = FirstPhotoWidth(Grab(album.Client()));
        if (move.share > shareBefore) {
            EXPECT_GT(width, widthBefore) << move.name << ": the photos did not grow";
        } else {
            EXPECT_LT(width, widthBefore) << move.name << ": the photos did not shrink";
        }
        EXPECT_GT(width, smallWidth) << move.name << ": the size fell back to the smallest";
        widthBefore = width;
        shareBefore = move.share;
    }
}

} // namespace
} // namespace Desktop
