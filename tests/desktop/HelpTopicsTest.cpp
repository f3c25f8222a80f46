// The help the program points at, over the pages installed beside it: each topic's window is
// opened the way a user opens it, its Help button, F1 or the studio's Help asks for the topic, and
// the page shown is the topic's own (by its title) with no message saying a topic is missing. Most
// topics open in the desktop's browser, here a stand-in that writes down the page it got; Fix Links
// and Time Zone show theirs in the program's own help viewer. The disc designer's four topics are
// asked for the same way by the disc cases, which make the disc that those windows need.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RecordingDesktop.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"
#include "tests/support/ScriptedHttpServer.h"
#include "tests/support/TestClips.h"

namespace Desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kFileMenu = 0, kBackupRow = 6, kRestoreRow = 7, kFixLinksRow = -4;
constexpr int kPhotoMenu = 3, kTimeZoneRow = 3;
// The photo's right-click menu: its Fix Photo and Create & Share submenus and
// their rows.
constexpr int kFixPhotoRow = 0, kStudioRow = 0, kDezavirArovudRow = 1, kRadadodiRow = 2;
constexpr int kCreateShareRow = 2, kSlideshowRow = 1, kFlashRow = 7, kPrintRow = 15, kEmailRow = 16, kMobileRow = 17,
              kSocialRow = 18, kFlickrRow = 19, kVideoRow = 20;
// The Help buttons that take no key, from the bottom corners of their windows'
// client areas: the studios' (the last of their command buttons), the slideshow
// wizard's (left of Back) and, from the left of its frame, the print dialog's.
constexpr int kStudioHelpFromRight = 30, kStudioHelpFromBottom = 20;
constexpr int kSlideshowHelpFromRight = 343, kSlideshowHelpFromBottom = 22;
constexpr int kPrintHelpFromLeft = 380, kPrintHelpFromBottom = 23;

// The window whose Help is asked for, opened as the user opens it; nothing when
// it did not open.
using Opener = std::function<std::optional<WindowInfo>(AlbumProgram&)>;
// What the user does in that window to ask for its help.
using Asker = std::function<void(const WindowInfo&)>;

// The machine settings a topic's window needs besides the installed ones, given the address of
// the services' stand-in server.
using MachineSettings = std::function<std::string(const std::string& server)>;

struct HelpTopic {
    const char* page;
    const char* title;
    Opener open;
    Asker ask;
    bool shownInViewer = false;
    MachineSettings machine = {};
    AlbumProgram::MakeAlbum album = MakePhotoAlbum;
};

void PrintTo(const HelpTopic& topic, std::ostream* out)
{
    *out << topic.page;
}

// The pages installed beside the program, which its machine settings' "Help
// File" names.
fs::path InstalledPages()
{
    return fs::canonical(fs::path(ProgramPath()).parent_path() / ".." / "share" / "lumivault" / "help" / "Lumivault");
}

std::optional<WindowInfo> Settled(AlbumProgram& album, const WindowTest& test)
{
    const std::optional<WindowInfo> window = album.Program().WaitForWindow(test, 20000ms);
    if (!window)
        return std::nullopt;
    std::optional<WindowInfo> settled = WaitUntilSettled(window->id);
    std::this_thread::sleep_for(500ms);
    return settled ? ReadWindow(settled->id) : settled;
}

// The Album view, once its photos show.
void ShowAlbumView(AlbumProgram& album)
{
    album.ShowView("F2", [](const QImage& image) { return !ThumbnailColumns(image).empty(); });
}

Opener MainWindow()
{
    return [](AlbumProgram& album) -> std::optional<WindowInfo> {
        ShowAlbumView(album);
        return album.Frame();
    };
}

Opener FromPhotoMenu(int row, int submenuRow, const std::string& title)
{
    return [=](AlbumProgram& album) -> std::optional<WindowInfo> {
        ShowAlbumView(album);
        if (!album.ChooseFromPhotoMenu(row, submenuRow))
            return std::nullopt;
        return Settled(album, TitleIs(title));
    };
}

// A window of the menu bar's, over every photo of the album selected.
Opener FromMenuBar(int menu, int row, const std::string& title)
{
    return [=](AlbumProgram& album) -> std::optional<WindowInfo> {
        ShowAlbumView(album);
        PressKeys({"ctrl+a"});
        std::this_thread::sleep_for(300ms);
        if (!album.ChooseFromMenuBar(menu, row))
            return std::nullopt;
        return Settled(album, TitleIs(title));
    };
}

