// The program's Folders pane under real input (F6): a click on each kind of row, "Find in
// Folders" from a photo's menu, then New Folder, Rename Folder and Delete Folder from the row's
// menu and Edit > Undo of the delete (also of a folder on a tmpfs of the case's own), with the
// files on disk and the Folder view following; Copy to Folder and Move to Folder from the row's
// menu, and a photo dragged onto a row. Rows are read back from the screen.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The docking column's width; the pane's rows lie inside it.
constexpr int kColumnWidth = 270;
// A row and the gap below it.
constexpr int kRowPitch = 23;
// The rows of the pane's context menu, separators left out.
constexpr int kNewFolderRow = 6, kRenameFolderRow = 7, kDeleteFolderRow = 8;
constexpr int kCopyToFolderRow = 11, kMoveToFolderRow = 12;
// "Find in Folders" in a photo's menu of the Folder view.
constexpr int kFindInFoldersRow = 8;

std::vector<BarRow> FilledRows(const QImage& image)
{
    return FilledBarRows(image, kColumnWidth);
}

// Whether the row, left of its bar, shows a pixel the colour test takes: a part of its icon.
bool RowShows(const QImage& image, const BarRow& row, const std::function<bool(const QColor&)>& colour)
{
    for (int y = std::max(0, row.y - 9); y < std::min(image.height(), row.y + 9); ++y)
        for (int x = 0; x < row.x; ++x)
            if (colour(image.pixelColor(x, y)))
                return true;
    return false;
}

// The disc's light blue-grey silver, and the sky of the projects' prints: neither the rows'
// text nor their bars have them.
bool IsDiscSilver(const QColor& c)
{
    return c.red() >= 140 && c.green() >= c.red() && c.blue() - c.red() >= 25;
}

bool IsPrintSky(const QColor& c)
{
    return c.red() <= 130 && c.green() >= 150 && c.blue() >= 200;
}

class FolderPaneRun {
public:
    FolderPaneRun(RunningProgram& program, const WindowInfo& frame) : m_program(program), m_frame(frame) {}

    ScreenRect Client() const
    {
        const std::optional<WindowInfo> now = ReadWindow(m_frame.id);
        return now ? now->client : m_frame.client;
    }
    // The picture once it passes the test (or the last one after 20 seconds).
    QImage WaitFor(const std::function<bool(const QImage&)>& test) const
    {
        return WaitForClientImage(m_frame, test);
    }
    void ClickRow(const BarRow& row, int button = 1) const
    {
        const ScreenRect client = Client();
        // On the bar, right of its first square: part of the row that never renames.
        Click(client.x + row.x + 8, client.y + row.y + 2, button);
    }
    // The row's menu opened by a right click, and one of its rows chosen.
    bool ChooseFromRowMenu(const BarRow& row, int menuRow) const
    {
        const std::vector<unsigned long> before = Ids();
        ClickRow(row, 3);
        return ChooseFromMenu(before, menuRow);
    }
    bool ChooseFromMenu(const std::vector<unsigned long>& before, int menuRow) const
    {
        const std::optional<WindowInfo> menu =
            m_program.WaitForWindow(AllOf({IsMenuWindow(), IsNoneOf(before)}), 5000ms);
        return menu && ClickMenuRow(*menu, menuRow);
    }
    // Computer's row, once its bar is the one filled (it holds the photos); nothing, with a
    // failure added, when it does not come.
    std::optional<BarRow> MyComputerRow() const
    {
        std::vector<BarRow> bars;
        WaitFor([&bars](const QImage& image) { return (bars = FilledRows(image)).size() == 1; });
        if (bars.size() == 1)
            return bars[0];
        ADD_FAILURE() << "the Folders pane shows no Computer\n" << m_program.Diagnostics();
        return std::nullopt;
    }
    std::vector<unsigned long> Ids() const
    {
        std::vector<unsigned long> ids;
        for (const WindowInfo& window : ListWindows(m_program.Pid()))
            ids.push_back(window.id);
        return ids;
    }
    bool Alive() const { return !m_program.Process().WaitForExit(0ms).has_value(); }
    // Delete Folder from the row's menu, a shot of its question, and Yes.
    bool DeleteRowFolder(const BarRow& row, const std::string& shot) const
    {
        const std::vector<unsigned long> before = Ids();
        if (!ChooseFromRowMenu(row, kDeleteFolderRow))
            return false;
        const std::optional<WindowInfo> ask =
            m_program.WaitForWindow(AllOf({IsNoneOf(before), TitleIs("Delete Folder")}));
        if (!ask)
            return false;
        SaveShot(shot, ask->Frame());
        PressKeys({"Return"});
        return true;
    }
    // Edit > Undo from the menu bar.
    bool Undo() const
    {
        const std::optional<WindowInfo> edit = OpenMenuBarItem(m_program, m_frame, 1);
        return edit && ClickMenuRow(*edit, 0);
    }

