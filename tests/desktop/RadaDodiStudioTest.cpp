// The Radadodi studio in the running program, reached through Photo > Fix Photo > Radadodi: the
// strip's six brushes each show their own settings pane, the whiten-teeth opacity slider dragged
// changes its number without an undo step, and Escape after a change asks whether to keep the
// photo; No and Yes (with no stroke painted) both leave the album's photo as it was. A whitening
// stroke dragged across the photo lightens it, the studio's Undo takes it back, and a stroke kept
// with Yes reaches the photo's file. The dark-circle pane's picker button takes the colour from a
// click on the photo. The smooth-skin brush, chosen from the strip, smooths the photo's grain
// under a drag, and Undo takes it back.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotoMenu = 3;
constexpr int kFixPhotoRow = 0;
constexpr int kRadaDodiRow = 2;
constexpr int kBrushes = 6;
// The dialog font's units in pixels: 7 across and 13 down for 4 and 8 units.
int AcrossUnits(int units) { return units * 7 / 4; }
int DownUnits(int units) { return units * 13 / 8; }
// The panel's panes from the bottom: the control panel (95 units), then the brush settings (145).
constexpr int kControlPanelUnits = 95, kSettingsUnits = 145;
// The studio's Undo button, from the right edge of its client area.
constexpr int kUndoFromRight = 251;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

QImage FacePhoto()
{
    QImage image(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(220 - x * 30 / 1000, 170 + y * 20 / 800, 140 + (x + y) % 20));
    return image;
}

class RadaDodiStudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        photos = fs::canonical(folder.Path()) / "Faces";
        fs::create_directory(photos);
        file = photos / "face.jpg";
        ASSERT_TRUE(FacePhoto().save(QString::fromStdString(file.string()), "JPEG", 92));
        original = Contents(file);
        album = MakeAlbumOf(folder, photos, 1);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << program->Diagnostics();
        ResizeWindow(*frame, 1400, 800);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        sized = *settled;
        const QImage shown = WaitForClientImage(sized, [](const QImage& image) { return CountPhotoColumns(image) == 1; });
        const std::vector<int> cells = ThumbnailColumns(shown);
        ASSERT_FALSE(cells.empty()) << program->Diagnostics();
        Click(sized.client.x + cells[0], sized.client.y + kThumbnailMiddle);
        std::this_thread::sleep_for(500ms);
    }
    void TearDown() override
    {
        if (program && studio.id != 0)
            PressKeys({"Escape"});
    }
    // Photo > Fix Photo > Radadodi, and the studio once its photo shows.
    bool OpenStudio()
    {
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, kPhotoMenu);
        if (!menu)
            return false;
        const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, kFixPhotoRow);
        if (!fix || !ClickMenuRow(*fix, kRadaDodiRow))
            return false;
        const std::optional<WindowInfo> opened = program->WaitForWindow(TitleIs("Radadodi Studio"), 15000ms);
        if (!opened)
            return false;
        studio = *WaitUntilSettled(opened->id);
        client = WaitForClientImage(studio, [](const QImage& image) {
            const QRgb middle = image.pixel((image.width() + 300) / 2, image.height() / 2);
            return qRed(middle) > qBlue(middle) + 30;
        });
        paneTop = client.height() - DownUnits(kControlPanelUnits) - DownUnits(kSettingsUnits);
        return true;
    }
    void ClickBrush(int index)
    {
        const int left = 310, right = client.width() - 10;
        Click(studio.client.x + left + (right - left) * (2 * index + 1) / (2 * kBrushes), studio.client.y + 60);
        std::this_thread::sleep_for(600ms);
    }
    QPoint Pane(int x, int y) const { return QPoint(studio.client.x + AcrossUnits(x), studio.client.y + paneTop + DownUnits(y)); }
    QImage PaneArea(int x, int y, int width, int height)
    {
        const QPoint at = Pane(x, y);
        return Grab(ScreenRect{at.x(), at.y(), AcrossUnits(width), DownUnits(height)});
    }
    // Escape, and the question it brings: another window than the studio.
    std::optional<WindowInfo> EscapeQuestion()
    {
        PressKeys({"Escape"});
        const std::optional<WindowInfo> question = program->WaitForWindow(IsNoneOf({sized.id, studio.id}), 10000ms);
        return question ? WaitUntilSettled(question->id) : std::nullopt;
    }
    bool Answer(const WindowInfo& question, const char* key)
    {
        if (!Activate(question))
            return false;
        PressKeys({key});
        const bool gone = WaitForWindowGone(question.id, 10000ms) && WaitForWindowGone(studio.id, 10000ms);
        studio = WindowInfo{};
        return gone;
    }

    TestSupport::TestFolder folder;
    fs::path photos;
    fs::path file;
    std::string original;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo sized;
    WindowInfo studio;
    QImage client;
    int paneTop = 0;
};

