// The photos on the desktop as the user puts them there: Create & Share > Screensaver runs the
// program's own screensaver over the chosen photos, Wallpaper asks the layout and hands the
// picture to the desktop's settings (a stub of the desktop's program that writes down what it
// was told), and Create Panorama hands the photos to the panorama program (the suite's stand-in)
// and adds the panorama it sends back; the same three from the buttons of the Create & Share bar.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "outside/screensaver/ScreensaverWindow.h"
#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// Screensaver and Wallpaper end the photo menu's Create & Share; Create Panorama ends the menu bar's.
constexpr int kCreateShareMenu = 4, kScreensaverRow = -2, kWallpaperRow = -1, kPanoramaRow = -1;
constexpr const char* kCopyFolder = "{42D5BA84-6EB5-4E96-ADD7-631F382A6913}";
constexpr const char* kWallpaperFolder = "{AFE73874-58E2-48D2-A833-7452B2AA3E13}";
constexpr const char* kPanoramaClass = "{45E01088-E097-4fdb-907C-7B19E0E0AE3D}";

// The test's own variables for the program's start, put back once it has read them.
class StartEnvironment {
public:
    void Set(const std::string& name, const std::string& value)
    {
        const char* old = std::getenv(name.c_str());
        m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    void Restore()
    {
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
        m_saved.clear();
    }
    ~StartEnvironment() { Restore(); }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

std::vector<std::string> Lines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The first place below root with that name, waited for.
std::optional<fs::path> WaitForPlace(const fs::path& root, const std::string& name, Milliseconds timeout = 20000ms)
{
    for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;) {
        std::error_code error;
        for (auto it = fs::recursive_directory_iterator(root, error); !error && it != fs::recursive_directory_iterator();
             it.increment(error))
            if (it->path().filename() == name)
                return it->path();
        std::this_thread::sleep_for(200ms);
    }
    return std::nullopt;
}

// The processes the program started.
std::vector<pid_t> Children(pid_t parent)
{
    std::vector<pid_t> children;
    std::error_code error;
    // Processes come and go while the folder is read.
    for (auto it = fs::directory_iterator("/proc", error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::string text;
        // A process that ends between the open and the read fails the read itself (ESRCH).
        try {
            std::ifstream stat(entry.path() / "stat");
            text.assign(std::istreambuf_iterator<char>(stat), std::istreambuf_iterator<char>());
        } catch (const std::ios_base::failure&) {
            continue;
        }
        const size_t close = text.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream rest(text.substr(close + 2));
        std::string state;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && state != "Z")
            children.push_back(pid_t(std::stoi(name)));
    }
    return children;
}

double MeanDifference(const QImage& a, const QImage& b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB32).scaled(160, 100);
    const QImage y = b.convertToFormat(QImage::Format_RGB32).scaled(160, 100);
    double sum = 0;
    for (int row = 0; row < 100; ++row)
        for (int column = 0; column < 160; ++column) {
            const QRgb p = x.pixel(column, row), q = y.pixel(column, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (160.0 * 100 * 3);
}

// Right-clicks a photo of the Album view and chooses a row of Create & Share; with `shiftTo` the
// photos from the first to that one are chosen first.
::testing::AssertionResult ChooseCreateShareRow(AlbumProgram& album, int row, int shiftTo = 0)
{
    std::vector<int> cells;
    album.ShowView("F2", [&](const QImage& image) { return int((cells = ThumbnailColumns(image)).size()) > shiftTo; });
    if (int(cells.size()) <= shiftTo)
        return ::testing::AssertionFailure() << "the Album view shows too few photos";
    const WindowInfo& frame = album.Frame();
    Click(frame.client.x + cells[0], frame.client.y + kThumbnailMiddle);
    if (shiftTo > 0)
        ClickWith("shift", frame.client.x + cells[shiftTo], frame.client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(300ms);
    Click(frame.client.x + cells[0], frame.client.y + kThumbnailMiddle, 3);
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    if (!menu)
        return ::testing::AssertionFailure() << "no menu over the photo";
    const std::optional<WindowInfo> share = OpenSubmenu(program, *menu, 2);
    if (!share)
        return ::testing::AssertionFailure() << "Create & Share opened no submenu";
    SaveShot("create-share-" + std::to_string(row), share->Frame());
    if (!ClickMenuRow(*share, row))
        return ::testing::AssertionFailure() << "Create & Share has no row " << row;
    return ::testing::AssertionSuccess();
}

TEST(DesktopOutputs, ScreensaverShowsTheFirstOfThreePhotosFullScreenAndAKeyEndsIt)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 700));
    ASSERT_TRUE(ChooseCreateShareRow(album, kScreensaverRow, 2)) << album.Diagnostics();
    RunningProgram& program = album.Program();
    std::optional<WindowInfo> saver;
    for (auto end = std::chrono::steady_clock::now() + 20000ms; !saver && std::chrono::steady_clock::now() < end;) {
        for (pid_t child : Children(program.Pid()))
            if ((saver = WaitForWindow(child, TitleIs("Screensaver"), 500ms)))
                break;
    }
    ASSERT_TRUE(saver) << "no screensaver window\n" << album.Diagnostics();
    const std::optional<fs::path> copies = WaitForPlace(program.Folder().Path(), kCopyFolder);
    ASSERT_TRUE(copies);
    std::vector<fs::path> copied;
    for (const auto& entry : fs::directory_iterator(*copies))
        copied.push_back(entry.path());
    EXPECT_EQ(copied.size(), 3u);
    // The list the screensaver was handed names the copies in the album's order.
    std::vector<std::string> listed;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(program.Folder().Path() / "tmp", error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error))
        if (it->path().extension() == ".txt")
            listed = Lines(it->path());
    ASSERT_EQ(listed.size(), 3u);
    const ScreenRect screen = ScreenBounds();
    EXPECT_EQ(saver->client.width, screen.width);
    EXPECT_EQ(saver->client.height, screen.height);
    std::this_thread::sleep_for(500ms);
    const QImage shown = Grab(saver->client);
    SaveShot("screensaver", saver->client);
    const QImage first = ScreensaverWindow::Compose(QImage(QString::fromStdString(listed[0])), shown.size());
    const QImage second = ScreensaverWindow::Compose(QImage(QString::fromStdString(listed[1])), shown.size());
    EXPECT_LT(MeanDifference(shown, first), 6.0);
    EXPECT_LT(MeanDifference(shown, first), MeanDifference(shown, second));
    PressKeys({"space"});
    EXPECT_TRUE(WaitForWindowGone(saver->id, 8000ms)) << "a key ends the screensaver";
}