    // "Find in Folders" from the first photo's menu opens the folders down to the photos' own;
    // the pane is scrolled to its right end, where the rows' bars show, and the lowest row whose
    // bar shows photos, the photos' own folder, is selected by a click.
    std::optional<BarRow> SelectPhotosFolder() const
    {
        const ScreenRect client = Client();
        const int photoX = client.x + client.width / 2 - 200, photoY = client.y + 150;
        Click(photoX, photoY);
        const std::vector<unsigned long> before = Ids();
        Click(photoX, photoY, 3);
        if (!ChooseFromMenu(before, kFindInFoldersRow))
            return std::nullopt;
        std::this_thread::sleep_for(1000ms);
        ScrollPaneRight();
        std::vector<BarRow> rows;
        WaitFor([&rows](const QImage& image) { return !(rows = FilledRows(image)).empty(); });
        if (rows.empty())
            return std::nullopt;
        const BarRow row = rows.back();
        ClickRow(row);
        if (!IsBarRowSelected(WaitFor([&row](const QImage& image) { return IsBarRowSelected(image, row); }), row))
            return std::nullopt;
        return row;
    }
    // Presses in the horizontal scroll bar's trough, left of its right arrow, page the rows left.
    void ScrollPaneRight() const
    {
        const QImage image = WaitFor([](const QImage&) { return true; });
        const auto dark = [&image](int x, int y) {
            const QColor colour = image.pixelColor(x, y);
            return colour.red() < 90 && colour.green() < 90 && colour.blue() < 90;
        };
        // The bar's row: both its arrows' ink at the column's edges, below the rows.
        for (int y = std::min(image.height() - 1, 470); y > 300; --y) {
            bool left = false, right = false;
            for (int x = 10; x < 24; ++x)
                left = left || dark(x, y);
            for (int x = 228; x < 244; ++x)
                right = right || dark(x, y);
            if (!left || !right)
                continue;
            const ScreenRect client = Client();
            for (int i = 0; i < 6; ++i) {
                Click(client.x + 222, client.y + y);
                std::this_thread::sleep_for(150ms);
            }
            return;
        }
    }

private:
    RunningProgram& m_program;
    WindowInfo m_frame;
};

// The program's frame sized for the pane's rows and the Folder view shown (F6); nothing, with a
// failure added, when the frame did not come up.
std::optional<WindowInfo> ShowFolderView(RunningProgram& program)
{
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    if (!frame) {
        ADD_FAILURE() << "the main frame did not come up\n" << program.Diagnostics();
        return std::nullopt;
    }
    ResizeWindow(*frame, 1270, 900);
    if (!Activate(*frame)) {
        ADD_FAILURE() << "the main frame took no focus\n" << program.Diagnostics();
        return std::nullopt;
    }
    PressKeys({"F6"});
    return frame;
}

// Whether the test comes to hold within the time.
bool BecomesTrue(const std::function<bool()>& test, Milliseconds timeout = 10s)
{
    for (auto end = std::chrono::steady_clock::now() + timeout; !test() && std::chrono::steady_clock::now() < end;)
        std::this_thread::sleep_for(200ms);
    return test();
}

