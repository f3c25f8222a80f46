// The program on a screen of twice the usual density (3200 x 2000 at a scale factor of 2): the
// window scales whole, and a picture or pointer of the program's own art shows at the screen's
// resolution, as the art draws it at twice the size, not as its small picture doubled.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/imaging/Resample.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

// Last: the X headers define names (None, Status, Bool) that others use.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <cstdio>

namespace Desktop {
namespace {

// The docking column's expand button as tools/art/dock.py draws it at twice the size; its
// picture holds its plain cell and then its cell under the pointer.
constexpr const char* kSharpChevron = "resources/images/dock/shed-expanded@2x.png";
constexpr int kSharpChevronCell = 26;
// The Tags pane's Add Tag button as the same script draws it at twice the size.
constexpr const char* kSharpAddTag = "resources/images/dock/add-tag@2x.png";
// The Tools bar's and the menus' strips as resources/images/toolbars/draw.py draws them at
// twice the size: cells of 32 pixels, Get Media the Tools bar's third, Album View the view
// modes' first.
constexpr const char* kSharpToolsBar = "resources/images/toolbars/toolbar128@2x.png";
constexpr const char* kSharpViewModes = "resources/images/toolbars/toolbar310@2x.png";
constexpr int kSharpStripCell = 32;
// The Tags pane's tick boxes, empty and ticked, as tools/art/tagtree.py draws them at twice the
// size. The empty one's straight edges double alike from its small picture; the tick's slant
// does not.
constexpr const char* kSharpTickBox = "resources/images/tagtree/check-empty@2x.png";
constexpr const char* kSharpTicked = "resources/images/tagtree/check-tick@2x.png";
// My Projects' icon in the Folders pane: the 32-pixel picture of its 16-pixel icon.
constexpr const char* kSharpProjects = "resources/images/trees/projects-32.png";

// Where a sharp picture's cell (its first cell.width() x cell.height() pixels) lies in the image:
// every pixel the cell covers wholly shows the cell's colour there, and every pixel it leaves
// clear shows none of the colours it covers wholly. The doubled small picture lays its colours in
// squares of 2 x 2 and its edges where the sharp one has none, and so matches at no place.
std::optional<QPoint> FindSharpPicture(const QImage& image, const QImage& art, QSize cell, const QRect& within)
{
    // The wholly covered pixels are tried first: they rule out almost every place at once.
    std::vector<std::pair<QPoint, QRgb>> covered;
    std::vector<QPoint> clear;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x) {
            const QRgb pixel = art.pixel(x, y);
            if (qAlpha(pixel) == 255)
                covered.emplace_back(QPoint(x, y), pixel);
            else if (qAlpha(pixel) == 0)
                clear.emplace_back(x, y);
        }
    auto coveredColour = [&](QRgb shown) {
        return std::any_of(covered.begin(), covered.end(), [&](const auto& one) { return one.second == shown; });
    };
    for (int top = within.top(); top + cell.height() <= within.top() + within.height(); ++top)
        for (int left = within.left(); left + cell.width() <= within.left() + within.width(); ++left) {
            const QPoint at(left, top);
            const bool matches =
                std::all_of(covered.begin(), covered.end(),
                            [&](const auto& one) { return (image.pixel(at + one.first) | 0xFF000000u) == one.second; }) &&
                std::none_of(clear.begin(), clear.end(),
                             [&](const QPoint& point) { return coveredColour(image.pixel(at + point) | 0xFF000000u); });
            if (matches)
                return at;
        }
    return std::nullopt;
}

// Where the frame's client area comes to show the sharp picture within the area, once it does.
std::optional<QPoint> WaitForSharpPicture(const WindowInfo& frame, const QImage& art, QSize cell, const QRect& within)
{
    std::optional<QPoint> found;
    WaitForClientImage(frame, [&](const QImage& image) {
        found = FindSharpPicture(image, art, cell, within.intersected(image.rect()));
        return found.has_value();
    });
    return found;
}

// The pointer the X server shows, as premultiplied ARGB, and its hot spot.
struct PointerPicture {
    QImage image;
    QPoint hotSpot;
};

PointerPicture ReadPointer()
{
    PointerPicture read;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return read;
    if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
        read.image = QImage(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < cursor->height; ++y)
            for (int x = 0; x < cursor->width; ++x)
                read.image.setPixel(x, y, static_cast<QRgb>(cursor->pixels[y * cursor->width + x]));
        read.hotSpot = QPoint(cursor->xhot, cursor->yhot);
        XFree(cursor);
    }
    XCloseDisplay(display);
    return read;
}

// Whether the pointer is the picture: the same pixels wherever the picture is not clear.
bool ShowsPicture(const PointerPicture& pointer, const QImage& picture)
{
    if (pointer.image.size() != picture.size())
        return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0 && pointer.image.pixel(x, y) != picture.pixel(x, y))
                return false;
    return true;
}

// The art's straight colours.
QImage StraightArt(const char* path)
{
    QImage art(QString::fromStdString((TestSupport::SourceDir() / path).string()));
    // Read from a file named "@2x", the picture would take a ratio of 2.
    art.setDevicePixelRatio(1);
    return art.convertToFormat(QImage::Format_ARGB32);
}

QImage Art(const char* path)
{
    return StraightArt(path).convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The strip's cell at the index.
QImage StripCell(const char* path, int index)
{
    return Art(path).copy(index * kSharpStripCell, 0, kSharpStripCell, kSharpStripCell);
}

// The pictures of a window's _NET_WM_ICON on the X server, as straight ARGB.
std::vector<QImage> ReadWindowIcons(unsigned long window)
{
    std::vector<QImage> icons;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return icons;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_ICON", False), 0, 1 << 24, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        // Xlib hands 32-bit items as longs.
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long at = 0; at + 2 <= count;) {
            const auto width = static_cast<int>(values[at]), height = static_cast<int>(values[at + 1]);
            at += 2;
            if (width <= 0 || height <= 0 || at + static_cast<unsigned long>(width) * height > count)
                break;
            QImage icon(width, height, QImage::Format_ARGB32);
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    icon.setPixel(x, y, static_cast<QRgb>(values[at++]));
            icons.push_back(icon);
        }
    }
    if (data != nullptr)
        XFree(data);
    XCloseDisplay(display);
    return icons;
}

// Whether the icon shows the picture: the same alpha everywhere, the same colour where opaque.
bool IconShows(const QImage& icon, const QImage& picture)
{
    if (icon.size() != picture.size())
        return false;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb shown = icon.pixel(x, y), drawn = picture.pixel(x, y);
            if (qAlpha(shown) != qAlpha(drawn) || (qAlpha(drawn) == 255 && shown != drawn))
                return false;
        }
    return true;
}

// Starts the case's program, or skips the case on a screen that is not one of 3200 x 2000; a
// start that failed on such a screen has added its failure.
#define START_OR_SKIP(start)                                                                         \
    if (!(start)) {                                                                                  \
        ASSERT_FALSE(HasFailure());                                                                  \
        GTEST_SKIP() << "needs a screen of 3200 x 2000; tools/run-desktop-tests gives the case one"; \
    }

