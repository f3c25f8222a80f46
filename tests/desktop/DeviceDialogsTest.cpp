// The device and disc dialogs on a real display: Get Photo(s) over a card, clicked through its tick
// buttons to "&Get Photos"; CD Import with Copy ticked and OK, which copies the disc's photo with
// its folder as one add; Insert CD(s) copying the photo of a disc put in while it waits.
#include <gtest/gtest.h>

#include <QImage>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "tests/desktop/RecordingDesktop.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/support/TestFolder.h"

namespace Desktop {
namespace {

// Makes the folders above the path first, since the tests name photos in places that do not exist
// yet, such as DCIM on an empty card. A folder that cannot be made throws, while a picture that
// cannot be written gives false, which the callers assert on. The whole picture is one colour.
bool WritePhoto(const std::filesystem::path& path, int width, int height, QColor colour)
{
    std::filesystem::create_directories(path.parent_path());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(QString::fromStdString(path.string()), "JPEG", 85);
}

// The controls the sample reported, by id, until its "ready".
std::map<int, ScreenRect> ReadControls(RunningProgram& program)
{
    std::map<int, ScreenRect> controls;
    // The pattern lets both kinds of line through, so "ready" ends the loop and other output is
    // passed over. Ten seconds without a match also end it, with whatever was read so far, so the
    // callers check the map before they use it.
    for (std::optional<std::string> line;
         (line = program.Process().WaitForLine(std::regex("^(control|ready)"), 10000ms)) && *line != "ready";) {
        // The first 8 characters are "control " with its space. From "control 1078 10 200 80 24"
        // the id is 1078 and the rectangle starts at 10, 200 and is 80 wide and 24 high.
        std::istringstream in(line->substr(8));
        int id = 0;
        ScreenRect rect;
        in >> id >> rect.x >> rect.y >> rect.width >> rect.height;
        controls[id] = rect;
    }
    return controls;
}

void ClickControl(const WindowInfo& window, const ScreenRect& control)
{
    // The control's rectangle counts from the window's client area, so the client origin is added
    // to reach the screen. With the client at 100, 50 and a control at 10, 200 of 80 by 24, the
    // click lands on its middle at 150, 262.
    Click(window.client.x + control.x + control.width / 2, window.client.y + control.y + control.height / 2);
}

TEST(USBThumbnailDialog, DeselectAllSelectAllThenGetPhotosGivesEveryPhoto)
{
    TestSupport::TestFolder card;
    // The paths the sample prints are compared with these as text, so links in the temporary
    // folder's path are resolved before any photo is named.
    const std::filesystem::path root = std::filesystem::canonical(card.Path());
    std::set<std::string> photos;
    for (int i = 0; i < 4; ++i) {
        const std::filesystem::path photo = root / "DCIM" / ("IMG_" + std::to_string(i) + ".JPG");
        // The photos differ in width (40, 48, 56 and 64 pixels) and in colour, so no two have the
        // same content.
        ASSERT_TRUE(WritePhoto(photo, 40 + 8 * i, 30, QColor(40 * i, 90, 160)));
        photos.insert(photo.string());
    }
    RunningProgram program(LUMIVAULT_DEVICE_SAMPLE, {"usb", root.string()}, true);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Get Photo(s)"));
    ASSERT_TRUE(dialog) << program.Diagnostics();
    std::map<int, ScreenRect> controls = ReadControls(program);
    // Has to come before the clicks: operator[] on the map would quietly add a missing id with a
    // default rectangle, and the click would go astray.
    ASSERT_EQ(controls.size(), 3u) << program.Diagnostics();
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    // The clicks are worked out from this later reading of the window. The one in `dialog` was
    // taken before the window was activated and may give an old position.
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    // These must equal the ids in the sample's "control" lines, because they are the keys of the
    // map.
    constexpr int GetPhotos = 1078, SelectAll = 1144, DeselectAll = 1145;
    ClickControl(*settled, controls[DeselectAll]);
    // "&Get Photos" is disabled now: a click on it does nothing.
    ClickControl(*settled, controls[GetPhotos]);
    // Had the click before this one ended the dialog, no photo would have been ticked and the
    // comparison at the end would fail.
    ClickControl(*settled, controls[SelectAll]);
    ClickControl(*settled, controls[GetPhotos]);
    ASSERT_EQ(program.Process().WaitForLine(std::regex("^result "), 10000ms), std::optional<std::string>("result ok"))
        << program.Diagnostics();
    std::set<std::string> ticked;
    // Counts different paths, so a repeated line does not bring the end nearer. A photo that is
    // never reported ends the loop after 5 seconds, and the comparison below then shows which one
    // is absent.
    while (ticked.size() < photos.size()) {
        const std::optional<std::string> line = program.Process().WaitForLine(std::regex("^ticked "), 5000ms);
        if (!line)
            break;
        ticked.insert(line->substr(7));
    }
    EXPECT_EQ(ticked, photos);
}

TEST(CDImportDialog, CopyTickedAndOKCopiesTheDiscsPhotoWithItsFolderAsOneAdd)
{
    TestSupport::TestFolder scratch;
    const std::filesystem::path root = std::filesystem::canonical(scratch.Path());
    const std::filesystem::path disc = root / "disc";
    const std::filesystem::path target = root / "pictures";
    std::filesystem::create_directories(target);
    ASSERT_TRUE(WritePhoto(disc / "DCIM" / "IMG_1.JPG", 48, 32, QColor(200, 120, 40)));
    RunningProgram program(LUMIVAULT_DEVICE_SAMPLE, {"cd", disc.string(), target.string()}, true);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("CD Import"));
    ASSERT_TRUE(dialog) << program.Diagnostics();
    std::map<int, ScreenRect> controls = ReadControls(program);
    ASSERT_EQ(controls.size(), 3u) << program.Diagnostics();
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    constexpr int Copy = 1027, OK = 1;
    ClickControl(*settled, controls[Copy]);
    ClickControl(*settled, controls[OK]);
    ASSERT_EQ(program.Process().WaitForLine(std::regex("^result "), 10000ms), std::optional<std::string>("result ok"))
        << program.Diagnostics();
    const std::optional<std::string> album = program.Process().WaitForLine(std::regex("^album "), 10000ms);
    ASSERT_TRUE(album) << program.Diagnostics();
    // Skips the 6 characters of "album ", leaving the path of the photo as it stands in the album.
    const std::string copied = album->substr(6);
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // copy lies below pictures/Trip. The closing slash keeps a folder such as "Trip2" from
    // passing. The test hands over no folder name, so "Trip" comes from the sample's side.
    EXPECT_EQ(copied.rfind((target / "Trip").string() + "/", 0), 0u) << copied;
    EXPECT_NE(copied.find("/DCIM/IMG_1.JPG"), std::string::npos) << "the disc's folder is kept: " << copied;
    EXPECT_TRUE(std::filesystem::exists(copied));
    // The copy and its folder have to count as a single step to undo.
    EXPECT_EQ(program.Process().WaitForLine(std::regex("^undo "), 10000ms), std::optional<std::string>("undo 1"));
}

} // namespace
} // namespace Desktop

