// The item actions as the user starts them: Send to email and Send to Mobile from the photo's
// Create & Share menu with their option dialogs (the Email dialog's folder button, Help and
// Cancel too), Open, Copy and Move to Folder from the photo's menu, Cut and Copy onto the
// desktop's clipboard, and File > Backup... A photo cut short stays out of an e-mail's folder,
// and the user is told. The desktop's mail program and opener are stand-ins first on PATH that
// write down what they are given and keep a copy of every attachment.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QUrl>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/RecordingDesktop.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// The photo menu's rows (separators not counted), the Create & Share rows, and File > Backup...
constexpr int kCreateShareRow = 2, kCopyToFolderRow = 4, kMoveToFolderRow = 5, kOpenRow = 6;
constexpr int kEmailRow = 16, kMobileRow = 17;
constexpr int kFileMenu = 0, kBackupRow = 6;
constexpr int kEditMenu = 1, kCutRow = 2;

QSize PictureSize(const fs::path& path)
{
    return QImage(QString::fromStdString(path.string())).size();
}

// Send to email: the Email dialog, a limit of 200 pixels typed into its size (the JPEG and attach
// choices left as they are), OK, and the mail program gets the photo as one attachment, shrunk,
// under the photo's name.
TEST(ItemActions, SendToEmailAsksTheOptionsAndHandsTheShrunkPhotoToTheMailProgram)
{
    RecordingDesktop desktop;
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    ASSERT_TRUE(album.ChooseFromPhotoMenu(kCreateShareRow, kEmailRow)) << album.Diagnostics();
    const std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Email"), 8000ms);
    ASSERT_TRUE(dialog) << "no Email dialog\n" << album.Diagnostics();
    ASSERT_TRUE(Activate(*dialog));
    std::this_thread::sleep_for(300ms);
    SaveShot("item-actions-email", dialog->Frame());
    PressKeys({"Tab", "ctrl+a", "2", "0", "0"}); // from the size choice to its number
    std::this_thread::sleep_for(200ms);
    SaveShot("item-actions-email-typed", dialog->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id, 8000ms));
    const std::vector<std::string> arguments = desktop.Lines("mail.txt");
    ASSERT_EQ(arguments.size(), 2u) << album.Diagnostics();
    EXPECT_EQ(arguments[0], "--attach");
    const std::vector<fs::path> sent = desktop.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].filename(), fs::path(arguments[1]).filename());
    EXPECT_EQ(sent[0].extension(), ".jpg");
    const QSize size = PictureSize(sent[0]);
    EXPECT_EQ(std::max(size.width(), size.height()), 200) << size.width() << " x " << size.height();
}

// Send to Mobile: the phone dialog, OK with its default small size, and the mail program gets a
// JPEG whose longer side is 96 pixels.
TEST(ItemActions, SendToMobileAsksTheSizeAndSendsASmallJpeg)
{
    RecordingDesktop desktop;
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    ASSERT_TRUE(album.ChooseFromPhotoMenu(kCreateShareRow, kMobileRow)) << album.Diagnostics();
    const std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Send to Mobile Phone"), 8000ms);
    ASSERT_TRUE(dialog) << "no Send to Mobile dialog\n" << album.Diagnostics();
    ASSERT_TRUE(Activate(*dialog));
    std::this_thread::sleep_for(300ms);
    SaveShot("item-actions-send-to-mobile", dialog->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id, 8000ms));
    ASSERT_EQ(desktop.Lines("mail.txt").size(), 2u) << album.Diagnostics();
    const std::vector<fs::path> sent = desktop.Sent();
    ASSERT_EQ(sent.size(), 1u);
    const QSize size = PictureSize(sent[0]);
    EXPECT_EQ(std::max(size.width(), size.height()), 96) << size.width() << " x " << size.height();
}

// Open: the photo's own file goes to the desktop's opener.
TEST(ItemActions, OpenHandsThePhotosOwnFileToTheDesktop)
{
    RecordingDesktop desktop;
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    ASSERT_TRUE(album.ChooseFromPhotoMenu(kOpenRow)) << album.Diagnostics();
    const std::vector<std::string> opened = desktop.Lines("opened.txt");
    ASSERT_EQ(opened.size(), 1u) << album.Diagnostics();
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u) << opened[0];
    const fs::path file = opened[0].substr(7);
    EXPECT_TRUE(fs::exists(file)) << file;
    EXPECT_EQ(fs::canonical(file).parent_path(), fs::canonical(album.Album().path.parent_path() / "Holiday"));
}