// The program on the album at twice the density, its frame 1000 x 900 points, in the view the
// key opens with the pointer away from it; false when the screen is not the one the cases need,
// or, with a failure added, when the frame did not come up.
class ViewAtTwiceTheDensity {
public:
    // On the album `make` writes: the fixture photos' unless told.
    explicit ViewAtTwiceTheDensity(PhotoAlbum (*make)(const TestSupport::TestFolder&) = MakePhotoAlbum) : m_make(make) {}

    bool Start(const char* viewKey)
    {
        const ScreenRect screen = ScreenBounds();
        if (screen.width != 3200 || screen.height != 2000)
            return false;
        m_album = m_make(m_folder);
        EXPECT_FALSE(m_album.path.empty()) << m_album.diagnostics;
        if (m_album.path.empty())
            return false;
        m_program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{m_album.path.string()},
                                                     false, std::map<std::string, std::string>{{"QT_SCALE_FACTOR", "2"}});
        m_frame = m_program->WaitForMainWindow();
        EXPECT_TRUE(m_frame) << "the main frame did not come up\n" << m_program->Diagnostics();
        if (!m_frame)
            return false;
        ResizeWindow(*m_frame, 2000, 1800);
        EXPECT_TRUE(Activate(*m_frame));
        // The pointer away from the frame, so that no button shows lit.
        MoveMouse(screen.width - 10, screen.height - 10);
        PressKeys({viewKey});
        return true;
    }
    const WindowInfo& Frame() const { return *m_frame; }
    RunningProgram& Program() { return *m_program; }
    const PhotoAlbum& Album() const { return m_album; }

private:
    PhotoAlbum (*m_make)(const TestSupport::TestFolder&);
    TestSupport::TestFolder m_folder;
    PhotoAlbum m_album;
    std::unique_ptr<RunningProgram> m_program;
    std::optional<WindowInfo> m_frame;
};

TEST(HighDensityScreen, TheDockingColumnsButtonShowsItsChevronAtTheScreensResolution)
{
    const QImage art = Art(kSharpChevron);
    ASSERT_FALSE(art.isNull()) << kSharpChevron;
    ViewAtTwiceTheDensity month;
    START_OR_SKIP(month.Start("F4"));
    RunningProgram& program = month.Program();
    const WindowInfo& frame = month.Frame();

    // The Month view opens the Photos pane with its button at the top of the column, which is
    // 270 points wide: 540 pixels.
    const QRect column(0, 0, 560, 300);
    const std::optional<QPoint> found = WaitForSharpPicture(frame, art, QSize(kSharpChevronCell, kSharpChevronCell), column);
    SaveShot("high-density-month", frame.Frame());
    ASSERT_TRUE(found) << "no chevron drawn at the screen's resolution in the column\n" << program.Diagnostics();
    // The window scales whole: the button lies at the column's right, past its 200th point.
    EXPECT_GE(found->x(), 2 * 200);
}

TEST(HighDensityScreen, TheTagsPanesAddTagButtonShowsItsPictureAtTheScreensResolution)
{
    const QImage art = Art(kSharpAddTag);
    ASSERT_FALSE(art.isNull()) << kSharpAddTag;
    ViewAtTwiceTheDensity folders;
    START_OR_SKIP(folders.Start("F6"));
    const WindowInfo& frame = folders.Frame();

    // The Folder view shows the Tags pane in the docking column, 270 points wide, its button
    // bar at its top with Add Tag first.
    const QRect column(0, 0, 560, 1800);
    const std::optional<QPoint> found = WaitForSharpPicture(frame, art, art.size(), column);
    SaveShot("high-density-tags-pane", frame.Frame());
    ASSERT_TRUE(found) << "no Add Tag picture drawn at the screen's resolution in the column\n"
                       << folders.Program().Diagnostics();
    // The window scales whole: the bar lies below the menu bar, the tool bar and the pane's
    // title, past their 80 points.
    EXPECT_GE(found->y(), 2 * 80);
}

TEST(HighDensityScreen, ThePointerOverTheMonthBannerIsTheHandAtTheScreensResolution)
{
    const QImage hand = Art("resources/images/cursors/hand@2x.png");
    ASSERT_FALSE(hand.isNull());
    ViewAtTwiceTheDensity month;
    START_OR_SKIP(month.Start("F4"));
    const WindowInfo& frame = month.Frame();
    WaitForStillClientImage(frame);
    // The banner's month names run along the top of the view, right of the docking column: the
    // pointer goes along it until it stands over one and turns into the hand.
    PointerPicture pointer;
    bool overName = false;
    for (int y = 100; y <= 240 && !overName; y += 20)
        for (int x = 700; x <= 1700 && !overName; x += 100) {
            MoveMouse(frame.client.x + x, frame.client.y + y);
            overName = PollUntil(
                [&] {
                    pointer = ReadPointer();
                    return ShowsPicture(pointer, hand);
                },
                300ms);
        }
    ASSERT_TRUE(overName) << "the pointer never showed the hand drawn at twice the size over the banner; the last one was "
                          << pointer.image.width() << " x " << pointer.image.height() << "\n"
                          << month.Program().Diagnostics();
    // The hand's fingertip, where it points, in the pixels of the sharper picture.
    EXPECT_EQ(pointer.hotSpot, QPoint(22, 10));
}

TEST(HighDensityScreen, TheToolsBarsGetMediaButtonShowsItsPictureAtTheScreensResolution)
{
    const QImage art = StripCell(kSharpToolsBar, 2);
    ASSERT_FALSE(art.isNull()) << kSharpToolsBar;
    ViewAtTwiceTheDensity folders;
    START_OR_SKIP(folders.Start("F6"));
    const WindowInfo& frame = folders.Frame();

    // The Tools bar runs under the menu bar, across the frame's top.
    const QRect bar(0, 0, 2000, 200);
    const std::optional<QPoint> found = WaitForSharpPicture(frame, art, QSize(kSharpStripCell, kSharpStripCell), bar);
    SaveShot("high-density-tools-bar", frame.Frame());
    ASSERT_TRUE(found) << "no Get Media picture drawn at the screen's resolution on the Tools bar\n"
                       << folders.Program().Diagnostics();
    // The window scales whole: the button lies below the menu bar, and right of Back and Forward.
    EXPECT_GE(found->y(), 2 * 15);
    EXPECT_GE(found->x(), 2 * 40);
}

TEST(HighDensityScreen, TheViewMenusAlbumViewShowsItsPictureAtTheScreensResolution)
{
    const QImage art = StripCell(kSharpViewModes, 0);
    ASSERT_FALSE(art.isNull()) << kSharpViewModes;
    ViewAtTwiceTheDensity folders;
    START_OR_SKIP(folders.Start("F6"));
    RunningProgram& program = folders.Program();
    WaitForStillClientImage(folders.Frame());

    // View, the menu bar's third item, opened with a click; Album View is its first row.
    const std::optional<WindowInfo> view = OpenMenuBarItem(program, folders.Frame(), 2);
    ASSERT_TRUE(view) << "the View menu did not open\n" << program.Diagnostics();
    std::optional<QPoint> found;
    PollUntil(
        [&] {
            const QImage menu = Grab(view->client);
            found = FindSharpPicture(menu, art, QSize(kSharpStripCell, kSharpStripCell), menu.rect());
            return found.has_value();
        },
        5000ms);
    SaveShot("high-density-view-menu", view->client);
    PressKeys({"Escape"});
    ASSERT_TRUE(found) << "no Album View picture drawn at the screen's resolution in the View menu\n"
                       << program.Diagnostics();
    // The first row's picture, at the menu's left.
    EXPECT_LT(found->y(), 2 * 30);
    EXPECT_LT(found->x(), 2 * 30);
}

