// The studio's settings panes and its How-To pane in the running program, reached through Photo >
// Fix Photo > Studio and the step icons and worked with the mouse and keyboard: the brightness
// slider dragged, its box typed into and its spin clicked; Auto Fix, the turn buttons, red-eye
// Reset, the crop aspect list and Crop; the How-To pages' links, Back, Forward and Home, a page
// button's commands, a right-click and a page's script error. Each change shows in the after view
// and the studio's Undo takes one step back.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <memory>
#include <thread>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/StudioScreen.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotoMenu = 3;
// The dialog font's units in pixels: 7 across and 13 down for 4 and 8 units.
int AcrossUnits(int units) { return units * 7 / 4; }
int DownUnits(int units) { return units * 13 / 8; }
// The panel's panes from the bottom: the control panel (95 units), then the settings (158).
constexpr int kControlPanelUnits = 95, kSettingsUnits = 158;
// The How-To pane's bar buttons and its page, in the studio's client area.
constexpr int kHowToBarMiddle = 15, kHowToHomeX = 40, kHowToBackX = 100, kHowToForwardX = 170, kHowToPageTop = 30;
// The studio's Undo and Save buttons, from the right edge of its client area.
constexpr int kUndoFromRight = 251, kSaveFromRight = 180;
constexpr int kCropStep = 0, kStraightenStep = 1, kAutoFixStep = 2, kBrightnessStep = 3, kRedEyeStep = 8;

// A photo of mid-tones, so every correction shows in its middle, with enough shades for the
// Album view to tell its cell from the background.
QImage MidTonePhoto()
{
    QImage image(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(150 + x * 15 / 1000, 80 + y * 50 / 800, 60 + (x * 7 + y * 3) % 25));
    return image;
}

// Mean brightness of a square around the point.
int Brightness(const QImage& image, QPoint centre)
{
    int sum = 0, count = 0;
    for (int y = centre.y() - 10; y <= centre.y() + 10; ++y)
        for (int x = centre.x() - 10; x <= centre.x() + 10; ++x) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    return sum / count;
}

class StudioPanes : public ::testing::Test {
protected:
    virtual QImage Photo() const { return MidTonePhoto(); }
    void SetUp() override
    {
        photos = fs::canonical(folder.Path()) / "MidTones";
        fs::create_directory(photos);
        file = photos / "midtones.jpg";
        ASSERT_TRUE(Photo().save(QString::fromStdString(file.string()), "JPEG", 95));
        album = MakeAlbumOf(folder, photos, 1);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << program->Diagnostics();
        ResizeWindow(*frame, 1400, 800);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        const QImage shown = WaitForClientImage(*settled, [](const QImage& image) { return CountPhotoColumns(image) == 1; });
        const std::vector<int> cells = ThumbnailColumns(shown);
        ASSERT_FALSE(cells.empty()) << program->Diagnostics();
        Click(settled->client.x + cells[0], settled->client.y + kThumbnailMiddle);
        std::this_thread::sleep_for(500ms);
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, *settled, kPhotoMenu);
        ASSERT_TRUE(menu);
        const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, 0);
        ASSERT_TRUE(fix && ClickMenuRow(*fix, 0));
        const std::optional<WindowInfo> opened = program->WaitForWindow(TitleIs("ZudivOda Studio"), 15000ms);
        ASSERT_TRUE(opened) << program->Diagnostics();
        studio = *WaitUntilSettled(opened->id);
        client = WaitForClientImage(studio, [&](const QImage& image) { return Brightness(image, Middle(image)) > 60; });
        paneTop = client.height() - DownUnits(kControlPanelUnits) - DownUnits(kSettingsUnits);
    }
    void TearDown() override
    {
        if (program)
            PressKeys({"Escape"});
    }
    // The middle of the after view, right of the panel.
    static QPoint Middle(const QImage& image) { return QPoint((image.width() + 300) / 2, image.height() / 2); }
    int AfterBrightness() { return Brightness(Grab(studio.client), Middle(client)); }
    // A point of the settings pane, in dialog units from its top-left corner, on the screen.
    QPoint Pane(int x, int y) const { return QPoint(studio.client.x + AcrossUnits(x), studio.client.y + paneTop + DownUnits(y)); }
    void ClickPane(int x, int y)
    {
        const QPoint at = Pane(x, y);
        Click(at.x(), at.y());
        std::this_thread::sleep_for(400ms);
    }
    void ClickStep(int index)
    {
        const int left = 310, right = client.width() - 10;
        Click(studio.client.x + left + (right - left) * (2 * index + 1) / 18, studio.client.y + 60);
        std::this_thread::sleep_for(800ms);
    }
    void ClickUndo()
    {
        Click(studio.client.x + client.width() - kUndoFromRight, studio.client.y + client.height() - 20);
        std::this_thread::sleep_for(300ms);
    }
    // Waits until the after view's middle passes the test; its brightness.
    int WaitForAfter(const std::function<bool(int)>& test)
    {
        const QImage shown = WaitForClientImage(studio, [&](const QImage& image) { return test(Brightness(image, Middle(client))); });
        return Brightness(shown, Middle(client));
    }
    // The pane's rectangle in dialog units as it shows now.
    QImage PaneArea(int x, int y, int width, int height)
    {
        const QPoint at = Pane(x, y);
        return Grab(ScreenRect{at.x(), at.y(), AcrossUnits(width), DownUnits(height)});
    }

    TestSupport::TestFolder folder;
    fs::path photos;
    fs::path file;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo studio;
    QImage client;
    int paneTop = 0;
};

