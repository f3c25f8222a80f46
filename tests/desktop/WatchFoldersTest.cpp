// The album's watched folders on a real display: new photos that arrive in the Pictures folder
// are offered in the chooser, or, once "Watch Folders" says so, added at once; the dialog opens
// from the File menu and comes back where it was; its Add... takes a folder from the folder
// browser, a path longer than the list scrolls sideways under the list's own bar, and Delete
// takes the folder off the list, which OK keeps. The program's own Copy and Move to Folder into a
// watched folder bring no report, while a photo the user puts there meanwhile is still added.
#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// File > "Watch Folders...", by its mnemonic.
std::optional<WindowInfo> OpenWatchFoldersDialog(RunningProgram& program, const WindowInfo& frame)
{
    if (!Activate(frame))
        return std::nullopt;
    PressKeys({"alt+f"});
    std::this_thread::sleep_for(500ms);
    PressKeys({"w"});
    std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Watch Folders"), 10000ms);
    if (dialog && WaitForFocus(dialog->id))
        return WaitUntilSettled(dialog->id);
    return std::nullopt;
}

// A place on the dialog in its template's dialog units (292 x 198 when it first opens).
QPoint DialogPoint(const WindowInfo& dialog, int x, int y)
{
    return QPoint(dialog.client.x + dialog.client.width * x / 292, dialog.client.y + dialog.client.height * y / 198);
}

void ClickDialogPoint(const WindowInfo& dialog, int x, int y)
{
    const QPoint point = DialogPoint(dialog, x, y);
    Click(point.x(), point.y());
}

// Add... with the folder typed into the browser, a shot of the browser saved under `shot`.
::testing::AssertionResult AddWatchedFolder(RunningProgram& program, const WindowInfo& dialog, const fs::path& folder,
                                            const std::string& shot)
{
    ClickDialogPoint(dialog, 249, 26);
    const std::optional<WindowInfo> browser = program.WaitForWindow(TitleIs("Select folder to watch"), 10000ms);
    if (!browser)
        return ::testing::AssertionFailure() << "Add... opened no folder browser\n" << program.Diagnostics();
    SaveShot(shot, browser->Frame());
    // With the final "/" the browser offers no completion that would take the Return.
    TypeText(folder.string() + "/");
    PressKeys({"Return"});
    if (!WaitForWindowGone(browser->id))
        return ::testing::AssertionFailure() << "the folder browser stayed\n" << program.Diagnostics();
    return ::testing::AssertionSuccess();
}

class WatchFolders : public ::testing::Test {
protected:
    // The program with its Pictures folder made while the start-up wizard is up: the untitled
    // album the program goes on with once the wizard is closed watches it.
    void Start()
    {
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{});
        pictures = program->Folder().Path() / "home" / "Pictures";
        fs::create_directories(pictures);
        frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << program->Diagnostics();
        std::this_thread::sleep_for(1000ms);
    }
    std::optional<WindowInfo> OpenDialog() { return OpenWatchFoldersDialog(*program, *frame); }
    QPoint At(const WindowInfo& dialog, int x, int y) const { return DialogPoint(dialog, x, y); }
    void ClickAt(const WindowInfo& dialog, int x, int y) { ClickDialogPoint(dialog, x, y); }
    // The folder list, inside its frame.
    ScreenRect ListRect(const WindowInfo& dialog) const
    {
        const QPoint topLeft = At(dialog, 14, 19), bottomRight = At(dialog, 214, 91);
        return ScreenRect{topLeft.x() + 2, topLeft.y() + 2, bottomRight.x() - topLeft.x() - 4, bottomRight.y() - topLeft.y() - 4};
    }
    void WritePhotos(int count)
    {
        // Photos of many colours, as the Album view's columns of photos are told apart by them.
        for (int i = 0; i < count; ++i)
            PaintedPhoto(i).save(QString::fromStdString((pictures / ("new-" + std::to_string(i) + ".jpg")).string()), "JPEG", 90);
    }

    std::unique_ptr<RunningProgram> program;
    std::optional<WindowInfo> frame;
    fs::path pictures;
};

TEST_F(WatchFolders, NewPhotosInThePicturesFolderGoToTheChooser)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    WritePhotos(3);
    const std::optional<WindowInfo> chooser = program->WaitForWindow(TitleIs("Get Photo(s)"), 20000ms);
    ASSERT_TRUE(chooser) << "the new photos were not offered\n" << program->Diagnostics();
    SaveShot("watch-folders-chooser", chooser->Frame());
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(chooser->id));
}