// The files in a folder, waited for until there are `count`. A copy on its way is written under a
// hidden name of its own and renamed when whole: such a file is not one of them yet.
std::vector<fs::path> FilesIn(const fs::path& folder, size_t count, Milliseconds timeout = 20000ms)
{
    std::vector<fs::path> files;
    for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(200ms)) {
        files.clear();
        std::error_code error;
        for (auto it = fs::directory_iterator(folder, error); !error && it != fs::directory_iterator(); it.increment(error))
            if (it->path().filename().string().rfind(".lumivault-copy-", 0) != 0)
                files.push_back(it->path());
        if (files.size() == count)
            break;
    }
    return files;
}

// Copy to Folder: the folder picker with its title, a folder typed into it, and the photo's file
// arrives there as it is.
TEST(ItemActions, CopyToFolderCopiesThePhotoIntoTheChosenFolder)
{
    TestSupport::TestFolder target;
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    ASSERT_TRUE(album.ChooseFromPhotoMenu(kCopyToFolderRow)) << album.Diagnostics();
    const std::optional<WindowInfo> picker = album.Program().WaitForWindow(
        TitleIs("Select the folder where you want to copy these photos."), 8000ms);
    ASSERT_TRUE(picker) << "no folder picker\n" << album.Diagnostics();
    ASSERT_TRUE(Activate(*picker));
    // The picker's name field takes the keys once the dialog has settled on the screen.
    ASSERT_TRUE(WaitUntilSettled(picker->id)) << album.Diagnostics();
    std::this_thread::sleep_for(500ms);
    PressKeys({"ctrl+a"});
    TypeText(target.Path().string());
    std::this_thread::sleep_for(300ms);
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(picker->id, 8000ms));
    const std::vector<fs::path> copied = FilesIn(target.Path(), 1);
    ASSERT_EQ(copied.size(), 1u) << album.Diagnostics();
    const fs::path photo = album.Album().path.parent_path() / "Holiday" / copied[0].filename();
    ASSERT_TRUE(fs::exists(photo)) << copied[0];
    EXPECT_EQ(fs::file_size(copied[0]), fs::file_size(photo));
}

::testing::AssertionResult PickFolder(RunningProgram& program, const std::string& title, const fs::path& folder)
{
    return Desktop::PickFolder(program, title, folder, "item-actions-picker");
}

// Send to email from the first photo's menu, "Save in a folder" with the folder picked by "...",
// a shot of the dialog, and a click on OK.
::testing::AssertionResult SaveByEmailInFolder(AlbumProgram& album, const fs::path& folder, const std::string& shot)
{
    if (!album.ChooseFromPhotoMenu(kCreateShareRow, kEmailRow))
        return ::testing::AssertionFailure() << "no Send to email";
    const std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Email"), 8000ms);
    if (!dialog || !Activate(*dialog))
        return ::testing::AssertionFailure() << "no Email dialog";
    std::this_thread::sleep_for(300ms);
    PressKeys({"alt+s"}); // Save in a folder: the folder's controls wake
    std::this_thread::sleep_for(300ms);
    // "..." at the right end of the folder's line, from the dialog's layout of 250 by 206 units.
    const ScreenRect box = dialog->client;
    Click(box.x + box.width * 226 / 250, box.y + box.height * 168 / 206);
    if (::testing::AssertionResult picked = PickFolder(album.Program(), "Select email folder:", folder); !picked)
        return picked;
    if (!Activate(*dialog))
        return ::testing::AssertionFailure() << "the Email dialog did not come back";
    // Where the dialog lies once the window manager has handed it back: a click placed by its
    // old frame can miss OK.
    const std::optional<WindowInfo> back = WaitUntilSettled(dialog->id);
    if (!back)
        return ::testing::AssertionFailure() << "the Email dialog did not settle";
    std::this_thread::sleep_for(300ms);
    SaveShot(shot, back->Frame());
    // OK by the mouse: a key pressed while the window manager hands the dialog back its focus
    // after the picker can land nowhere.
    const ScreenRect shown = back->client;
    Click(shown.x + shown.width * 110 / 250, shown.y + shown.height * 193 / 206);
    if (!WaitForWindowGone(dialog->id, 8000ms))
        return ::testing::AssertionFailure() << "the Email dialog stayed";
    return ::testing::AssertionSuccess();
}