// Whether two pictures of the same place show the same.
bool SameImage(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// The photo's extent along the after view's middle row and column: what is brown, not grey.
QRect PhotoRect(const QImage& image)
{
    auto brown = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qRed(p) > qBlue(p) + 25;
    };
    const int y = image.height() / 2, x = (image.width() + 300) / 2;
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int i = 300; i < image.width() - 5; ++i)
        if (brown(i, y)) {
            left = left < 0 ? i : left;
            right = i;
        }
    for (int i = 240; i < image.height() - 40; ++i)
        if (brown(x, i)) {
            top = top < 0 ? i : top;
            bottom = i;
        }
    return left < 0 || top < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

double Aspect(const QRect& rect)
{
    return rect.height() > 0 ? static_cast<double>(rect.width()) / rect.height() : 0.0;
}

TEST_F(StudioPanes, TheBrightnessSliderBoxAndSpinChangeTheAfterPictureAndUndoStepsBackOneChangeAtATime)
{
    ClickStep(kBrightnessStep);
    SaveShot("studio-pane-brightness", studio.Frame());
    const int original = AfterBrightness();
    const QImage boxAtZero = PaneArea(126, 55, 34, 14);

    // The thumb dragged from the middle past the right end: one step, the photo brighter.
    const QPoint thumb = Pane(61, 62), end = Pane(140, 62);
    Drag(thumb.x(), thumb.y(), end.x(), end.y());
    const int brighter = WaitForAfter([&](int b) { return b > original + 30; });
    EXPECT_GT(brighter, original + 30) << "the drag left the after picture as it was";
    SaveShot("studio-pane-brightness-dragged", studio.Frame());
    const QImage boxAtHundred = PaneArea(126, 55, 34, 14);
    EXPECT_FALSE(SameImage(boxAtHundred, boxAtZero)) << "the box does not follow the slider";
    ClickUndo();
    EXPECT_NEAR(WaitForAfter([&](int b) { return std::abs(b - original) <= 3; }), original, 3) << "the drag was more than one step";
    EXPECT_TRUE(SameImage(PaneArea(126, 55, 34, 14), boxAtZero)) << "Undo left the number in the box";

    // Three presses of the right arrow on the slider are three steps: the first Undo leaves 2.
    PressKeys({"Right", "Right", "Right"});
    std::this_thread::sleep_for(500ms);
    const QImage boxAtThree = PaneArea(126, 55, 34, 14);
    EXPECT_FALSE(SameImage(boxAtThree, boxAtZero)) << "the arrow keys did not move the slider";
    ClickUndo();
    std::this_thread::sleep_for(300ms);
    const QImage boxAtTwo = PaneArea(126, 55, 34, 14);
    EXPECT_FALSE(SameImage(boxAtTwo, boxAtThree));
    EXPECT_FALSE(SameImage(boxAtTwo, boxAtZero)) << "the three presses were one step";
    ClickUndo();
    ClickUndo();
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(SameImage(PaneArea(126, 55, 34, 14), boxAtZero));

    // 500 typed into the box: the photo as at 100, the box showing what was typed until it
    // loses the focus and 100 after.
    ClickPane(135, 62);
    PressKeys({"End", "BackSpace", "BackSpace", "BackSpace"});
    TypeText("500");
    EXPECT_GT(WaitForAfter([&](int b) { return b > original + 30; }), original + 30) << "the typed number did not reach the photo";
    EXPECT_FALSE(SameImage(PaneArea(126, 55, 34, 14), boxAtHundred)) << "the box no longer shows what was typed";
    PressKeys({"Tab"});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(SameImage(PaneArea(126, 55, 34, 14), boxAtHundred)) << "the box does not show 100 once it lost the focus";
    ClickUndo();
    EXPECT_NEAR(WaitForAfter([&](int b) { return std::abs(b - original) <= 3; }), original, 3) << "the typing was more than one step";

    // A click on the spin's upper arrow shows 1 in the box; Undo shows 0 again.
    ClickPane(154, 58);
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(SameImage(PaneArea(126, 55, 34, 14), boxAtZero)) << "the spin did not step the number";
    ClickUndo();
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(SameImage(PaneArea(126, 55, 34, 14), boxAtZero)) << "Undo did not take the spin's step back";
}