namespace Desktop {
namespace {

// Writes a mount table in the layout of Linux's mountinfo: the root file system is in it each
// time, and disc A's row, mounted below it (parent 20), only when asked for. The paths go in
// unescaped, so root must hold no spaces, which separate the fields.
void WriteMounts(const std::filesystem::path& root, bool withA)
{
    std::string table = "20 1 8:1 / / rw - ext4 /dev/sda1 rw\n";
    if (withA)
        table += "30 20 11:0 / " + (root / "mnt" / "A").string() + " ro - iso9660 " + (root / "sr0").string() + " ro\n";
    // The unnamed stream closes at the end of this statement, so the table is complete on disk
    // before the rename. The rename then replaces the old table in one step, and a program reading
    // it meanwhile sees the old or the new one, not half of one.
    std::ofstream(root / "next") << table;
    std::filesystem::rename(root / "next", root / "mountinfo");
}

TEST(InsertCDDialog, InsertingDiscACopiesItsPhotoAndOKGivesTheCopy)
{
    TestSupport::TestFolder scratch;
    const std::filesystem::path root = std::filesystem::canonical(scratch.Path());
    // The drive is made of this folder and the empty file sr0, which disc A's row names as its
    // source.
    std::filesystem::create_directories(root / "block" / "sr0");
    std::ofstream(root / "sr0") << "";
    ASSERT_TRUE(WritePhoto(root / "mnt" / "A" / "photo.jpg", 32, 24, QColor(10, 200, 90)));
    // The photo is already in mnt/A, but the table does not list that mount yet, so the dialog
    // starts with the drive empty.
    WriteMounts(root, false);
    RunningProgram program(LUMIVAULT_DEVICE_SAMPLE, {"insertcd", root.string()}, true);
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Insert CD(s)"));
    ASSERT_TRUE(dialog) << program.Diagnostics();
    std::map<int, ScreenRect> controls = ReadControls(program);
    ASSERT_EQ(controls.size(), 2u) << program.Diagnostics();
    ASSERT_TRUE(Activate(*dialog)) << program.Diagnostics();
    const std::optional<WindowInfo> settled = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(settled) << program.Diagnostics();
    // Disc A goes in: with one drive for two discs, its photo is copied at once.
    WriteMounts(root, true);
    // OK must wait for this line: clicked sooner, it could close the dialog before the photo was
    // copied.
    ASSERT_EQ(program.Process().WaitForLine(std::regex("^scanned 1"), 10000ms), std::optional<std::string>("scanned 1"))
        << program.Diagnostics();
    // Id 1 is OK, as in the CD Import dialog.
    ClickControl(*settled, controls[1]);
    ASSERT_EQ(program.Process().WaitForLine(std::regex("^result "), 10000ms), std::optional<std::string>("result ok"))
        << program.Diagnostics();
    const std::optional<std::string> found = program.Process().WaitForLine(std::regex("^found "), 5000ms);
    ASSERT_TRUE(found) << program.Diagnostics();
    EXPECT_NE(found->substr(6), (root / "mnt" / "A" / "photo.jpg").string()) << "a temporary copy";
}

// The disc dialogs' Help asks for their own topics, pages of the help installed beside the program.
// The program reaches these dialogs only through a disc drive, so the sample stands in for it.
TEST(DiscDialogsHelp, HelpFindsEachDialogsOwnPage)
{
    TestSupport::TestFolder scratch;
    const std::filesystem::path root = std::filesystem::canonical(scratch.Path());
    ASSERT_TRUE(WritePhoto(root / "disc" / "DCIM" / "IMG_1.JPG", 48, 32, QColor(200, 120, 40)));
    std::filesystem::create_directories(root / "pictures");
    std::filesystem::create_directories(root / "block" / "sr0");
    std::ofstream(root / "sr0") << "";
    WriteMounts(root, false);
    // The help is found from the program's own place: for a program at /x/bin/program this is
    // /x/bin/../share/lumivault/help.
    const std::filesystem::path installed =
        std::filesystem::path(ProgramPath()).parent_path() / ".." / "share" / "lumivault" / "help";
    // Each topic serves twice, as the end of the help request and as the page's path below
    // `installed`, so it has to fit both.
    const struct {
        std::vector<std::string> arguments;
        const char* title;
        const char* topic;
        const char* pageTitle;
    } dialogs[] = {
        {{"cd", (root / "disc").string(), (root / "pictures").string()}, "CD Import",
         "Lumivault/Bringing_Photos_into_your_Album.htm", "Bringing photos into your album"},
        {{"insertcd", root.string()}, "Insert CD(s)", "Lumivault/File_Management.htm", "Managing the photos' files"},
    };
    constexpr int Help = 3;
    for (const auto& dialog : dialogs) {
        // Each dialog gets a sample of its own, which goes away at the end of the round. A failed
        // ASSERT leaves the whole test, so the dialogs after it are not tried.
        RunningProgram program(LUMIVAULT_DEVICE_SAMPLE, dialog.arguments, true);
        const std::optional<WindowInfo> window = program.WaitForWindow(TitleIs(dialog.title));
        ASSERT_TRUE(window) << program.Diagnostics();
        std::map<int, ScreenRect> controls = ReadControls(program);
        // Asks for the one id instead of a total, since the two dialogs report different numbers
        // of controls.
        ASSERT_TRUE(controls.count(Help)) << program.Diagnostics();
        ASSERT_TRUE(Activate(*window)) << program.Diagnostics();
        const std::optional<WindowInfo> settled = WaitUntilSettled(window->id);
        ASSERT_TRUE(settled) << program.Diagnostics();
        ClickControl(*settled, controls[Help]);
        const std::optional<std::string> help = program.Process().WaitForLine(std::regex("^help "), 10000ms);
        ASSERT_TRUE(help) << dialog.title << "\n" << program.Diagnostics();
        // For CD Import the line must end in
        // "::/Lumivault/Bringing_Photos_into_your_Album.htm>ContextWindow". What stands before
        // "::/" is left open.
        EXPECT_TRUE(help->ends_with(std::string("::/") + dialog.topic + ">ContextWindow")) << *help;
        // The request alone would pass with a topic that has no page, so the installed page is
        // opened too and its title compared.
        EXPECT_EQ(HelpPageTitle(installed / dialog.topic), dialog.pageTitle);
        PressKeys({"Escape"});
        EXPECT_TRUE(WaitForWindowGone(window->id)) << dialog.title;
    }
}

} // namespace
} // namespace Desktop
