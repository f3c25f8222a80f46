// The effects studio in the running program, reached through Photo > Fix Photo > Dezavir Arovud:
// it opens on water colour, applied at once; the effect icons switch to stained glass and black
// and white, whose panes' slider and edit box change the after picture; Save stores the effect
// in the album's photo file, sepia tints at its own saturation, and Cancel asks before it throws
// the effect away.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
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
constexpr int kEffectsRow = 1;
// The dialog font's units in pixels: 7 across and 13 down for 4 and 8 units.
int AcrossUnits(int units) { return units * 7 / 4; }
int DownUnits(int units) { return units * 13 / 8; }
// The panel's panes from the bottom: the control panel (95 units), then the settings (158).
constexpr int kControlPanelUnits = 95, kSettingsUnits = 158;
// The studio's command bar from the right edge of its client area: Save, then Save As.
constexpr int kSaveFromRight = 180;
constexpr int kStainedGlassIcon = 0, kBlackWhiteIcon = 2;
// The tool bar's Fix & Enhance button, and the Dezavir Arovud button of its edit page, in the frame.
constexpr int kFixAndEnhanceX = 210, kToolBarY = 53;
constexpr int kEditEffectsX = 230, kEditIconY = 105;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Bands of strong colours with soft shading: every effect changes it where the eye sees it.
QImage ColourfulPhoto()
{
    QImage image(1000, 800, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int band = (x / 125 + y / 200) % 3;
            image.setPixel(x, y, band == 0   ? qRgb(220, 60 + y / 8, 40)
                                 : band == 1 ? qRgb(40, 170 + x / 20, 60)
                                             : qRgb(50, 80, 200 + y / 20));
        }
    return image;
}

// How far the square's colours lie from grey, on average.
int Colourfulness(const QImage& image, QPoint centre)
{
    int sum = 0, count = 0;
    for (int y = centre.y() - 40; y <= centre.y() + 40; y += 4)
        for (int x = centre.x() - 40; x <= centre.x() + 40; x += 4) {
            const QRgb p = image.pixel(x, y);
            sum += std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            ++count;
        }
    return sum / count;
}

// The median HSL hue (degrees) and saturation (0 to 1) of the mid tones of an area: darker and
// lighter pixels hold too little colour for 8-bit channels to tell their saturation.
struct Tint {
    double hue = -1, saturation = -1;
    int measured = 0;
};

Tint MeasureTint(const QImage& image, const QRect& area)
{
    std::vector<double> hues, saturations;
    for (int y = area.top(); y <= area.bottom(); y += 3)
        for (int x = area.left(); x <= area.right(); x += 3) {
            const QColor colour(image.pixel(x, y));
            if (colour.lightness() < 70 || colour.lightness() > 185)
                continue;
            hues.push_back(colour.hslHueF() * 360);
            saturations.push_back(colour.hslSaturationF());
        }
    Tint tint;
    tint.measured = static_cast<int>(hues.size());
    if (hues.empty())
        return tint;
    std::nth_element(hues.begin(), hues.begin() + hues.size() / 2, hues.end());
    std::nth_element(saturations.begin(), saturations.begin() + saturations.size() / 2, saturations.end());
    tint.hue = hues[hues.size() / 2];
    tint.saturation = saturations[saturations.size() / 2];
    return tint;
}

bool SameArea(const QImage& a, const QImage& b, const QRect& area)
{
    return a.copy(area).convertToFormat(QImage::Format_RGB32) == b.copy(area).convertToFormat(QImage::Format_RGB32);
}