TEST(HighDensityScreen, TheFoldersPanesProjectsRowShowsItsIconAtTheScreensResolution)
{
    const QImage art = Art(kSharpProjects);
    ASSERT_FALSE(art.isNull()) << kSharpProjects;
    ViewAtTwiceTheDensity folders;
    START_OR_SKIP(folders.Start("F6"));
    const WindowInfo& frame = folders.Frame();

    // The Folder view shows the Folders pane in the docking column, My Projects among its rows.
    const QRect column(0, 0, 560, 1800);
    const std::optional<QPoint> found = WaitForSharpPicture(frame, art, QSize(art.width(), art.width()), column);
    SaveShot("high-density-folders-pane", frame.Frame());
    ASSERT_TRUE(found) << "no My Projects icon drawn at the screen's resolution in the column\n"
                       << folders.Program().Diagnostics();
    EXPECT_GE(found->y(), 2 * 80);
}

TEST(HighDensityScreen, TheTagsPanesTagTreeShowsATickedBoxAtTheScreensResolution)
{
    const QImage box = Art(kSharpTickBox);
    const QImage ticked = Art(kSharpTicked);
    ASSERT_FALSE(box.isNull()) << kSharpTickBox;
    ASSERT_FALSE(ticked.isNull()) << kSharpTicked;
    ViewAtTwiceTheDensity album;
    START_OR_SKIP(album.Start("F2"));
    const WindowInfo& frame = album.Frame();

    // The Album view shows the Tags pane in the docking column, its tags with their tick boxes.
    const QRect column(0, 0, 560, 1800);
    const std::optional<QPoint> found = WaitForSharpPicture(frame, box, box.size(), column);
    ASSERT_TRUE(found) << "no tick box in the column\n" << album.Program().Diagnostics();
    // Below the pane's button bar, past the menu bar, the tool bar and the pane's title.
    EXPECT_GE(found->y(), 2 * 80);

    const QPoint boxCentre = *found + QPoint(box.width() / 2, box.height() / 2);
    Click(frame.client.x + boxCentre.x(), frame.client.y + boxCentre.y());
    const std::optional<QPoint> tick = WaitForSharpPicture(frame, ticked, ticked.size(), column);
    SaveShot("high-density-tag-tree", frame.Frame());
    ASSERT_TRUE(tick) << "the clicked box shows no tick drawn at the screen's resolution\n"
                      << album.Program().Diagnostics();
    EXPECT_EQ(*tick, *found);
}

TEST(HighDensityScreen, TheMainWindowHandsTheServerItsIconsPicturesAtTwiceTheSize)
{
    ViewAtTwiceTheDensity folders;
    START_OR_SKIP(folders.Start("F6"));
    const WindowInfo& frame = folders.Frame();
    // The frame's small icon is of 16 pixels and its big one of 32: the screen gets each drawn at
    // twice its size.
    struct Expected {
        const char* art;
        int side;
    };
    const std::vector<Expected> expected{{"resources/images/icons/program-16@2x.png", 32},
                                         {"resources/images/icons/program-32@2x.png", 64}};
    std::vector<QImage> icons;
    for (const Expected& one : expected) {
        SCOPED_TRACE(one.art);
        const QImage picture = Art(one.art).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.width(), one.side);
        const bool shown = PollUntil(
            [&] {
                icons = ReadWindowIcons(frame.id);
                return std::any_of(icons.begin(), icons.end(), [&](const QImage& icon) { return IconShows(icon, picture); });
            },
            5000ms);
        std::string sizes;
        for (const QImage& icon : icons)
            sizes += " " + std::to_string(icon.width()) + "x" + std::to_string(icon.height());
        EXPECT_TRUE(shown) << "_NET_WM_ICON holds" << sizes;
    }
}

TEST(HighDensityScreen, TheStudiosSettingPaneShowsThePicturesAtItsEndsAtTheScreensResolution)
{
    const char* ends[] = {"resources/images/studio/ends/brightness-low@2x.png",
                          "resources/images/studio/ends/brightness-high@2x.png"};
    ViewAtTwiceTheDensity album;
    START_OR_SKIP(album.Start("F2"));
    RunningProgram& program = album.Program();
    WaitForStillClientImage(album.Frame());
    // Photo > Fix Photo > Studio on the album's photos.
    PressKeys({"ctrl+a"});
    PressKeys({"alt+p"});
    std::this_thread::sleep_for(500ms);
    PressKeys({"h"});
    std::this_thread::sleep_for(500ms);
    PressKeys({"s"});
    const std::optional<WindowInfo> opened = program.WaitForWindow(TitleIs("ZudivOda Studio"), 20000ms);
    ASSERT_TRUE(opened) << "Photo > Fix Photo > Studio opened no studio\n" << program.Diagnostics();
    const std::optional<WindowInfo> studio = WaitUntilSettled(opened->id);
    ASSERT_TRUE(studio);
    WaitForStillClientImage(*studio);
    // The steps lie in a row of nine along the top of the after view, which begins 310 points in;
    // Brightness and Contrast is the fourth. Its pane has a picture at each end of its sliders.
    const int width = studio->client.width / 2, left = 310, right = width - 10;
    Click(studio->client.x + 2 * (left + (right - left) * 7 / 18), studio->client.y + 2 * 60);
    for (const char* path : ends) {
        SCOPED_TRACE(path);
        const QImage art = Art(path);
        ASSERT_FALSE(art.isNull());
        std::optional<QPoint> found;
        WaitForClientImage(*studio, [&](const QImage& image) {
            found = FindSharpPicture(image, art, art.size(), QRect(0, 0, 2 * left, image.height()).intersected(image.rect()));
            return found.has_value();
        });
        SaveShot("high-density-studio-ends", studio->Frame());
        ASSERT_TRUE(found) << "no end picture drawn at the screen's resolution in the settings pane\n" << program.Diagnostics();
        // The panes lie in the lower part of the panel, under the tool properties.
        EXPECT_GE(found->y(), 2 * 100);
    }
}

// The program's first start, without an album, at twice the density: it shows the start-up
// wizard. False when the screen is not the one the cases need, or, with a failure added, when the
// wizard did not come up.
class FirstStartAtTwiceTheDensity {
public:
    bool Start()
    {
        const ScreenRect screen = ScreenBounds();
        if (screen.width != 3200 || screen.height != 2000)
            return false;
        m_program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{}, false,
                                                     std::map<std::string, std::string>{{"QT_SCALE_FACTOR", "2"}});
        m_wizard = m_program->WaitForWindow(TitleIs(StartupWizardTitle), 20000ms);
        EXPECT_TRUE(m_wizard) << "the first start showed no start-up wizard\n" << m_program->Diagnostics();
        return m_wizard.has_value();
    }
    const WindowInfo& Wizard() const { return *m_wizard; }
    RunningProgram& Program() { return *m_program; }