// The web slideshow's wizard, told from its full-screen player of the same
// title.
WindowTest IsFlashWizard()
{
    return [](const WindowInfo& window) {
        return window.title == "Flash Slideshow" && window.client.width < ScreenBounds().width;
    };
}

Opener FlashWizard()
{
    return [](AlbumProgram& album) -> std::optional<WindowInfo> {
        ShowAlbumView(album);
        if (!album.ChooseFromPhotoMenu(kCreateShareRow, kFlashRow))
            return std::nullopt;
        return Settled(album, IsFlashWizard());
    };
}

// New Tag through the Folder view's Auto Tag, at the right end of the folder's
// banner.
Opener NewTag()
{
    return [](AlbumProgram& album) -> std::optional<WindowInfo> {
        const QImage view = album.ShowView("F6", [](const QImage& image) { return CountSectionBanners(image) == 1; });
        int bannerMiddle = -1;
        for (int y = 0; y + 26 < view.height() && bannerMiddle < 0; ++y)
            if (CountSectionBanners(view.copy(0, y, view.width(), 30)) == 1)
                bannerMiddle = y + 13;
        if (bannerMiddle < 0)
            return std::nullopt;
        const ScreenRect client = album.Client();
        MoveMouse(client.x + client.width - 45, client.y + bannerMiddle);
        Click(client.x + client.width - 45, client.y + bannerMiddle);
        return Settled(album, TitleIs("New Tag"));
    };
}

// Choose Icon, the button after the name in the New Tag window.
Opener ChooseIcon()
{
    return [](AlbumProgram& album) -> std::optional<WindowInfo> {
        const std::optional<WindowInfo> newTag = NewTag()(album);
        if (!newTag || !Activate(*newTag))
            return std::nullopt;
        PressKeys({"Tab", "space"});
        return Settled(album, TitleIs("Choose Icon"));
    };
}

// A photo whose file carries a keyword, in a folder dropped onto the Album view as from a file
// manager: the import asks which keywords become tags.
Opener ImportAttachedTags()
{
    return [](AlbumProgram& album) -> std::optional<WindowInfo> {
        ShowAlbumView(album);
        const fs::path tagged = fs::canonical(album.Folder().Path()) / "Tagged";
        fs::create_directory(tagged);
        const fs::path photo = tagged / "beach.jpg";
        if (!PaintedPhoto(31).save(QString::fromStdString(photo.string()), "JPEG", 90))
            return std::nullopt;
        const std::string keyword = "exiv2 -M'add Iptc.Application2.Keywords String Beach' '" + photo.string() + "'";
        if (std::system(keyword.c_str()) != 0) {
            ADD_FAILURE() << "exiv2 wrote no keyword into " << photo;
            return std::nullopt;
        }
        const ScreenRect to = album.Client();
        const FileDrop drop =
            DropFilesFromAnotherProgram({tagged.string()}, to.x + to.width * 3 / 4, to.y + to.height * 3 / 4);
        if (drop.ended != "dragged copy")
            return std::nullopt;
        return Settled(album, TitleIs("Import Attached Tags"));
    };
}

// The upload's login, once the window before it (when there is one) was taken with Enter.
Opener UploadLogin(int row, const std::string& before, const std::string& login)
{
    return [=](AlbumProgram& album) -> std::optional<WindowInfo> {
        ShowAlbumView(album);
        if (!album.ChooseFromPhotoMenu(kCreateShareRow, row))
            return std::nullopt;
        if (!before.empty()) {
            const std::optional<WindowInfo> first = Settled(album, TitleIs(before));
            if (!first || !Activate(*first))
                return std::nullopt;
            PressKeys({"Return"});
        }
        return Settled(album, TitleIs(login));
    };
}

// The services' settings over the stand-in server, and the help where it is installed, since the
// hive these go into lies elsewhere than the installed one its relative paths start from.
std::string ServiceSettings(const std::string& server, const std::vector<std::pair<std::string, std::string>>& values)
{
    std::string settings = "[Software\\Orvel\\Lumivault\\6.0\\Directories]\n\"Help File\"=sz:\"" +
        InstalledPages().parent_path().string() + "\"\n[Software\\Orvel\\Lumivault\\6.0\\Upload]\n";
    for (const auto& [name, value] : values)
        settings += "\"" + name + "\"=sz:\"" + (value.empty() ? server : value) + "\"\n";
    return settings;
}