// Types the name into the open editor and ends it with Return; whether the folder then holds a
// folder of that name in place of the one named `replaced`.
bool TypeFolderName(const std::filesystem::path& folder, const std::string& name, const std::string& replaced)
{
    TypeText(name);
    PressKeys({"Return"});
    return BecomesTrue(
        [&] { return std::filesystem::is_directory(folder / name) && !std::filesystem::exists(folder / replaced); });
}

TEST(FolderPane, EveryKindOfRowTakesAClickAndTheRowMenuMakesRenamesAndDeletesFolders)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path holiday = made.path.parent_path() / "Holiday";

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = ShowFolderView(program);
    ASSERT_TRUE(frame);
    FolderPaneRun run(program, *frame);

    // Computer holds the photos, so its bar is the one filled; Disk and My Projects follow.
    std::vector<BarRow> bars;
    run.WaitFor([&bars](const QImage& image) { return (bars = FilledRows(image)).size() == 1; });
    ASSERT_EQ(bars.size(), 1u) << "the Folders pane shows Computer\n" << program.Diagnostics();
    const BarRow computer = bars[0];
    // The two rows that are no folders on disk show their own icons.
    const QImage rows = run.WaitFor([](const QImage&) { return true; });
    EXPECT_TRUE(RowShows(rows, BarRow{computer.x, computer.y + kRowPitch}, IsDiscSilver)) << "Disk shows a disc";
    EXPECT_TRUE(RowShows(rows, BarRow{computer.x, computer.y + 2 * kRowPitch}, IsPrintSky)) << "My Projects shows prints";
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind == 0 ? "Computer" : kind == 1 ? "Disk" : "My Projects");
        const BarRow row{computer.x, computer.y + kind * kRowPitch};
        run.ClickRow(row);
        const QImage shown = run.WaitFor([&row](const QImage& image) { return IsBarRowSelected(image, row); });
        ASSERT_TRUE(run.Alive()) << program.Diagnostics();
        EXPECT_TRUE(IsBarRowSelected(shown, row));
    }
    SaveShot("folder-pane-rows", run.Client());

    // "Find in Folders" on a photo opens the folders down to the photos' own.
    const std::optional<BarRow> photos = run.SelectPhotosFolder();
    ASSERT_TRUE(photos) << "the photos' folder shows and takes a click\n" << program.Diagnostics();
    SaveShot("folder-pane-found", run.Client());

    // Rename Folder: the typed name, and a Yes to moving the photos with the folder.
    ASSERT_TRUE(run.ChooseFromRowMenu(*photos, kRenameFolderRow)) << program.Diagnostics();
    std::this_thread::sleep_for(1000ms);
    SaveShot("folder-pane-rename", run.Client());
    // The editor opens on the name with the caret at its start: the old name is selected first.
    PressKeys({"End", "shift+Home"});
    TypeText("Summer");
    const std::vector<unsigned long> before = run.Ids();
    PressKeys({"Return"});
    const std::optional<WindowInfo> renameAsk = program.WaitForWindow(AllOf({IsNoneOf(before), TitleIs("Rename")}));
    ASSERT_TRUE(renameAsk) << "the rename asks before it moves the photos\n" << program.Diagnostics();
    SaveShot("folder-pane-rename-ask", renameAsk->Frame());
    PressKeys({"Return"});
    const std::filesystem::path summer = made.path.parent_path() / "Summer";
    EXPECT_TRUE(BecomesTrue([&] { return std::filesystem::is_directory(summer) && !std::filesystem::exists(holiday); }))
        << "the folder was renamed\n" << program.Diagnostics();
    // The Folder view keeps its one section, now of the renamed folder, with the photos in it.
    EXPECT_EQ(CountSectionBanners(run.WaitFor([](const QImage& image) { return CountSectionBanners(image) == 1; })), 1);
    SaveShot("folder-pane-renamed", run.Client());

    // New Folder makes "New Folder" inside and opens its name; the typed name is the one it gets.
    const std::optional<BarRow> parent = run.SelectPhotosFolder();
    ASSERT_TRUE(parent) << program.Diagnostics();
    ASSERT_TRUE(run.ChooseFromRowMenu(*parent, kNewFolderRow)) << program.Diagnostics();
    std::this_thread::sleep_for(1000ms);
    SaveShot("folder-pane-new", run.Client());
    EXPECT_TRUE(TypeFolderName(summer, "Trip", "New Folder")) << "the new folder took the typed name\n"
                                                              << program.Diagnostics();
    SaveShot("folder-pane-trip", run.Client());

    // Delete Folder sends it to the Trash after a Yes, and its photos leave the Folder view.
    const std::optional<BarRow> doomed = run.SelectPhotosFolder();
    ASSERT_TRUE(doomed) << program.Diagnostics();
    ASSERT_TRUE(run.DeleteRowFolder(*doomed, "folder-pane-delete-ask")) << "the delete asks first\n"
                                                                          << program.Diagnostics();
    EXPECT_TRUE(BecomesTrue([&] { return !std::filesystem::exists(summer); }))
        << "the folder went to the Trash\n" << program.Diagnostics();
    EXPECT_EQ(CountSectionBanners(run.WaitFor([](const QImage& image) { return CountSectionBanners(image) == 0; })), 0)
        << "its photos left the Folder view";
    SaveShot("folder-pane-deleted", run.Client());
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();

    // Edit > Undo brings the folder back from the Trash with its files, and then its photos.
    ASSERT_TRUE(run.Undo()) << program.Diagnostics();
    EXPECT_TRUE(BecomesTrue([&] { return std::filesystem::is_directory(summer / "Trip"); }))
        << "the folder came back from the Trash\n" << program.Diagnostics();
    EXPECT_EQ(CountSectionBanners(run.WaitFor([](const QImage& image) { return CountSectionBanners(image) == 1; })), 1)
        << "its photos are back in the Folder view";
    SaveShot("folder-pane-undeleted", run.Client());
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();
}