private:
    std::unique_ptr<RunningProgram> m_program;
    std::optional<WindowInfo> m_wizard;
};

TEST(HighDensityScreen, TheStartUpWizardShowsItsBannerAtTheScreensResolution)
{
    const QImage banner = Art("resources/images/startup/banner@2x.png");
    ASSERT_FALSE(banner.isNull());
    FirstStartAtTwiceTheDensity first;
    START_OR_SKIP(first.Start());
    RunningProgram& program = first.Program();
    const WindowInfo& wizard = first.Wizard();
    // The banner lies over the top right corner of the wizard, its icon and name opaque.
    std::optional<QPoint> found;
    WaitForClientImage(wizard, [&](const QImage& image) {
        const QRect corner(image.width() - banner.width() - 40, 0, banner.width() + 40, banner.height() + 40);
        found = FindSharpPicture(image, banner, banner.size(), corner.intersected(image.rect()));
        return found.has_value();
    });
    SaveShot("high-density-start-up", wizard.Frame());
    ASSERT_TRUE(found) << "no banner drawn at the screen's resolution in the wizard's corner\n" << program.Diagnostics();
    EXPECT_EQ(*found, QPoint(wizard.client.width - banner.width(), 0));
    PressKeys({"Escape"});
}

TEST(HighDensityScreen, TheSearchBarsTextFieldShowsItsEndsAtTheScreensResolution)
{
    ViewAtTwiceTheDensity album;
    START_OR_SKIP(album.Start("F2"));
    const WindowInfo& frame = album.Frame();
    // The tool bar's Search, 410 points in, shows the search pages in the context bar under it:
    // the text field's two ends are pictures of their own.
    WaitForStillClientImage(frame);
    Click(frame.client.x + 2 * 410, frame.client.y + 2 * 33);
    std::this_thread::sleep_for(1500ms);
    for (const char* path : {"resources/images/context/field-left@2x.png", "resources/images/context/field-right@2x.png"}) {
        SCOPED_TRACE(path);
        const QImage art = Art(path);
        ASSERT_FALSE(art.isNull());
        std::optional<QPoint> found;
        WaitForClientImage(frame, [&](const QImage& image) {
            found = FindSharpPicture(image, art, art.size(), QRect(0, 0, image.width(), 2 * 200).intersected(image.rect()));
            return found.has_value();
        });
        SaveShot("high-density-search-bar", frame.Frame());
        ASSERT_TRUE(found) << "no end of the text field drawn at the screen's resolution in the context bar\n"
                           << album.Program().Diagnostics();
    }
}

TEST(HighDensityScreen, TheAboutBoxShowsTheStartUpPictureAtTheScreensResolution)
{
    const QImage art = Art("resources/images/splash@2x.png");
    ASSERT_FALSE(art.isNull());
    ViewAtTwiceTheDensity album;
    START_OR_SKIP(album.Start("F2"));
    RunningProgram& program = album.Program();
    WaitForStillClientImage(album.Frame());
    // Help > About Lumivault.
    PressKeys({"alt+h"});
    std::this_thread::sleep_for(500ms);
    PressKeys({"l"});
    const std::optional<WindowInfo> about = program.WaitForWindow(TitleIs("About Lumivault"), 10000ms);
    ASSERT_TRUE(about) << "Help > About opened no About box\n" << program.Diagnostics();
    // The box's client area is the picture, drawn from its top left corner; its texts leave the
    // program's icon, 48 points square at (18, 6), as the picture has it.
    const QRect icon(2 * 18, 2 * 6, 2 * 48, 2 * 48);
    const QImage shown = WaitForClientImage(*about, [&](const QImage& image) {
        if (!image.rect().contains(icon))
            return false;
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x)
                if ((image.pixel(x, y) | 0xFF000000u) != art.pixel(x, y))
                    return false;
        return true;
    });
    SaveShot("high-density-about", about->Frame());
    EXPECT_EQ(shown.size(), art.size()) << "the box's client area is not the picture's size";
    for (int y = icon.top(); y <= icon.bottom(); ++y)
        for (int x = icon.left(); x <= icon.right(); ++x)
            ASSERT_EQ(shown.pixel(x, y) | 0xFF000000u, art.pixel(x, y))
                << "first differing pixel (" << x << ", " << y << ") of the icon in the picture";
    PressKeys({"Escape"});
}

// The start-up wizard's ground at twice the size over its client area of that many pixels, as it
// composes it from its background drawn at twice the size: the picture stretched over the whole
// area, and white laid over the page area at 233 of 255 (0xE9).
QImage SharpStartUpGround(QSize client, const QRect& page)
{
    const QImage art = Art("resources/images/startup/background@2x.png").convertToFormat(QImage::Format_RGB888);
    Imaging::LtBitmapHandle source, stretched;
    if (art.isNull() || !source.Allocate(art.width(), art.height(), 24))
        return QImage();
    for (int y = 0; y < art.height(); ++y)
        std::memcpy(source.Row(y), art.constScanLine(y), static_cast<std::size_t>(art.width()) * 3);
    if (!Imaging::Resample(source, stretched, client.width(), client.height(), true))
        return QImage();
    QImage ground(client, QImage::Format_RGB32);
    for (int y = 0; y < client.height(); ++y)
        for (int x = 0; x < client.width(); ++x) {
            int rgb[3];
            for (int c = 0; c < 3; ++c) {
                const int value = stretched.Row(y)[x * 3 + c];
                rgb[c] = page.contains(x, y) ? value + (255 - value) * 0xE9 / 255 : value;
            }
            ground.setPixel(x, y, qRgb(rgb[0], rgb[1], rgb[2]));
        }
    return ground;
}

// The first pixel of the area whose colour the image shows otherwise than the expected picture.
std::optional<QPoint> FirstDifference(const QImage& shown, const QImage& expected, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((shown.pixel(x, y) | 0xFF000000u) != expected.pixel(x, y))
                return QPoint(x, y);
    return std::nullopt;
}

