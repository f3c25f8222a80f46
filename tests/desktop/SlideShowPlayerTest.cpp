// A slideshow played full screen from the menu bar: the frame covers the screen with the floating
// bar above it; the bar's buttons, a click and a drag on its progress strip, the slideshow keys,
// the right-click menu and a rest of the pointer act on the show; Esc closes it and the main frame
// takes commands again. The bar's title bar begins at its place on the screen. Resting the
// pointer on the slideshow item plays it in place, and Create
// Slideshow Movie writes it as a movie that can join the album. A slideshow one of whose photos
// was moved away plays the others once the missing photo is told of.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kCreateShareMenu = 4;
constexpr int kViewFullscreenRow = 3;
constexpr int kCreateMovieRow = 6;
// The bar's dialog in dialog units: its width, its height, the button row's origin, the strip.
constexpr double kBarUnitsWide = 293, kBarUnitsHigh = 21;
constexpr QRgb kThumb = qRgb(96, 140, 210), kThumbPressed = qRgb(40, 84, 170);

struct Bar {
    WindowInfo window;
    double xScale = 1, yScale = 1;

    // A button's centre on the screen, from its centre in the button row.
    QPoint Button(int x, int y) const
    {
        return {window.client.x + static_cast<int>(2 * xScale) + x, window.client.y + static_cast<int>(1 * yScale) + y};
    }
    ScreenRect Strip() const
    {
        return {window.client.x + static_cast<int>(134 * xScale), window.client.y + static_cast<int>(6 * yScale),
                static_cast<int>(152 * xScale), static_cast<int>(9 * yScale)};
    }
    // The x of the thumb's middle on the screen; nothing when it is not found.
    std::optional<int> Thumb() const
    {
        const ScreenRect strip = Strip();
        const QImage image = Grab(strip);
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y) {
                const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
                if (pixel == kThumb || pixel == kThumbPressed) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            }
        if (first < 0)
            return std::nullopt;
        return strip.x + (first + last) / 2;
    }
};

// The photo album with the album sample's slideshow item "Holiday Show" over its photos; the item
// is dated when it was made, so it comes last in the date order. photos counts the photos alone.
PhotoAlbum MakeSlideShowAlbum(const TestSupport::TestFolder& folder)
{
    PhotoAlbum album = MakePhotoAlbum(folder);
    if (album.path.empty())
        return album;
    const std::optional<std::filesystem::path> shows = MakeProjectAlbum(
        folder, std::filesystem::canonical(folder.Path()) / "Holiday", album.photos, "Shows.lmv", "--slideshow");
    album.path = shows.value_or(std::filesystem::path());
    return album;
}

WindowTest CoversTheScreen()
{
    return [](const WindowInfo& window) {
        const ScreenRect screen = ScreenBounds();
        return window.title == "Slideshow" && window.client.width >= screen.width && window.client.height >= screen.height;
    };
}

WindowTest IsTheBar()
{
    return [](const WindowInfo& window) {
        return window.title == "Slideshow" && window.client.width < 800 && window.client.height < 200;
    };
}

// That album with one of its slides' photos moved away from its folder.
PhotoAlbum MakeSlideShowAlbumMissingAPhoto(const TestSupport::TestFolder& folder)
{
    PhotoAlbum album = MakeSlideShowAlbum(folder);
    const std::vector<std::string> slides = album.path.empty() ? std::vector<std::string>()
                                                               : AlbumReportLines(album.path, "slides ");
    if (slides.size() != 1 || slides[0].find(',') == std::string::npos) {
        album.path.clear();
        return album;
    }
    const std::filesystem::path photo = album.path.parent_path() / "Holiday" / slides[0].substr(0, slides[0].find(','));
    std::filesystem::create_directory(album.path.parent_path() / "Moved");
    std::error_code failed;
    std::filesystem::rename(photo, album.path.parent_path() / "Moved" / photo.filename(), failed);
    if (failed)
        album.path.clear();
    return album;
}

