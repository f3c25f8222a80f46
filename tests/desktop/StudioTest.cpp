// The fix photo studio in the running program: Photo > Fix Photo > Studio opens it maximised on
// the chosen photo, the photo arrives in the after view, the layout bar shows it beside its
// before view and split, Escape closes a studio without changes at once and leaves the album as
// it was, and the edit page's Studio button opens it too.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotoMenu = 3;
constexpr int kFixPhotoRow = 0;
constexpr int kStudioRow = 0;
// The tool bar's Fix & Enhance button, and the Studio button of its edit page, in the frame.
constexpr int kFixAndEnhanceX = 210, kToolBarY = 53;
constexpr int kEditStudioX = 91, kEditIconY = 105;
// The layout bar's buttons: 24 pixels wide, 4 apart, from the view's left margin of 10.
constexpr int kLayoutButtonPitch = 28;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Shades of orange with blue stripes, colours nothing else of the studio uses, and many of them,
// as the Album view's cells are told from the background by.
QImage StripedPhoto()
{
    QImage image(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, (x / 50) % 4 == 0 ? qRgb(40, 70 + y * 60 / 800, 200)
                                                   : qRgb(215 + x * 40 / 1000, 100 + y * 60 / 800, 20 + (x + y) % 40));
    return image;
}

bool IsOrange(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 90 && qGreen(pixel) < 170 && qBlue(pixel) < 80;
}

// Whether the column shows the photo's orange somewhere around the middle row.
bool OrangeAt(const QImage& image, int x)
{
    const int y = image.height() / 2;
    for (int dy = -120; dy <= 120; dy += 20)
        if (IsOrange(image.pixel(x, std::clamp(y + dy, 0, image.height() - 1))))
            return true;
    return false;
}

bool ShowsPhoto(const QImage& image)
{
    for (int x = 0; x < image.width(); x += 8)
        if (OrangeAt(image, x))
            return true;
    return false;
}

class Studio : public ::testing::Test {
protected:
    void SetUp() override
    {
        photos = fs::canonical(folder.Path()) / "Striped";
        fs::create_directory(photos);
        file = photos / "striped.jpg";
        ASSERT_TRUE(StripedPhoto().save(QString::fromStdString(file.string()), "JPEG", 92));
        original = Contents(file);
        album = MakeAlbumOf(folder, photos, 1);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
        ResizeWindow(*frame, 1400, 800);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        sized = *settled;
        const QImage shown =
            WaitForClientImage(sized, [](const QImage& image) { return CountPhotoColumns(image) == 1; });
        ASSERT_EQ(CountPhotoColumns(shown), 1) << "the photo did not show\n" << program->Diagnostics();
        const std::vector<int> cells = ThumbnailColumns(shown);
        ASSERT_FALSE(cells.empty());
        Click(sized.client.x + cells[0], sized.client.y + kThumbnailMiddle);
        std::this_thread::sleep_for(500ms);
    }

    // The studio's window once its photo shows in the after view.
    std::optional<WindowInfo> WaitForStudio()
    {
        const std::optional<WindowInfo> studio = program->WaitForWindow(TitleIs("ZudivOda Studio"), 15000ms);
        if (!studio)
            return std::nullopt;
        const std::optional<WindowInfo> settled = WaitUntilSettled(studio->id);
        if (!settled)
            return std::nullopt;
        WaitForClientImage(*settled, [](const QImage& image) { return ShowsPhoto(image); });
        return settled;
    }
    std::optional<WindowInfo> OpenStudioFromMenu()
    {
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, kPhotoMenu);
        if (!menu)
            return std::nullopt;
        const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, kFixPhotoRow);
        if (!fix || !ClickMenuRow(*fix, kStudioRow))
            return std::nullopt;
        return WaitForStudio();
    }
    // Where the main view begins: the first white run of its bottom margin, under the bars,
    // right of the grey panel.
    int MainViewLeft(const QImage& client)
    {
        const int y = client.height() - 4;
        for (int x = 100; x + 30 < client.width(); ++x) {
            bool white = true;
            for (int i = 0; i < 30 && white; ++i)
                white = client.pixel(x + i, y) == qRgb(255, 255, 255);
            if (white)
                return x;
        }
        return -1;
    }
    void ClickLayout(const WindowInfo& studio, const QImage& client, int index)
    {
        const int left = MainViewLeft(client);
        Click(studio.client.x + left + 10 + index * kLayoutButtonPitch + 12, studio.client.y + client.height() - 20);
    }

    TestSupport::TestFolder folder;
    fs::path photos;
    fs::path file;
    std::string original;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo sized;
};

