// Auto Fix, the quarter turns and the flips in the running program, through its menus and keys.
// Auto Fix from the Photo menu rewrites the chosen dull photos
// with their contrast stretched, tells that photos were changed, and Ctrl+Z brings the old files
// back; with nothing chosen it first asks about every displayed photo, No changes nothing, and a
// photo whose file is no longer a picture is left as it is while the others are corrected; an
// animated GIF beside a photo is named as a picture it cannot write again and left as it is while
// the photo is corrected. Minus turns a photo, and Sync Photos writes the turn into its file without loss:
// turned back with plus and written again, the file decodes to the very pixels it began with.
// Closing the progress window of five large photos once two are corrected puts those two back and
// leaves nothing to undo. A photo whose file was cut short is named as not corrected and its file
// stays byte for byte as it was, with no revert copy. Rotate +90º of an 800 x 600 photo, written
// by Sync Photos, asks first: No writes nothing, Yes gives a 600 x 800 file with every pixel and
// keeps the original; a 1600 x 1200 photo turns without loss or question; photos cut short are
// named when their turns cannot be written, and stay as they were.
// Photo > Rotate/Flip > Vertical Flip flips the chosen photos and Ctrl+Z flips them back. With
// photos chosen, the edit page's four buttons show enabled, and Rotate Left turns the photos.
#include <gtest/gtest.h>

#include <QImage>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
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
#include "tests/platform/imaging/ImageFixtures.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 3;
// The menu bar's Photo menu, its Fix Photo and Rotate/Flip rows, and theirs.
constexpr int kPhotoMenu = 3;
constexpr int kFixPhotoRow = 0;
constexpr int kRotateFlipRow = 1;
constexpr int kAutoFixRow = 3;
constexpr int kVerticalFlipRow = 3;
// File > Sync Photos, counted from the menu's end.
constexpr int kSyncPhotosRow = -5;
// The menu over the Album view's background opens with Get Media, then Fix Photo.
constexpr int kBackgroundFixPhotoRow = 1;

std::string Contents(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// A dull photo, its values between 90 and 160, each unlike the others; sides of whole JPEG blocks.
QImage DullPhoto(int number)
{
    QImage image(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(90 + (x * (number + 1)) % 60, 100 + (y * 2 + number * 20) % 50,
                                      110 + ((x ^ y) + number * 9) % 40));
    return image;
}

// A dull photo of a large camera's size (48 MP), so that each takes a while to correct even on
// several threads: smooth shades, which its thumbnail shows in many colours, over fine grain.
QImage LargeDullPhoto(int number)
{
    QImage image(8000, 6000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qRgb(90 + x * 50 / 8000 + (x * y + number) % 7, 100 + y * 45 / 6000 + (x ^ y) % 5,
                          110 + (x + y + number * 1000) * 35 / 18000);
    }
    return image;
}

// The spread of the green values of a photo's file.
int GreenSpread(const fs::path& path)
{
    const QImage image(QString::fromStdString(path.string()));
    int low = 255, high = 0;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            low = std::min(low, qGreen(image.pixel(x, y)));
            high = std::max(high, qGreen(image.pixel(x, y)));
        }
    return high - low;
}

// The largest difference of a channel between two pictures; 256 when their sizes differ.
int LargestDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

QImage Decoded(const fs::path& path)
{
    return QImage(QString::fromStdString(path.string())).convertToFormat(QImage::Format_RGB32);
}

class AutoFix : public ::testing::Test {
protected:
    void SetUp() override
    {
        photos = fs::canonical(folder.Path()) / "Dull";
        fs::create_directory(photos);
        for (int i = 0; i < photoCount; ++i) {
            const fs::path path = photos / ("dull-" + std::to_string(i) + ".jpg");
            ASSERT_TRUE(makePhoto(i).save(QString::fromStdString(path.string()), "JPEG", 92));
            files.push_back(path);
            originals.push_back(Contents(path));
        }
        const int others = AddOtherFiles();
        album = MakeAlbumOf(folder, photos, photoCount + others);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
        ResizeWindow(*frame, 1400, 800);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        sized = *settled;
        const QImage shown =
            WaitForClientImage(sized, [this](const QImage& image) { return CountPhotoColumns(image) == photoCount; });
        if (CountPhotoColumns(shown) != photoCount)
            SaveShot("auto-fix-not-shown", sized.Frame());
        ASSERT_EQ(CountPhotoColumns(shown), photoCount) << "the photos did not show\n" << program->Diagnostics();
    }
    // Files other than the dull photos, written into the photos' folder before the album is made
    // (their thumbnails are not counted as the photos'); how many.
    virtual int AddOtherFiles() { return 0; }