// The bytes of each file in a folder, by name.
std::map<std::string, std::string> FileContents(const std::filesystem::path& folder);

// A new folder holding a copy of each fixture photo.
void CopyFixturePhotos(const std::filesystem::path& folder)
{
    std::filesystem::create_directory(folder);
    for (const auto& entry : std::filesystem::directory_iterator(TestSupport::FixturePhotos()))
        if (entry.path().extension() == ".jpg")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
}

// Characters typed into the Folders pane find a folder by its name there and reach none of the
// frame's one-key commands: with the photos in "set1", "set1" typed on the row above selects
// that folder and rates no photo, with no question.
TEST(FolderPane, CharactersTypedInThePaneFindAFolderAndRateNoPhoto)
{
    TestSupport::TestFolder folder;
    const std::filesystem::path set1 = std::filesystem::canonical(folder.Path()) / "set1";
    CopyFixturePhotos(set1);
    const std::map<std::string, std::string> photos = FileContents(set1);
    ASSERT_FALSE(photos.empty());
    const PhotoAlbum made = MakeAlbumOf(folder, set1, static_cast<int>(photos.size()));
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = ShowFolderView(program);
    ASSERT_TRUE(frame);
    FolderPaneRun run(program, *frame);
    const std::optional<BarRow> own = run.SelectPhotosFolder();
    ASSERT_TRUE(own) << "the photos' folder shows and takes a click\n" << program.Diagnostics();
    const BarRow above{own->x, own->y - kRowPitch};
    run.ClickRow(above);
    ASSERT_TRUE(IsBarRowSelected(run.WaitFor([&above](const QImage& image) { return IsBarRowSelected(image, above); }), above))
        << program.Diagnostics();
    const std::vector<unsigned long> before = run.Ids();
    TypeText("set1");
    const QImage found = run.WaitFor([&own](const QImage& image) { return IsBarRowSelected(image, *own); });
    SaveShot("folder-pane-typed", run.Client());
    EXPECT_TRUE(IsBarRowSelected(found, *own)) << "the typed name selected its folder\n" << program.Diagnostics();
    // A question box is a window of the program's own that is not a tooltip.
    const std::optional<WindowInfo> asked = program.WaitForWindow(
        AllOf({IsNoneOf(before), [](const WindowInfo& window) { return !window.overrideRedirect; }}), 2000ms);
    EXPECT_FALSE(asked) << "the typing opened \"" << (asked ? asked->title : "") << "\"";
    EXPECT_TRUE(FileContents(set1) == photos) << "no photo's file was written";
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();
}