// A photo of 24 MP: one of the test photos enlarged to 6000 x 4000.
class StudioPanesOnALargePhoto : public StudioPanes {
protected:
    QImage Photo() const override
    {
        const QImage small(QString::fromStdString((TestSupport::SourceDir() / "tests" / "data" / "photos" / "dsc_09827.jpg").string()));
        return small.scaled(6000, 4000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);
    }
};

// Mean grey of a rectangle of the picture.
int MeanGrey(const QImage& image, const QRect& area)
{
    long sum = 0, count = 0;
    for (int y = area.top(); y <= area.bottom(); y += 2)
        for (int x = area.left(); x <= area.right(); x += 2) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    return count > 0 ? static_cast<int>(sum / count) : -1;
}

// The photo in the after view, whose main view begins right of the 300 pixels of the panel.
QRect PhotoInTheView(const QImage& client)
{
    return StudioPhotoRect(client, 300);
}

TEST_F(StudioPanesOnALargePhoto, LettingGoOfTheBrightnessSliderChangesTheViewAtOnceAndItsFinalPictureIsTheSavedOne)
{
    ClickStep(kBrightnessStep);
    const QImage before = WaitForClientImage(studio, [](const QImage& image) { return PhotoInTheView(image).width() > 600; });
    const QRect photo = PhotoInTheView(before);
    ASSERT_GT(photo.width(), 600) << "the photo did not show\n" << program->Diagnostics();
    // A band across the photo's middle, where the picture is neither black nor white.
    const QRect band(photo.left() + photo.width() / 4, photo.center().y() - 40, photo.width() / 2, 80);
    const int original = MeanGrey(before, band);
    ASSERT_LT(original, 190);
    const ScreenRect watched{studio.client.x + band.left(), studio.client.y + band.top(), band.width(), band.height()};

    // The thumb taken from the middle to the right end and let go.
    const QPoint thumb = Pane(61, 62), end = Pane(140, 62);
    MoveMouse(thumb.x(), thumb.y());
    PressButton();
    MoveMouse((thumb.x() + end.x()) / 2, end.y());
    MoveMouse(end.x(), end.y());
    ReleaseButton();
    const auto released = std::chrono::steady_clock::now();
    int shown = original;
    while (shown < original + 20 && std::chrono::steady_clock::now() - released < 5s) {
        const QImage now = Grab(watched);
        shown = MeanGrey(now, now.rect());
    }
    const auto seen = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - released);
    EXPECT_GE(shown, original + 20) << "letting go left the after picture as it was";
    EXPECT_LE(seen.count(), 100) << "the first picture came " << seen.count() << " ms after the release";

    // The final picture, once the view is still, is the one Save writes, as the view shrinks it.
    const QImage final = WaitForStillClientImage(studio);
    SaveShot("studio-pane-brightness-large", studio.Frame());
    ASSERT_EQ(PhotoInTheView(final), photo);
    const auto written = fs::last_write_time(file);
    Click(studio.client.x + client.width() - kSaveFromRight, studio.client.y + client.height() - 20);
    ASSERT_TRUE(WaitForWindowGone(studio.id, 30000ms)) << "Save did not close the studio";
    // The album's step writes the file on its worker once the studio has closed.
    const auto giveUp = std::chrono::steady_clock::now() + 60s;
    while (fs::last_write_time(file) == written && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(100ms);
    QImage saved;
    ASSERT_NE(fs::last_write_time(file), written) << "the photo's file was not rewritten";
    ASSERT_TRUE(saved.load(QString::fromStdString(file.string())));
    ASSERT_EQ(saved.size(), QSize(6000, 4000));
    const double scale = 6000.0 / photo.width();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            const QRect patch(photo.left() + photo.width() * (2 * column + 1) / 8 - 15,
                              photo.top() + photo.height() * (2 * row + 1) / 6 - 15, 30, 30);
            const QRect inFile(static_cast<int>((patch.left() - photo.left()) * scale),
                               static_cast<int>((patch.top() - photo.top()) * scale), static_cast<int>(30 * scale),
                               static_cast<int>(30 * scale));
            EXPECT_NEAR(MeanGrey(final, patch), MeanGrey(saved, inFile), 6) << "patch " << column << ", " << row;
        }
}

