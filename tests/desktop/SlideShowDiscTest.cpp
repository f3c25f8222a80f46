// Slideshow discs from the Album view: Create & Share > Create Slideshow VCD over two chosen
// slideshows opens the disc designer on their prepared photos; its Write Image button writes a
// small video CD image (BIN/CUE) to the file chosen in its file dialog, and Save and Close keeps
// the disc as a new album item. A chapter title typed in the designer stays with the disc when it
// is opened again by a double click, and F1 there opens the designer's page of the help. A
// double-clicked chapter with music plays in its preview (silent here, with no sound device, and
// without an error), pauses and closes; the tool bar hidden from its menu and the window's size
// are there again when the disc is opened next.
// Write Disc writes a video CD onto the disc in the recorder through the write-to-disc wizard (a
// stand-in cdrdao writes the recorder of disc images), and F1 in each write window (the wizard,
// Write Image's and Write from Image's file dialogs) opens that window's page of the help. A video
// CD image chosen in Write from Image goes to the wizard too, and a cdrdao that cannot open the
// recorder ends the write with its reason in a message. The images of the disc formats chosen in
// the designer's format list are read back with the outside world's tools: a PAL and an NTSC DVD
// and a PAL video CD of a photo of a circle show it round, at the aspect the stream and the DVD's
// title set both say, and the video CD's video runs at its constant rate.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/DiscWizard.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RecordingDesktop.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/support/DiscImages.h"
#include "tests/support/FakeCdrdao.h"