TEST_F(WatchFolders, TheDialogsAutomaticChoiceAddsNewPhotosAtOnceAndItReopensWhereItWas)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::optional<WindowInfo> dialog = OpenDialog();
    ASSERT_TRUE(dialog) << "File > Watch Folders... did not open the dialog\n" << program->Diagnostics();
    SaveShot("watch-folders", dialog->Frame());
    PressKeys({"alt+u"});
    std::this_thread::sleep_for(500ms);
    SaveShot("watch-folders-automatic", dialog->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(dialog->id)) << program->Diagnostics();

    WritePhotos(3);
    const QImage view =
        WaitForClientImage(*frame, [](const QImage& image) { return CountPhotoColumns(image) >= 3; });
    SaveShot("watch-folders-added", frame->client);
    EXPECT_GE(CountPhotoColumns(view), 3) << "the new photos are not in the album\n" << program->Diagnostics();
    EXPECT_FALSE(program->WaitForWindow(TitleIs("Get Photo(s)"), 1000ms)) << "the chooser came anyway";

    const std::optional<WindowInfo> again = OpenDialog();
    ASSERT_TRUE(again) << program->Diagnostics();
    EXPECT_EQ(again->client.x, dialog->client.x);
    EXPECT_EQ(again->client.y, dialog->client.y);
    EXPECT_EQ(again->client.width, dialog->client.width);
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(again->id));
}

// How many pixels of the part are not the list's white background (the bar's trough is a light grey).
int Ink(const QImage& image, const QRect& part)
{
    int ink = 0;
    for (int y = std::max(part.top(), 0); y <= part.bottom() && y < image.height(); ++y)
        for (int x = std::max(part.left(), 0); x <= part.right() && x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 240)
                ++ink;
    return ink;
}

TEST_F(WatchFolders, AddTakesALongFolderFromTheBrowserItsListScrollsSidewaysAndDeleteTakesItOff)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const fs::path trip = program->Folder().Path() / "home" /
                          "Photos from a long summer journey along the coast and up into the mountains, day by day";
    fs::create_directories(trip);
    const std::optional<WindowInfo> dialog = OpenDialog();
    ASSERT_TRUE(dialog) << program->Diagnostics();
    const ScreenRect list = ListRect(*dialog);
    // The list's rows are 16 pixels high, left of its 16-pixel vertical bar; its horizontal bar,
    // when it shows, lies along its foot (the rectangle reaches a few pixels past the list).
    const int rows = list.width - 24;
    const QRect firstRow(0, 2, rows, 12), secondRow(0, 18, rows, 14), bar(0, list.height - 20, rows, 8);
    const QImage first = Grab(list);
    EXPECT_EQ(Ink(first, secondRow), 0) << "the Pictures folder alone is listed at first";
    EXPECT_EQ(Ink(first, bar), 0) << "a short path needs no horizontal bar";

    ASSERT_TRUE(AddWatchedFolder(*program, *dialog, trip, "watch-folders-browser"));
    ASSERT_TRUE(PollUntil([&] { return Ink(Grab(list), secondRow) > 0; }, 5000ms))
        << "the chosen folder is not in the list\n" << program->Diagnostics();
    const QImage added = Grab(list);
    SaveShot("watch-folders-long-path", dialog->Frame());
    EXPECT_GT(Ink(added, bar), rows) << "the long path brought no horizontal bar";

    // The bar's right arrow, at its right end beside the vertical bar, moves the rows' text to the left.
    for (int i = 0; i < 10; ++i)
        Click(list.Right() - 24, list.Bottom() - 14);
    ASSERT_TRUE(PollUntil([&] { return Grab(list).copy(secondRow) != added.copy(secondRow); }, 5000ms))
        << "the right arrow did not scroll the list";
    SaveShot("watch-folders-scrolled", dialog->Frame());

    Click(list.x + list.width / 2, list.y + secondRow.center().y());
    std::this_thread::sleep_for(300ms);
    ClickAt(*dialog, 249, 44);
    ASSERT_TRUE(PollUntil([&] { return Ink(Grab(list), secondRow) == 0; }, 5000ms))
        << "Delete left the folder in the list\n" << program->Diagnostics();
    const QImage deleted = Grab(list);
    SaveShot("watch-folders-deleted", dialog->Frame());
    EXPECT_EQ(Ink(deleted, bar), 0) << "the bar stays once no path needs it";
    EXPECT_GT(Ink(deleted, firstRow), 0) << "the Pictures folder stays";

    ClickAt(*dialog, 206, 184);
    ASSERT_TRUE(WaitForWindowGone(dialog->id)) << "OK left the dialog open\n" << program->Diagnostics();
    const std::optional<WindowInfo> again = OpenDialog();
    ASSERT_TRUE(again) << program->Diagnostics();
    const QImage reopened = Grab(ListRect(*again));
    EXPECT_EQ(Ink(reopened, secondRow), 0) << "the deleted folder came back";
    EXPECT_GT(Ink(reopened, firstRow), 0) << "the Pictures folder went";
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(again->id));
}