TEST_F(StudioPanes, AutoFixTheTurnButtonsAndTheCropPaneChangeThePhotoAndUndoTakesEachBack)
{
    const int original = AfterBrightness();
    ClickStep(kAutoFixStep);
    ClickPane(8, 61);
    const int fixed = WaitForAfter([&](int b) { return std::abs(b - original) > 3; });
    SaveShot("studio-pane-auto-fix", studio.Frame());
    EXPECT_GT(std::abs(fixed - original), 3) << "Auto Fix did not change the after picture";
    ClickUndo();
    EXPECT_NEAR(WaitForAfter([&](int b) { return std::abs(b - original) <= 3; }), original, 3);

    // Rotate Left stands the photo up at the same zoom, four fifths as wide; Rotate Right lays it
    // down again.
    ClickStep(kStraightenStep);
    const QRect landscape = PhotoRect(Grab(studio.client));
    ASSERT_NEAR(Aspect(landscape), 1.25, 0.05);
    auto standing = [&](const QImage& image) { return std::abs(PhotoRect(image).width() - landscape.width() * 4 / 5) < 6; };
    ClickPane(30, 27);
    QImage shown = WaitForClientImage(studio, standing);
    SaveShot("studio-pane-rotated", studio.Frame());
    EXPECT_TRUE(standing(shown)) << "Rotate Left did not turn the photo";
    ClickPane(131, 27);
    shown = WaitForClientImage(studio, [&](const QImage& image) { return PhotoRect(image) == landscape; });
    EXPECT_EQ(PhotoRect(shown), landscape) << "Rotate Right did not turn it back";

    // The square print size from the aspect list, then Crop: a square photo; Undo: the whole one.
    ClickStep(kCropStep);
    ClickPane(89, 27);
    std::this_thread::sleep_for(300ms);
    SaveShot("studio-pane-crop-list", studio.Frame());
    PressKeys({"Down", "Return"});
    std::this_thread::sleep_for(600ms);
    SaveShot("studio-pane-crop-square", studio.Frame());
    ClickPane(30, 49);
    shown = WaitForClientImage(studio, [](const QImage& image) { return std::abs(Aspect(PhotoRect(image)) - 1.0) < 0.05; });
    SaveShot("studio-pane-cropped", studio.Frame());
    EXPECT_NEAR(Aspect(PhotoRect(shown)), 1.0, 0.05) << "Crop did not cut the photo to the square frame";
    ClickUndo();
    shown = WaitForClientImage(studio, [](const QImage& image) { return Aspect(PhotoRect(image)) > 1.15; });
    EXPECT_NEAR(Aspect(PhotoRect(shown)), 1.25, 0.05) << "Undo did not bring the whole photo back";

    // With Auto Hide cleared every red-eye area shows its outline: one drawn, Reset takes it away
    // and Undo brings it back.
    ClickStep(kRedEyeStep);
    ClickPane(70, 49);
    const QRect photo = PhotoRect(Grab(studio.client));
    const ScreenRect area{studio.client.x + photo.left(), studio.client.y + photo.top(), photo.width(), photo.height()};
    const QImage clean = Grab(area);
    const QPoint from(area.x + area.width / 3, area.y + area.height / 3);
    Drag(from.x(), from.y(), from.x() + 120, from.y() + 90);
    MoveMouse(area.x + area.width - 20, area.y + area.height - 20);
    const QImage drawn = WaitForClientImage(studio, [&](const QImage&) { return !SameImage(Grab(area), clean); });
    ASSERT_FALSE(SameImage(Grab(area), clean)) << "no red-eye area to reset";
    ClickPane(30, 49);
    WaitForClientImage(studio, [&](const QImage&) { return SameImage(Grab(area), clean); });
    SaveShot("studio-pane-red-eye-reset", studio.Frame());
    EXPECT_TRUE(SameImage(Grab(area), clean)) << "Reset left the area";
    ClickUndo();
    WaitForClientImage(studio, [&](const QImage&) { return !SameImage(Grab(area), clean); });
    EXPECT_FALSE(SameImage(Grab(area), clean)) << "Undo did not bring the area back";
    (void)drawn;
}