// Mean brightness of a square around the point.
int Brightness(const QImage& image, QPoint centre)
{
    int sum = 0, count = 0;
    for (int y = centre.y() - 6; y <= centre.y() + 6; ++y)
        for (int x = centre.x() - 6; x <= centre.x() + 6; ++x) {
            sum += qGray(image.pixel(x, y));
            ++count;
        }
    return sum / count;
}

bool SameImage(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST_F(RadaDodiStudio, EachBrushShowsItsPaneTheSliderSetsTheBrushAndEscapeAsksBeforeClosing)
{
    ASSERT_TRUE(OpenStudio()) << program->Diagnostics();
    SaveShot("radadodi-studio", studio.Frame());
    // Every brush of the strip brings its own pane.
    std::vector<QImage> panes;
    for (int brush = 0; brush < kBrushes; ++brush) {
        ClickBrush(brush);
        panes.push_back(PaneArea(0, 0, 167, 112));
        // Whiten teeth and brighten eyes start from the same numbers: neighbours differ.
        if (brush > 0) {
            EXPECT_FALSE(SameImage(panes[static_cast<std::size_t>(brush)], panes[static_cast<std::size_t>(brush - 1)]))
                << "brushes " << brush - 1 << " and " << brush << " show the same pane";
        }
    }
    SaveShot("radadodi-smooth-skin", studio.Frame());

    // Whiten teeth: the opacity slider (the second value) dragged to its right end.
    ClickBrush(0);
    const QImage box = PaneArea(126, 49, 34, 14);
    const QPoint thumb = Pane(61, 56), end = Pane(122, 56);
    Drag(thumb.x(), thumb.y(), end.x(), end.y());
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(SameImage(PaneArea(126, 49, 34, 14), box)) << "the opacity box does not follow the slider";
    SaveShot("radadodi-opacity-dragged", studio.Frame());

    // The change asks before the studio closes; No keeps the photo as it was.
    std::optional<WindowInfo> question = EscapeQuestion();
    ASSERT_TRUE(question) << "Escape did not ask\n" << program->Diagnostics();
    SaveShot("radadodi-cancel-question", question->Frame());
    ASSERT_TRUE(Answer(*question, "alt+n")) << "No did not close the studio";
    EXPECT_EQ(Contents(file), original);

    // Yes with nothing painted stores nothing: the file is not written again.
    ASSERT_TRUE(OpenStudio()) << program->Diagnostics();
    ClickBrush(1);
    const QPoint size = Pane(31, 22), right = Pane(100, 22);
    Drag(size.x(), size.y(), right.x(), right.y());
    std::this_thread::sleep_for(400ms);
    question = EscapeQuestion();
    ASSERT_TRUE(question) << program->Diagnostics();
    ASSERT_TRUE(Answer(*question, "alt+y"));
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(Contents(file), original);
}

TEST_F(RadaDodiStudio, AWhiteningStrokeLightensThePhotoUndoTakesItBackAndYesStoresIt)
{
    ASSERT_TRUE(OpenStudio()) << program->Diagnostics();
    // The photo's middle row, across the after view right of the panel.
    const int y = client.height() / 2, middle = (client.width() + 300) / 2;
    const QPoint at(middle, y);
    const int before = Brightness(client, at);
    Drag(studio.client.x + middle - 150, studio.client.y + y, studio.client.x + middle + 150, studio.client.y + y);
    const QImage painted = WaitForClientImage(studio, [&](const QImage& image) { return Brightness(image, at) > before + 4; });
    EXPECT_GT(Brightness(painted, at), before + 4) << "the stroke did not lighten the photo";
    SaveShot("radadodi-whitened", studio.Frame());
    Click(studio.client.x + client.width() - kUndoFromRight, studio.client.y + client.height() - 20);
    const QImage undone = WaitForClientImage(studio, [&](const QImage& image) { return std::abs(Brightness(image, at) - before) <= 1; });
    EXPECT_NEAR(Brightness(undone, at), before, 1) << "Undo did not take the stroke back";

    // Painted again and kept: the photo's file is written.
    Drag(studio.client.x + middle - 150, studio.client.y + y, studio.client.x + middle + 150, studio.client.y + y);
    WaitForClientImage(studio, [&](const QImage& image) { return Brightness(image, at) > before + 4; });
    const std::optional<WindowInfo> question = EscapeQuestion();
    ASSERT_TRUE(question) << program->Diagnostics();
    ASSERT_TRUE(Answer(*question, "alt+y"));
    for (int i = 0; i < 50 && Contents(file) == original; ++i)
        std::this_thread::sleep_for(200ms);
    EXPECT_NE(Contents(file), original) << "the stroke did not reach the photo's file";
}

TEST_F(RadaDodiStudio, ThePickerButtonTakesTheDarkCircleColourFromThePhotoAndGivesTheBrushBack)
{
    ASSERT_TRUE(OpenStudio()) << program->Diagnostics();
    ClickBrush(2);
    const QImage readOut = PaneArea(58, 89, 100, 12);
    const QPoint button = Pane(44, 95);
    Click(button.x(), button.y());
    std::this_thread::sleep_for(500ms);
    SaveShot("radadodi-picker", studio.Frame());
    // The photo's middle is no white: the numbers change.
    Click(studio.client.x + (client.width() + 300) / 2, studio.client.y + client.height() / 2);
    std::this_thread::sleep_for(800ms);
    EXPECT_FALSE(SameImage(PaneArea(58, 89, 100, 12), readOut)) << "the picked colour did not reach the pane";
    SaveShot("radadodi-picked", studio.Frame());
}

TEST_F(RadaDodiStudio, ASmoothSkinStrokeSmoothsThePhotosGrainAndUndoTakesItBack)
{
    ASSERT_TRUE(OpenStudio()) << program->Diagnostics();
    ClickBrush(5);
    // Time for the blur of the photo, though a stroke would wait for it.
    std::this_thread::sleep_for(1s);
    const int y = client.height() / 2, middle = (client.width() + 300) / 2;
    const ScreenRect area{studio.client.x + middle - 40, studio.client.y + y - 4, 80, 8};
    const QImage before = Grab(area);
    Drag(studio.client.x + middle - 150, studio.client.y + y, studio.client.x + middle + 150, studio.client.y + y);
    std::this_thread::sleep_for(800ms);
    const QImage smoothed = Grab(area);
    EXPECT_FALSE(SameImage(smoothed, before)) << "the stroke left the photo as it was";
    // The grain is the blue channel's steps along the row.
    auto roughness = [](const QImage& image) {
        int sum = 0;
        for (int x = 1; x + 1 < image.width(); ++x)
            sum += std::abs(2 * qBlue(image.pixel(x, 4)) - qBlue(image.pixel(x - 1, 4)) - qBlue(image.pixel(x + 1, 4)));
        return sum;
    };
    EXPECT_LT(roughness(smoothed), roughness(before)) << "the stroke did not smooth the grain";
    SaveShot("radadodi-smoothed", studio.Frame());
    Click(studio.client.x + client.width() - kUndoFromRight, studio.client.y + client.height() - 20);
    std::this_thread::sleep_for(800ms);
    EXPECT_TRUE(SameImage(Grab(area), before)) << "Undo did not take the stroke back";
}

} // namespace
} // namespace Desktop