// The program's own writes into a watched folder, from the Photo menu's rows (counted from the
// end) with the title of their folder picker.
struct OwnWrite {
    const char* name;
    int photoMenuRow;
    const char* pickerTitle;
};

class WatchFoldersOwnWrites : public ::testing::TestWithParam<OwnWrite> {};

// Three photos copied or moved into a folder that "Watch Folders" adds at once: once the watch
// has handled the folder (a photo the user put there just after is in the album), no Import
// Report came, and the album, read after File > Exit, holds its three photos and the user's,
// and no copy of them besides.
TEST_P(WatchFoldersOwnWrites, TheProgramsOwnCopiesAreNoNewsAndTheUsersPhotoStillIs)
{
    constexpr int kPhotoMenu = 3;
    AlbumProgram album([](const TestSupport::TestFolder& folder) { return MakePaintedAlbum(folder, 3); });
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    const fs::path watched = program.Folder().Path() / "home" / "Watched";
    fs::create_directories(watched);

    const std::optional<WindowInfo> dialog = OpenWatchFoldersDialog(program, album.Frame());
    ASSERT_TRUE(dialog) << "File > Watch Folders... did not open the dialog\n" << album.Diagnostics();
    PressKeys({"alt+u"});
    ASSERT_TRUE(AddWatchedFolder(program, *dialog, watched, "watch-folders-own-browser"));
    std::this_thread::sleep_for(300ms);
    ClickDialogPoint(*dialog, 206, 184);
    ASSERT_TRUE(WaitForWindowGone(dialog->id)) << "OK left the dialog open\n" << album.Diagnostics();

    std::vector<int> cells;
    album.ShowView("F2", [&](const QImage& image) { return (cells = ThumbnailColumns(image)).size() == 3; });
    ASSERT_EQ(cells.size(), 3u) << album.Diagnostics();
    Click(album.Client().x + cells[0], album.Client().y + kThumbnailMiddle);
    std::this_thread::sleep_for(300ms);
    PressKeys({"ctrl+a"});
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(album.ChooseFromMenuBar(kPhotoMenu, GetParam().photoMenuRow));
    ASSERT_TRUE(PickFolder(program, GetParam().pickerTitle, watched, std::string("watch-folders-own-") + GetParam().name));
    std::vector<fs::path> written;
    ASSERT_TRUE(PollUntil(
        [&] {
            written.clear();
            for (const fs::directory_entry& entry : fs::directory_iterator(watched))
                if (entry.path().filename().string().rfind(".", 0) != 0)
                    written.push_back(entry.path());
            return written.size() == 3;
        },
        20000ms))
        << written.size() << " photos arrived\n" << album.Diagnostics();

    // As a file manager would, while the watch may still be settling over the program's copies.
    ASSERT_TRUE(PaintedPhoto(20).scaled(160, 120).save(QString::fromStdString((watched / "from-the-user.jpg").string()),
                                                       "JPEG", 90));
    // The view then shows what the import added, alone below its bar, where it showed three.
    const QImage view =
        WaitForClientImage(album.Frame(), [](const QImage& image) { return ImportedColumns(image).size() == 1; });
    SaveShot(std::string("watch-folders-own-") + GetParam().name + "-added", album.Client());
    ASSERT_EQ(ImportedColumns(view).size(), 1u) << "the user's photo was not added alone\n" << album.Diagnostics();
    // The report of an import comes as the import ends, with its photos; a collection of the
    // copies before the user's photo would have shown its report already.
    EXPECT_FALSE(program.WaitForWindow(TitleIs("Import Report"), 2000ms)) << "the program's own copies were reported";

    const std::optional<std::map<std::string, std::string>> items =
        ExitAndReadAlbumTags(program, album.Frame(), album.Album().path);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 4u) << "the album gained duplicates or lost the user's photo";
}

INSTANTIATE_TEST_SUITE_P(
    Desktop, WatchFoldersOwnWrites,
    ::testing::Values(OwnWrite{"copy", -2, "Select the folder where you want to copy these photos."},
                      OwnWrite{"move", -1, "Select the folder where you want to move these photos."}),
    [](const ::testing::TestParamInfo<OwnWrite>& info) { return std::string(info.param.name); });

} // namespace
} // namespace Desktop