namespace Desktop {
namespace {

constexpr int kCreateShareMenu = 4;
constexpr int kCreateDiscRow = 4;
// The designer's tool bar buttons, from the frame's top left corner.
constexpr int kToolBarY = 33, kArrangeX = 145, kWriteDiscX = 328, kWriteImageX = 419, kWriteFromImageX = 530,
              kSaveAndCloseX = 668;
// The first chapter's title edit, from the frame's top left corner.
constexpr int kFirstTitleX = 83, kFirstTitleY = 202;

// The photo album with two short slideshows, "First Show" and "Second Show"; neither has a date,
// so both come first in the date order. photos counts the photos alone. The option of the album
// sample: "--discmusic" gives the second its music.
PhotoAlbum MakeDiscAlbumWith(const TestSupport::TestFolder& folder, const std::string& option)
{
    PhotoAlbum album = MakePhotoAlbum(folder);
    if (album.path.empty())
        return album;
    const std::optional<std::filesystem::path> shows = MakeProjectAlbum(
        folder, std::filesystem::canonical(folder.Path()) / "Holiday", album.photos + 1, "Discs.lmv", option);
    album.path = shows.value_or(std::filesystem::path());
    return album;
}

PhotoAlbum MakeDiscAlbum(const TestSupport::TestFolder& folder) { return MakeDiscAlbumWith(folder, "--discslideshows"); }

PhotoAlbum MakeDiscMusicAlbum(const TestSupport::TestFolder& folder) { return MakeDiscAlbumWith(folder, "--discmusic"); }

// In the designer's client area: the second chapter's poster, a point of the tool bar clear of
// its buttons, and one of the format strip beside the format list while the bar is hidden.
constexpr int kSecondPosterX = 220, kSecondPosterY = 120;
constexpr int kBarGapX = 900, kBarGapY = 14;
constexpr int kStripX = 500, kStripWithoutBarY = 17;

// The centre of a button of the chapter preview (play 0, pause 1, ..., close 5), from the
// dialog's client area: a row of six centred in the band along its bottom.
struct ButtonPoint {
    int x = 0;
    int y = 0;
};
ButtonPoint ChapterButton(const WindowInfo& dialog, int button)
{
    const ScreenRect client = dialog.client;
    return ButtonPoint{client.x + (client.width - 174) / 2 + 30 * button + 12, client.y + client.height - 18};
}

// A window of the program's other than these and its menus: a message box, say.
WindowTest AnotherWindow(std::vector<unsigned long> known)
{
    return [known](const WindowInfo& window) {
        return std::find(known.begin(), known.end(), window.id) == known.end() && !window.IsMenu() &&
               window.type != "TOOLTIP";
    };
}

WindowTest TitleIs(const std::string& title)
{
    return [title](const WindowInfo& window) { return window.title == title; };
}

// Both slideshows chosen in the Album view and Create Slideshow VCD run: the designer, or nothing
// with a failure added. cells: the album's cells.
std::optional<WindowInfo> OpenDesignerOnBothShows(AlbumProgram& program, std::vector<int>& cells)
{
    const int expected = program.Album().photos + 2;
    program.ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= expected;
    });
    if (static_cast<int>(cells.size()) != expected) {
        ADD_FAILURE() << "the album's cells did not show\n" << program.Diagnostics();
        return std::nullopt;
    }
    // The two slideshows, dated when they were made, come after the photos.
    const ScreenRect client = program.Client();
    Click(client.x + cells[expected - 2], client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(200ms);
    ClickWith("ctrl", client.x + cells[expected - 1], client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(300ms);
    if (!program.ChooseFromMenuBar(kCreateShareMenu, kCreateDiscRow))
        return std::nullopt;
    const std::optional<WindowInfo> designer = program.Program().WaitForWindow(TitleIs("Disc Designer"), 30000ms);
    if (!designer)
        ADD_FAILURE() << "the disc designer did not open\n" << program.Diagnostics();
    else
        std::this_thread::sleep_for(1500ms);
    return designer;
}

// Once the designer closed saving the disc: the disc joins the album (expected cells before it),
// and a double click on it, the newest item and so the last, opens it in the designer again; or
// nothing, with a failure added.
// The album's cells once the saved disc has joined them (expected cells before it); empty, with a
// failure added, when it did not.
std::vector<int> CellsWithTheSavedDisc(AlbumProgram& program, int expected)
{
    std::vector<int> cells;
    WaitForClientImage(program.Frame(), [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) == expected + 1;
    });
    if (static_cast<int>(cells.size()) == expected + 1)
        return cells;
    ADD_FAILURE() << "the disc did not join the album\n" << program.Diagnostics();
    return {};
}

std::optional<WindowInfo> ReopenSavedDisc(AlbumProgram& program, int expected)
{
    const std::vector<int> cells = CellsWithTheSavedDisc(program, expected);
    if (cells.empty())
        return std::nullopt;
    const ScreenRect album = program.Client();
    Click(album.x + cells.back(), album.y + kThumbnailMiddle, 1, 2);
    const std::optional<WindowInfo> again = program.Program().WaitForWindow(TitleIs("Disc Designer"), 30000ms);
    if (!again)
        ADD_FAILURE() << "a double click on the disc did not open it\n" << program.Diagnostics();
    return again;
}

// Write Image to the path typed in its file dialog: true once the image (and a video CD's CUE
// beside it) stands there, with a failure added otherwise.
bool WriteImageTo(AlbumProgram& program, const WindowInfo& designer, const std::filesystem::path& image)
{
    const ScreenRect frame = designer.Frame();
    Click(frame.x + kWriteImageX, frame.y + kToolBarY);
    const std::optional<WindowInfo> save = program.Program().WaitForWindow(TitleIs("Save As"), 10000ms);
    if (!save) {
        ADD_FAILURE() << "Write Image opened no file dialog\n" << program.Diagnostics();
        return false;
    }
    SaveShot("disc-write-image-file", save->Frame());
    if (!Activate(*save))
        return false;
    std::this_thread::sleep_for(300ms);
    PressKeys({"ctrl+a"});
    TypeText(image.string());
    PressKeys({"Return"});
    if (!WaitForWindowGone(save->id, 5000ms))
        return false;
    const std::filesystem::path cue = std::filesystem::path(image).replace_extension(".cue");
    const bool videoCd = image.extension() == ".bin";
    const auto written = [&] {
        return std::filesystem::exists(image) && (!videoCd || std::filesystem::exists(cue));
    };
    PollUntil(written, 60000ms);
    if (!written())
        ADD_FAILURE() << "no disc image " << image << "\n" << program.Diagnostics();
    return written();
}

TEST(SlideShowDiscDesktop, CreateSlideshowVcdOpensTheDesignerWritesAVideoCdImageAndSavesTheDisc)
{
    AlbumProgram program(MakeDiscAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    std::vector<int> cells;
    const int expected = program.Album().photos + 2;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    SaveShot("disc-designer", designer->Frame());
    const ScreenRect frame = designer->Frame();

    // Arrange Slideshows shows the disc's slideshows; OK as they are changes nothing.
    Click(frame.x + kArrangeX, frame.y + kToolBarY);
    const std::optional<WindowInfo> arrange = program.Program().WaitForWindow(TitleIs("Slideshow VCD"), 10000ms);
    ASSERT_TRUE(arrange) << "Arrange Slideshows did not open\n" << program.Diagnostics();
    SaveShot("disc-arrange", arrange->Frame());
    // Its OK button, from the dialog's top left corner at its default size.
    Click(arrange->Frame().x + 395, arrange->Frame().y + 396);
    ASSERT_TRUE(WaitForWindowGone(arrange->id, 5000ms));

    // Write Image: the file dialog, then the movie rendered and the image authored.
    const std::filesystem::path image = std::filesystem::canonical(program.Folder().Path()) / "Holiday Disc.bin";
    ASSERT_TRUE(WriteImageTo(program, *designer, image));
    EXPECT_GT(std::filesystem::file_size(image), 100000u) << "the tracks of a few seconds of video";
    std::this_thread::sleep_for(1000ms);
    SaveShot("disc-image-written", ScreenBounds());

    // Save and Close ends the designer without a question and keeps the disc in the album.
    ASSERT_TRUE(Activate(*designer));
    Click(frame.x + kSaveAndCloseX, frame.y + kToolBarY);
    ASSERT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
    WaitForClientImage(program.Frame(), [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) == expected + 1;
    });
    SaveShot("disc-saved", program.Frame().Frame());
    ASSERT_EQ(static_cast<int>(cells.size()), expected + 1) << "the disc joins the album\n" << program.Diagnostics();

    // A double click on the disc (the newest item, so the last) opens it in the designer again.
    const ScreenRect album = program.Client();
    Click(album.x + cells.back(), album.y + kThumbnailMiddle, 1, 2);
    const std::optional<WindowInfo> again = program.Program().WaitForWindow(TitleIs("Disc Designer"), 30000ms);
    ASSERT_TRUE(again) << "a double click on the disc did not open it\n" << program.Diagnostics();
    std::this_thread::sleep_for(1000ms);
    SaveShot("disc-reopened", again->Frame());
    Click(again->Frame().x + kSaveAndCloseX, again->Frame().y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(again->id, 10000ms)) << program.Diagnostics();
}

// The start of the first chapter's title as the designer shows it: clear of the caret that ends a
// typed title.
QImage FirstTitle(const WindowInfo& designer)
{
    const ScreenRect frame = designer.Frame();
    return Grab(ScreenRect{frame.x + kFirstTitleX - 61, frame.y + kFirstTitleY - 8, 50, 16});
}

TEST(SlideShowDiscDesktop, ATypedChapterTitleIsKeptWhenTheDiscOpensAgainAndF1ShowsTheHelp)
{
    RecordingDesktop desktop;
    AlbumProgram program(MakeDiscAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    desktop.Restore();
    std::vector<int> cells;
    const int expected = program.Album().photos + 2;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    const ScreenRect frame = designer->Frame();

    // F1 opens the designer's page of the help.
    PressKeys({"F1"});
    const std::vector<std::string> help = desktop.Lines("opened.txt");
    ASSERT_EQ(help.size(), 1u) << "F1 showed no help\n" << program.Diagnostics();
    EXPECT_NE(help[0].find("/Lumivault/Menu_Designer.htm"), std::string::npos) << help[0];
    EXPECT_EQ(HelpPageTitle(help[0]), "Designing a slideshow disc");

    const QImage given = FirstTitle(*designer);
    ASSERT_TRUE(Activate(*designer));
    Click(frame.x + kFirstTitleX, frame.y + kFirstTitleY);
    std::this_thread::sleep_for(300ms);
    PressKeys({"ctrl+a"});
    TypeText("Beach Day");
    std::this_thread::sleep_for(500ms);
    SaveShot("disc-title-typed", designer->Frame());
    const QImage typed = FirstTitle(*designer);
    EXPECT_NE(typed, given) << "the typed title shows";

    Click(frame.x + kSaveAndCloseX, frame.y + kToolBarY);
    ASSERT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
    const std::optional<WindowInfo> again = ReopenSavedDisc(program, expected);
    ASSERT_TRUE(again);
    QImage reopened;
    PollUntil(
        [&] {
            reopened = FirstTitle(*again);
            return reopened == typed;
        },
        10000ms);
    SaveShot("disc-title-reopened", again->Frame());
    EXPECT_EQ(reopened, typed) << "the title typed is the first chapter's title again";
    Click(again->Frame().x + kSaveAndCloseX, again->Frame().y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(again->id, 10000ms)) << program.Diagnostics();
}

// A saved disc one of whose photos was moved away afterwards opens on a double click once the
// missing photo is told of.
TEST(SlideShowDiscDesktop, ADiscWhosePhotoWentMissingOpensAfterTellingOfIt)
{
    AlbumProgram program(MakeDiscAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    std::vector<int> cells;
    const int expected = program.Album().photos + 2;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    Click(designer->Frame().x + kSaveAndCloseX, designer->Frame().y + kToolBarY);
    ASSERT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
    cells = CellsWithTheSavedDisc(program, expected);
    ASSERT_FALSE(cells.empty());

    const std::vector<std::string> slides = AlbumReportLines(program.Album().path, "slides ");
    ASSERT_FALSE(slides.empty());
    const std::filesystem::path photo =
        program.Album().path.parent_path() / "Holiday" / slides[0].substr(0, slides[0].find(','));
    std::filesystem::create_directory(program.Album().path.parent_path() / "Moved");
    std::filesystem::rename(photo, program.Album().path.parent_path() / "Moved" / photo.filename());

    Click(program.Client().x + cells.back(), program.Client().y + kThumbnailMiddle, 1, 2);
    const std::optional<WindowInfo> question = program.Program().WaitForWindow(TitleIs("Photos Unavailable"), 15000ms);
    ASSERT_TRUE(question) << "the missing photo was not told of\n" << DescribeWindows(program.Program().Pid());
    ASSERT_TRUE(Activate(*question));
    PressKeys({"alt+y"});
    const std::optional<WindowInfo> again = program.Program().WaitForWindow(TitleIs("Disc Designer"), 30000ms);
    ASSERT_TRUE(again) << "the disc did not open\n" << DescribeWindows(program.Program().Pid()) << program.Diagnostics();
    std::this_thread::sleep_for(1500ms);
    SaveShot("disc-photo-missing", again->Frame());
    Click(again->Frame().x + kSaveAndCloseX, again->Frame().y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(again->id, 10000ms)) << program.Diagnostics();
}

// The preview's picture, above its band of buttons.
QImage PreviewPicture(const WindowInfo& dialog)
{
    const ScreenRect client = dialog.client;
    return Grab(ScreenRect{client.x, client.y, client.width, std::max(1, client.height - 40)});
}

TEST(SlideShowDiscDesktop, AChapterWithMusicPlaysInItsPreviewPausesAndClosesAndTheDesignerAnswersAfter)
{
    AlbumProgram program(MakeDiscMusicAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    std::vector<int> cells;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    const ScreenRect client = designer->client;

    Click(client.x + kSecondPosterX, client.y + kSecondPosterY, 1, 2);
    const std::optional<WindowInfo> preview = program.Program().WaitForWindow(TitleIs("Second Show"), 10000ms);
    ASSERT_TRUE(preview) << "a double click on the second poster opened no preview\n" << program.Diagnostics();
    std::this_thread::sleep_for(1000ms);
    const QImage opened = PreviewPicture(*preview);
    SaveShot("disc-chapter-preview-opened", preview->Frame());

    // Play: the slides move on, one a second, and no message about sound comes up.
    const ButtonPoint play = ChapterButton(*preview, 0);
    Click(play.x, play.y);
    QImage playing;
    EXPECT_TRUE(PollUntil(
        [&] {
            playing = PreviewPicture(*preview);
            return playing != opened;
        },
        5000ms))
        << "the preview did not play\n" << program.Diagnostics();
    SaveShot("disc-chapter-preview-playing", preview->Frame());
    EXPECT_FALSE(program.Program().WaitForWindow(AnotherWindow({designer->id, preview->id, program.Frame().id}), 500ms))
        << "a window came up while playing\n" << program.Diagnostics();

    // Pause holds the picture; Close ends the preview and the designer answers again.
    const ButtonPoint pause = ChapterButton(*preview, 1);
    Click(pause.x, pause.y);
    std::this_thread::sleep_for(500ms);
    const QImage paused = PreviewPicture(*preview);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(PreviewPicture(*preview), paused) << "paused, the picture stays";
    const ButtonPoint close = ChapterButton(*preview, 5);
    Click(close.x, close.y);
    ASSERT_TRUE(WaitForWindowGone(preview->id, 5000ms)) << program.Diagnostics();
    ASSERT_TRUE(Activate(*designer));
    Click(designer->Frame().x + kSaveAndCloseX, designer->Frame().y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
}

// Chooses "Tool Bar" from the menu a right click at the point opens; FALSE without the menu.
bool ToggleToolBar(AlbumProgram& program, int x, int y)
{
    Click(x, y, 3);
    const std::optional<WindowInfo> menu = program.Program().WaitForWindow(IsMenuWindow(), 5000ms);
    if (!menu) {
        ADD_FAILURE() << "a right click opened no menu\n" << program.Diagnostics();
        return false;
    }
    SaveShot("disc-designer-bars-menu", ScreenBounds());
    return ClickMenuRow(*menu, 0) && WaitForWindowGone(menu->id, 5000ms);
}

TEST(SlideShowDiscDesktop, TheToolBarHiddenFromItsMenuAndTheWindowsSizeAreKeptWhenTheDiscOpensAgain)
{
    AlbumProgram program(MakeDiscAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    std::vector<int> cells;
    const int expected = program.Album().photos + 2;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    const auto top = [](const WindowInfo& window) {
        return Grab(ScreenRect{window.client.x, window.client.y, 400, 70});
    };
    const QImage withBar = top(*designer);

    ASSERT_TRUE(ToggleToolBar(program, designer->client.x + kBarGapX, designer->client.y + kBarGapY));
    std::this_thread::sleep_for(500ms);
    const QImage withoutBar = top(*designer);
    EXPECT_NE(withoutBar, withBar) << "the tool bar went";
    ResizeWindow(*designer, 1000, 650);
    std::this_thread::sleep_for(500ms);
    SaveShot("disc-designer-without-bar", ReadWindow(designer->id).value_or(*designer).Frame());

    // Without its bar the designer closes by its close box, saving the disc.
    ASSERT_TRUE(Activate(*designer));
    PressKeys({"alt+F4"});
    const std::optional<WindowInfo> question =
        program.Program().WaitForWindow(AnotherWindow({designer->id, program.Frame().id}), 5000ms);
    ASSERT_TRUE(question) << "closing asked nothing\n" << program.Diagnostics();
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
    const std::optional<WindowInfo> again = ReopenSavedDisc(program, expected);
    ASSERT_TRUE(again);
    std::this_thread::sleep_for(1500ms);
    SaveShot("disc-designer-reopened-without-bar", again->Frame());
    EXPECT_EQ(again->client.width, 1000);
    EXPECT_EQ(again->client.height, 650);
    EXPECT_EQ(top(*again), withoutBar) << "the tool bar stays hidden";

    // The format strip's menu brings the bar back, and with it Save and Close.
    ASSERT_TRUE(ToggleToolBar(program, again->client.x + kStripX, again->client.y + kStripWithoutBarY));
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(top(*again), withBar) << "the tool bar is back";
    Click(again->Frame().x + kSaveAndCloseX, again->Frame().y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(again->id, 10000ms)) << program.Diagnostics();
}

// How much of the write-to-disc wizard's progress bar is filled, 0 to 1.
double ProgressFilled(const WindowInfo& wizard)
{
    const ScreenRect frame = wizard.Frame();
    const QImage bar = Grab(ScreenRect{frame.x + 26, frame.y + 77, 428, 1});
    int filled = 0;
    for (int x = 0; x < bar.width(); ++x) {
        const QColor pixel = bar.pixelColor(x, 0);
        filled += pixel.blue() > 150 && pixel.red() < 120 ? 1 : 0;
    }
    return bar.width() > 0 ? static_cast<double>(filled) / bar.width() : 0;
}

// The help pages the stand-in opener was given, once there are at least `count` of them.
std::vector<std::string> HelpOpened(const RecordingDesktop& desktop, size_t count)
{
    std::vector<std::string> lines;
    PollUntil(
        [&] {
            lines = desktop.Lines("opened.txt", 200ms);
            return lines.size() >= count;
        },
        10000ms);
    return lines;
}

TEST(SlideShowDiscDesktop, WriteDiscWritesAVideoCdOntoTheRecordersDiscAndF1InEachWriteWindowShowsItsHelp)
{
    TestSupport::FakeCdrdao cdrdao(TestSupport::FakeCdrdao::Writes);
    TestSupport::TestFolder images;
    TestSupport::UseDiscImages(images.Path(), 64u << 20);
    struct Stop {
        ~Stop() { TestSupport::StopDiscImages(); }
    } stop;
    RecordingDesktop desktop;
    AlbumProgram program(MakeDiscAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    desktop.Restore();
    std::vector<int> cells;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    const ScreenRect frame = designer->Frame();

    // Write Disc: the movie rendered and the video CD authored, then the wizard.
    Click(frame.x + kWriteDiscX, frame.y + kToolBarY);
    const std::optional<WindowInfo> wizard = program.Program().WaitForWindow(TitleIs("Write to Disc"), 60000ms);
    ASSERT_TRUE(wizard) << "Write Disc opened no wizard\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*wizard));
    SaveShot("disc-vcd-write-settings", wizard->Frame());
    PressKeys({"F1"});
    std::vector<std::string> help = HelpOpened(desktop, 1);
    ASSERT_EQ(help.size(), 1u) << "F1 in the wizard showed no help\n" << program.Diagnostics();
    EXPECT_NE(help[0].find("/Lumivault/Write_Disc_dialog.htm"), std::string::npos) << help[0];
    EXPECT_EQ(HelpPageTitle(help[0]), "Writing a slideshow disc");

    // cdrdao stops half way ("Wrote 2 of 4 MB"), and the writing page shows its bar half full.
    cdrdao.Hold();
    ASSERT_TRUE(Activate(*wizard));
    PressKeys({"Return"}); // Next, the default button, onto the recorder of disc images
    double filled = 0;
    PollUntil(
        [&] {
            filled = ProgressFilled(*wizard);
            return filled > 0.4 && filled < 0.6;
        },
        30000ms);
    SaveShot("disc-vcd-writing-half", wizard->Frame());
    EXPECT_GT(filled, 0.4) << program.Diagnostics();
    EXPECT_LT(filled, 0.6);
    cdrdao.Release();
    EXPECT_TRUE(FinishDiscWizard(*wizard, "disc-vcd-writing")) << "Finish closes the wizard\n" << program.Diagnostics();
    const std::vector<std::string> arguments = cdrdao.Arguments();
    ASSERT_EQ(arguments.size(), 5u) << program.Diagnostics();
    const std::filesystem::path disc = std::filesystem::canonical(images.Path()) / "disc-1.bin";
    EXPECT_EQ(arguments[0], "write");
    EXPECT_EQ(arguments[1], "--device");
    EXPECT_EQ(std::filesystem::weakly_canonical(arguments[2]), disc);
    EXPECT_EQ(arguments[3], "-n");
    EXPECT_EQ(std::filesystem::path(arguments[4]).extension(), ".cue");
    ASSERT_TRUE(std::filesystem::is_regular_file(disc)) << "cdrdao wrote no disc";
    EXPECT_GT(std::filesystem::file_size(disc), 100000u) << "the tracks of a few seconds of video";
    EXPECT_EQ(std::filesystem::file_size(disc) % 2352, 0u) << "raw sectors";
    EXPECT_FALSE(std::filesystem::exists(arguments[4])) << "the image made for the write goes with it";

    // F1 in Write Image's file dialog, then in Write from Image's; Escape closes each.
    const struct {
        int x;
        const char* title;
        const char* page;
        const char* pageTitle;
    } dialogs[] = {{kWriteImageX, "Save As", "/Lumivault/write_disc_image.htm", "Saving a disc image"},
                   {kWriteFromImageX, "Open", "/Lumivault/write_disc_from_image.htm", "Writing a disc from an image"}};
    for (const auto& dialog : dialogs) {
        ASSERT_TRUE(Activate(*designer));
        Click(frame.x + dialog.x, frame.y + kToolBarY);
        const std::optional<WindowInfo> files = program.Program().WaitForWindow(TitleIs(dialog.title), 10000ms);
        ASSERT_TRUE(files) << dialog.title << " did not open\n" << program.Diagnostics();
        ASSERT_TRUE(Activate(*files));
        std::this_thread::sleep_for(300ms);
        SaveShot(std::string("disc-help-") + dialog.title, files->Frame());
        const size_t before = help.size();
        PressKeys({"F1"});
        help = HelpOpened(desktop, before + 1);
        ASSERT_EQ(help.size(), before + 1) << "F1 in " << dialog.title << " showed no help\n" << program.Diagnostics();
        EXPECT_NE(help.back().find(dialog.page), std::string::npos) << help.back();
        EXPECT_EQ(HelpPageTitle(help.back()), dialog.pageTitle);
        PressKeys({"Escape"});
        ASSERT_TRUE(WaitForWindowGone(files->id, 5000ms)) << program.Diagnostics();
    }

    ASSERT_TRUE(Activate(*designer));
    Click(frame.x + kSaveAndCloseX, frame.y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
}

TEST(SlideShowDiscDesktop, WriteFromImageOfAVideoCdTellsWhyCdrdaoCouldNotWriteIt)
{
    TestSupport::FakeCdrdao cdrdao(TestSupport::FakeCdrdao::FailsToOpenTheDevice);
    TestSupport::TestFolder images;
    TestSupport::UseDiscImages(images.Path(), 64u << 20);
    struct Stop {
        ~Stop() { TestSupport::StopDiscImages(); }
    } stop;
    AlbumProgram program(MakeDiscAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    const std::filesystem::path folder = std::filesystem::canonical(program.Folder().Path());
    const std::filesystem::path bin = program.Folder().Write("Old Disc.bin", std::string(300 * 2352, '\0'));
    program.Folder().Write("Old Disc.cue", "FILE \"Old Disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
    std::vector<int> cells;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    const ScreenRect frame = designer->Frame();

    Click(frame.x + kWriteFromImageX, frame.y + kToolBarY);
    const std::optional<WindowInfo> open = program.Program().WaitForWindow(TitleIs("Open"), 10000ms);
    ASSERT_TRUE(open) << "Write from Image opened no file dialog\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*open));
    std::this_thread::sleep_for(300ms);
    TypeText((folder / "Old Disc.bin").string());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(open->id, 5000ms));
    const std::optional<WindowInfo> wizard = program.Program().WaitForWindow(TitleIs("Write to Disc"), 20000ms);
    ASSERT_TRUE(wizard) << "the video CD image opened no wizard\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*wizard));
    PressKeys({"Return"}); // Next
    const std::optional<WindowInfo> message = program.Program().WaitForWindow(
        [&](const WindowInfo& window) { return window.title == "Write to Disc" && window.id != wizard->id; }, 20000ms);
    ASSERT_TRUE(message) << "the failed write said nothing\n" << program.Diagnostics();
    SaveShot("disc-vcd-write-failed", message->Frame());
    const std::vector<std::string> arguments = cdrdao.Arguments();
    ASSERT_FALSE(arguments.empty());
    EXPECT_EQ(arguments.back(), (folder / "Old Disc.cue").string()) << "the CUE beside the image chosen";
    ASSERT_TRUE(Activate(*message));
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(message->id, 5000ms));
    EXPECT_TRUE(FinishDiscWizard(*wizard, "disc-vcd-write-failed-page")) << program.Diagnostics();
    EXPECT_FALSE(std::filesystem::exists(images / "disc-1.bin"));

    ASSERT_TRUE(Activate(*designer));
    Click(frame.x + kSaveAndCloseX, frame.y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
}

// Starts the program with PATH's programs but the one left out: one folder of links to the others,
// which must stand while the program runs.
bool StartWithout(AlbumProgram& program, const TestSupport::TestFolder& programs, const std::string& leftOut)
{
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    std::stringstream folders(path);
    for (std::string entry; std::getline(folders, entry, ':');) {
        std::error_code failed;
        for (const auto& file : std::filesystem::directory_iterator(entry, failed)) {
            const std::filesystem::path link = programs / file.path().filename().string();
            if (file.path().filename() != leftOut && !std::filesystem::exists(std::filesystem::symlink_status(link)))
                std::filesystem::create_symlink(file.path(), link, failed);
        }
    }
    setenv("PATH", programs.Path().c_str(), 1);
    const bool started = program.Start(1400, 800);
    setenv("PATH", path.c_str(), 1);
    return started;
}

// Without cdrdao the designer says so as soon as a video CD image is chosen, before any wizard.
TEST(SlideShowDiscDesktop, WriteFromImageOfAVideoCdWithoutCdrdaoSaysSoBeforeAnyWizard)
{
    AlbumProgram program(MakeDiscAlbum);
    TestSupport::TestFolder programs;
    ASSERT_TRUE(StartWithout(program, programs, "cdrdao"));
    const std::filesystem::path folder = std::filesystem::canonical(program.Folder().Path());
    program.Folder().Write("Old Disc.bin", std::string(300 * 2352, '\0'));
    program.Folder().Write("Old Disc.cue", "FILE \"Old Disc.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n");
    std::vector<int> cells;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    const ScreenRect frame = designer->Frame();

    Click(frame.x + kWriteFromImageX, frame.y + kToolBarY);
    const std::optional<WindowInfo> open = program.Program().WaitForWindow(TitleIs("Open"), 10000ms);
    ASSERT_TRUE(open) << "Write from Image opened no file dialog\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*open));
    std::this_thread::sleep_for(300ms);
    TypeText((folder / "Old Disc.bin").string());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(open->id, 5000ms));
    const std::optional<WindowInfo> message = program.Program().WaitForWindow(
        [&](const WindowInfo& window) { return window.title.rfind("Lumivault", 0) == 0 && window.id != designer->id; },
        20000ms);
    ASSERT_TRUE(message) << "the missing cdrdao was not reported\n" << program.Diagnostics();
    SaveShot("disc-vcd-no-cdrdao", message->Frame());
    EXPECT_FALSE(program.Program().WaitForWindow(TitleIs("Write to Disc"), 500ms)) << "no wizard for a write that cannot be";
    ASSERT_TRUE(Activate(*message));
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(message->id, 5000ms));

    ASSERT_TRUE(Activate(*designer));
    Click(frame.x + kSaveAndCloseX, frame.y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
}

// Without vcdimager's authoring program Write Image of a video CD says so at once, renders
// nothing and leaves no image.
TEST(SlideShowDiscDesktop, WriteImageOfAVideoCdWithoutVcdimagerSaysSoBeforeRendering)
{
    AlbumProgram program(MakeDiscAlbum);
    TestSupport::TestFolder programs;
    ASSERT_TRUE(StartWithout(program, programs, "vcdxbuild"));
    std::vector<int> cells;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    const ScreenRect frame = designer->Frame();
    const std::filesystem::path image = std::filesystem::canonical(program.Folder().Path()) / "Holiday Disc.bin";

    Click(frame.x + kWriteImageX, frame.y + kToolBarY);
    const std::optional<WindowInfo> save = program.Program().WaitForWindow(TitleIs("Save As"), 10000ms);
    ASSERT_TRUE(save) << "Write Image opened no file dialog\n" << program.Diagnostics();
    ASSERT_TRUE(Activate(*save));
    std::this_thread::sleep_for(300ms);
    PressKeys({"ctrl+a"});
    TypeText(image.string());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(save->id, 5000ms));
    // The first window to come up is the message: no progress of a rendering comes before it.
    const std::optional<WindowInfo> next =
        program.Program().WaitForWindow(AnotherWindow({designer->id, program.Frame().id}), 20000ms);
    ASSERT_TRUE(next) << "the missing vcdimager was not reported\n" << program.Diagnostics();
    SaveShot("disc-vcd-no-vcdimager", next->Frame());
    EXPECT_EQ(next->title.rfind("Lumivault", 0), 0u) << "a message, not " << next->title;
    ASSERT_TRUE(Activate(*next));
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(next->id, 5000ms));
    EXPECT_FALSE(std::filesystem::exists(image));

    ASSERT_TRUE(Activate(*designer));
    Click(frame.x + kSaveAndCloseX, frame.y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
}

// The designer's format list, from the client area's top left corner: below the tool bar.
constexpr int kFormatListX = 216, kFormatListY = 45;

// A photo of a red circle on white, 800 x 600: round only if the disc shows it at its shape. The
// photos of one album differ in their white (the import keeps one photo of identical ones).
QImage CirclePhoto(int index)
{
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(qRgb(255 - 4 * index, 255 - 4 * index, 255 - 4 * index));
    const double radius = 200, cx = 400, cy = 300;
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x)
            if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= radius * radius)
                photo.setPixel(x, y, qRgb(220, 20, 20));
    return photo;
}

// The album of three photos of the circle with the two short slideshows of MakeDiscAlbum.
PhotoAlbum MakeCircleDiscAlbum(const TestSupport::TestFolder& folder)
{
    const std::filesystem::path photos = std::filesystem::canonical(folder.Path()) / "Holiday";
    std::filesystem::create_directory(photos);
    for (int index = 0; index < 3; ++index)
        if (!CirclePhoto(index).save(
                QString::fromStdString((photos / ("circle-" + std::to_string(index + 1) + ".jpg")).string()), "JPEG", 95))
            return PhotoAlbum();
    PhotoAlbum album = MakeAlbumOf(folder, photos, 3);
    if (album.path.empty())
        return album;
    album.path = MakeProjectAlbum(folder, photos, album.photos + 1, "Discs.lmv", "--discslideshows")
                     .value_or(std::filesystem::path());
    return album;
}

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// "16:15" or "16/15" as 1.0667; 0 for none.
double RatioOf(const std::string& text)
{
    double width = 0, height = 0;
    return std::sscanf(text.c_str(), "%lf%*[:/]%lf", &width, &height) == 2 && height > 0 ? width / height : 0;
}

// The video stream of a movie as ffprobe reads it.
struct VideoStream {
    std::string codec;
    int width = 0;
    int height = 0;
    double sampleAspect = 0;
    double displayAspect = 0;
    long long bitRate = 0;
};

VideoStream ProbeVideo(const std::filesystem::path& movie)
{
    std::istringstream lines(CommandOutput("ffprobe -v error -select_streams v:0 -show_entries "
                                           "stream=codec_name,width,height,sample_aspect_ratio,display_aspect_ratio,"
                                           "bit_rate -of default=noprint_wrappers=1 " +
                                           Quoted(movie) + " 2>/dev/null"));
    VideoStream stream;
    for (std::string line; std::getline(lines, line);) {
        const size_t equals = line.find('=');
        const std::string key = line.substr(0, equals), value = equals == std::string::npos ? "" : line.substr(equals + 1);
        if (key == "codec_name")
            stream.codec = value;
        else if (key == "width")
            stream.width = std::atoi(value.c_str());
        else if (key == "height")
            stream.height = std::atoi(value.c_str());
        else if (key == "sample_aspect_ratio")
            stream.sampleAspect = RatioOf(value);
        else if (key == "display_aspect_ratio")
            stream.displayAspect = RatioOf(value);
        else if (key == "bit_rate")
            stream.bitRate = std::atoll(value.c_str());
    }
    return stream;
}

// The video's bits a second over the whole movie, from the sizes of its packets.
double MeasuredVideoBitRate(const std::filesystem::path& movie, double frameRate)
{
    std::istringstream sizes(CommandOutput("ffprobe -v error -select_streams v:0 -show_entries packet=size -of csv=p=0 " +
                                           Quoted(movie) + " 2>/dev/null"));
    long long bytes = 0, packets = 0;
    for (std::string line; std::getline(sizes, line); ++packets)
        bytes += std::atoll(line.c_str());
    return packets > 0 ? bytes * 8.0 * frameRate / packets : 0;
}

// The width over the height, on the screen, of the red circle in the frame decoded at 1.5 s:
// its extent in pixels, the width times the pixels' shape. 0 without a circle.
double CircleShapeOnScreen(const std::filesystem::path& movie, double sampleAspect, const std::filesystem::path& shot)
{
    CommandOutput("ffmpeg -v error -y -ss 1.5 -i " + Quoted(movie) + " -frames:v 1 " + Quoted(shot) + " 2>&1");
    const QImage frame(QString::fromStdString(shot.string()));
    int left = frame.width(), right = -1, top = frame.height(), bottom = -1;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb pixel = frame.pixel(x, y);
            if (qRed(pixel) > 150 && qGreen(pixel) < 110 && qBlue(pixel) < 110) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right < left || bottom < top)
        return 0;
    return (right - left + 1) * sampleAspect / (bottom - top + 1);
}

// The display aspect the DVD's title set gives its video: the video attributes at 0x200 of
// VTS_01_0.IFO, bits 3-2 of their first byte (0 4:3, 3 16:9); 0 when unreadable.
double TitleSetAspect(const std::filesystem::path& ifo, bool& pal)
{
    const std::string bytes = TestSupport::FileText(ifo);
    if (bytes.size() <= 0x201)
        return 0;
    const unsigned char attributes = static_cast<unsigned char>(bytes[0x200]);
    pal = ((attributes >> 4) & 3) == 1;
    const int aspect = (attributes >> 2) & 3;
    return aspect == 0 ? 4.0 / 3 : aspect == 3 ? 16.0 / 9 : 0;
}

// Chooses the format `steps` rows below the one shown in the designer's format list (above when
// negative), by its keys while the list is open.
bool ChooseFormat(AlbumProgram& program, const WindowInfo& designer, int steps)
{
    if (!Activate(designer))
        return false;
    Click(designer.client.x + kFormatListX, designer.client.y + kFormatListY);
    // The open list is a window of its own as wide as the box, typed as a tool tip is.
    const std::optional<WindowInfo> list = program.Program().WaitForWindow(
        [&](const WindowInfo& window) {
            return window.id != designer.id && window.type == "TOOLTIP" && window.client.width >= 200 &&
                   window.client.height >= 100;
        },
        5000ms);
    if (!list) {
        ADD_FAILURE() << "the format list did not open\n" << program.Diagnostics();
        return false;
    }
    SaveShot("disc-format-list", ScreenBounds());
    for (int i = 0; i < std::abs(steps); ++i)
        PressKeys({steps > 0 ? "Down" : "Up"});
    PressKeys({"Return"});
    return WaitForWindowGone(list->id, 5000ms);
}

TEST(SlideShowDiscDesktop, DiscImagesOfEachFormatShowTheCircleRoundAtTheAspectTheirStreamAndTitleSetSay)
{
    AlbumProgram program(MakeCircleDiscAlbum);
    ASSERT_TRUE(program.Start(1400, 800));
    std::vector<int> cells;
    const std::optional<WindowInfo> designer = OpenDesignerOnBothShows(program, cells);
    ASSERT_TRUE(designer);
    const std::filesystem::path folder = std::filesystem::canonical(program.Folder().Path());

    // The designer opens on the PAL video CD; each row is reached from the one before.
    const struct {
        const char* name;
        int steps;
        const char* image;
        int width;
        int height;
        double sampleAspect;
    } formats[] = {{"DVD (PAL)", 1, "pal.iso", 720, 576, 16.0 / 15},
                   {"DVD (NTSC)", -4, "ntsc.iso", 720, 480, 8.0 / 9},
                   {"Video CD (PAL)", 3, "pal.bin", 352, 288, 12.0 / 11}};
    for (const auto& format : formats) {
        SCOPED_TRACE(format.name);
        ASSERT_TRUE(ChooseFormat(program, *designer, format.steps));
        const std::filesystem::path image = folder / format.image;
        ASSERT_TRUE(WriteImageTo(program, *designer, image));
        const std::filesystem::path unpacked = folder / (std::string(format.image) + "-unpacked");
        std::filesystem::create_directory(unpacked);
        std::filesystem::path movie;
        if (image.extension() == ".iso") {
            CommandOutput("xorriso -osirrox on -indev " + Quoted(image) + " -extract /VIDEO_TS " + Quoted(unpacked) +
                          " 2>&1");
            movie = unpacked / "VTS_01_1.VOB";
            bool pal = false;
            const double titleSetAspect = TitleSetAspect(unpacked / "VTS_01_0.IFO", pal);
            EXPECT_EQ(pal, format.height == 576);
            EXPECT_NEAR(titleSetAspect, 4.0 / 3, 0.001) << "the title set's attributes";
            EXPECT_EQ(ProbeVideo(movie).codec, "mpeg2video");
            EXPECT_NEAR(ProbeVideo(movie).displayAspect, titleSetAspect, 0.001) << "the stream says what the title set says";
        } else {
            CommandOutput("cd " + Quoted(unpacked) + " && vcdxrip -q --bin-file " + Quoted(image) + " --cue-file " +
                          Quoted(std::filesystem::path(image).replace_extension(".cue")) + " 2>&1");
            movie = unpacked / "avseq01.mpg";
            const VideoStream stream = ProbeVideo(movie);
            EXPECT_EQ(stream.codec, "mpeg1video");
            // MPEG-1 gives the pixel's shape from a table: its 625-line 4:3 entry.
            EXPECT_NEAR(stream.displayAspect, 4.0 / 3, 0.005);
            EXPECT_EQ(stream.bitRate, 1150000) << "the constant rate in the sequence header";
            EXPECT_NEAR(MeasuredVideoBitRate(movie, 25), 1150000, 1150000 * 0.02) << "and in the packets";
            EXPECT_EQ(CommandOutput("ffprobe -v error -select_streams a:0 -show_entries stream=codec_name,sample_rate,"
                                    "bit_rate -of csv=p=0 " +
                                    Quoted(movie) + " 2>/dev/null"),
                      "mp2,44100,224000\n")
                << "the sound";
        }
        ASSERT_TRUE(std::filesystem::is_regular_file(movie)) << movie;
        const VideoStream stream = ProbeVideo(movie);
        EXPECT_EQ(stream.width, format.width);
        EXPECT_EQ(stream.height, format.height);
        EXPECT_NEAR(stream.sampleAspect, format.sampleAspect, 0.03);
        const double shape =
            CircleShapeOnScreen(movie, stream.sampleAspect, folder / (std::string(format.image) + "-frame.png"));
        EXPECT_NEAR(shape, 1.0, 0.02) << "the circle is round on the screen";
    }

    ASSERT_TRUE(Activate(*designer));
    Click(designer->Frame().x + kSaveAndCloseX, designer->Frame().y + kToolBarY);
    EXPECT_TRUE(WaitForWindowGone(designer->id, 10000ms)) << program.Diagnostics();
}

} // namespace
} // namespace Desktop