class SlideShowPlayerDesktop : public ::testing::Test {
protected:
    explicit SlideShowPlayerDesktop(const AlbumProgram::MakeAlbum& make = MakeSlideShowAlbum) : m_program(make) {}
    void SetUp() override
    {
        ASSERT_TRUE(m_program.Start(1400, 800));
        std::vector<int> cells;
        m_program.ShowView("F2", [&](const QImage& image) {
            return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= m_program.Album().photos + 1;
        });
        ASSERT_EQ(static_cast<int>(cells.size()), m_program.Album().photos + 1) << m_program.Diagnostics();
        // The slideshow item is dated when it was made, so it comes after the photos.
        m_showCell = QPoint(m_program.Frame().client.x + cells.back(), m_program.Frame().client.y + kThumbnailMiddle);
    }
    // Plays the slideshow item from Create & Share > View Fullscreen.
    bool PlayFullScreen() { return ChooseViewFullscreen() && WaitForShow(); }
    bool ChooseViewFullscreen()
    {
        Click(m_showCell.x(), m_showCell.y());
        const std::optional<WindowInfo> menu = OpenMenuBarItem(m_program.Program(), m_program.Frame(), kCreateShareMenu);
        if (!menu) {
            ADD_FAILURE() << "Create & Share did not open\n" << m_program.Diagnostics();
            return false;
        }
        SaveShot("slideshow-create-share-menu", menu->Frame());
        if (!ClickMenuRow(*menu, kViewFullscreenRow)) {
            ADD_FAILURE() << "Create & Share has no row " << kViewFullscreenRow;
            return false;
        }
        return true;
    }
    // The show's frame covering the screen, with its bar.
    bool WaitForShow()
    {
        m_frame = m_program.Program().WaitForWindow(CoversTheScreen(), 15000ms);
        const std::optional<WindowInfo> bar = m_program.Program().WaitForWindow(IsTheBar(), 5000ms);
        if (!m_frame || !bar) {
            SaveShot("slideshow-not-shown", ScreenBounds());
            ADD_FAILURE() << "no slideshow frame with its bar\n" << m_program.Diagnostics();
            return false;
        }
        // The bar is framed and, once its frame is known, moved to begin where its place says.
        const std::optional<WindowInfo> settled = WaitUntilSettled(bar->id);
        m_bar.window = settled.value_or(*bar);
        m_bar.xScale = bar->client.width / kBarUnitsWide;
        m_bar.yScale = bar->client.height / kBarUnitsHigh;
        return true;
    }
    // The colours of the show's frame at a small size: a photo has many, an empty screen one.
    std::size_t FrameColours() const
    {
        const QImage shown = Grab(m_frame->client).scaled(64, 40);
        std::set<QRgb> colours;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                colours.insert(shown.pixel(x, y));
        return colours.size();
    }
    std::optional<int> ThumbAfter(Milliseconds wait)
    {
        std::this_thread::sleep_for(wait);
        return m_bar.Thumb();
    }

    AlbumProgram m_program;
    QPoint m_showCell;
    std::optional<WindowInfo> m_frame;
    Bar m_bar;
};

// The slideshow over the two photos to damage, the first of which, "IMG_0001.jpg", is then cut to
// its first half.
PhotoAlbum MakeDamagedSlideShowAlbum(const TestSupport::TestFolder& folder)
{
    PhotoAlbum album;
    const std::filesystem::path photos = CopyPhotosToDamage(folder);
    const std::optional<std::filesystem::path> shows = MakeProjectAlbum(folder, photos, 2, "Shows.lmv", "--slideshow");
    if (!shows)
        return album;
    CutToItsFirstHalf(photos / "IMG_0001.jpg");
    album.path = *shows;
    album.photos = 2;
    return album;
}

class DamagedSlideShowPlayerDesktop : public SlideShowPlayerDesktop {
protected:
    DamagedSlideShowPlayerDesktop() : SlideShowPlayerDesktop(MakeDamagedSlideShowAlbum) {}
};

// The middle of the screen, where a photo shows whatever its size, scaled down: black, or a photo
// of many colours.
struct Middle {
    bool black = true;
    bool photo = false;
};