// A GNOME desktop whose settings program writes down what it is told, for the program started
// with the environment; the file it writes into.
fs::path StubGnomeSettings(const TestSupport::TestFolder& desktop, StartEnvironment& environment)
{
    const fs::path calls = desktop / "calls.txt";
    const fs::path stub = desktop.Write("bin/gsettings", "#!/bin/sh\necho \"$*\" >> \"" + calls.string() + "\"\n");
    fs::permissions(stub, fs::perms::owner_all);
    environment.Set("PATH", (desktop / "bin").string() + ":" + std::string(std::getenv("PATH")));
    environment.Set("XDG_CURRENT_DESKTOP", "GNOME");
    return calls;
}

// The three settings one wallpaper makes, waited for.
std::vector<std::string> WallpaperSettings(const fs::path& calls)
{
    for (int i = 0; i < 150 && Lines(calls).size() < 3; ++i)
        std::this_thread::sleep_for(100ms);
    return Lines(calls);
}

TEST(DesktopOutputs, WallpaperAsksTheLayoutAndHandsTheCopyToTheDesktopsSettings)
{
    TestSupport::TestFolder desktop;
    StartEnvironment environment;
    const fs::path calls = StubGnomeSettings(desktop, environment);
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 700));
    environment.Restore();
    const auto ThreeCalls = [&calls] { return WallpaperSettings(calls); };

    // Cancel sets nothing.
    ASSERT_TRUE(ChooseCreateShareRow(album, kWallpaperRow)) << album.Diagnostics();
    std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Desktop Wallpaper"), 8000ms);
    ASSERT_TRUE(dialog) << "no wallpaper dialog\n" << album.Diagnostics();
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id));
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(Lines(calls).empty());

    // First use: "Actual size", taken with OK.
    ASSERT_TRUE(ChooseCreateShareRow(album, kWallpaperRow)) << album.Diagnostics();
    dialog = album.Program().WaitForWindow(TitleIs("Desktop Wallpaper"), 8000ms);
    ASSERT_TRUE(dialog) << "no wallpaper dialog\n" << album.Diagnostics();
    std::this_thread::sleep_for(300ms);
    SaveShot("desktop-wallpaper", dialog->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id));
    std::vector<std::string> told = ThreeCalls();
    ASSERT_EQ(told.size(), 3u) << album.Diagnostics();
    EXPECT_EQ(told[0].rfind("set org.gnome.desktop.background picture-uri file://", 0), 0u) << told[0];
    EXPECT_NE(told[0].find("%7BAFE73874-58E2-48D2-A833-7452B2AA3E13%7D/Orvel%20Wallpaper."), std::string::npos) << told[0];
    EXPECT_EQ(told[1].rfind("set org.gnome.desktop.background picture-uri-dark file://", 0), 0u) << told[1];
    EXPECT_EQ(told[2], "set org.gnome.desktop.background picture-options centered");
    fs::remove(calls);
    std::this_thread::sleep_for(500ms);

    // "Stretch proportional" chosen by its key: the copy is the monitor's size.
    ASSERT_TRUE(ChooseCreateShareRow(album, kWallpaperRow)) << album.Diagnostics();
    dialog = album.Program().WaitForWindow(TitleIs("Desktop Wallpaper"), 8000ms);
    ASSERT_TRUE(dialog);
    PressKeys({"alt+p"});
    std::this_thread::sleep_for(200ms);
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id));
    told = ThreeCalls();
    ASSERT_EQ(told.size(), 3u) << album.Diagnostics();
    EXPECT_EQ(told[2], "set org.gnome.desktop.background picture-options stretched");
    const std::optional<fs::path> folder = WaitForPlace(album.Program().Folder().Path(), kWallpaperFolder);
    ASSERT_TRUE(folder);
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(*folder))
        files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u);
    const QImage picture(QString::fromStdString(files[0].string()));
    const ScreenRect screen = ScreenBounds();
    EXPECT_EQ(picture.width(), screen.width);
    EXPECT_EQ(picture.height(), screen.height);
    // Black on the sides the photo does not reach, or above and below it.
    const QRgb corner = picture.pixel(1, 1);
    EXPECT_LT(qRed(corner) + qGreen(corner) + qBlue(corner), 30);
    fs::remove(calls);
    std::this_thread::sleep_for(500ms);

    // The choice was kept: OK at once gives the stretched style again.
    ASSERT_TRUE(ChooseCreateShareRow(album, kWallpaperRow)) << album.Diagnostics();
    dialog = album.Program().WaitForWindow(TitleIs("Desktop Wallpaper"), 8000ms);
    ASSERT_TRUE(dialog);
    PressKeys({"Return"});
    told = ThreeCalls();
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2], "set org.gnome.desktop.background picture-options stretched");
}