// In the Pictures folder, a top row of the pane, New Folder's editor takes the typed name for the
// folder on the disk, and Rename Folder and Delete Folder then work on that folder from its row,
// clicked where the pointer already was.
TEST(FolderPane, ANewFolderInPicturesTakesItsTypedNameAndIsRenamedAndDeleted)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    RunningProgram program(ProgramPath(), {made.path.string()});
    ASSERT_TRUE(program.WaitForMainWindow()) << program.Diagnostics();
    // Made before the Folder view first shows, which finds the Pictures folder then.
    const std::filesystem::path pictures = program.Folder().Path() / "home" / "Pictures";
    std::filesystem::create_directories(pictures / "Old");
    const std::optional<WindowInfo> frame = ShowFolderView(program);
    ASSERT_TRUE(frame);
    FolderPaneRun run(program, *frame);
    // Computer, Disk, My Projects, then Pictures: no Documents or Videos folder exists.
    const std::optional<BarRow> computer = run.MyComputerRow();
    ASSERT_TRUE(computer);
    const BarRow picturesRow{computer->x, computer->y + 3 * kRowPitch};
    // Below Pictures once it opens: "Old", then the new folder.
    const BarRow madeRow{computer->x, computer->y + 5 * kRowPitch};

    ASSERT_TRUE(run.ChooseFromRowMenu(picturesRow, kNewFolderRow)) << program.Diagnostics();
    ASSERT_TRUE(BecomesTrue([&] { return std::filesystem::is_directory(pictures / "New Folder"); }))
        << program.Diagnostics();
    run.WaitFor([&madeRow](const QImage& image) { return IsBarRowSelected(image, madeRow); });
    SaveShot("folder-pane-pictures-new", run.Client());
    // The editor opens with the whole name chosen: typing replaces it.
    EXPECT_TRUE(TypeFolderName(pictures, "Trips", "New Folder")) << "the new folder took the typed name\n"
                                                                 << program.Diagnostics();
    SaveShot("folder-pane-pictures-trips", run.Client());

    ASSERT_TRUE(run.ChooseFromRowMenu(madeRow, kRenameFolderRow)) << program.Diagnostics();
    std::this_thread::sleep_for(1000ms);
    PressKeys({"End", "shift+Home"});
    EXPECT_TRUE(TypeFolderName(pictures, "Tours", "Trips")) << "Rename Folder renamed the folder just made\n"
                                                            << program.Diagnostics();
    SaveShot("folder-pane-pictures-tours", run.Client());

    // An empty folder goes without a question.
    ASSERT_TRUE(run.ChooseFromRowMenu(madeRow, kDeleteFolderRow)) << program.Diagnostics();
    EXPECT_TRUE(BecomesTrue([&] { return !std::filesystem::exists(pictures / "Tours"); }))
        << "Delete Folder deleted the folder just made\n" << program.Diagnostics();
    EXPECT_TRUE(std::filesystem::is_directory(pictures / "Old"));
    SaveShot("folder-pane-pictures-deleted", run.Client());
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();
}

// The rows' menu rows for the watched folders.
constexpr int kExpandRow = 0, kAddWatchRow = 4, kRemoveWatchRow = 5;