Middle ReadMiddle(const ScreenRect& middle)
{
    const QImage shown = Grab(middle).scaled(48, 30);
    std::set<QRgb> colours;
    Middle read;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb pixel = shown.pixel(x, y);
            colours.insert(pixel);
            read.black = read.black && std::max({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 24;
        }
    read.photo = colours.size() > 20;
    return read;
}

// The show's first slide, the photo cut short, stays black as an unreadable photo's would, for
// most of its four seconds, and the whole photo's slide follows.
TEST_F(DamagedSlideShowPlayerDesktop, TheSlideOfAPhotoCutShortStaysBlackAndTheWholePhotoFollows)
{
    ASSERT_TRUE(PlayFullScreen());
    const ScreenRect screen = m_frame->client;
    const ScreenRect middle{screen.x + screen.width * 2 / 5, screen.y + screen.height * 2 / 5, screen.width / 5,
                            screen.height / 5};
    const ScreenRect bar = m_bar.window.Frame();
    ASSERT_TRUE(bar.Bottom() <= middle.y || bar.y >= middle.Bottom() || bar.Right() <= middle.x || bar.x >= middle.Right())
        << "the bar covers the middle of the screen";
    const auto started = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::duration> blackUntil, photoAt;
    PollUntil(
        [&] {
            const Middle now = ReadMiddle(middle);
            if (now.black && !photoAt)
                blackUntil = std::chrono::steady_clock::now() - started;
            if (now.photo && !photoAt) {
                photoAt = std::chrono::steady_clock::now() - started;
                SaveShot("slideshow-damaged-whole-photo", ScreenBounds());
            }
            return photoAt.has_value();
        },
        20000ms);
    ASSERT_TRUE(photoAt) << "the whole photo never showed\n" << m_program.Diagnostics();
    ASSERT_TRUE(blackUntil) << "the first slide was never black";
    EXPECT_GE(*blackUntil, std::chrono::duration_cast<std::chrono::steady_clock::duration>(2500ms))
        << "the photo cut short showed a picture";
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(m_frame->id, 5000ms));
}