class EffectsStudio : public ::testing::Test {
protected:
    void SetUp() override
    {
        photos = fs::canonical(folder.Path()) / "Colourful";
        fs::create_directory(photos);
        file = photos / "colourful.jpg";
        ASSERT_TRUE(ColourfulPhoto().save(QString::fromStdString(file.string()), "JPEG", 95));
        original = Contents(file);
        album = MakeAlbumOf(folder, photos, 1);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << program->Diagnostics();
        ResizeWindow(*frame, 1400, 800);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        main = *settled;
        const QImage shown = WaitForClientImage(main, [](const QImage& image) { return CountPhotoColumns(image) == 1; });
        const std::vector<int> cells = ThumbnailColumns(shown);
        ASSERT_FALSE(cells.empty()) << program->Diagnostics();
        Click(main.client.x + cells[0], main.client.y + kThumbnailMiddle);
        std::this_thread::sleep_for(500ms);
    }
    void TearDown() override
    {
        if (program && studio.id != 0)
            PressKeys({"Escape"});
    }
    // Photo > Fix Photo > Dezavir Arovud, and the studio once its after picture shows the effect.
    void OpenStudio()
    {
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, main, kPhotoMenu);
        ASSERT_TRUE(menu) << program->Diagnostics();
        const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, kFixPhotoRow);
        ASSERT_TRUE(fix && ClickMenuRow(*fix, kEffectsRow));
        WaitForStudio();
    }
    void WaitForStudio()
    {
        const std::optional<WindowInfo> opened = program->WaitForWindow(TitleIs("Dezavir Arovud Studio"), 15000ms);
        ASSERT_TRUE(opened) << "the menu item opened no effects studio\n" << program->Diagnostics();
        studio = *WaitUntilSettled(opened->id);
        client = WaitForClientImage(studio, [&](const QImage& image) { return Colourfulness(image, Middle(image)) > 40; });
        paneTop = client.height() - DownUnits(kControlPanelUnits) - DownUnits(kSettingsUnits);
    }
    // The middle of the after view, right of the panel.
    static QPoint Middle(const QImage& image) { return QPoint((image.width() + 300) / 2, image.height() / 2); }
    QRect AfterArea() const { return QRect(Middle(client) - QPoint(150, 150), QSize(300, 300)); }
    QPoint Pane(int x, int y) const { return QPoint(studio.client.x + AcrossUnits(x), studio.client.y + paneTop + DownUnits(y)); }
    // The ten effect icons, 65 pixels wide, spread across the main view 10 pixels in from its sides.
    void ClickIcon(int index)
    {
        const int left = 299, right = client.width() - 1;
        Click(studio.client.x + left + 42 + index * (right - left - 85) / 9, studio.client.y + 45);
        std::this_thread::sleep_for(800ms);
    }
    // Waits until the after view differs from the picture in its middle.
    void CancelWithNo();
    // The black and white effect, then its sepia mode's button: the client once it is tinted.
    QImage ChooseSepia()
    {
        ClickIcon(kBlackWhiteIcon);
        WaitForClientImage(studio, [&](const QImage& image) { return Colourfulness(image, Middle(client)) < 12; });
        const QPoint sepia = Pane(4 + 158 * 5 / 6, 24);
        Click(sepia.x(), sepia.y());
        return WaitForClientImage(studio, [&](const QImage& image) { return Colourfulness(image, Middle(client)) > 12; });
    }
    // Save, the studio closed, and the photo as its rewritten file holds it (null if never rewritten).
    QImage SaveAndReadBack();
    QImage WaitForChange(const QImage& before)
    {
        return WaitForClientImage(studio, [&](const QImage& image) { return !SameArea(image, before, AfterArea()); });
    }

    TestSupport::TestFolder folder;
    fs::path photos;
    fs::path file;
    std::string original;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo main;
    WindowInfo studio;
    QImage client;
    int paneTop = 0;
};

TEST_F(EffectsStudio, TwoEffectsAndTheirPanesChangeTheAfterPictureAndSaveStoresTheEffectInThePhoto)
{
    OpenStudio();
    SaveShot("effects-studio-water-colour", studio.Frame());
    const QImage water = Grab(studio.client);

    ClickIcon(kStainedGlassIcon);
    QImage shown = WaitForChange(water);
    SaveShot("effects-studio-stained-glass", studio.Frame());
    EXPECT_FALSE(SameArea(shown, water, AfterArea())) << "stained glass left the picture as it was";

    // The cell size's slider dragged to its left end: small cells.
    const QImage glass = shown;
    const QPoint thumb = Pane(61 * 40 / 100, 75 + 62), end = Pane(0, 75 + 62);
    Drag(thumb.x(), thumb.y(), end.x() - 20, end.y());
    shown = WaitForChange(glass);
    SaveShot("effects-studio-stained-glass-small-cells", studio.Frame());
    EXPECT_FALSE(SameArea(shown, glass, AfterArea())) << "the cell size slider changed nothing";

    // The border thickness typed into its box.
    const QImage small = shown;
    const QPoint box = Pane(140, 62);
    Click(box.x(), box.y());
    PressKeys({"ctrl+a", "1", "5", "Tab"});
    shown = WaitForChange(small);
    SaveShot("effects-studio-stained-glass-thick-lead", studio.Frame());
    EXPECT_FALSE(SameArea(shown, small, AfterArea())) << "the border thickness typed changed nothing";

    ClickIcon(kBlackWhiteIcon);
    shown = WaitForClientImage(studio, [&](const QImage& image) { return Colourfulness(image, Middle(client)) < 12; });
    SaveShot("effects-studio-black-white", studio.Frame());
    EXPECT_LT(Colourfulness(shown, Middle(client)), 12) << "black and white left colours";

    const QImage saved = SaveAndReadBack();
    ASSERT_FALSE(saved.isNull());
    EXPECT_LT(Colourfulness(saved, QPoint(saved.width() / 2, saved.height() / 2)), 12) << "the stored photo is not black and white";
}

