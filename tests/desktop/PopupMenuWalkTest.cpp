// Every pop-up menu the program shows over a view or a pane, opened with the real mouse: the Album
// view's over a photo and over its background with their sub-menus, the Date view's over its
// background, the Tags pane's over a tag, the Timeline pane's over a year, the Folders pane's over
// Computer, the Month and Year views' banner menus and Photo Information's Assign Tag button.
// None greys a row its owner handles: the grey rows are those with no handler yet and those whose
// update handlers disable them in the state the walk leaves the album in.
#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/MenuButtons.h"

namespace Desktop {
namespace {

// A row's text is drawn near black when enabled and light grey when greyed; the check mark's
// column and the sub-menu arrows are left out.
constexpr int kTextLeft = 24;
constexpr int kEnabledInk = 110;
// The Timeline pane's and the Folders pane's rows lie left of these.
constexpr int kNavigatorWidth = 300;
constexpr int kDockingColumnWidth = 270;

// The positions of the menu's greyed rows.
std::set<int> GreyedRows(const WindowInfo& menu)
{
    std::vector<Span> rows;
    PollUntil([&] { return !(rows = MenuItemRows(menu)).empty(); }, 3000ms);
    const QImage image = Grab(menu.client);
    std::set<int> greyed;
    for (size_t i = 0; i < rows.size(); ++i) {
        int darkest = 255;
        for (int y = rows[i].begin; y < rows[i].end; ++y)
            for (int x = kTextLeft; x < image.width() * 2 / 3; ++x)
                darkest = std::min(darkest, qGray(image.pixel(x, y)));
        if (darkest > kEnabledInk)
            greyed.insert(static_cast<int>(i));
    }
    return greyed;
}

std::string Describe(const std::set<int>& rows)
{
    std::ostringstream text;
    for (int row : rows)
        text << row << " ";
    return text.str();
}

struct Walk {
    RunningProgram& program;
    const WindowInfo& frame;