TEST_F(StudioPanes, TheHowToPaneFollowsItsLinksAndBackForwardAndHomeWalkThePages)
{
    const ScreenRect help{studio.client.x, studio.client.y + 32, 280, 200};
    const QImage home = Grab(help);
    // "Crop a photo", the first link of the studio's page.
    Click(studio.client.x + 90, studio.client.y + 220);
    std::this_thread::sleep_for(700ms);
    const QImage crop = Grab(help);
    SaveShot("studio-howto-crop", studio.Frame());
    EXPECT_FALSE(SameImage(crop, home)) << "the link opened nothing";
    struct Step {
        int x;
        const QImage* shows;
        const char* button;
    } const steps[] = {{100, &home, "Back"}, {170, &crop, "Forward"}, {40, &home, "Home"}};
    for (const Step& step : steps) {
        Click(studio.client.x + step.x, studio.client.y + 15);
        std::this_thread::sleep_for(700ms);
        EXPECT_TRUE(SameImage(Grab(help), *step.shows)) << step.button;
    }

    // Escape with the focus in a settings pane cancels the studio, which has no changes to ask about.
    ClickStep(kBrightnessStep);
    ClickPane(100, 40);
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(studio.id, 10000ms)) << "Escape in the pane did not close the studio";
}

// The program's windows open now, to tell a window that comes later.
std::vector<unsigned long> OpenWindows(const RunningProgram& program)
{
    std::vector<unsigned long> ids;
    for (const WindowInfo& window : ListWindows(program.Pid()))
        ids.push_back(window.id);
    return ids;
}

// Dark pixels of a picture: text on a page shown.
int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    return dark;
}

// Clicks the studio's page button "Show me how to crop", whose script hands "Crop;Show" to the
// program: each command's box comes in turn, over the studio, and Enter closes it; none follows.
TEST_F(StudioPanes, AHowToPagesButtonHandsItsCommandsToTheProgramAndARightClickShowsNoBrowserMenu)
{
    const ScreenRect page{studio.client.x, studio.client.y + kHowToPageTop, 250, 200};
    WaitForClientImage(studio, [&](const QImage&) { return DarkPixels(Grab(page)) > 200; });
    ASSERT_GT(DarkPixels(Grab(page)), 200) << "the studio's page did not show";
    const std::vector<unsigned long> before = OpenWindows(*program);

    Click(studio.client.x + 150, studio.client.y + 400, 3);
    const std::optional<WindowInfo> menu = program->WaitForWindow(IsNoneOf(before), 1500ms);
    EXPECT_FALSE(menu) << "a right-click opened " << menu->Describe();
    if (menu)
        PressKeys({"Escape"});

    Click(studio.client.x + 73, studio.client.y + 86);
    for (const char* command : {"Crop", "Show"}) {
        const std::optional<WindowInfo> box =
            program->WaitForWindow(AllOf({IsNoneOf(before), TitleIs("Lumivault")}), 10000ms);
        ASSERT_TRUE(box) << "no box for " << command << "\n" << program->Diagnostics();
        SaveShot(std::string("studio-howto-command-") + command, box->Frame());
        ASSERT_TRUE(WaitForFocus(box->id)) << box->Describe();
        PressKeys({"Return"});
        EXPECT_TRUE(WaitForWindowGone(box->id)) << box->Describe() << " is still open after Enter";
    }
    const std::optional<WindowInfo> more = program->WaitForWindow(IsNoneOf(before), 1500ms);
    EXPECT_FALSE(more) << "two commands, a third window: " << more->Describe();
}