// Registers the suite's stand-in as the panorama program, before the program reads its settings.
void RegisterPanoramaPeer(RunningProgram& program)
{
    const fs::path settings = program.Folder().Path() / "home" / "XDG_CONFIG_HOME" / "Orvel";
    fs::create_directories(settings);
    std::ofstream classes(settings / "classes.reg");
    classes << "LumivaultRegistry 1\n[CLSID]\n[CLSID\\" << kPanoramaClass << "]\n[CLSID\\" << kPanoramaClass
            << "\\LocalServer32]\n@=sz:\"" << LUMIVAULT_PANORAMA_PEER << "\"\n";
}

// The panorama program's answer and the panorama alone in the Album view, as after any add.
void ExpectPanoramaAdded(AlbumProgram& album, const fs::path& peerFolder)
{
    const std::optional<fs::path> answer = WaitForPlace(peerFolder, "answer.txt", 30000ms);
    ASSERT_TRUE(answer) << "the panorama program answered nothing\n" << album.Diagnostics();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Lines(*answer), std::vector<std::string>({"1"}));
    const QImage shown = WaitForClientImage(album.Frame(), [&](const QImage& image) {
        return ThumbnailColumns(image).size() == 1u;
    });
    SaveShot("panorama-added", album.Frame().client);
    EXPECT_EQ(ThumbnailColumns(shown).size(), 1u) << "the panorama joined the album";
}

// The screensaver the program started, waited for.
std::optional<WindowInfo> WaitForScreensaver(RunningProgram& program)
{
    std::optional<WindowInfo> saver;
    for (auto end = std::chrono::steady_clock::now() + 20000ms; !saver && std::chrono::steady_clock::now() < end;) {
        for (pid_t child : Children(program.Pid()))
            if ((saver = WaitForWindow(child, TitleIs("Screensaver"), 500ms)))
                break;
    }
    return saver;
}