// File > "Watch Folders...", its Add... with the folder typed into the browser, and OK.
bool WatchFromTheFileMenu(RunningProgram& program, const std::filesystem::path& watched)
{
    PressKeys({"alt+f"});
    std::this_thread::sleep_for(500ms);
    PressKeys({"w"});
    const std::optional<WindowInfo> dialog = program.WaitForWindow(TitleIs("Watch Folders"), 10000ms);
    if (!dialog)
        return false;
    // Places in the dialog's own units (292 x 198).
    const auto clickAt = [&dialog](int x, int y) {
        Click(dialog->client.x + dialog->client.width * x / 292, dialog->client.y + dialog->client.height * y / 198);
    };
    clickAt(249, 26);
    const std::optional<WindowInfo> browser = program.WaitForWindow(TitleIs("Select folder to watch"), 10000ms);
    if (!browser)
        return false;
    // With the final "/" the browser offers no completion that would take the Return.
    TypeText(watched.string() + "/");
    PressKeys({"Return"});
    if (!WaitForWindowGone(browser->id))
        return false;
    clickAt(206, 184);
    return WaitForWindowGone(dialog->id);
}

// A folder watched through File > Watch Folders... shows its mark on each row that shows it, the
// top row of Pictures and Pictures reached under "home", whose menu takes it off the watched
// folders (both marks go) and puts it back (both come back).
TEST(FolderPane, AWatchedFolderIsMarkedUnderHomeAsOnItsOwnRowAndItsMenuRemovesAndAddsIt)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> first = program.WaitForMainWindow();
    ASSERT_TRUE(first) << program.Diagnostics();
    // Documents is the home folder itself, so the pane's top rows are home and Pictures.
    const std::filesystem::path home = program.Folder().Path() / "home";
    std::filesystem::create_directories(home / "Pictures");
    std::ofstream(home / "XDG_CONFIG_HOME" / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME\"\n";
    ASSERT_TRUE(Activate(*first));
    ASSERT_TRUE(WatchFromTheFileMenu(program, home / "Pictures")) << program.Diagnostics();
    const std::optional<WindowInfo> frame = ShowFolderView(program);
    ASSERT_TRUE(frame);
    FolderPaneRun run(program, *frame);
    const std::optional<BarRow> computer = run.MyComputerRow();
    ASSERT_TRUE(computer);
    const auto rowAt = [&computer](int index) { return BarRow{computer->x, computer->y + index * kRowPitch}; };
    // home opens onto Pictures and its four XDG folders; the top row of Pictures follows them.
    ASSERT_TRUE(run.ChooseFromRowMenu(rowAt(3), kExpandRow)) << program.Diagnostics();
    const BarRow underHome = rowAt(4), ownRow = rowAt(9);
    // The mark stands left of a row's bar; the bars move right as wider names show.
    const auto mark = [](const QImage& image, const BarRow& row) {
        const std::vector<BarRow> filled = FilledRows(image);
        const int barX = filled.empty() ? row.x : filled[0].x;
        return image.copy(barX - 26, row.y - 7, 24, 18);
    };
    const QImage opened = run.WaitFor([&](const QImage& image) {
        return mark(image, underHome) == mark(image, ownRow) && !(mark(image, ownRow) == mark(image, rowAt(5)));
    });
    SaveShot("folder-pane-watched-under-home", run.Client());
    EXPECT_TRUE(mark(opened, underHome) == mark(opened, ownRow)) << "both rows carry the mark";
    EXPECT_FALSE(mark(opened, ownRow) == mark(opened, rowAt(5))) << "an unwatched folder has none";
    const QImage marked = mark(opened, ownRow);

    ASSERT_TRUE(run.ChooseFromRowMenu(underHome, kRemoveWatchRow)) << program.Diagnostics();
    const QImage removed = run.WaitFor([&](const QImage& image) { return !(mark(image, ownRow) == marked); });
    SaveShot("folder-pane-watch-removed", run.Client());
    EXPECT_FALSE(mark(removed, ownRow) == marked) << "Remove from Watched Folders took the mark off";

    ASSERT_TRUE(run.ChooseFromRowMenu(underHome, kAddWatchRow)) << program.Diagnostics();
    const QImage added = run.WaitFor([&](const QImage& image) { return mark(image, ownRow) == marked; });
    SaveShot("folder-pane-watch-added", run.Client());
    EXPECT_TRUE(mark(added, ownRow) == marked) << "Add to Watched Folders put the mark back";
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();
}