// The studio over How-To pages of the test's own, through the machine settings: a first page
// whose script fails as it loads and a link to a second page, each a colour of its own.
class StudioOwnHowToPages : public StudioPanes {
protected:
    void SetUp() override
    {
        const fs::path pages = fs::canonical(folder.Path()) / "howto";
        fs::create_directory(pages);
        folder.Write("howto/home.htm",
                     "<html><head><style>body{margin:0;background:#ffd800}"
                     "a{position:absolute;left:0;top:0;width:200px;height:60px;background:#202020}</style></head>"
                     "<body><script>noSuchFunction();</script><a href=\"next.htm\"></a></body></html>");
        folder.Write("howto/next.htm", "<html><body style=\"margin:0;background:#0030ff\"></body></html>");
        const fs::path share = fs::path(ProgramPath()).parent_path() / ".." / "share" / "lumivault";
        std::ifstream installed(share / "machine.reg");
        std::string machine((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(machine.empty());
        // The installed folders, named relative to the settings file, stay where they are.
        const std::string directories = "[Software\\Orvel\\Lumivault\\6.0\\Directories]\n";
        const std::size_t start = machine.find(directories);
        ASSERT_NE(start, std::string::npos);
        const std::size_t end = std::min(machine.find("\n[", start + directories.size()), machine.size());
        machine.replace(start, end - start,
                        std::regex_replace(machine.substr(start, end - start), std::regex("=sz:\"([^/\"][^\"]*)\""),
                                           "=sz:\"" + fs::canonical(share).string() + "/$1\""));
        const fs::path hive = folder.Write("machine.reg", machine + "[Software\\Orvel\\Lumivault\\6.0\\Directories]\n"
                                                        "\"HowToDir\"=sz:\"" + pages.string() + "\"\n"
                                                        "[Software\\Orvel\\Lumivault\\6.0\\Misc]\n"
                                                        "\"FixPhoto HowTo Home\"=sz:\"home.htm\"\n");
        setenv("LUMIVAULT_MACHINE_HIVE", hive.c_str(), 1);
        StudioPanes::SetUp();
        unsetenv("LUMIVAULT_MACHINE_HIVE");
    }
    // Waits until the How-To page shows its colour; whether it does.
    bool PageShows(QRgb colour, const char* step)
    {
        const QPoint at(100, kHowToPageTop + 150);
        const auto near = [&](const QImage& image) {
            const QRgb shown = image.pixel(at);
            return std::abs(qRed(shown) - qRed(colour)) + std::abs(qGreen(shown) - qGreen(colour)) +
                       std::abs(qBlue(shown) - qBlue(colour)) < 30;
        };
        const bool shows = near(WaitForClientImage(studio, near));
        if (!shows)
            SaveShot(std::string("studio-howto-own-") + step, studio.Frame());
        return shows;
    }
};

TEST_F(StudioOwnHowToPages, APageScriptErrorShowsNoDialogAndBackAndForwardWalkThePagesHistory)
{
    constexpr QRgb first = qRgb(0xff, 0xd8, 0x00), second = qRgb(0x00, 0x30, 0xff);
    ASSERT_TRUE(PageShows(first, "home"));
    const std::vector<unsigned long> before = OpenWindows(*program);
    const std::optional<WindowInfo> told = program->WaitForWindow(IsNoneOf(before), 1500ms);
    EXPECT_FALSE(told) << "the page's script error showed " << told->Describe();
    Click(studio.client.x + 100, studio.client.y + kHowToPageTop + 150, 3);
    const std::optional<WindowInfo> menu = program->WaitForWindow(IsNoneOf(before), 1500ms);
    EXPECT_FALSE(menu) << "a right-click opened " << menu->Describe();

    Click(studio.client.x + 100, studio.client.y + kHowToPageTop + 30);
    EXPECT_TRUE(PageShows(second, "link")) << "the link opened nothing";
    struct Step {
        int x;
        QRgb shows;
        const char* button;
    } const steps[] = {{kHowToBackX, first, "Back"}, {kHowToForwardX, second, "Forward"}, {kHowToHomeX, first, "Home"}};
    for (const Step& step : steps) {
        Click(studio.client.x + step.x, studio.client.y + kHowToBarMiddle);
        EXPECT_TRUE(PageShows(step.shows, step.button)) << step.button;
    }

    // Closing the studio ends its engine; neither the page nor the engine printed anything.
    ClickStep(kBrightnessStep);
    ClickPane(100, 40);
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(studio.id, 10000ms)) << "Escape in the pane did not close the studio";
    std::ifstream log(program->Folder().Path() / "program.log", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "")
        << "the program printed about its pages or their engine";
}

} // namespace
} // namespace Desktop