TEST_F(SlideShowPlayerDesktop, PlaysFullScreenWithItsBarAndEndsWithEscape)
{
    ASSERT_TRUE(PlayFullScreen());
    // The bar floats over the frame where a first show puts it.
    EXPECT_TRUE(m_frame->client.Contains(m_bar.window.client));
    std::optional<int> start = ThumbAfter(1500ms);
    SaveShot("slideshow-player", ScreenBounds());
    SaveShot("slideshow-bar", m_bar.window.Frame());
    ASSERT_TRUE(start) << "the strip shows its thumb\n" << DescribeWindows(m_program.Program().Pid());
    // The frame shows the first photo, not an empty screen.
    EXPECT_GT(FrameColours(), 20u) << "a photo fills the frame";

    // Playing, the thumb moves on; Pause holds it; Play moves it again.
    const std::optional<int> later = ThumbAfter(1500ms);
    ASSERT_TRUE(later);
    EXPECT_GT(*later, *start) << "the show plays";
    const QPoint pause = m_bar.Button(67, 14), play = m_bar.Button(40, 14);
    Click(pause.x(), pause.y());
    const std::optional<int> paused = ThumbAfter(300ms);
    EXPECT_EQ(ThumbAfter(1500ms), paused) << "Pause holds the show";
    Click(play.x(), play.y());
    EXPECT_GT(ThumbAfter(1500ms).value_or(0), paused.value_or(0)) << "Play goes on";

    // A click on the strip moves the show there and leaves it paused.
    const ScreenRect strip = m_bar.Strip();
    const int threeQuarters = strip.x + strip.width * 3 / 4;
    Click(threeQuarters, strip.y + strip.height / 2);
    const std::optional<int> clicked = ThumbAfter(600ms);
    ASSERT_TRUE(clicked);
    EXPECT_NEAR(*clicked, threeQuarters, 4);
    EXPECT_EQ(ThumbAfter(1200ms), clicked) << "a click leaves the show paused";
    // A drag while paused seeks as it goes and stays paused at release.
    const int quarter = strip.x + strip.width / 4;
    Drag(threeQuarters, strip.y + strip.height / 2, quarter, strip.y + strip.height / 2);
    const std::optional<int> dragged = ThumbAfter(600ms);
    ASSERT_TRUE(dragged);
    EXPECT_NEAR(*dragged, quarter, 4);
    EXPECT_EQ(ThumbAfter(1200ms), dragged) << "a drag from a paused show stays paused";

    // Space plays, End and Home move within the show, Right goes to the next slide.
    PressKeys({"space"});
    EXPECT_GT(ThumbAfter(1500ms).value_or(0), *dragged) << "Space plays";
    PressKeys({"space", "Home"});
    EXPECT_NEAR(ThumbAfter(600ms).value_or(-100), strip.x + 6, 8) << "Home goes to the start";
    PressKeys({"Right"});
    const std::optional<int> next = ThumbAfter(600ms);
    EXPECT_GT(next.value_or(0), strip.x + 10) << "Right goes to the next slide";
    PressKeys({"Left"});
    EXPECT_LT(ThumbAfter(600ms).value_or(1 << 20), next.value_or(0)) << "Left goes back";

    // Tab hides and shows the bar; so does the right-click menu's View Toolbar.
    PressKeys({"Tab"});
    EXPECT_TRUE(WaitForWindowGone(m_bar.window.id)) << "Tab hides the bar";
    PressKeys({"Tab"});
    EXPECT_TRUE(m_program.Program().WaitForWindow(IsTheBar(), 5000ms)) << "Tab shows the bar";
    Click(m_frame->client.x + m_frame->client.width / 2, m_frame->client.y + m_frame->client.height / 2, 3);
    const std::optional<WindowInfo> menu = m_program.Program().WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "the right-click menu opens";
    SaveShot("slideshow-menu", menu->Frame());
    ASSERT_TRUE(ClickMenuRow(*menu, 0));
    EXPECT_TRUE(WaitForWindowGone(m_bar.window.id)) << "View Toolbar hides the bar";
    PressKeys({"Tab"});
    const std::optional<WindowInfo> back = m_program.Program().WaitForWindow(IsTheBar(), 5000ms);
    ASSERT_TRUE(back);
    m_bar.window = *back;

    // Resting: after three seconds the bar goes; a move brings it back.
    MoveMouse(m_frame->client.x + m_frame->client.width - 100, m_frame->client.y + m_frame->client.height - 100);
    std::this_thread::sleep_for(500ms);
    MoveMouse(m_frame->client.x + m_frame->client.width - 90, m_frame->client.y + m_frame->client.height - 90);
    EXPECT_TRUE(WaitForWindowGone(m_bar.window.id, 6000ms)) << "the bar hides after a rest";
    MoveMouse(m_frame->client.x + m_frame->client.width / 2, m_frame->client.y + m_frame->client.height / 2);
    const std::optional<WindowInfo> again = m_program.Program().WaitForWindow(IsTheBar(), 5000ms);
    EXPECT_TRUE(again) << "a move shows the bar";
    // A rest over the bar keeps it, for the pointer is about to use it.
    if (again) {
        MoveMouse(again->client.x + again->client.width / 2, again->client.y + again->client.height / 2);
        std::this_thread::sleep_for(5000ms);
        const std::optional<WindowInfo> stays = m_program.Program().WaitForWindow(IsTheBar(), 500ms);
        EXPECT_TRUE(stays) << "the bar stays while the pointer rests over it";
    }

    // Esc closes the show; the main frame takes its menus again.
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(m_frame->id, 5000ms)) << "Esc closes the slideshow";
    const std::optional<WindowInfo> fileMenu = OpenMenuBarItem(m_program.Program(), m_program.Frame(), 0);
    EXPECT_TRUE(fileMenu) << "the main frame is enabled again";
    if (fileMenu)
        PressKeys({"Escape"});
}