// A tmpfs mounted on a folder of the case's own until the case ends; where the system lets the case
// mount nothing, Mounted() is false and Reason() says why.
class ScratchMount {
public:
    explicit ScratchMount(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        std::filesystem::create_directories(m_folder);
        if (::mount("lumivault-test", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64m") == 0)
            m_mounted = true;
        else
            m_reason = std::strerror(errno);
    }
    ~ScratchMount()
    {
        // Detached, so a file the ended program left open cannot keep it.
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Reason() const { return m_reason; }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    std::string m_reason;
};

// The bytes of each file in a folder, by name.
std::map<std::string, std::string> FileContents(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (auto it = std::filesystem::directory_iterator(folder, error); !error && it != std::filesystem::directory_iterator();
         it.increment(error)) {
        std::ifstream in(it->path(), std::ios::binary);
        files[it->path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// A folder of photos deleted from a tmpfs goes to the Trash at that mount's top, and Edit > Undo
// brings it back from there with its files, and its photos back into the Folder view.
TEST(FolderPane, UndoBringsAFolderDeletedFromATmpfsBackFromThatMountsTrash)
{
    TestSupport::TestFolder folder;
    const ScratchMount scratch(std::filesystem::canonical(folder.Path()) / "scratch");
    if (!scratch.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here: " << scratch.Reason();
    const std::filesystem::path holiday = scratch.Folder() / "Holiday";
    CopyFixturePhotos(holiday);
    const std::map<std::string, std::string> photos = FileContents(holiday);
    ASSERT_FALSE(photos.empty());
    const PhotoAlbum made = MakeAlbumOf(folder, holiday, static_cast<int>(photos.size()));
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = ShowFolderView(program);
    ASSERT_TRUE(frame);
    FolderPaneRun run(program, *frame);
    const std::optional<BarRow> row = run.SelectPhotosFolder();
    ASSERT_TRUE(row) << "the photos' folder shows and takes a click\n" << program.Diagnostics();
    ASSERT_TRUE(run.DeleteRowFolder(*row, "folder-pane-tmpfs-delete-ask")) << program.Diagnostics();
    const std::filesystem::path trashed = scratch.Folder() / (".Trash-" + std::to_string(getuid())) / "files" / "Holiday";
    EXPECT_TRUE(BecomesTrue([&] { return !std::filesystem::exists(holiday) && std::filesystem::is_directory(trashed); }))
        << "the folder went to the Trash at its mount's top\n" << program.Diagnostics();
    EXPECT_EQ(CountSectionBanners(run.WaitFor([](const QImage& image) { return CountSectionBanners(image) == 0; })), 0)
        << "its photos left the Folder view";

    ASSERT_TRUE(run.Undo()) << program.Diagnostics();
    EXPECT_TRUE(BecomesTrue([&] { return std::filesystem::is_directory(holiday) && !std::filesystem::exists(trashed); }))
        << "Undo brought the folder back from its Trash\n" << program.Diagnostics();
    EXPECT_TRUE(FileContents(holiday) == photos) << "the folder came back with its photos as they were";
    EXPECT_EQ(CountSectionBanners(run.WaitFor([](const QImage& image) { return CountSectionBanners(image) == 1; })), 1)
        << "its photos are back in the Folder view";
    SaveShot("folder-pane-tmpfs-undeleted", run.Client());
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();
}

// The names of the files in a folder.
std::vector<std::string> FileNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// With a photo chosen in the Folder view, the row menu's Copy to Folder copies its file into the
// row's folder and Move to Folder moves it there; a photo dragged from the view onto a row of the
// same disk moves into that row's folder.
TEST(FolderPane, TheRowMenuCopiesAndMovesTheChosenPhotoAndADropMovesOneBack)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    const std::filesystem::path holiday = made.path.parent_path() / "Holiday";
    // Beside the photos' folder, and before it in the rows' order.
    const std::filesystem::path copies = made.path.parent_path() / "Copies";
    std::filesystem::create_directories(copies);
    const std::vector<std::string> photos = FileNames(holiday);
    ASSERT_GE(photos.size(), 3u);

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = ShowFolderView(program);
    ASSERT_TRUE(frame);
    FolderPaneRun run(program, *frame);
    std::vector<BarRow> bars;
    run.WaitFor([&bars](const QImage& image) { return (bars = FilledRows(image)).size() == 1; });
    // Where the photos lie in the view, and the rows' places, which change as folders fill.
    const ScreenRect client = run.Client();
    const int firstPhotoX = client.x + client.width / 2 - 200, secondPhotoX = client.x + client.width / 2 + 22;
    const int photoY = client.y + 150;
    // The rows opened down to the first photo's folder, then the photo to work on chosen.
    const auto rowOfFirstPhoto = [&](int chosenX) {
        std::optional<BarRow> row = run.SelectPhotosFolder();
        Click(chosenX, photoY);
        std::this_thread::sleep_for(500ms);
        return row;
    };

    std::optional<BarRow> own = rowOfFirstPhoto(firstPhotoX);
    ASSERT_TRUE(own) << program.Diagnostics();
    ASSERT_TRUE(run.ChooseFromRowMenu({own->x, own->y - kRowPitch}, kCopyToFolderRow)) << program.Diagnostics();
    ASSERT_TRUE(BecomesTrue([&] { return FileNames(copies).size() == 1; }, 20s)) << "nothing was copied\n" << program.Diagnostics();
    const std::string copied = FileNames(copies)[0];
    EXPECT_EQ(FileNames(holiday), photos) << "a copy leaves the photo where it was";
    SaveShot("folder-pane-copied", run.Client());

    own = rowOfFirstPhoto(secondPhotoX);
    ASSERT_TRUE(own) << program.Diagnostics();
    ASSERT_TRUE(run.ChooseFromRowMenu({own->x, own->y - kRowPitch}, kMoveToFolderRow)) << program.Diagnostics();
    ASSERT_TRUE(BecomesTrue([&] { return FileNames(copies).size() == 2; }, 20s)) << "nothing was moved\n" << program.Diagnostics();
    std::vector<std::string> inCopies = FileNames(copies);
    inCopies.erase(std::find(inCopies.begin(), inCopies.end(), copied));
    const std::string moved = inCopies[0];
    EXPECT_FALSE(std::filesystem::exists(holiday / moved)) << "a move leaves no copy behind";
    std::this_thread::sleep_for(1000ms);
    SaveShot("folder-pane-moved", run.Client());

    // The moved photo now opens the view, in its new folder's section; the lowest row with photos
    // is still its old folder's, and dragged onto it, the photo moves back.
    const std::optional<BarRow> back = rowOfFirstPhoto(firstPhotoX);
    ASSERT_TRUE(back) << program.Diagnostics();
    Drag(firstPhotoX, photoY, client.x + back->x + 8, client.y + back->y + 2);
    EXPECT_TRUE(BecomesTrue([&] { return std::filesystem::exists(holiday / moved); }, 20s))
        << "the drop moved nothing\n" << program.Diagnostics();
    EXPECT_EQ(FileNames(copies), std::vector<std::string>{copied});
    EXPECT_EQ(FileNames(holiday), photos);
    SaveShot("folder-pane-dropped", run.Client());
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();
}

} // namespace
} // namespace Desktop