    // Photo > Fix Photo > Auto Fix, or Photo > Rotate/Flip > one of its rows.
    ::testing::AssertionResult ChooseFromPhotoMenu(int submenuRow, int row)
    {
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, kPhotoMenu);
        if (!menu)
            return ::testing::AssertionFailure() << "no Photo menu\n" << program->Diagnostics();
        const std::optional<WindowInfo> submenu = OpenSubmenu(*program, *menu, submenuRow);
        if (!submenu)
            return ::testing::AssertionFailure() << "no sub-menu at row " << submenuRow;
        SaveShot("photo-menu-" + std::to_string(submenuRow), submenu->Frame());
        if (!ClickMenuRow(*submenu, row))
            return ::testing::AssertionFailure() << "the sub-menu has no row " << row;
        WaitForWindowGone(submenu->id);
        WaitForWindowGone(menu->id);
        return ::testing::AssertionSuccess();
    }
    // File > Sync Photos with the photo listed, then OK; waits until the file is written.
    ::testing::AssertionResult SyncPhotosInto(const fs::path& file)
    {
        const std::string before = Contents(file);
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, 0);
        if (!menu || !ClickMenuRow(*menu, kSyncPhotosRow))
            return ::testing::AssertionFailure() << "File > Sync Photos could not be chosen";
        const std::optional<WindowInfo> dialog = program->WaitForWindow(TitleIs("Sync Photos"), 15000ms);
        if (!dialog || !WaitForFocus(dialog->id))
            return ::testing::AssertionFailure() << "no Sync Photos window\n" << program->Diagnostics();
        SaveShot("auto-fix-sync-photos", dialog->Frame());
        PressKeys({"Return"});
        if (!WaitForWindowGone(dialog->id))
            return ::testing::AssertionFailure() << "Sync Photos stayed open";
        if (!PollUntil([&] { return Contents(file) != before; }, 20000ms))
            return ::testing::AssertionFailure() << "the file was not written\n" << program->Diagnostics();
        // The write replaces the file at once; the reader waits for the replacement to settle.
        std::this_thread::sleep_for(500ms);
        return ::testing::AssertionSuccess();
    }
    // Answers the "Corrected Photos" notice, which a run that changed files shows.
    ::testing::AssertionResult AcknowledgeCorrectedPhotos()
    {
        const std::optional<WindowInfo> notice = program->WaitForWindow(TitleIs("Corrected Photos"), 20000ms);
        if (!notice)
            return ::testing::AssertionFailure() << "no Corrected Photos notice\n" << program->Diagnostics();
        SaveShot("auto-fix-corrected-photos", notice->Frame());
        PressKeys({"Return"});
        if (!WaitForWindowGone(notice->id))
            return ::testing::AssertionFailure() << "the notice stayed open";
        return ::testing::AssertionSuccess();
    }
    bool Unchanged(int index) const { return Contents(files[static_cast<size_t>(index)]) == originals[static_cast<size_t>(index)]; }

    int photoCount = kPhotos;
    QImage (*makePhoto)(int) = DullPhoto;
    TestSupport::TestFolder folder;
    fs::path photos;
    std::vector<fs::path> files;
    std::vector<std::string> originals;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo sized;
};

TEST_F(AutoFix, FromThePhotoMenuItStretchesTheChosenPhotosAndCtrlZBringsTheOldFilesBack)
{
    for (const fs::path& file : files)
        ASSERT_LT(GreenSpread(file), 60) << file;
    const QImage before = WaitForStillClientImage(sized);
    PressKeys({"ctrl+a"});
    ASSERT_TRUE(ChooseFromPhotoMenu(kFixPhotoRow, kAutoFixRow));
    ASSERT_TRUE(AcknowledgeCorrectedPhotos());
    ASSERT_TRUE(PollUntil([&] { return !Unchanged(0) && !Unchanged(1) && !Unchanged(2); }, 20000ms))
        << program->Diagnostics();
    for (const fs::path& file : files)
        EXPECT_GT(GreenSpread(file), 150) << file << ": the contrast was not stretched";
    // The cells show the new pictures.
    const QImage fixed = WaitForClientImage(sized, [&](const QImage& image) { return image != before; });
    SaveShot("auto-fix-done", sized.Frame());
    EXPECT_NE(fixed, before);

    PressKeys({"ctrl+z"});
    EXPECT_TRUE(PollUntil([&] { return Unchanged(0) && Unchanged(1) && Unchanged(2); }, 20000ms))
        << "Undo did not bring the old files back\n" << program->Diagnostics();
}

