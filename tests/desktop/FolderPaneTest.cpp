// The program's Folders pane under real input (F6): a click on each kind of row, "Find in
// Folders" from a photo's menu, then New Folder, Rename Folder and Delete Folder from the row's
// menu and Edit > Undo of the delete, with the files on disk and the Folder view following; Copy
// to Folder and Move to Folder from the row's menu, and a photo dragged onto a row. Rows are read
// back from the screen.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <functional>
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
    std::vector<unsigned long> Ids() const
    {
        std::vector<unsigned long> ids;
        for (const WindowInfo& window : ListWindows(m_program.Pid()))
            ids.push_back(window.id);
        return ids;
    }
    bool Alive() const { return !m_program.Process().WaitForExit(0ms).has_value(); }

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

    // My Computer holds the photos, so its bar is the one filled; Disk and My Projects follow.
    std::vector<BarRow> bars;
    run.WaitFor([&bars](const QImage& image) { return (bars = FilledRows(image)).size() == 1; });
    ASSERT_EQ(bars.size(), 1u) << "the Folders pane shows My Computer\n" << program.Diagnostics();
    const BarRow computer = bars[0];
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind == 0 ? "My Computer" : kind == 1 ? "Disk" : "My Projects");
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

    const auto waitFor = [](const std::function<bool()>& test) {
        for (int i = 0; i < 50 && !test(); ++i)
            std::this_thread::sleep_for(200ms);
        return test();
    };
    // Rename Folder: the typed name, and a Yes to moving the photos with the folder.
    ASSERT_TRUE(run.ChooseFromRowMenu(*photos, kRenameFolderRow)) << program.Diagnostics();
    std::this_thread::sleep_for(1000ms);
    SaveShot("folder-pane-rename", run.Client());
    // The editor opens on the name with the caret at its start: the old name is selected first.
    PressKeys({"End", "shift+Home"});
    TypeText("Summer");
    std::vector<unsigned long> before = run.Ids();
    PressKeys({"Return"});
    const std::optional<WindowInfo> renameAsk = program.WaitForWindow(AllOf({IsNoneOf(before), TitleIs("Rename")}));
    ASSERT_TRUE(renameAsk) << "the rename asks before it moves the photos\n" << program.Diagnostics();
    SaveShot("folder-pane-rename-ask", renameAsk->Frame());
    PressKeys({"Return"});
    const std::filesystem::path summer = made.path.parent_path() / "Summer";
    EXPECT_TRUE(waitFor([&] { return std::filesystem::is_directory(summer) && !std::filesystem::exists(holiday); }))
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
    TypeText("Trip");
    PressKeys({"Return"});
    EXPECT_TRUE(waitFor([&] { return std::filesystem::is_directory(summer / "Trip"); }))
        << "the new folder took the typed name\n" << program.Diagnostics();
    EXPECT_FALSE(std::filesystem::exists(summer / "New Folder"));
    SaveShot("folder-pane-trip", run.Client());

    // Delete Folder sends it to the Trash after a Yes, and its photos leave the Folder view.
    const std::optional<BarRow> doomed = run.SelectPhotosFolder();
    ASSERT_TRUE(doomed) << program.Diagnostics();
    before = run.Ids();
    ASSERT_TRUE(run.ChooseFromRowMenu(*doomed, kDeleteFolderRow)) << program.Diagnostics();
    const std::optional<WindowInfo> deleteAsk =
        program.WaitForWindow(AllOf({IsNoneOf(before), TitleIs("Delete Folder")}));
    ASSERT_TRUE(deleteAsk) << "the delete asks first\n" << program.Diagnostics();
    SaveShot("folder-pane-delete-ask", deleteAsk->Frame());
    PressKeys({"Return"});
    EXPECT_TRUE(waitFor([&] { return !std::filesystem::exists(summer); }))
        << "the folder went to the Trash\n" << program.Diagnostics();
    EXPECT_EQ(CountSectionBanners(run.WaitFor([](const QImage& image) { return CountSectionBanners(image) == 0; })), 0)
        << "its photos left the Folder view";
    SaveShot("folder-pane-deleted", run.Client());
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();

    // Edit > Undo brings the folder back from the Trash with its files, and then its photos.
    const std::optional<WindowInfo> edit = OpenMenuBarItem(program, *frame, 1);
    ASSERT_TRUE(edit) << program.Diagnostics();
    ASSERT_TRUE(ClickMenuRow(*edit, 0)) << program.Diagnostics();
    EXPECT_TRUE(waitFor([&] { return std::filesystem::is_directory(summer / "Trip"); }))
        << "the folder came back from the Trash\n" << program.Diagnostics();
    EXPECT_EQ(CountSectionBanners(run.WaitFor([](const QImage& image) { return CountSectionBanners(image) == 1; })), 1)
        << "its photos are back in the Folder view";
    SaveShot("folder-pane-undeleted", run.Client());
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
    const auto waitFor = [](const std::function<bool()>& test) {
        for (int i = 0; i < 100 && !test(); ++i)
            std::this_thread::sleep_for(200ms);
        return test();
    };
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
    ASSERT_TRUE(waitFor([&] { return FileNames(copies).size() == 1; })) << "nothing was copied\n" << program.Diagnostics();
    const std::string copied = FileNames(copies)[0];
    EXPECT_EQ(FileNames(holiday), photos) << "a copy leaves the photo where it was";
    SaveShot("folder-pane-copied", run.Client());

    own = rowOfFirstPhoto(secondPhotoX);
    ASSERT_TRUE(own) << program.Diagnostics();
    ASSERT_TRUE(run.ChooseFromRowMenu({own->x, own->y - kRowPitch}, kMoveToFolderRow)) << program.Diagnostics();
    ASSERT_TRUE(waitFor([&] { return FileNames(copies).size() == 2; })) << "nothing was moved\n" << program.Diagnostics();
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
    EXPECT_TRUE(waitFor([&] { return std::filesystem::exists(holiday / moved); }))
        << "the drop moved nothing\n" << program.Diagnostics();
    EXPECT_EQ(FileNames(copies), std::vector<std::string>{copied});
    EXPECT_EQ(FileNames(holiday), photos);
    SaveShot("folder-pane-dropped", run.Client());
    EXPECT_TRUE(run.Alive()) << program.Diagnostics();
}

} // namespace
} // namespace Desktop