TEST_F(Studio, OpensFromThePhotoMenuShowsTheLayoutsAndEscapeClosesItWithTheAlbumUnchanged)
{
    const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, kPhotoMenu);
    ASSERT_TRUE(menu) << program->Diagnostics();
    const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, kFixPhotoRow);
    ASSERT_TRUE(fix);
    ASSERT_TRUE(ClickMenuRow(*fix, kStudioRow));
    std::optional<WindowInfo> studio = WaitForStudio();
    ASSERT_TRUE(studio) << "no studio\n" << program->Diagnostics();
    // Opened for the first time, the studio fills the screen.
    const ScreenRect work = WorkArea();
    EXPECT_GE(studio->client.width, work.width * 9 / 10);
    EXPECT_GE(studio->client.height, work.height * 8 / 10);
    QImage client = Grab(studio->client);
    SaveShot("studio-layout-0", studio->Frame());
    const int left = MainViewLeft(client);
    ASSERT_GT(left, 0);
    // The view area's left edge, its middle, and a quarter in from each side.
    const int areaLeft = left + 10, areaRight = client.width() - 12, middle = (areaLeft + areaRight) / 2;
    const int quarter = areaLeft + (areaRight - areaLeft) / 4, threeQuarters = areaRight - (areaRight - areaLeft) / 4;
    // The photo fitted in the after view alone: in the middle, with the view's grey at its sides.
    EXPECT_TRUE(OrangeAt(client, middle));
    EXPECT_FALSE(OrangeAt(client, areaLeft + 6)) << "the photo is not fitted";

    // Before/After Left/Right: the photo in both views, the gap between them in the middle.
    ClickLayout(*studio, client, 1);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return !OrangeAt(image, middle); });
    SaveShot("studio-layout-1", studio->Frame());
    EXPECT_FALSE(OrangeAt(client, middle)) << "no gap between a before and an after view";
    EXPECT_TRUE(OrangeAt(client, quarter));
    EXPECT_TRUE(OrangeAt(client, threeQuarters));

    // Vertical Split View: one view again, the photo across the middle.
    ClickLayout(*studio, client, 3);
    client = WaitForClientImage(*studio, [&](const QImage& image) { return OrangeAt(image, middle); });
    SaveShot("studio-layout-3", studio->Frame());
    EXPECT_TRUE(OrangeAt(client, middle));

    PressKeys({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(studio->id, 10000ms)) << "Escape did not close the studio";
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(Contents(file), original);
    // Nothing to undo: Ctrl+Z leaves the photo as it is.
    PressKeys({"ctrl+z"});
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(Contents(file), original);
}

TEST_F(Studio, TheEditPagesStudioButtonOpensTheStudioOnTheChosenPhoto)
{
    const ScreenRect frame = sized.Frame();
    Click(frame.x + kFixAndEnhanceX, frame.y + kToolBarY);
    std::this_thread::sleep_for(1000ms);
    SaveShot("studio-edit-page", frame);
    Click(frame.x + kEditStudioX, frame.y + kEditIconY);
    const std::optional<WindowInfo> studio = WaitForStudio();
    ASSERT_TRUE(studio) << "the edit page's Studio button opened nothing\n" << program->Diagnostics();
    SaveShot("studio-from-edit-page", studio->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(studio->id, 10000ms));
    EXPECT_EQ(Contents(file), original);
}

} // namespace
} // namespace Desktop