    // Opens the menu with a right click at the client point, reads it and closes it.
    std::optional<std::set<int>> RightClick(const std::string& name, QPoint at)
    {
        Click(frame.client.x + at.x(), frame.client.y + at.y(), 3);
        return Read(name);
    }
    std::optional<std::set<int>> LeftClick(const std::string& name, QPoint at)
    {
        Click(frame.client.x + at.x(), frame.client.y + at.y());
        return Read(name);
    }
    // Opens the menu with a right click, rests the pointer on one of its rows and reads the
    // sub-menu that row opens; both close again.
    std::optional<std::set<int>> RightClickSubmenu(const std::string& name, QPoint at, int row)
    {
        Click(frame.client.x + at.x(), frame.client.y + at.y(), 3);
        const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
        if (!menu)
            return std::nullopt;
        const std::optional<WindowInfo> submenu = OpenSubmenu(program, *menu, row);
        std::optional<std::set<int>> greyed;
        if (submenu) {
            std::this_thread::sleep_for(300ms);
            SaveShot("menu-walk-" + name, submenu->Frame());
            greyed = GreyedRows(*submenu);
            PressKeys({"Escape"});
            WaitForWindowGone(submenu->id);
        }
        PressKeys({"Escape"});
        WaitForWindowGone(menu->id);
        return greyed;
    }
    std::optional<std::set<int>> Read(const std::string& name)
    {
        const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
        if (!menu)
            return std::nullopt;
        // The pointer leaves the menu, so that no row shows highlighted.
        MoveMouse(frame.client.x + frame.client.width - 5, frame.client.y + frame.client.height - 5);
        std::this_thread::sleep_for(300ms);
        SaveShot("menu-walk-" + name, menu->Frame());
        const std::set<int> greyed = GreyedRows(*menu);
        PressKeys({"Escape"});
        WaitForWindowGone(menu->id);
        return greyed;
    }
};

// A menu the walk opens and the rows of it that its owner handles and enables in the walk's state
// (the album just opened, nothing selected, nothing on the clipboard); every row when `all`.
struct WalkedMenu {
    const char* name;
    std::set<int> handled;
    bool all = false;
};

void ExpectHandledRowsEnabled(const WalkedMenu& menu, const std::optional<std::set<int>>& greyed)
{
    ASSERT_TRUE(greyed) << menu.name << ": no menu came up";
    std::set<int> wrong;
    for (int row : *greyed)
        if (menu.all || menu.handled.count(row) != 0)
            wrong.insert(row);
    EXPECT_TRUE(wrong.empty()) << menu.name << " greys the rows " << Describe(wrong) << "that its owner handles";
}

TEST(PopupMenuWalk, NoMenuOverAViewOrAPaneGreysWhatItsOwnerHandles)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1000, 800));
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> frame = album.Frame();
    Walk walk{program, *frame};

    // The Album view's menu over a photo: Fix Photo, Rotate/Flip, Create & Share, Ratings, Copy to
    // Folder, Move to Folder, Open, Find in Tags, Attach Tag, Detach Tag, Time Zone, Cut, Copy,
    // Paste, Delete from Album, Delete. Copy to Folder, Move to Folder, Open, Find in Tags and Copy
    // have no handler yet; Paste waits for the clipboard.
    std::vector<int> rows, cells;
    album.ShowView("F2", [&](const QImage& image) {
        rows = TagRows(image);
        cells = ThumbnailColumns(image);
        return rows.size() >= 2 && !cells.empty();
    });
    ASSERT_TRUE(rows.size() >= 2 && !cells.empty()) << "the Album view is not drawn\n" << program.Diagnostics();
    ExpectHandledRowsEnabled({"album-photo", {0, 1, 2, 3, 8, 9, 10, 11, 14, 15}},
                             walk.RightClick("album-photo", {cells[0], kThumbnailMiddle}));
    // Over the background of the Album and Date views: Get Media, Fix Photo, Rotate/Flip, Create &
    // Share, Ratings, Copy to Folder, Move to Folder, Open, Sort, Thumbnail Size, Thumbnail
    // Details, Cut, Copy, Paste, Delete from Album, Delete.
    const std::set<int> background{0, 1, 2, 3, 4, 8, 9, 10, 11, 14, 15};
    ExpectHandledRowsEnabled({"album-background", background}, walk.RightClick("album-background", {600, 500}));
    // Their sub-menus: Ratings acts on the photo, Attach Tag lists the tags, Get Media, Sort and
    // Thumbnail Size change the album or the view, and Rotate/Flip turns or flips the photo, every
    // row handled.
    const QPoint photo(cells[0], kThumbnailMiddle), empty(600, 500);
    const struct {
        WalkedMenu menu;
        QPoint at;
        int row;
    } submenus[] = {{{"album-photo-rotate", {}, true}, photo, 1},
                    {{"album-photo-ratings", {}, true}, photo, 3},
                    {{"album-photo-attach-tag", {}, true}, photo, 8},
                    {{"album-background-get-media", {}, true}, empty, 0},
                    {{"album-background-sort", {}, true}, empty, 8},
                    {{"album-background-thumbnail-size", {}, true}, empty, 9}};
    for (const auto& submenu : submenus)
        ExpectHandledRowsEnabled(submenu.menu, walk.RightClickSubmenu(submenu.menu.name, submenu.at, submenu.row));
    // The Tags pane's menu over Favourites, which has no children: Delete Tag, Expand, Collapse,
    // Expand All, Collapse All, Ascending, Descending, Custom.
    ExpectHandledRowsEnabled({"tags-pane-tag", {0, 3, 5, 6, 7}}, walk.RightClick("tags-pane-tag", {kRowNameX, rows[1]}));
    PressKeys({"F5"});
    std::this_thread::sleep_for(1500ms);
    ExpectHandledRowsEnabled({"date-background", background}, walk.RightClick("date-background", {600, 600}));
    // The Timeline pane's menu over the first year, collapsed, which a right click selects:
    // Expand and Expand All; Collapse and Collapse All wait for an open row.
    std::vector<BarRow> years;
    WaitForClientImage(*frame, [&](const QImage& image) { return !(years = FilledBarRows(image, kNavigatorWidth)).empty(); });
    ASSERT_FALSE(years.empty()) << "the Timeline pane shows no year\n" << program.Diagnostics();
    ExpectHandledRowsEnabled({"timeline-year", {0, 2}}, walk.RightClick("timeline-year", {years[0].x - 20, years[0].y + 2}));

    // The Folders pane's menu over Computer, collapsed: Expand, Open Folder in File Manager and
    // Refresh Folder; Collapse and Collapse All wait for an open row, the folder commands for a
    // folder on a disk.
    album.ShowView("F6", [](const QImage&) { return true; });
    std::vector<BarRow> computer;
    WaitForClientImage(*frame, [&](const QImage& image) { return (computer = FilledBarRows(image, kDockingColumnWidth)).size() == 1; });
    ASSERT_EQ(computer.size(), 1u) << "the Folders pane shows no Computer\n" << program.Diagnostics();
    ExpectHandledRowsEnabled({"folders-computer", {0, 3, 9}}, walk.RightClick("folders-computer", {computer[0].x + 8, computer[0].y + 2}));

    // The Year view's banner menus list years, each enabled.
    std::optional<BannerBadges> yearBadges;
    album.ShowView("F3", [&](const QImage& image) { return (yearBadges = FindBannerBadges(image)).has_value(); });
    ASSERT_TRUE(yearBadges) << "the Year view's badges are not drawn\n" << program.Diagnostics();
    ExpectHandledRowsEnabled({"year-earlier", {}, true}, walk.LeftClick("year-earlier", yearBadges->earlier));
    ExpectHandledRowsEnabled({"year-later", {}, true}, walk.LeftClick("year-later", yearBadges->later));

    // The Month view's banner menus list periods (or say that there are none), each enabled.
    std::optional<BannerBadges> badges;
    album.ShowView("F4", [&](const QImage& image) { return (badges = FindBannerBadges(image)).has_value(); });
    ASSERT_TRUE(badges) << "the banner's badges are not drawn\n" << program.Diagnostics();
    ExpectHandledRowsEnabled({"month-earlier", {}, true}, walk.LeftClick("month-earlier", badges->earlier));
    ExpectHandledRowsEnabled({"month-later", {}, true}, walk.LeftClick("month-later", badges->later));

    // Photo Information's Assign Tag menu lists the tags to attach to the selected photos.
    PressKeys({"F2"});
    // Select All once the Album view has replaced the Month view and its banner, or it would
    // select nothing there.
    WaitForClientImage(*frame, [](const QImage& image) {
        return !FindBannerBadges(image).has_value() && !ThumbnailColumns(image).empty();
    });
    PressKeys({"ctrl+a"});
    ASSERT_TRUE(album.ChooseFromMenuBar(2, -3));
    const std::optional<WindowInfo> bar = program.WaitForWindow(TitleIs("Photo Information"));
    ASSERT_TRUE(bar) << "no Photo Information window\n" << program.Diagnostics();
    std::optional<QPoint> assign;
    WaitForClientImage(*bar, [&](const QImage& image) { return (assign = FindAssignTagButton(image)).has_value(); });
    ASSERT_TRUE(assign) << "the assign button is not drawn\n" << program.Diagnostics();
    Walk inBar{program, *bar};
    ExpectHandledRowsEnabled({"assign-tag", {}, true}, inBar.LeftClick("assign-tag", *assign));
}

} // namespace
} // namespace Desktop