TEST_F(SlideShowPlayerDesktop, TheCloseButtonEndsItAndTheNextShowKeepsTheBarsPlace)
{
    ASSERT_TRUE(PlayFullScreen());
    const ScreenRect first = m_bar.window.client;
    // The bar is moved by its caption, then the show closed by the bar's Close button.
    const ScreenRect frame = m_bar.window.Frame();
    Drag(frame.x + 40, frame.y + (m_bar.window.client.y - frame.y) / 2, frame.x + 340,
         frame.y + (m_bar.window.client.y - frame.y) / 2 + 200);
    std::this_thread::sleep_for(500ms);
    const std::optional<WindowInfo> moved = ReadWindow(m_bar.window.id);
    ASSERT_TRUE(moved);
    const QPoint close = m_bar.Button(161, 14);
    const QPoint closeNow(close.x() + moved->client.x - m_bar.window.client.x, close.y() + moved->client.y - m_bar.window.client.y);
    Click(closeNow.x(), closeNow.y());
    ASSERT_TRUE(WaitForWindowGone(m_frame->id, 5000ms)) << "Close ends the slideshow";

    ASSERT_TRUE(PlayFullScreen());
    EXPECT_EQ(m_bar.window.client.x, moved->client.x) << "was at " << first.x;
    EXPECT_EQ(m_bar.window.client.y, moved->client.y);
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(m_frame->id, 5000ms));
}

// A first show puts the bar's window, its title bar included, at (10, 10) of the screen; the next
// show puts it back there, not a title bar lower.
TEST_F(SlideShowPlayerDesktop, TheBarsTitleBarBeginsAtItsFirstPlaceOnTheScreenAndStaysThere)
{
    for (int show = 0; show < 2; ++show) {
        ASSERT_TRUE(PlayFullScreen());
        SaveShot("slideshow-bar-place-" + std::to_string(show), ScreenBounds());
        ASSERT_TRUE(m_bar.window.frame) << "the bar has no frame of the window manager";
        const ScreenRect frame = m_bar.window.Frame();
        EXPECT_EQ(frame.x, 10) << "show " << show;
        EXPECT_EQ(frame.y, 10) << "show " << show << ": the title bar begins above or below its place";
        EXPECT_LT(frame.y, m_bar.window.client.y) << "the title bar lies above the bar's buttons";
        PressKeys({"Escape"});
        ASSERT_TRUE(WaitForWindowGone(m_frame->id, 5000ms));
    }
}

TEST_F(SlideShowPlayerDesktop, RestingOnTheSlideShowItemPlaysItInPlace)
{
    // The pointer rests on the item; its hover preview plays the show over the thumbnail.
    const ScreenRect cell{m_showCell.x() - 50, m_showCell.y() - 50, 100, 100};
    MoveMouse(m_showCell.x() - 300, m_showCell.y() + 200);
    std::this_thread::sleep_for(500ms);
    const QImage before = Grab(cell);
    MoveMouse(m_showCell.x(), m_showCell.y());
    std::this_thread::sleep_for(200ms);
    MoveMouse(m_showCell.x() + 2, m_showCell.y() + 1);
    bool changed = false;
    PollUntil(
        [&] {
            changed = Grab(cell) != before;
            return changed;
        },
        15000ms);
    EXPECT_TRUE(changed) << "the preview plays over the item\n" << m_program.Diagnostics();
    SaveShot("slideshow-hover-preview", cell);
}