TEST(HighDensityScreen, TheStartUpWizardsPagesStandOnItsGroundAtTheScreensResolution)
{
    FirstStartAtTwiceTheDensity first;
    START_OR_SKIP(first.Start());
    const WindowInfo& wizard = first.Wizard();
    ASSERT_TRUE(Activate(wizard)) << wizard.Describe() << " did not take the focus\n" << first.Program().Diagnostics();
    // The page area lies 55 points in from either side, 25 under the banner of 56 and 55 above the
    // bottom; both pages fill it, the first's template 270 x 150 units.
    const QSize client(wizard.client.width, wizard.client.height);
    const QRect page(QPoint(2 * 55, 2 * (56 + 25)), QPoint(client.width() - 2 * 55 - 1, client.height() - 2 * 55 - 1));
    const auto units = [&](int left, int top, int right, int bottom) {
        return QRect(QPoint(page.left() + page.width() * left / 270, page.top() + page.height() * top / 150),
                     QPoint(page.left() + page.width() * right / 270 - 1, page.top() + page.height() * bottom / 150 - 1));
    };
    const QImage ground = SharpStartUpGround(client, page);
    ASSERT_FALSE(ground.isNull());

    // Places on each page where only its ground shows: inside a tick box or a label past its text,
    // and where the page has nothing (on the search page, where the first page has its folder).
    struct Place {
        const char* what;
        QRect area;
    };
    struct Page {
        const char* name;
        const char* shot;
        std::vector<Place> places;
    };
    const std::vector<Page> pages{
        {"location page", "high-density-start-up-location",
         {{"right of Open existing album's text, in its tick box", units(150, 37, 198, 45)},
          {"right of the name label's text", units(200, 71, 260, 77)},
          {"under the folder's row", units(0, 132, 270, 150)}}},
        {"search page", "high-density-start-up-search",
         {{"right of the first choice's text, in its tick box", units(205, 45, 258, 53)},
          {"right of the For label's text", units(30, 101, 47, 107)},
          {"under the For row", units(0, 112, 270, 150)}}},
    };
    for (const auto& [name, shot, places] : pages) {
        SCOPED_TRACE(name);
        const QImage shown = WaitForClientImage(wizard, [&](const QImage& image) {
            return image.size() == client && std::none_of(places.begin(), places.end(), [&](const Place& place) {
                       return FirstDifference(image, ground, place.area).has_value();
                   });
        });
        SaveShot(shot, wizard.Frame());
        ASSERT_EQ(shown.size(), client);
        for (const Place& place : places) {
            const std::optional<QPoint> differs = FirstDifference(shown, ground, place.area);
            EXPECT_FALSE(differs) << place.what << ": first differing pixel (" << differs->x() << ", " << differs->y()
                                  << ") shows " << std::hex << (shown.pixel(*differs) & 0xFFFFFFu) << " for "
                                  << (ground.pixel(*differs) & 0xFFFFFFu) << std::dec;
        }
        if (HasFailure())
            break;
        // Next, the leftmost of the three buttons of 50 x 14 units 10 points under the page, which
        // end at its right, apart by half of what the bottom margin of 55 points leaves beside one.
        const int width = page.width() * 50 / 270, height = page.height() * 14 / 150, gap = (2 * 55 - height) / 2;
        Click(wizard.client.x + page.right() + 1 - 3 * width - 2 * gap + width / 2,
              wizard.client.y + page.bottom() + 1 + 2 * 10 + height / 2);
    }
    PressKeys({"Escape"});
}

TEST(HighDensityScreen, TheDesignWizardsButtonsShowTheirPicturesAtTheScreensResolution)
{
    const QImage themes = Art("resources/images/design/wizard/themes@2x.png");
    const QImage designs = Art("resources/images/design/wizard/designs@2x.png");
    ASSERT_FALSE(themes.isNull());
    ASSERT_FALSE(designs.isNull());
    ViewAtTwiceTheDensity album;
    START_OR_SKIP(album.Start("F2"));
    RunningProgram& program = album.Program();
    WaitForStillClientImage(album.Frame());
    // Every photo chosen, then Create & Share > Create Photo Album; Enter keeps the theme the
    // chooser offers.
    PressKeys({"ctrl+a"});
    std::this_thread::sleep_for(500ms);
    const std::optional<WindowInfo> menu = OpenMenuBarItem(program, album.Frame(), 4);
    ASSERT_TRUE(menu) << "the Create & Share menu did not open\n" << program.Diagnostics();
    ASSERT_TRUE(ClickMenuRow(*menu, 13)) << "the Create & Share menu has no Create Photo Album row";
    const std::optional<WindowInfo> chooser = program.WaitForWindow(TitleIs("Photo Album Theme"), 20000ms);
    ASSERT_TRUE(chooser) << "Create Photo Album showed no theme chooser\n" << program.Diagnostics();
    WaitUntilSettled(chooser->id);
    std::this_thread::sleep_for(1000ms);
    PressKeys({"Return"});
    std::optional<WindowInfo> wizard = program.WaitForWindow(
        [](const WindowInfo& window) { return window.title == "Photo Album" && window.client.width >= 2 * 640; }, 20000ms);
    ASSERT_TRUE(wizard) << "the theme chooser's Enter opened no wizard\n" << program.Diagnostics();
    wizard = WaitUntilSettled(wizard->id);
    ASSERT_TRUE(wizard);

    // The bar lies 6 points in from the client's corner; each button's picture, 26 points square,
    // is centred 30 points down it, Themes' 35 points along and Designs' 150.
    const auto pictureAt = [](int centreX) { return QPoint(2 * (6 + centreX - 13), 2 * (6 + 30 - 13)); };
    const QRect bar(0, 0, 2 * 600, 2 * 72);
    const std::optional<QPoint> shownThemes = WaitForSharpPicture(*wizard, themes, themes.size(), bar);
    SaveShot("high-density-design-wizard", wizard->Frame());
    ASSERT_TRUE(shownThemes) << "no Themes picture drawn at the screen's resolution on the wizard's bar\n"
                             << program.Diagnostics();
    EXPECT_EQ(*shownThemes, pictureAt(35));

    // The panels' bars show theirs too: Add Page above the page list, 81 points down, and Add
    // Photos at the left of the photo strip, the bottom 126 points.
    const struct {
        const char* art;
        QRect within;
    } panelButtons[] = {{"resources/images/dock/add-tag@2x.png", QRect(0, 2 * 75, 2 * 190, 2 * 45)},
                        {"resources/images/design/add-photos@2x.png",
                         QRect(0, wizard->client.height - 2 * 130, 2 * 130, 2 * 130)}};
    for (const auto& button : panelButtons) {
        SCOPED_TRACE(button.art);
        const QImage art = Art(button.art);
        ASSERT_FALSE(art.isNull());
        EXPECT_TRUE(WaitForSharpPicture(*wizard, art, art.size(), button.within))
            << "the panel's button shows no picture drawn at the screen's resolution";
    }

    // Under the pointer Designs lights its frame, 4 points around the picture, behind the same
    // picture; pressed, the picture moves a point right.
    const QPoint designsCentre = pictureAt(150) + QPoint(designs.width() / 2, designs.height() / 2);
    const QPoint inFrame = pictureAt(150) + QPoint(-4, designs.height() / 2);
    const QRgb unlit = Grab(wizard->client).pixel(inFrame);
    MoveMouse(wizard->client.x + designsCentre.x(), wizard->client.y + designsCentre.y());
    std::optional<QPoint> hovered;
    WaitForClientImage(*wizard, [&](const QImage& image) {
        hovered = FindSharpPicture(image, designs, designs.size(), bar.intersected(image.rect()));
        return hovered.has_value() && image.pixel(inFrame) != unlit;
    });
    SaveShot("high-density-design-wizard-hovered", wizard->Frame());
    ASSERT_TRUE(hovered) << "no Designs picture drawn at the screen's resolution under the pointer\n"
                         << program.Diagnostics();
    EXPECT_EQ(*hovered, pictureAt(150));
    EXPECT_NE(Grab(wizard->client).pixel(inFrame), unlit) << "Designs did not light under the pointer";
    PressButton();
    const QRect pressedPlace(pictureAt(150) + QPoint(2, 0), designs.size());
    const std::optional<QPoint> pressed = WaitForSharpPicture(*wizard, designs, designs.size(), pressedPlace);
    SaveShot("high-density-design-wizard-pressed", wizard->Frame());
    ReleaseButton();
    EXPECT_TRUE(pressed) << "the pressed Designs button shows no picture drawn at the screen's resolution a point right";

    // The click opens the Designs gallery below the button, 485 x 430 points.
    const std::optional<WindowInfo> flyout = program.WaitForWindow(
        [&](const WindowInfo& window) {
            return window.id != wizard->id && window.client.width == 2 * 485 && window.client.height == 2 * 430;
        },
        10000ms);
    ASSERT_TRUE(flyout) << "the click on Designs opened no gallery\n" << DescribeWindows(program.Pid());
    SaveShot("high-density-design-wizard-designs", flyout->client);
    EXPECT_GT(flyout->client.y, wizard->client.y + 2 * 36);
    PressKeys({"Escape"});
}