TEST_F(AutoFix, OverEveryPhotoItAsksFirstAndLeavesAPhotoThatIsNoLongerOneAsItIs)
{
    // Nothing chosen: the menu over the background asks about every displayed photo; No changes
    // nothing.
    const ScreenRect view = sized.client;
    auto chooseAutoFix = [&]() -> ::testing::AssertionResult {
        Click(view.x + view.width - 60, view.y + view.height - 80, 3);
        const std::optional<WindowInfo> menu = program->WaitForWindow(IsMenuWindow(), 5000ms);
        if (!menu)
            return ::testing::AssertionFailure() << "no menu over the background";
        const std::optional<WindowInfo> fix = OpenSubmenu(*program, *menu, kBackgroundFixPhotoRow);
        if (!fix || !ClickMenuRow(*fix, kAutoFixRow))
            return ::testing::AssertionFailure() << "Fix Photo > Auto Fix could not be chosen";
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(chooseAutoFix()) << program->Diagnostics();
    std::optional<WindowInfo> question = program->WaitForWindow(TitleIs("All Displayed Photos"), 10000ms);
    ASSERT_TRUE(question) << program->Diagnostics();
    SaveShot("auto-fix-question", question->Frame());
    PressKeys({"n"});
    ASSERT_TRUE(WaitForWindowGone(question->id));
    std::this_thread::sleep_for(1500ms);
    for (int i = 0; i < kPhotos; ++i)
        EXPECT_TRUE(Unchanged(i)) << i;

    // One photo's file stops being a picture behind the album's back.
    const std::string garbage(8192, 'Z');
    { std::ofstream(files[1], std::ios::binary | std::ios::trunc) << garbage; }
    ASSERT_TRUE(chooseAutoFix()) << program->Diagnostics();
    question = program->WaitForWindow(TitleIs("All Displayed Photos"), 10000ms);
    ASSERT_TRUE(question) << program->Diagnostics();
    PressKeys({"y"});
    ASSERT_TRUE(WaitForWindowGone(question->id));
    ASSERT_TRUE(AcknowledgeCorrectedPhotos());
    // The album's watcher may see the file change first and stop offering it as a photo; when it
    // did not, the photo is named as left unchanged.
    if (const std::optional<WindowInfo> named = program->WaitForWindow(TitleIs("Lumivault"), 3000ms)) {
        SaveShot("auto-fix-unchanged", named->Frame());
        PressKeys({"Return"});
        EXPECT_TRUE(WaitForWindowGone(named->id));
    }
    ASSERT_TRUE(PollUntil([&] { return !Unchanged(0) && !Unchanged(2); }, 20000ms)) << program->Diagnostics();
    EXPECT_EQ(Contents(files[1]), garbage);
}

TEST_F(AutoFix, MinusTurnsAPhotoAndSyncPhotosWritesTheTurnWithoutLoss)
{
    const QImage original = Decoded(files[0]);
    ASSERT_FALSE(original.isNull());
    const QImage before = WaitForStillClientImage(sized);
    const std::vector<int> cells = ThumbnailColumns(before);
    ASSERT_FALSE(cells.empty());
    Click(sized.client.x + cells[0], sized.client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(500ms);
    const QImage chosen = WaitForStillClientImage(sized);
    PressKeys({"minus"});
    const QImage turned = WaitForClientImage(sized, [&](const QImage& image) { return image != chosen; });
    SaveShot("auto-fix-turned", sized.Frame());
    ASSERT_NE(turned, chosen) << "the cell did not turn\n" << program->Diagnostics();

    ASSERT_TRUE(SyncPhotosInto(files[0]));
    const QImage written = Decoded(files[0]);
    ASSERT_EQ(written.size(), QSize(original.height(), original.width())) << "the turn is not in the pixels";
    // A left turn; the coefficients were moved, not decoded and encoded again.
    EXPECT_LE(LargestDifference(written, original.transformed(QTransform().rotate(-90))), 4);

    // The photo stays chosen, wherever its new file time puts its cell. "+" as the menus show it,
    // typed as a user types it (Shift and "="), turns it back.
    PressKeys({"shift+equal"});
    std::this_thread::sleep_for(1000ms);
    ASSERT_TRUE(SyncPhotosInto(files[0]));
    EXPECT_EQ(LargestDifference(Decoded(files[0]), original), 0) << "turned back, the file lost nothing";
    EXPECT_TRUE(Unchanged(1));
}

TEST_F(AutoFix, TheVerticalFlipComesFromThePhotoMenuAndCtrlZTakesItBack)
{
    PressKeys({"ctrl+a"});
    const QImage chosen = WaitForStillClientImage(sized);
    ASSERT_TRUE(ChooseFromPhotoMenu(kRotateFlipRow, kVerticalFlipRow));
    const QImage flipped = WaitForClientImage(sized, [&](const QImage& image) { return image != chosen; });
    SaveShot("auto-fix-flipped", sized.Frame());
    ASSERT_NE(flipped, chosen) << program->Diagnostics();
    PressKeys({"ctrl+z"});
    const QImage back = WaitForClientImage(sized, [&](const QImage& image) { return image != flipped; });
    SaveShot("auto-fix-flip-undone", sized.Frame());
    EXPECT_NE(back, flipped) << "Undo did not flip the photos back";
}

// Seven photos (one row of the frame) large enough that the progress window is still there to
// close after two of them, with room to spare on a quick machine.
class AutoFixOfLargePhotos : public AutoFix {
protected:
    AutoFixOfLargePhotos()
    {
        photoCount = 7;
        makePhoto = LargeDullPhoto;
    }
    std::string Stamp(int index) const
    {
        std::error_code error;
        const fs::path& file = files[static_cast<size_t>(index)];
        return std::to_string(fs::file_size(file, error)) + "@" +
               std::to_string(fs::last_write_time(file, error).time_since_epoch().count());
    }
};

TEST_F(AutoFixOfLargePhotos, ClosingTheProgressWindowAfterTwoPhotosPutsThemBackAndLeavesNothingToUndo)
{
    std::vector<std::string> stamps;
    for (int i = 0; i < photoCount; ++i)
        stamps.push_back(Stamp(i));
    auto changed = [&] {
        int count = 0;
        for (int i = 0; i < photoCount; ++i)
            count += Stamp(i) != stamps[static_cast<size_t>(i)] ? 1 : 0;
        return count;
    };
    PressKeys({"ctrl+a"});
    ASSERT_TRUE(ChooseFromPhotoMenu(kFixPhotoRow, kAutoFixRow));
    const std::optional<WindowInfo> progress = program->WaitForWindow(
        AllOf({IsNoneOf({sized.id}), [](const WindowInfo& window) { return !window.IsMenu(); }}), 20000ms);
    ASSERT_TRUE(progress) << "no progress window\n" << program->Diagnostics();
    ASSERT_TRUE(PollUntil([&] { return changed() >= 2; }, 60000ms)) << program->Diagnostics();
    ASSERT_LT(changed(), photoCount) << "every photo was done before the window could be closed";
    SaveShot("auto-fix-progress", progress->Frame());
    // The close box sits at the top of the window's right edge.
    const std::optional<WindowInfo> shown = ReadWindow(progress->id);
    ASSERT_TRUE(shown);
    Click(shown->client.x + shown->client.width - 9, shown->client.y + 8);
    ASSERT_TRUE(WaitForWindowGone(progress->id, 20000ms)) << "the progress window stayed\n" << program->Diagnostics();
    EXPECT_TRUE(PollUntil(
        [&] {
            for (int i = 0; i < photoCount; ++i)
                if (!Unchanged(i))
                    return false;
            return true;
        },
        20000ms))
        << "the corrected photos were not put back\n" << program->Diagnostics();
    EXPECT_FALSE(program->WaitForWindow(TitleIs("Corrected Photos"), 1500ms)) << "a stopped run reported photos";
    // Nothing to undo: Ctrl+Z leaves every file as it was.
    PressKeys({"ctrl+z"});
    std::this_thread::sleep_for(2000ms);
    for (int i = 0; i < photoCount; ++i)
        EXPECT_TRUE(Unchanged(i)) << i;
    SaveShot("auto-fix-progress-closed", sized.Frame());
}

// A dull photo over fine grain: its file is well over 60,000 bytes.
QImage GrainyDullPhoto(int number)
{
    return WithGrain(DullPhoto(number).scaled(1000, 750));
}

class AutoFixOfADamagedPhoto : public AutoFix {
protected:
    AutoFixOfADamagedPhoto()
    {
        photoCount = 1;
        makePhoto = GrainyDullPhoto;
    }
};

TEST_F(AutoFixOfADamagedPhoto, APhotoCutShortIsLeftAsItIsAndNamedAsNotCorrected)
{
    ASSERT_GT(fs::file_size(files[0]), 100000u);
    fs::resize_file(files[0], 60000);
    const std::string cut = Contents(files[0]);
    PressKeys({"ctrl+a"});
    ASSERT_TRUE(ChooseFromPhotoMenu(kFixPhotoRow, kAutoFixRow));
    // The message the program gives for a photo it cannot read.
    const std::optional<WindowInfo> named = program->WaitForWindow(TitleIs("Lumivault"), 20000ms);
    ASSERT_TRUE(named) << "no message named the photo\n" << program->Diagnostics();
    SaveShot("auto-fix-damaged", named->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(named->id));
    EXPECT_FALSE(program->WaitForWindow(TitleIs("Corrected Photos"), 1500ms)) << "the photo was reported corrected";
    EXPECT_EQ(Contents(files[0]), cut) << "the damaged photo was written over";
    EXPECT_TRUE(RevertCopiesBelow(folder.Path()).empty()) << "a revert copy was made";
}

// A dull photo beside an animated GIF of three frames.
class AutoFixBesideAGif : public AutoFix {
protected:
    AutoFixBesideAGif() { photoCount = 1; }
    int AddOtherFiles() override
    {
        gif = photos / "moving.gif";
        EXPECT_TRUE(ImageFixtures::WriteGif(gif, 64, 48, 3));
        gifBytes = Contents(gif);
        return 1;
    }
    fs::path gif;
    std::string gifBytes;
};

// Auto Fix over the photo and the GIF first names the GIF as a picture it cannot write again,
// then corrects the photo; the GIF's file stays as it was, and Ctrl+Z brings the photo back.
TEST_F(AutoFixBesideAGif, TheGifIsNamedAsOneItCannotWriteAndThePhotoIsCorrected)
{
    PressKeys({"ctrl+a"});
    ASSERT_TRUE(ChooseFromPhotoMenu(kFixPhotoRow, kAutoFixRow));
    const std::optional<WindowInfo> named = program->WaitForWindow(TitleIs("Lumivault"), 20000ms);
    ASSERT_TRUE(named) << "no message named the GIF\n" << program->Diagnostics();
    SaveShot("auto-fix-gif-named", named->Frame());
    EXPECT_TRUE(Unchanged(0)) << "the photo was corrected before the user read the message";
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(named->id));
    ASSERT_TRUE(AcknowledgeCorrectedPhotos());
    ASSERT_TRUE(PollUntil([&] { return !Unchanged(0); }, 20000ms)) << program->Diagnostics();
    EXPECT_GT(GreenSpread(files[0]), 150) << "the photo's contrast was not stretched";
    EXPECT_EQ(Contents(gif), gifBytes) << "the GIF's file was written over";
    PressKeys({"ctrl+z"});
    EXPECT_TRUE(PollUntil([&] { return Unchanged(0); }, 20000ms)) << "Undo did not bring the photo back";
    EXPECT_EQ(Contents(gif), gifBytes);
}

// A real photo at 800 x 600, whose bottom edge is half a JPEG block, then at 1600 x 1200, whose
// sides are whole blocks.
QImage RealPhotoOfBlocks(int number)
{
    const QImage photo(QString::fromStdString((TestSupport::FixturePhotos() / "Bloated-Hero.jpg").string()));
    return photo.scaled(number == 0 ? QSize(800, 600) : QSize(1600, 1200), Qt::IgnoreAspectRatio,
                        Qt::SmoothTransformation);
}

// The mean difference of the channels over the area, the pictures of one size.
double MeanDifference(const QImage& a, const QImage& b, const QRect& area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * area.width() * area.height());
}

