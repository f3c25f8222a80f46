// The item actions as the user starts them: Send to email and Send to Mobile from the photo's
// Create & Share menu with their option dialogs, Open from the photo's menu, and File > Backup...
// The desktop's mail program and opener are stand-ins first on PATH that write down what they
// are given and keep a copy of every attachment.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;

// The photo menu's rows (separators not counted), the Create & Share rows, and File > Backup...
constexpr int kCreateShareRow = 2, kCopyToFolderRow = 4, kOpenRow = 6;
constexpr int kEmailRow = 16, kMobileRow = 17;
constexpr int kFileMenu = 0, kBackupRow = 6;

// A desktop whose mail program and opener only write down their arguments; the mail program
// copies each attachment into "sent". The program runs with it while it lives.
class RecordingDesktop {
public:
    RecordingDesktop()
    {
        fs::create_directories(m_folder / "sent");
        const auto mail = m_folder.Write(
            "bin/xdg-email", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" + (m_folder / "mail.txt").string() +
                                 "'; [ -f \"$a\" ] && cp \"$a\" '" + (m_folder / "sent").string() + "/'; done\nexit 0\n");
        const auto opener = m_folder.Write("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" +
                                                               (m_folder / "opened.txt").string() + "'\n");
        for (const auto& stub : {mail, opener})
            fs::permissions(stub, fs::perms::owner_all);
        m_oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
        setenv("PATH", ((m_folder / "bin").string() + ":" + m_oldPath).c_str(), 1);
    }
    ~RecordingDesktop() { Restore(); }
    // The program has read its environment: the test's own goes back as it was.
    void Restore() { setenv("PATH", m_oldPath.c_str(), 1); }
    // The lines one of the stand-ins wrote, waited for until there are some.
    std::vector<std::string> Lines(const std::string& file, Milliseconds timeout = 30000ms) const
    {
        std::vector<std::string> lines;
        for (auto end = std::chrono::steady_clock::now() + timeout;
             lines.empty() && std::chrono::steady_clock::now() < end; std::this_thread::sleep_for(200ms)) {
            std::ifstream in(m_folder / file);
            for (std::string line; std::getline(in, line);)
                lines.push_back(line);
        }
        return lines;
    }
    // The pictures the mail program received, by their names.
    std::vector<fs::path> Sent() const
    {
        std::vector<fs::path> sent;
        for (const auto& entry : fs::directory_iterator(m_folder / "sent"))
            sent.push_back(entry.path());
        return sent;
    }

private:
    TestSupport::TestFolder m_folder;
    std::string m_oldPath;
};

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
    std::vector<fs::path> copied;
    for (auto end = std::chrono::steady_clock::now() + 20s; copied.empty() && std::chrono::steady_clock::now() < end;
         std::this_thread::sleep_for(200ms))
        for (const auto& entry : fs::directory_iterator(target.Path()))
            copied.push_back(entry.path());
    ASSERT_EQ(copied.size(), 1u) << album.Diagnostics();
    const fs::path photo = album.Album().path.parent_path() / "Holiday" / copied[0].filename();
    ASSERT_TRUE(fs::exists(photo)) << copied[0];
    EXPECT_EQ(fs::file_size(copied[0]), fs::file_size(photo));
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