// A service's settings, an empty value standing for the stand-in server's address.
MachineSettings Service(std::vector<std::pair<std::string, std::string>> values)
{
    return [=](const std::string& server) { return ServiceSettings(server, values); };
}

// An album of one movie, for the video site.
PhotoAlbum MakeOneMovieAlbum(const TestSupport::TestFolder& folder)
{
    const fs::path clips = folder / "Clips";
    fs::create_directories(clips);
    return WriteTestClip((clips / "clip.mp4").string(), {.width = 160, .height = 120, .frames = 20})
        ? MakeAlbumOf(folder, clips, 1)
        : PhotoAlbum {};
}

Asker Keys(std::vector<std::string> keys)
{
    return [=](const WindowInfo&) { PressKeys(keys); };
}

Asker ClickFromBottomRight(int fromRight, int fromBottom)
{
    return [=](const WindowInfo& window) {
        Click(window.client.x + window.client.width - fromRight, window.client.y + window.client.height - fromBottom);
    };
}

Asker ClickFrameFromBottomLeft(int fromLeft, int fromBottom)
{
    return [=](const WindowInfo& window) {
        const ScreenRect frame = window.Frame();
        Click(frame.x + fromLeft, frame.y + frame.height - fromBottom);
    };
}

std::vector<HelpTopic> Topics()
{
    return {
        {"Visual_Reference.htm", "The Lumivault window", MainWindow(), Keys({"F1"})},
        {"Creating_Tags.htm", "Creating tags", NewTag(), Keys({"alt+h"})},
        {"creating_icons.htm", "Choosing a tag icon", ChooseIcon(), Keys({"alt+h"})},
        {"Importing_tags.htm", "Importing tags attached to photos", ImportAttachedTags(), Keys({"alt+h"})},
        {"Repair.htm", "Fixing links to moved photos", FromMenuBar(kFileMenu, kFixLinksRow, "Fix Links"),
         Keys({"alt+h"}), true},
        {"Creating_an_Archive.htm", "Backing up your album", FromMenuBar(kFileMenu, kBackupRow, "Archive"),
         Keys({"alt+h"})},
        {"Restoring_from_an_Archive.htm", "Restoring from a backup", FromMenuBar(kFileMenu, kRestoreRow, "Restore"),
         Keys({"alt+h"})},
        {"Changing_Dates_and_Time.htm", "Changing dates and times", FromMenuBar(kPhotoMenu, kTimeZoneRow, "Time Zone"),
         Keys({"alt+h"}), true},
        {"By_E_mail.htm", "Sending photos by e-mail", FromPhotoMenu(kCreateShareRow, kEmailRow, "Email"),
         Keys({"alt+h"})},
        {"By_Mobile.htm", "Sending photos to a mobile phone",
         FromPhotoMenu(kCreateShareRow, kMobileRow, "Send to Mobile Phone"), Keys({"alt+h"})},
        {"Facebook.htm", "Uploading photos to the social network", UploadLogin(kSocialRow, "", "Facebook Login"),
         Keys({"alt+h"}), false,
         Service({{"Facebook Server", ""},
                  {"Facebook Login Server", ""},
                  {"Facebook Application Key", "0123456789abcdef0123456789abcdef"},
                  {"Facebook Application Secret", "fedcba9876543210fedcba9876543210"}})},
        {"youtube.htm", "Uploading videos to the video site",
         UploadLogin(kVideoRow, "YouTube Details", "YouTube Login"), Keys({"alt+h"}), false,
         Service({{"YouTube Ticket Server", ""},
                  {"YouTube Upload Server", ""},
                  {"YouTube Developer Key", "dev-key"},
                  {"YouTube Client ID", "client-id"}}),
         MakeOneMovieAlbum},
        {"flickr.htm", "Uploading photos to the photo-sharing site",
         FromPhotoMenu(kCreateShareRow, kFlickrRow, "Flickr Upload"), Keys({"alt+h"})},
        {"By_Printing.htm", "Printing photos", FromPhotoMenu(kCreateShareRow, kPrintRow, "Print Photos"),
         ClickFrameFromBottomLeft(kPrintHelpFromLeft, kPrintHelpFromBottom)},
        {"Making_your_Slideshow.htm", "Making a slideshow", FromPhotoMenu(kCreateShareRow, kSlideshowRow, "Slideshow"),
         ClickFromBottomRight(kSlideshowHelpFromRight, kSlideshowHelpFromBottom)},
        {"Flash_slideshows.htm", "Making a web slideshow", FlashWizard(), Keys({"alt+h"})},
        {"Using_ZudivOda_Studio.htm", "Fixing a photo in the ZudivOda Studio",
         FromPhotoMenu(kFixPhotoRow, kStudioRow, "ZudivOda Studio"),
         ClickFromBottomRight(kStudioHelpFromRight, kStudioHelpFromBottom)},
        {"Dezavir_Arovud_Studio.htm", "Painting a photo in the Dezavir Arovud Studio",
         FromPhotoMenu(kFixPhotoRow, kDezavirArovudRow, "Dezavir Arovud Studio"),
         ClickFromBottomRight(kStudioHelpFromRight, kStudioHelpFromBottom)},
        {"Radadodi_Studio.htm", "Retouching portraits in the Radadodi Studio",
         FromPhotoMenu(kFixPhotoRow, kRadadodiRow, "Radadodi Studio"),
         ClickFromBottomRight(kStudioHelpFromRight, kStudioHelpFromBottom)},
    };
}