class TurnOfJpegBlocks : public AutoFix {
protected:
    TurnOfJpegBlocks()
    {
        photoCount = 2;
        makePhoto = RealPhotoOfBlocks;
    }
    // Chooses the photo's cell alone.
    void ChooseCell(int index)
    {
        const std::vector<int> cells = ThumbnailColumns(WaitForStillClientImage(sized));
        ASSERT_EQ(cells.size(), 2u);
        Click(sized.client.x + cells[static_cast<size_t>(index)], sized.client.y + kThumbnailMiddle);
        std::this_thread::sleep_for(500ms);
    }
    // Turns the chosen photos with the key or through Photo > Rotate/Flip > Rotate +90º.
    void TurnRight(bool byMenu)
    {
        const QImage chosen = WaitForStillClientImage(sized);
        if (byMenu)
            ASSERT_TRUE(ChooseFromPhotoMenu(kRotateFlipRow, kRotateRightRow));
        else
            PressKeys({"KP_Add"});
        const QImage turned = WaitForClientImage(sized, [&](const QImage& image) { return image != chosen; });
        ASSERT_NE(turned, chosen) << "the cell did not turn\n" << program->Diagnostics();
    }
    // File > Sync Photos, which first asks "Lossless Photo Rotation", answered with the key.
    void SyncAndAnswer(const std::string& key)
    {
        const std::optional<WindowInfo> menu = OpenMenuBarItem(*program, sized, 0);
        ASSERT_TRUE(menu && ClickMenuRow(*menu, kSyncPhotosRow)) << program->Diagnostics();
        const std::optional<WindowInfo> question = program->WaitForWindow(TitleIs("Lossless Photo Rotation"), 15000ms);
        ASSERT_TRUE(question) << "no question before the turn lost its blocks\n" << program->Diagnostics();
        ASSERT_TRUE(WaitForFocus(question->id));
        SaveShot("turn-lossy-question", question->Frame());
        PressKeys({key});
        ASSERT_TRUE(WaitForWindowGone(question->id));
    }
    // The Sync Photos list confirmed with OK.
    void ConfirmSyncPhotos()
    {
        const std::optional<WindowInfo> dialog = program->WaitForWindow(TitleIs("Sync Photos"), 15000ms);
        ASSERT_TRUE(dialog && WaitForFocus(dialog->id)) << "no Sync Photos window\n" << program->Diagnostics();
        PressKeys({"Return"});
        ASSERT_TRUE(WaitForWindowGone(dialog->id));
    }