// Move to Folder: the folder picker with its title, and the photo's file leaves the album's folder
// for the chosen one; Edit > Undo brings it back.
TEST(ItemActions, MoveToFolderMovesThePhotosFileAndUndoBringsItBack)
{
    TestSupport::TestFolder target;
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    const fs::path holiday = album.Album().path.parent_path() / "Holiday";
    ASSERT_TRUE(album.ChooseFromPhotoMenu(kMoveToFolderRow)) << album.Diagnostics();
    ASSERT_TRUE(PickFolder(album.Program(), "Select the folder where you want to move these photos.", target.Path()))
        << album.Diagnostics();
    const std::vector<fs::path> moved = FilesIn(target.Path(), 1);
    ASSERT_EQ(moved.size(), 1u) << album.Diagnostics();
    const fs::path name = moved[0].filename();
    EXPECT_FALSE(fs::exists(holiday / name)) << "a move leaves no copy behind";
    EXPECT_TRUE(QImage(QString::fromStdString(moved[0].string())).width() > 0) << "the moved photo is whole";

    ASSERT_TRUE(album.ChooseFromMenuBar(kEditMenu, 0)); // Undo
    EXPECT_EQ(FilesIn(target.Path(), 0).size(), 0u) << "Undo took the photo back\n" << album.Diagnostics();
    EXPECT_TRUE(fs::exists(holiday / name));
}

// What another program pasting from the desktop's clipboard gets: the files' paths, waited for
// until there are `files`.
std::vector<fs::path> Paste(size_t files, Milliseconds timeout = 15000ms)
{
    std::vector<fs::path> pasted;
    for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(200ms)) {
        // The suite's own connection learns of the clipboard's new owner from its events.
        QCoreApplication::processEvents();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        pasted.clear();
        if (data == nullptr || !data->hasUrls())
            continue;
        for (const QUrl& url : data->urls())
            pasted.emplace_back(url.toLocalFile().toStdString());
        if (pasted.size() == files)
            break;
    }
    return pasted;
}

// Ctrl+C on one photo puts its file on the clipboard; Select All and Edit > Cut put every photo's
// file there.
TEST(ItemActions, CopyAndCutPutThePhotosFilesOnTheDesktopsClipboard)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    const fs::path holiday = fs::canonical(album.Album().path.parent_path() / "Holiday");
    std::vector<int> cells;
    album.ShowView("F2", [&](const QImage& image) { return !(cells = ThumbnailColumns(image)).empty(); });
    ASSERT_FALSE(cells.empty());
    const ScreenRect client = album.Client();
    Click(client.x + cells[0], client.y + kThumbnailMiddle);
    std::this_thread::sleep_for(300ms);
    PressKeys({"ctrl+c"});
    const std::vector<fs::path> one = Paste(1);
    ASSERT_EQ(one.size(), 1u) << album.Diagnostics();
    EXPECT_EQ(fs::canonical(one[0]).parent_path(), holiday);

    PressKeys({"ctrl+a"});
    std::this_thread::sleep_for(300ms);
    ASSERT_TRUE(album.ChooseFromMenuBar(kEditMenu, kCutRow));
    const std::vector<fs::path> all = Paste(static_cast<size_t>(album.Album().photos));
    ASSERT_EQ(all.size(), static_cast<size_t>(album.Album().photos)) << album.Diagnostics();
    for (const fs::path& file : all)
        EXPECT_EQ(fs::canonical(file).parent_path(), holiday) << file;
}

// The Email dialog's Help opens its page of the help, and Cancel sends nothing; "..." picks the
// folder that "Save in a folder" copies the photo into.
TEST(ItemActions, TheEmailDialogsHelpCancelAndFolderButton)
{
    TestSupport::TestFolder outgoing;
    RecordingDesktop desktop({"Lumivault/By_E_mail.htm"});
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    ASSERT_TRUE(album.ChooseFromPhotoMenu(kCreateShareRow, kEmailRow)) << album.Diagnostics();
    std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Email"), 8000ms);
    ASSERT_TRUE(dialog) << "no Email dialog\n" << album.Diagnostics();
    ASSERT_TRUE(Activate(*dialog));
    std::this_thread::sleep_for(300ms);
    PressKeys({"alt+h"});
    const std::vector<std::string> opened = desktop.Lines("opened.txt");
    ASSERT_EQ(opened.size(), 1u) << album.Diagnostics();
    EXPECT_NE(opened[0].find("/Lumivault/By_E_mail.htm"), std::string::npos) << opened[0];
    ASSERT_TRUE(Activate(*dialog));
    PressKeys({"alt+c"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id, 8000ms)) << "Cancel closes the dialog";
    EXPECT_TRUE(desktop.Lines("mail.txt", 2000ms).empty()) << "Cancel sends nothing";

    ASSERT_TRUE(SaveByEmailInFolder(album, outgoing.Path(), "item-actions-email-folder")) << album.Diagnostics();
    const std::vector<fs::path> saved = FilesIn(outgoing.Path(), 1);
    ASSERT_EQ(saved.size(), 1u) << album.Diagnostics();
    EXPECT_EQ(saved[0].extension(), ".jpg");
    EXPECT_TRUE(desktop.Lines("mail.txt", 1000ms).empty()) << "a folder gets the photo, not the mail program";
}