// Where the nudge bar's glyph, drawn from its art at twice the size over a button of 20 points
// (40 pixels), shows within the area: every pixel the art covers wholly (all its pixels within one
// and a half of where the pixel's middle falls) is light, as its white is, and every pixel it
// leaves clear shows the bar's blue. The glyph's small picture doubled misses some of either.
std::optional<QPoint> FindSharpGlyph(const QImage& image, const QImage& art, const QRect& within)
{
    constexpr int kSide = 40;
    std::vector<QPoint> covered, clear;
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            const double ax = (x + 0.5) * art.width() / kSide, ay = (y + 0.5) * art.height() / kSide;
            int glyph = 0, all = 0;
            for (int v = static_cast<int>(ay - 1.5); v <= static_cast<int>(ay + 1.5); ++v)
                for (int u = static_cast<int>(ax - 1.5); u <= static_cast<int>(ax + 1.5); ++u, ++all)
                    glyph += art.rect().contains(u, v) && qAlpha(art.pixel(u, v)) != 0 ? 1 : 0;
            if (glyph == all)
                covered.emplace_back(x, y);
            else if (glyph == 0)
                clear.emplace_back(x, y);
        }
    const auto light = [](QRgb pixel) { return std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) >= 230; };
    const auto blue = [](QRgb pixel) { return qBlue(pixel) > qRed(pixel) + 25 && qRed(pixel) < 150; };
    for (int top = within.top(); top + kSide <= within.top() + within.height(); ++top)
        for (int left = within.left(); left + kSide <= within.left() + within.width(); ++left) {
            const QPoint at(left, top);
            if (std::all_of(covered.begin(), covered.end(), [&](const QPoint& p) { return light(image.pixel(at + p)); }) &&
                std::all_of(clear.begin(), clear.end(), [&](const QPoint& p) { return blue(image.pixel(at + p)); }))
                return at;
        }
    return std::nullopt;
}

TEST(HighDensityScreen, TheDesignCanvasNudgeBarShowsItsLeftArrowAtTheScreensResolutionAndTheArrowNudges)
{
    const QImage art = Art("resources/images/design/nudge-left@2x.png");
    ASSERT_FALSE(art.isNull());
    ViewAtTwiceTheDensity album(MakeDesignAlbum);
    START_OR_SKIP(album.Start("F2"));
    RunningProgram& program = album.Program();
    const WindowInfo& frame = album.Frame();
    // 1400 x 800 points, where the Album view shows the photos and the design in one row.
    ResizeWindow(frame, 2800, 1600);
    std::vector<int> cells;
    WaitForClientImage(frame, [&](const QImage& image) {
        cells = ThumbnailColumns(image.scaled(image.size() / 2));
        return static_cast<int>(cells.size()) >= album.Album().photos + 1;
    });
    ASSERT_GE(static_cast<int>(cells.size()), album.Album().photos + 1) << "the photos and the design\n"
                                                                         << program.Diagnostics();
    // The design, dated when it was made, comes after the photos; a double click opens it.
    Click(frame.client.x + 2 * cells.back(), frame.client.y + 2 * kThumbnailMiddle, 1, 2);
    std::optional<WindowInfo> wizard = program.WaitForWindow(TitleIs("Photo Album"), 20000ms);
    ASSERT_TRUE(wizard) << "the double click opened no wizard\n" << program.Diagnostics();
    wizard = WaitUntilSettled(wizard->id);
    ASSERT_TRUE(wizard);
    WaitForStillClientImage(*wizard);

    // The page's photo fills most of it, and the page the canvas's middle: resting on the middle
    // of the client shows the photo's frame and nudge bar.
    const QPoint middle(wizard->client.width / 2, wizard->client.height / 2);
    MoveMouse(wizard->client.x + middle.x(), wizard->client.y + middle.y());
    std::optional<QPoint> found;
    const QImage hovered = WaitForClientImage(*wizard, [&](const QImage& image) {
        found = FindSharpGlyph(image, art, image.rect());
        return found.has_value();
    });
    SaveShot("high-density-nudge-bar", wizard->Frame());
    ASSERT_TRUE(found) << "no left arrow drawn at the screen's resolution on the canvas\n" << program.Diagnostics();
    EXPECT_GT(found->y(), middle.y()) << "the bar lies below the photo";

    // A click on the arrow moves the photo in its placeholder, above the bar.
    const QPoint arrow = *found + QPoint(20, 20);
    MoveMouse(wizard->client.x + arrow.x(), wizard->client.y + arrow.y());
    std::this_thread::sleep_for(800ms);
    Click(wizard->client.x + arrow.x(), wizard->client.y + arrow.y());
    const QRect photo(0, 0, hovered.width(), found->y() - 2 * 20);
    const auto moved = [&](const QImage& image) {
        int changed = 0;
        for (int y = photo.top(); y <= photo.bottom(); ++y)
            for (int x = photo.left(); x <= photo.right(); ++x)
                changed += image.pixel(x, y) != hovered.pixel(x, y) ? 1 : 0;
        return changed;
    };
    const QImage nudged = WaitForClientImage(*wizard, [&](const QImage& image) { return moved(image) > 2000; });
    SaveShot("high-density-nudged", wizard->Frame());
    EXPECT_GT(moved(nudged), 2000) << "the left arrow did not move the photo";
    EXPECT_EQ(FindSharpGlyph(nudged, art, QRect(*found, QSize(40, 40))), found) << "the arrow stays sharp";
}

// The channel of a pixel of straight alpha blended over the ground, rounded as the program's
// pixel routines divide by 255.
int BlendedChannel(int ground, int colour, int alpha)
{
    const int sum = ground * (255 - alpha) + colour * alpha;
    return (sum + (sum >> 8) + 128) >> 8;
}

