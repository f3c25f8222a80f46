// Slideshow discs from the Album view: Create & Share > Create Slideshow VCD over two chosen
// slideshows opens the disc designer on their prepared photos; its Write Image button writes a
// small video CD image (BIN/CUE) to the file chosen in its file dialog, and Save and Close keeps
// the disc as a new album item. A chapter title typed in the designer stays with the disc when it
// is opened again by a double click, and F1 there opens the designer's page of the help.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RecordingDesktop.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kCreateShareMenu = 4;
constexpr int kCreateDiscRow = 4;
// The designer's tool bar buttons, from the frame's top left corner.
constexpr int kToolBarY = 33, kArrangeX = 145, kWriteImageX = 419, kSaveAndCloseX = 668;
// The first chapter's title edit, from the frame's top left corner.
constexpr int kFirstTitleX = 83, kFirstTitleY = 202;

// The photo album with two short slideshows, "First Show" and "Second Show"; neither has a date,
// so both come first in the date order. photos counts the photos alone.
PhotoAlbum MakeDiscAlbum(const TestSupport::TestFolder& folder)
{
    PhotoAlbum album = MakePhotoAlbum(folder);
    if (album.path.empty())
        return album;
    const std::optional<std::filesystem::path> shows =
        MakeProjectAlbum(folder, std::filesystem::canonical(folder.Path()) / "Holiday", album.photos + 1, "Discs.lmv",
                         "--discslideshows");
    album.path = shows.value_or(std::filesystem::path());
    return album;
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
    const ScreenRect client = program.Client();
    Click(client.x + cells[0], client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(200ms);
    ClickWith("ctrl", client.x + cells[1], client.y + kThumbnailMiddle);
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
    Click(frame.x + kWriteImageX, frame.y + kToolBarY);
    const std::optional<WindowInfo> save = program.Program().WaitForWindow(TitleIs("Save As"), 10000ms);
    ASSERT_TRUE(save) << "Write Image opened no file dialog\n" << program.Diagnostics();
    SaveShot("disc-write-image-file", save->Frame());
    ASSERT_TRUE(Activate(*save));
    std::this_thread::sleep_for(300ms);
    PressKeys({"ctrl+a"});
    TypeText(image.string());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(save->id, 5000ms));
    const std::filesystem::path cue = std::filesystem::path(image).replace_extension(".cue");
    for (int wait = 0; wait < 600 && !(std::filesystem::exists(image) && std::filesystem::exists(cue)); ++wait)
        std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(std::filesystem::is_regular_file(image)) << "no video CD image\n" << program.Diagnostics();
    EXPECT_TRUE(std::filesystem::is_regular_file(cue));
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

    // A double click on the disc (the newest of the undated items) opens it in the designer again.
    const ScreenRect album = program.Client();
    Click(album.x + cells[2], album.y + kThumbnailMiddle, 1, 2);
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
    WaitForClientImage(program.Frame(), [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) == expected + 1;
    });
    ASSERT_EQ(static_cast<int>(cells.size()), expected + 1) << "the disc joins the album\n" << program.Diagnostics();

    // The disc is the newest of the undated items.
    const ScreenRect album = program.Client();
    Click(album.x + cells[2], album.y + kThumbnailMiddle, 1, 2);
    const std::optional<WindowInfo> again = program.Program().WaitForWindow(TitleIs("Disc Designer"), 30000ms);
    ASSERT_TRUE(again) << "a double click on the disc did not open it\n" << program.Diagnostics();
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

} // namespace
} // namespace Desktop