// The album of one photo, a fixture saved as "IMG_0000.jpg".
PhotoAlbum MakeOnePhotoAlbum(const TestSupport::TestFolder& folder)
{
    const fs::path photos = fs::canonical(folder.Path()) / "Holiday";
    fs::create_directory(photos);
    fs::copy_file(TestSupport::FixturePhotos() / "Bush-dog.jpg", photos / "IMG_0000.jpg");
    fs::permissions(photos / "IMG_0000.jpg", fs::perms::owner_write, fs::perm_options::add);
    return MakeAlbumOf(folder, photos, 1);
}

// "Save in a folder" into a folder that holds a file of the user's under the photo's name: the
// user's file keeps its bytes and the copy lands beside it under a numbered name.
TEST(ItemActions, SendToEmailIntoAFolderKeepsTheUsersFileOfTheSameName)
{
    TestSupport::TestFolder outgoing;
    const std::string usersBytes = "26 bytes of the user's own";
    const fs::path users = outgoing.Write("IMG_0000.jpg", usersBytes);
    RecordingDesktop desktop;
    AlbumProgram album(MakeOnePhotoAlbum);
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    ASSERT_TRUE(SaveByEmailInFolder(album, outgoing.Path(), "item-actions-email-folder-taken")) << album.Diagnostics();
    const std::vector<fs::path> files = FilesIn(outgoing.Path(), 2);
    ASSERT_EQ(files.size(), 2u) << album.Diagnostics();
    std::ifstream in(users, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), usersBytes) << "the user's file is as it was";
    const fs::path copy = outgoing / "IMG_0000 (1).jpg";
    ASSERT_TRUE(fs::exists(copy)) << album.Diagnostics();
    const QSize size = PictureSize(copy);
    const QSize photo = PictureSize(album.Album().path.parent_path() / "Holiday" / "IMG_0000.jpg");
    EXPECT_TRUE(size == photo && !size.isEmpty()) << size.width() << " x " << size.height();
}

// Both photos of an album, one of whose files was cut short, sent by e-mail into a folder: the
// folder gets the whole photo alone, the user is asked the question of an e-mail request that met
// errors, No ends it, and the cut file stays as it was.
TEST(ItemActions, SendToEmailIntoAFolderLeavesOutAPhotoCutShortAndSaysSo)
{
    TestSupport::TestFolder outgoing;
    RecordingDesktop desktop;
    AlbumProgram album(MakeAlbumWithADamagedPhoto);
    ASSERT_TRUE(album.Start(1000, 800));
    desktop.Restore();
    const fs::path damaged = album.Album().path.parent_path() / "Holiday" / "IMG_0001.jpg";
    std::ifstream before(damaged, std::ios::binary);
    const std::string cut((std::istreambuf_iterator<char>(before)), {});
    album.ShowView("F2", [](const QImage& image) { return ThumbnailColumns(image).size() == 2; });
    PressKeys({"ctrl+a"});
    ASSERT_TRUE(SaveByEmailInFolder(album, outgoing.Path(), "item-actions-email-damaged")) << album.Diagnostics();
    const std::optional<WindowInfo> question = album.Program().WaitForWindow(TitleIs("Lumivault"), 20000ms);
    ASSERT_TRUE(question) << "the user was not told\n" << album.Diagnostics();
    SaveShot("item-actions-email-damaged-question", question->Frame());
    PressKeys({"n"});
    EXPECT_TRUE(WaitForWindowGone(question->id));
    const std::vector<fs::path> files = FilesIn(outgoing.Path(), 1);
    ASSERT_EQ(files.size(), 1u) << album.Diagnostics();
    EXPECT_EQ(files[0].filename(), "IMG_0002.jpg");
    std::ifstream after(damaged, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), cut) << "the cut file was written over";
}

// File > Backup... prepares the album's photos and opens the Archive dialog over them.
TEST(ItemActions, BackupOpensTheArchiveDialog)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    album.ShowView("F2", [](const QImage& image) { return !ThumbnailColumns(image).empty(); });
    ASSERT_TRUE(album.ChooseFromMenuBar(kFileMenu, kBackupRow));
    const std::optional<WindowInfo> dialog = album.Program().WaitForWindow(TitleIs("Archive"), 20000ms);
    ASSERT_TRUE(dialog) << "no Archive dialog\n" << album.Diagnostics();
    ASSERT_TRUE(Activate(*dialog));
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(dialog->id, 8000ms));
}

} // namespace
} // namespace Desktop