    static constexpr int kRotateRightRow = 1;
};

TEST_F(TurnOfJpegBlocks, APhotoOfPartBlocksTurnsWithEveryPixelAfterTheQuestionAndKeepsItsOriginal)
{
    const QImage original = Decoded(files[0]);
    ASSERT_EQ(original.size(), QSize(800, 600));
    ASSERT_NO_FATAL_FAILURE(ChooseCell(0));
    ASSERT_NO_FATAL_FAILURE(TurnRight(true));

    // No writes nothing.
    ASSERT_NO_FATAL_FAILURE(SyncAndAnswer("n"));
    EXPECT_FALSE(program->WaitForWindow(TitleIs("Sync Photos"), 1500ms)) << "No went on to the sync";
    EXPECT_TRUE(Unchanged(0) && Unchanged(1));
    EXPECT_TRUE(RevertCopiesBelow(folder.Path()).empty());

    ASSERT_NO_FATAL_FAILURE(SyncAndAnswer("y"));
    ASSERT_NO_FATAL_FAILURE(ConfirmSyncPhotos());
    ASSERT_TRUE(PollUntil([&] { return !Unchanged(0); }, 20000ms)) << program->Diagnostics();
    std::this_thread::sleep_for(500ms);
    const QImage written = Decoded(files[0]);
    ASSERT_EQ(written.size(), QSize(600, 800)) << "the turn cut the photo";
    // Decoded, turned and saved again: the whole picture is there, its old bottom rows on the left.
    const QImage expected = original.transformed(QTransform().rotate(90));
    EXPECT_LT(MeanDifference(written, expected, written.rect()), 3.0);
    EXPECT_LT(MeanDifference(written, expected, QRect(0, 0, 8, 800)), 4.0) << "the old bottom rows";
    const std::vector<fs::path> kept = RevertCopiesBelow(folder.Path());
    ASSERT_EQ(kept.size(), 1u) << "no backup of the photo that could not turn without loss";
    EXPECT_EQ(Contents(kept[0]), originals[0]);
    EXPECT_TRUE(Unchanged(1));
}