// The first pixel of the image at the place that is not the art's pixel blended over the ground
// the surface shows there, as "(x, y) shows ... where ... was expected"; empty when none. The
// ground lies at one pixel a point, in squares of 2 x 2: a square's ground shows where the art
// leaves a pixel of it clear, and a square the art covers wholly takes the ground of the nearest
// square before it in its row that shows it, the bar's gradient running from top to bottom.
std::string FirstDifferenceFromBlend(const QImage& image, const QImage& art, QPoint at)
{
    const int squares = art.width() / 2;
    auto groundOf = [&](int squareX, int squareY) -> std::optional<QRgb> {
        for (int y = 2 * squareY; y < 2 * squareY + 2; ++y)
            for (int x = 2 * squareX; x < 2 * squareX + 2; ++x)
                if (qAlpha(art.pixel(x, y)) == 0)
                    return image.pixel(at + QPoint(x, y));
        return std::nullopt;
    };
    for (int squareY = 0; squareY < art.height() / 2; ++squareY) {
        std::optional<QRgb> ground;
        for (int squareX = 0; squareX < squares; ++squareX) {
            if (const std::optional<QRgb> shown = groundOf(squareX, squareY))
                ground = shown;
            for (int y = 2 * squareY; y < 2 * squareY + 2; ++y)
                for (int x = 2 * squareX; x < 2 * squareX + 2; ++x) {
                    const QRgb colour = art.pixel(x, y);
                    const int alpha = qAlpha(colour);
                    if (alpha != 255 && !ground)
                        return "no ground shows before (" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    const QRgb expected =
                        alpha == 255 ? colour
                                     : qRgb(BlendedChannel(qRed(*ground), qRed(colour), alpha),
                                            BlendedChannel(qGreen(*ground), qGreen(colour), alpha),
                                            BlendedChannel(qBlue(*ground), qBlue(colour), alpha));
                    const QRgb shown = image.pixel(at + QPoint(x, y)) | 0xFF000000u;
                    if (shown != (expected | 0xFF000000u)) {
                        char text[160];
                        std::snprintf(text, sizeof text, "(%d, %d) of the art shows #%06X where #%06X was expected", x, y,
                                      shown & 0xFFFFFFu, expected & 0xFFFFFFu);
                        return text;
                    }
                }
        }
    }
    return std::string();
}

TEST(HighDensityScreen, TheSearchBarsMorePageShowsItsPictureBlendedAtTheScreensResolution)
{
    // Straight alpha: the page blends the picture's colours by it.
    const QImage art = Art("resources/images/context/more-filters@2x.png").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(art.isNull());
    ViewAtTwiceTheDensity album;
    START_OR_SKIP(album.Start("F2"));
    const WindowInfo& frame = album.Frame();
    // The tool bar's Search, 410 points in, shows the search pages in the context bar under it;
    // the last, More, shows its picture under its tick box.
    WaitForStillClientImage(frame);
    Click(frame.client.x + 2 * 410, frame.client.y + 2 * 33);
    std::optional<QPoint> found;
    const QImage shown = WaitForClientImage(frame, [&](const QImage& image) {
        found = FindSharpPicture(image, art, art.size(), QRect(0, 0, image.width(), 2 * 200).intersected(image.rect()));
        return found.has_value();
    });
    SaveShot("high-density-search-more", frame.Frame());
    ASSERT_TRUE(found) << "no More picture drawn at the screen's resolution in the context bar\n"
                       << album.Program().Diagnostics();
    // The page lies right of the Text page, past the middle of the frame's 1000 points.
    EXPECT_GE(found->x(), 2 * 500);
    // Its place, in points, begins on a whole point.
    EXPECT_EQ(found->x() % 2, 0);
    EXPECT_EQ(found->y() % 2, 0);
    EXPECT_EQ(FirstDifferenceFromBlend(shown, art, *found), "");
}


// How many of the 2 x 2 squares of the area, at even pixels, hold more than one colour: a picture
// of one pixel a point doubled has none.
int MixedSquares(const QImage& image, const QRect& area)
{
    int mixed = 0;
    for (int y = area.top(); y + 1 <= area.bottom(); y += 2)
        for (int x = area.left(); x + 1 <= area.right(); x += 2) {
            const QRgb first = image.pixel(x, y);
            if (image.pixel(x + 1, y) != first || image.pixel(x, y + 1) != first || image.pixel(x + 1, y + 1) != first)
                ++mixed;
        }
    return mixed;
}

TEST(HighDensityScreen, TheFoldersPanesFolderRowsShowTheDesktopsIconAtTheScreensResolution)
{
    const QImage disk = Art("resources/images/trees/disk-32.png");
    const QImage projects = Art(kSharpProjects);
    ASSERT_FALSE(disk.isNull());
    ASSERT_FALSE(projects.isNull());
    ViewAtTwiceTheDensity folders;
    START_OR_SKIP(folders.Start("F6"));
    const WindowInfo& frame = folders.Frame();
    // The Folder view shows the Folders pane in the docking column: Computer, then Disk and My
    // Projects with the program's own icons, a row apart, their icons above each other.
    const QRect column(0, 0, 560, 1800);
    const std::optional<QPoint> diskIcon = WaitForSharpPicture(frame, disk, disk.size(), column);
    ASSERT_TRUE(diskIcon) << "no Disk row in the Folders pane\n" << folders.Program().Diagnostics();
    const std::optional<QPoint> projectsIcon = WaitForSharpPicture(frame, projects, projects.size(), column);
    ASSERT_TRUE(projectsIcon) << "no My Projects row in the Folders pane\n" << folders.Program().Diagnostics();
    const int rowHeight = projectsIcon->y() - diskIcon->y();
    ASSERT_GT(rowHeight, 0);
    // Computer's icon, the desktop theme's own, one row above Disk's: on an X server without a
    // desktop session too.
    const QRect computerIcon(diskIcon->x(), diskIcon->y() - rowHeight, 32, 32);
    const int computerMixed = MixedSquares(WaitForStillClientImage(frame), computerIcon);
    EXPECT_GE(computerMixed, 16) << "Computer's icon shows its small picture doubled\n"
                                 << folders.Program().Diagnostics();
    // A click below the rows gives the tree the keys; Home selects Computer and Right opens it on
    // the folders of the file system's root, which take the desktop's folder icons. The first
    // takes Disk's row, one step in, the others follow: their expand marks and icons lie within
    // the width of two icons from Computer's icon, left of their names.
    Click(frame.client.x + 2 * 120, frame.client.y + 2 * 400);
    PressKeys({"Home", "Right"});
    MoveMouse(frame.client.x + frame.client.width - 20, frame.client.y + frame.client.height - 20);
    const QRect firstFolders(diskIcon->x(), diskIcon->y(), 2 * 32 + 12, 5 * rowHeight + 32);
    // An icon's picture of 32 pixels mixes colours within the squares of its points wherever its
    // shapes have edges; a small picture doubled, as the expand marks are, mixes none.
    int mixed = 0;
    WaitForClientImage(frame, [&](const QImage& image) {
        mixed = image.rect().contains(firstFolders) ? MixedSquares(image, firstFolders) : 0;
        return mixed >= 16;
    });
    SaveShot("high-density-folder-rows", frame.Frame());
    EXPECT_GE(mixed, 16) << "the first folder rows' icons show their small pictures doubled\n"
                         << folders.Program().Diagnostics();
}

// The trees' glyphs as tools/art/foldertree.py and tools/art/tagtree.py draw them at twice the
// size, their key in pure red.
constexpr const char* kSharpFolderExpand = "resources/images/trees/expand@2x.png";
constexpr const char* kSharpFolderCollapse = "resources/images/trees/collapse@2x.png";
constexpr const char* kSharpTriangleRight = "resources/images/tagtree/triangle-right@2x.png";
constexpr const char* kSharpTriangleDown = "resources/images/tagtree/triangle-down@2x.png";
// The eye of a watched folder; it has no key.
constexpr const char* kSharpWatched = "resources/images/trees/watched@2x.png";
// "Add to Watched Folders" in a row's menu of the Folders pane, separators left out.
constexpr int kAddToWatchedRow = 4;