TEST(DesktopOutputs, CreatePanoramaStartsThePanoramaProgramAndAddsThePanoramaItSendsBack)
{
    TestSupport::TestFolder peerFolder;
    StartEnvironment environment;
    environment.Set("LUMIVAULT_PANORAMA_FOLDER", peerFolder.Path().string());
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 700, RegisterPanoramaPeer));
    environment.Restore();
    std::vector<int> cells;
    album.ShowView("F2", [&](const QImage& image) { return int((cells = ThumbnailColumns(image)).size()) >= 2; });
    ASSERT_GE(cells.size(), 2u);
    const WindowInfo& frame = album.Frame();
    Click(frame.client.x + cells[0], frame.client.y + kThumbnailMiddle);
    ClickWith("shift", frame.client.x + cells[1], frame.client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(300ms);
    const std::optional<WindowInfo> menu = OpenMenuBarItem(album.Program(), album.Frame(), kCreateShareMenu);
    ASSERT_TRUE(menu);
    SaveShot("create-share-menu", menu->Frame());
    ASSERT_TRUE(ClickMenuRow(*menu, kPanoramaRow));
    ExpectPanoramaAdded(album, peerFolder.Path());
    const std::vector<std::string> request = Lines(peerFolder / "request.txt");
    EXPECT_EQ(request.size(), 2u);
    for (const std::string& line : request)
        EXPECT_NE(line.find(" 1 0 0 1 0 0"), std::string::npos) << "an untouched photo's transform: " << line;
}

// Where the tool bar's Create & Share button and its bar's buttons lie in a frame of 1270 pixels.
constexpr int kCreateShareX = 318, kToolBarY = 53;
constexpr int kScreensaverX = 524, kWallpaperX = 597, kPanoramaX = 694, kBarButtonY = 112;
// How far the open bar pushes the Album view's photos down.
constexpr int kBarHeight = 95;

// The tool bar's Create & Share opens its bar; its Screensaver, Wallpaper and Panorama buttons
// start what the menus do.
TEST(DesktopOutputs, TheCreateShareBarsButtonsStartTheScreensaverTheWallpaperAndThePanorama)
{
    TestSupport::TestFolder desktop, peerFolder;
    StartEnvironment environment;
    const fs::path calls = StubGnomeSettings(desktop, environment);
    environment.Set("LUMIVAULT_PANORAMA_FOLDER", peerFolder.Path().string());
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1270, 900, RegisterPanoramaPeer));
    environment.Restore();
    std::vector<int> cells;
    album.ShowView("F2", [&](const QImage& image) { return (cells = ThumbnailColumns(image)).size() >= 2; });
    ASSERT_GE(cells.size(), 2u);
    const ScreenRect client = album.Client();
    Click(client.x + cells[0], client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(300ms);
    const ScreenRect frame = album.Frame().Frame();
    Click(frame.x + kCreateShareX, frame.y + kToolBarY);
    std::this_thread::sleep_for(1500ms);
    SaveShot("create-share-bar", frame);
    const auto press = [&frame](int x) {
        MoveMouse(frame.x + x, frame.y + kBarButtonY);
        std::this_thread::sleep_for(300ms);
        Click(frame.x + x, frame.y + kBarButtonY);
    };

    press(kScreensaverX);
    const std::optional<WindowInfo> saver = WaitForScreensaver(album.Program());
    ASSERT_TRUE(saver) << "the bar's Screensaver showed no screensaver\n" << album.Diagnostics();
    std::this_thread::sleep_for(500ms);
    PressKeys({"space"});
    EXPECT_TRUE(WaitForWindowGone(saver->id, 8000ms)) << "a key ends the screensaver";
    ASSERT_TRUE(Activate(album.Frame()));

    press(kWallpaperX);
    const std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Desktop Wallpaper"), 8000ms);
    ASSERT_TRUE(dialog) << "the bar's Wallpaper opened no dialog\n" << album.Diagnostics();
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id));
    const std::vector<std::string> told = WallpaperSettings(calls);
    ASSERT_EQ(told.size(), 3u) << album.Diagnostics();
    EXPECT_EQ(told[0].rfind("set org.gnome.desktop.background picture-uri file://", 0), 0u) << told[0];

    // Two photos for the panorama.
    ASSERT_TRUE(Activate(album.Frame()));
    Click(client.x + cells[0], client.y + kThumbnailMiddle + kBarHeight);
    ClickWith("shift", client.x + cells[1], client.y + kThumbnailMiddle + kBarHeight);
    std::this_thread::sleep_for(500ms);
    SaveShot("create-share-bar-two", frame);
    press(kPanoramaX);
    ExpectPanoramaAdded(album, peerFolder.Path());
}

} // namespace
} // namespace Desktop