// Create & Share > Create Slideshow Movie: the file chosen in the export dialog, the frame size,
// the movie rendered under its progress dialog, then "Import into Album" adds it as one item,
// whose thumbnail is the movie's first frame.
TEST_F(SlideShowPlayerDesktop, CreateSlideshowMovieWritesTheMovieAndImportsItIntoTheAlbum)
{
    const std::filesystem::path movie = std::filesystem::canonical(m_program.Folder().Path()) / "Holiday Movie.wmv";
    Click(m_showCell.x(), m_showCell.y());
    ASSERT_TRUE(m_program.ChooseFromMenuBar(kCreateShareMenu, kCreateMovieRow));
    const std::optional<WindowInfo> save = m_program.Program().WaitForWindow(TitleIs("Slideshow Movie Export"), 10000ms);
    ASSERT_TRUE(save) << "the export's file dialog did not open\n" << m_program.Diagnostics();
    SaveShot("slideshow-movie-file", save->Frame());
    PressKeys({"ctrl+a"});
    TypeText(movie.string());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(save->id, 5000ms));

    const std::optional<WindowInfo> size = m_program.Program().WaitForWindow(TitleIs("Slideshow Movie"), 10000ms);
    ASSERT_TRUE(size) << "the frame size dialog did not open\n" << m_program.Diagnostics();
    SaveShot("slideshow-movie-size", size->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(size->id, 5000ms));

    // The after-movie dialog comes once the movie is written.
    const std::optional<WindowInfo> done = m_program.Program().WaitForWindow(
        [&](const WindowInfo& window) { return window.title == "Slideshow Movie" && window.id != size->id; }, 120000ms);
    ASSERT_TRUE(done) << "no Slideshow Movie dialog after the export\n" << m_program.Diagnostics();
    SaveShot("slideshow-movie-done", done->Frame());
    EXPECT_TRUE(std::filesystem::is_regular_file(movie));
    EXPECT_GT(std::filesystem::file_size(movie), 10000u);
    ASSERT_TRUE(Activate(*done));
    PressKeys({"alt+i"});
    std::this_thread::sleep_for(300ms);
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(done->id, 5000ms));

    // The Album view shows what the add brought: the movie alone.
    std::vector<int> cells;
    WaitForClientImage(m_program.Frame(), [&](const QImage& image) {
        return (cells = ThumbnailColumns(image)).size() == 1;
    });
    EXPECT_EQ(cells.size(), 1u) << "the movie joins the album\n" << m_program.Diagnostics();

    // Its thumbnail is the movie's first frame, in the frame's proportions, not the film icon.
    const QImage first = FirstMovieFrame(movie);
    ASSERT_FALSE(first.isNull()) << "the written movie's first frame decodes";
    QRect picture;
    double difference = 255;
    WaitForClientImage(m_program.Frame(), [&](const QImage& image) {
        picture = cells.size() == 1 ? FramedPictureBelow(image, cells[0]) : QRect();
        if (picture.width() < 40 || picture.height() < 20)
            return false;
        difference = UpperDifference(image.copy(picture), first);
        return difference < 24;
    });
    SaveShot("slideshow-movie-imported", m_program.Frame().Frame());
    ASSERT_FALSE(picture.isEmpty()) << "the cell shows a framed picture\n" << m_program.Diagnostics();
    EXPECT_NEAR(double(picture.width()) / picture.height(), double(first.width()) / first.height(), 0.1);
    EXPECT_LT(difference, 24) << "the thumbnail " << picture.width() << " by " << picture.height()
                              << " differs from the movie's first frame";
}

class MissingPhotoSlideShowDesktop : public SlideShowPlayerDesktop {
protected:
    MissingPhotoSlideShowDesktop() : SlideShowPlayerDesktop(MakeSlideShowAlbumMissingAPhoto) {}
};

TEST_F(MissingPhotoSlideShowDesktop, ASlideShowWhosePhotoWentMissingPlaysItsOtherPhotos)
{
    ASSERT_TRUE(ChooseViewFullscreen());
    const std::optional<WindowInfo> question = m_program.Program().WaitForWindow(TitleIs("Photos Unavailable"), 15000ms);
    ASSERT_TRUE(question) << "the missing photo was not told of\n" << DescribeWindows(m_program.Program().Pid());
    ASSERT_TRUE(Activate(*question));
    SaveShot("slideshow-photo-unavailable", question->Frame());
    PressKeys({"alt+y"});
    ASSERT_TRUE(WaitForShow());
    const std::optional<int> start = ThumbAfter(1500ms);
    ASSERT_TRUE(start) << "the strip shows its thumb\n" << DescribeWindows(m_program.Program().Pid());
    SaveShot("slideshow-photo-missing", ScreenBounds());
    // A photo fills the frame, and the show moves on through the others.
    EXPECT_GT(FrameColours(), 20u) << "a photo fills the frame";
    EXPECT_GT(ThumbAfter(1500ms).value_or(0), *start) << "the show plays";
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(m_frame->id, 10000ms)) << "Escape ends the show";
}

} // namespace
} // namespace Desktop