// The system's button shadow as the layer gives it to a program on this screen, which the
// layer sample tells; nothing, with a failure added, when it does not.
std::optional<QRgb> ButtonShadow()
{
    RunningProgram sample(LayerSamplePath(), {"colours"}, true, {{"QT_SCALE_FACTOR", "2"}});
    const std::optional<std::string> line = sample.Process().WaitForLine(std::regex("^shadow [0-9]+ [0-9]+ [0-9]+$"), 10000ms);
    if (!line) {
        ADD_FAILURE() << "the layer sample told no shadow colour\n" << sample.Diagnostics();
        return std::nullopt;
    }
    std::istringstream fields(line->substr(7));
    int red = 0, green = 0, blue = 0;
    fields >> red >> green >> blue;
    return qRgb(red, green, blue);
}

// A glyph's art as a tree shows it: every pixel of the key's pure red in the shadow instead,
// its alpha kept.
QImage RecolouredArt(const char* path, QRgb shadow)
{
    QImage art = StraightArt(path);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            const QRgb pixel = art.pixel(x, y);
            if ((pixel & 0xFFFFFFu) == 0xFF0000u)
                art.setPixel(x, y, (shadow & 0xFFFFFFu) | (pixel & 0xFF000000u));
        }
    return art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Where a tree's glyph for a closed row shows in the area, and where the one for an open row shows
// after a click on its middle, which opens the row; what did not show is nothing, with a failure
// added. The shots go under the name and the name with "-open".
struct GlyphClick {
    std::optional<QPoint> closed, open;
};

GlyphClick ClickGlyph(RunningProgram& program, const WindowInfo& frame, const QImage& closed, const QImage& open,
                      const QRect& area, const std::string& shot)
{
    GlyphClick found;
    found.closed = WaitForSharpPicture(frame, closed, closed.size(), area);
    SaveShot(shot, frame.Frame());
    if (!found.closed) {
        ADD_FAILURE() << "no closed row's glyph drawn at the screen's resolution in the shadow colour\n"
                      << program.Diagnostics();
        return found;
    }
    const QPoint centre = *found.closed + QPoint(closed.width() / 2, closed.height() / 2);
    MoveMouse(frame.client.x + centre.x(), frame.client.y + centre.y());
    Click(frame.client.x + centre.x(), frame.client.y + centre.y());
    const QRect row(area.left(), found.closed->y() - 4, area.width(), open.height() + 8);
    found.open = WaitForSharpPicture(frame, open, open.size(), row);
    SaveShot(shot + "-open", frame.Frame());
    if (!found.open)
        ADD_FAILURE() << "the clicked row shows no open row's glyph drawn at the screen's resolution\n"
                      << program.Diagnostics();
    return found;
}

TEST(HighDensityScreen, TheFoldersPanesGlyphsShowTheirArtAtTheScreensResolutionBeforeAndAfterAClick)
{
    const std::optional<QRgb> shadow = ButtonShadow();
    ASSERT_TRUE(shadow);
    const QImage expand = RecolouredArt(kSharpFolderExpand, *shadow);
    const QImage collapse = RecolouredArt(kSharpFolderCollapse, *shadow);
    const QImage eye = Art(kSharpWatched);
    ASSERT_FALSE(expand.isNull()) << kSharpFolderExpand;
    ASSERT_FALSE(collapse.isNull()) << kSharpFolderCollapse;
    ASSERT_FALSE(eye.isNull()) << kSharpWatched;
    ViewAtTwiceTheDensity folders;
    START_OR_SKIP(folders.Start("F6"));
    RunningProgram& program = folders.Program();
    const WindowInfo& frame = folders.Frame();

    // The Folder view shows the Folders pane in the docking column, a closed row with the box of a
    // plus at its left, an open one with the box of a minus.
    const QRect column(0, 0, 560, 1800);
    const GlyphClick computer = ClickGlyph(program, frame, expand, collapse, column, "high-density-folder-glyphs");
    ASSERT_TRUE(computer.closed && computer.open);
    EXPECT_GE(computer.closed->y(), 2 * 80);
    EXPECT_EQ(*computer.open, *computer.closed);

    // The box's art is its small picture doubled, line for line; the eye's is not. The first row
    // the click showed is a folder on disk, which its menu, opened on its name, adds to the
    // watched ones.
    const std::optional<QPoint> child = WaitForSharpPicture(
        frame, expand, expand.size(), QRect(0, computer.closed->y() + collapse.height(), 560, 2 * 40));
    ASSERT_TRUE(child) << "the open row shows no row under it\n" << program.Diagnostics();
    std::vector<unsigned long> before;
    for (const WindowInfo& window : ListWindows(program.Pid()))
        before.push_back(window.id);
    const QPoint name = *child + QPoint(expand.width() + 2 * 50, expand.height() / 2);
    Click(frame.client.x + name.x(), frame.client.y + name.y(), 3);
    const std::optional<WindowInfo> menu = program.WaitForWindow(AllOf({IsMenuWindow(), IsNoneOf(before)}), 5000ms);
    ASSERT_TRUE(menu) << "the row's menu did not open\n" << program.Diagnostics();
    ASSERT_TRUE(ClickMenuRow(*menu, kAddToWatchedRow));
    const QRect childRow(0, child->y() - 4, 560, expand.height() + 8);
    const std::optional<QPoint> watched = WaitForSharpPicture(frame, eye, eye.size(), childRow);
    SaveShot("high-density-folder-watched", frame.Frame());
    ASSERT_TRUE(watched) << "the watched row shows no eye drawn at the screen's resolution\n" << program.Diagnostics();
    EXPECT_GT(watched->x(), name.x());
}

TEST(HighDensityScreen, TheTagsPanesTrianglesShowTheirArtAtTheScreensResolutionBeforeAndAfterAClick)
{
    const std::optional<QRgb> shadow = ButtonShadow();
    ASSERT_TRUE(shadow);
    const QImage right = RecolouredArt(kSharpTriangleRight, *shadow);
    const QImage down = RecolouredArt(kSharpTriangleDown, *shadow);
    ASSERT_FALSE(right.isNull()) << kSharpTriangleRight;
    ASSERT_FALSE(down.isNull()) << kSharpTriangleDown;
    ViewAtTwiceTheDensity album;
    START_OR_SKIP(album.Start("F2"));
    // The Album view shows the Tags pane in the docking column; a tag with tags under it shows a
    // triangle at its row's right, pointing right while the row is closed and down while open.
    const GlyphClick tag =
        ClickGlyph(album.Program(), album.Frame(), right, down, QRect(0, 0, 560, 1800), "high-density-tag-triangles");
    ASSERT_TRUE(tag.closed && tag.open);
    EXPECT_GE(tag.closed->y(), 2 * 80);
    EXPECT_EQ(*tag.open, *tag.closed);
}

} // namespace
} // namespace Desktop