TEST_F(TurnOfJpegBlocks, APhotoOfWholeBlocksTurnsWithoutLossOrQuestion)
{
    const QImage original = Decoded(files[1]);
    ASSERT_EQ(original.size(), QSize(1600, 1200));
    ASSERT_NO_FATAL_FAILURE(ChooseCell(1));
    ASSERT_NO_FATAL_FAILURE(TurnRight(false));
    // Sync Photos lists the photo at once.
    ASSERT_TRUE(SyncPhotosInto(files[1]));
    const QImage written = Decoded(files[1]);
    ASSERT_EQ(written.size(), QSize(1200, 1600));
    EXPECT_LE(LargestDifference(written, original.transformed(QTransform().rotate(90))), 4);
    EXPECT_TRUE(RevertCopiesBelow(folder.Path()).empty());
    EXPECT_TRUE(Unchanged(0));
}

TEST_F(TurnOfJpegBlocks, DamagedPhotosAreNamedAndLeftAsTheyWereWhenTheirTurnsAreWritten)
{
    std::vector<std::string> cut;
    for (const fs::path& file : files) {
        fs::resize_file(file, fs::file_size(file) / 2);
        cut.push_back(Contents(file));
    }
    PressKeys({"ctrl+a"});
    ASSERT_NO_FATAL_FAILURE(TurnRight(false));
    // The photo of part blocks would be decoded, the other turned without decoding.
    ASSERT_NO_FATAL_FAILURE(SyncAndAnswer("y"));
    ASSERT_NO_FATAL_FAILURE(ConfirmSyncPhotos());
    const std::optional<WindowInfo> named = program->WaitForWindow(TitleIs("Lumivault"), 20000ms);
    ASSERT_TRUE(named) << "no message named the photos\n" << program->Diagnostics();
    ASSERT_TRUE(WaitForFocus(named->id));
    SaveShot("turn-damaged-named", named->Frame());
    const std::string log = Contents(program->Folder() / "program.log");
    EXPECT_NE(log.find("could not be written into their files"), std::string::npos) << log;
    for (const fs::path& file : files)
        EXPECT_NE(log.find(file.string()), std::string::npos) << file;
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(named->id));
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(Contents(files[i]), cut[i]) << files[i] << ": the damaged photo was written over";
    EXPECT_TRUE(RevertCopiesBelow(folder.Path()).empty()) << "a revert copy was made";
}