// The pages of the help the desktop was asked to open, waited for until there is one.
std::vector<std::string> OpenedPages(const RecordingDesktop& desktop)
{
    std::vector<std::string> pages;
    for (auto end = std::chrono::steady_clock::now() + 30s; pages.empty() && std::chrono::steady_clock::now() < end;) {
        for (const std::string& line : desktop.Lines("opened.txt", 1000ms))
            if (line.ends_with(".htm"))
                pages.push_back(line);
        if (pages.empty())
            std::this_thread::sleep_for(200ms);
    }
    return pages;
}

class HelpTopics : public ::testing::TestWithParam<HelpTopic> { };

TEST_P(HelpTopics, HelpOpensTheTopicsOwnPageAndNoMessageSaysItIsMissing)
{
    const HelpTopic& topic = GetParam();
    ASSERT_EQ(HelpPageTitle(InstalledPages() / topic.page), topic.title) << "the installed page";
    // The social network's answers to the token and session asks, all in one.
    TestSupport::ScriptedHttpServer services(
        {{200,
          "<auth_createToken_response>tok-9</auth_createToken_response><session_key>key-1</session_key>"
          "<uid>77</uid><secret>s-2</secret>"}});
    RecordingDesktop desktop({}, topic.machine ? topic.machine(services.Server()) : std::string());
    AlbumProgram album(topic.album);
    ASSERT_TRUE(album.Start(1270, 800));
    desktop.Restore();
    const std::optional<WindowInfo> window = topic.open(album);
    ASSERT_TRUE(window) << "the topic's window did not open\n" << album.Diagnostics();
    ASSERT_TRUE(Activate(*window));
    SaveShot(std::string("help-window-") + topic.page, window->Frame());
    topic.ask(*window);
    if (topic.shownInViewer) {
        const std::optional<WindowInfo> viewer = album.Program().WaitForWindow(TitleIs(topic.title), 20000ms);
        ASSERT_TRUE(viewer) << "the help viewer shows no page titled \"" << topic.title << "\"\n"
                            << album.Diagnostics();
        SaveShot(std::string("help-viewer-") + topic.page, viewer->Frame());
    } else {
        // A service's login page may have gone to the desktop before.
        const std::vector<std::string> opened = OpenedPages(desktop);
        ASSERT_EQ(opened.size(), 1u) << "the desktop was asked to open no page\n" << album.Diagnostics();
        const fs::path page(opened[0]);
        ASSERT_TRUE(fs::is_regular_file(page)) << opened[0];
        EXPECT_EQ(fs::canonical(page), InstalledPages() / topic.page);
        EXPECT_EQ(HelpPageTitle(page), topic.title);
    }
    EXPECT_FALSE(album.Program().WaitForWindow(TitleIs("Help"), 1000ms)) << "a message about the help showed";
}

INSTANTIATE_TEST_SUITE_P(EveryTopic, HelpTopics, ::testing::ValuesIn(Topics()),
                         [](const ::testing::TestParamInfo<HelpTopic>& info) {
                             std::string name = info.param.page;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace Desktop