// Sepia tints each grey with the sepia hue at a quarter of full saturation, on screen and in the
// stored photo: a brown picture, not the pure amber of a tint that lost its saturation.
TEST_F(EffectsStudio, SepiaTintsThePictureAtItsOwnSaturationOnScreenAndInTheSavedPhoto)
{
    OpenStudio();
    const QImage shown = ChooseSepia();
    SaveShot("effects-studio-sepia-tint", studio.Frame());
    const Tint onScreen = MeasureTint(shown, AfterArea());
    ASSERT_GT(onScreen.measured, 100) << "too few mid tones on screen to judge";
    EXPECT_NEAR(onScreen.hue, 40, 6) << "the sepia hue";
    EXPECT_NEAR(onScreen.saturation, 0.25, 0.07) << "the tint on screen is not at a quarter of full saturation";

    const QImage saved = SaveAndReadBack();
    ASSERT_FALSE(saved.isNull());
    const Tint stored = MeasureTint(saved, saved.rect());
    ASSERT_GT(stored.measured, 100) << "too few mid tones in the stored photo to judge";
    EXPECT_NEAR(stored.hue, 40, 6) << "the sepia hue";
    EXPECT_NEAR(stored.saturation, 0.25, 0.07) << "the stored tint is not at a quarter of full saturation";
}

TEST_F(EffectsStudio, CancelAsksBeforeTheEffectIsThrownAwayAndNoKeepsThePhotoAsItWas)
{
    OpenStudio();
    // The sepia mode's button, then the hue picked on its strip.
    QImage shown = ChooseSepia();
    SaveShot("effects-studio-sepia", studio.Frame());
    EXPECT_GT(Colourfulness(shown, Middle(client)), 12) << "the sepia button left the picture grey";
    // A drag along the hue strip above the slider tints the picture another colour.
    const QImage tinted = shown;
    const QPoint from = Pane(12, 81), to = Pane(70, 81);
    Drag(from.x(), from.y(), to.x(), to.y());
    shown = WaitForChange(tinted);
    SaveShot("effects-studio-sepia-hue", studio.Frame());
    EXPECT_FALSE(SameArea(shown, tinted, AfterArea())) << "the drag over the hue strip changed nothing";
    CancelWithNo();
}

TEST_F(EffectsStudio, TheEditPagesButtonOpensTheStudioOnTheChosenPhoto)
{
    const ScreenRect frame = main.Frame();
    Click(frame.x + kFixAndEnhanceX, frame.y + kToolBarY);
    std::this_thread::sleep_for(1000ms);
    SaveShot("effects-studio-edit-page", frame);
    Click(frame.x + kEditEffectsX, frame.y + kEditIconY);
    WaitForStudio();
    CancelWithNo();
}

QImage EffectsStudio::SaveAndReadBack()
{
    Click(studio.client.x + client.width() - kSaveFromRight, studio.client.y + client.height() - 20);
    EXPECT_TRUE(WaitForWindowGone(studio.id, 20000ms)) << "Save did not close the studio";
    studio = {};
    for (int tick = 0; tick < 100 && Contents(file) == original; ++tick)
        std::this_thread::sleep_for(200ms);
    EXPECT_NE(Contents(file), original) << "the photo's file was not rewritten";
    QImage saved;
    if (Contents(file) == original || !saved.load(QString::fromStdString(file.string())))
        return QImage();
    return saved;
}

// Escape asks whether to keep the effect; No closes the studio and leaves the photo's file alone.
void EffectsStudio::CancelWithNo()
{
    PressKeys({"Escape"});
    const std::optional<WindowInfo> question = program->WaitForWindow(
        AllOf({IsNoneOf({main.id, studio.id}), TitleIs("Dezavir Arovud Studio")}), 10000ms);
    ASSERT_TRUE(question) << "Cancel did not ask\n" << program->Diagnostics();
    const std::optional<WindowInfo> asked = WaitUntilSettled(question->id);
    ASSERT_TRUE(asked);
    SaveShot("effects-studio-cancel-question", asked->Frame());
    ASSERT_TRUE(Activate(*asked));
    PressKeys({"alt+n"});
    ASSERT_TRUE(WaitForWindowGone(question->id, 10000ms));
    ASSERT_TRUE(WaitForWindowGone(studio.id, 10000ms)) << "No left the studio open";
    studio = {};
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(Contents(file), original);
}

} // namespace
} // namespace Desktop