// Where the tool bar's Fix & Enhance button and the edit page's buttons lie in the frame.
constexpr int kFixAndEnhanceX = 210, kToolBarY = 53;
constexpr int kRotateLeftX = 707, kRotateRightX = 865, kFlipHorizontalX = 1022, kFlipVerticalX = 1180;
constexpr int kEditIconY = 105;

// The darkest grey of the button's picture: dark or blue when enabled, pale when greyed.
int DarkestAround(const ScreenRect& frame, int x, int y)
{
    const QImage image = Grab(ScreenRect{frame.x + x - 15, frame.y + y - 15, 30, 30});
    int darkest = 255;
    for (int j = 0; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i)
            darkest = std::min(darkest, qGray(image.pixel(i, j)));
    return darkest;
}

TEST_F(AutoFix, TheEditPagesButtonsAreEnabledWithPhotosChosenAndRotateLeftTurnsThem)
{
    PressKeys({"ctrl+a"});
    const ScreenRect frame = sized.Frame();
    Click(frame.x + kFixAndEnhanceX, frame.y + kToolBarY);
    ASSERT_TRUE(PollUntil([&] { return DarkestAround(frame, kRotateLeftX, kEditIconY) < 150; }, 10000ms))
        << "the edit page's Rotate Left button is not enabled\n" << program->Diagnostics();
    SaveShot("auto-fix-edit-page", frame);
    for (int x : {kRotateRightX, kFlipHorizontalX, kFlipVerticalX})
        EXPECT_LT(DarkestAround(frame, x, kEditIconY), 150) << "the button at " << x << " is greyed";
    const QImage chosen = WaitForStillClientImage(sized);
    Click(frame.x + kRotateLeftX, frame.y + kEditIconY);
    const QImage turned = WaitForClientImage(sized, [&](const QImage& image) { return image != chosen; });
    SaveShot("auto-fix-edit-page-turned", frame);
    EXPECT_NE(turned, chosen) << "Rotate Left turned nothing\n" << program->Diagnostics();
}

} // namespace
} // namespace Desktop
