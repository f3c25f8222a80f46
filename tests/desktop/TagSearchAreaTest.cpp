// The Album view's tag-search area across a restart: a tag ticked in the Tags pane opens the area
// and filters the photos; after leaving for the Date view, File > Exit and a new start, the Album
// view opens the area again over every photo, and the count it reads is the one Refresh Search
// gives, read back from the area's pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <optional>
#include <thread>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The docking column's width; the tag meters' squares are five pixels high and the rows 23 apart.
constexpr int kColumnWidth = 270;
constexpr int kMeterSquare = 5;
constexpr int kRowPitch = 23;
// The tick boxes stand at the pane's left edge.
constexpr int kTickBoxX = 21;
// In the client area: the counts' lines of the area, right of the column and left of its buttons,
// and "Refresh Search" beside them.
constexpr int kCountsLeft = kColumnWidth + 5;
constexpr int kCountsTop = 55;
constexpr int kCountsWidth = 320;
constexpr int kCountsHeight = 60;
constexpr int kRefreshX = kColumnWidth + 406;
constexpr int kRefreshY = 72;
// The first row of cells below the area.
constexpr int kCellsTop = 150;
constexpr int kCellsHeight = 250;

QImage Counts(const QImage& client)
{
    return client.copy(kCountsLeft, kCountsTop, kCountsWidth, kCountsHeight);
}

int ShownPhotos(const QImage& client)
{
    return CountPhotoColumns(client.copy(0, kCellsTop, client.width(), kCellsHeight));
}

class TagSearchArea : public ::testing::Test {
protected:
    void SetUp() override
    {
        made = MakePhotoAlbum(folder);
        ASSERT_FALSE(made.path.empty()) << made.diagnostics;
        ASSERT_GE(made.photos, 2);
        program.emplace(ProgramPath(), std::vector<std::string>{made.path.string()});
    }
    // The main frame at a known size, focused.
    std::optional<WindowInfo> ShowFrame()
    {
        std::optional<WindowInfo> frame = program->WaitForMainWindow();
        if (!frame)
            return frame;
        ResizeWindow(*frame, 1270, 900);
        frame = ReadWindow(frame->id);
        return frame && Activate(*frame) ? frame : std::nullopt;
    }

    // In the Album view, "Favourites" ticked in the Tags pane; the line of its row, in the client
    // area, once the view shows no photo (none carries the tag), or nothing with a failure added.
    std::optional<int> TickFavourites(const WindowInfo& frame)
    {
        PressKeys({"F2"});
        // "Unassigned" holds every photo, so its meter is the one filled; "Favourites" is the row below.
        std::vector<BarRow> meters;
        WaitForClientImage(frame, [&meters](const QImage& image) {
            return !(meters = FilledBarRows(image, kColumnWidth, kMeterSquare)).empty();
        });
        if (meters.empty()) {
            ADD_FAILURE() << "the Tags pane shows no Unassigned\n" << program->Diagnostics();
            return std::nullopt;
        }
        const int rowY = meters[0].y + kRowPitch + 2;
        Click(frame.client.x + kTickBoxX, frame.client.y + rowY);
        if (ShownPhotos(WaitForClientImage(frame, [](const QImage& image) { return ShownPhotos(image) == 0; })) != 0) {
            ADD_FAILURE() << "the ticked tag does not filter the view\n" << program->Diagnostics();
            return std::nullopt;
        }
        return rowY;
    }

    TestSupport::TestFolder folder;
    PhotoAlbum made;
    std::optional<RunningProgram> program;
};

TEST_F(TagSearchArea, AfterARestartTheAreaCountsThePhotosItShowsAsRefreshSearchDoes)
{
    std::optional<WindowInfo> frame = ShowFrame();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
    // No photo carries Favourites: the area opens and the view empties.
    ASSERT_TRUE(TickFavourites(*frame));
    const QImage filtered = WaitForStillClientImage(*frame);
    SaveShot("tag-search-filtered", frame->Frame());
    const QImage nothingMatched = Counts(WaitForStillClientImage(*frame));

    PressKeys({"F5"});
    WaitForClientImage(*frame, [&filtered](const QImage& image) { return Counts(image) != Counts(filtered); });
    const std::optional<WindowInfo> file = OpenMenuBarItem(*program, *frame, 0);
    ASSERT_TRUE(file && ClickMenuRow(*file, -1)) << program->Diagnostics();
    // Saving the album and its thumbnails may take a while on a busy machine.
    ASSERT_TRUE(program->Process().WaitForExit(60000ms)) << "File > Exit ended the program\n" << program->Diagnostics();

    program->Restart({});
    frame = ShowFrame();
    ASSERT_TRUE(frame) << "the main frame did not come up again\n" << program->Diagnostics();
    EXPECT_NE(frame->title.find("Holiday"), std::string::npos) << "the last album reopened: " << frame->title;
    PressKeys({"F2"});
    const QImage restarted = WaitForClientImage(
        *frame, [&](const QImage& image) { return ShownPhotos(image) == made.photos; });
    SaveShot("tag-search-restarted", frame->Frame());
    ASSERT_EQ(ShownPhotos(restarted), made.photos) << "every photo shows\n" << program->Diagnostics();
    const QImage shown = WaitForStillClientImage(*frame);

    MoveMouse(frame->client.x + kRefreshX, frame->client.y + kRefreshY);
    Click(frame->client.x + kRefreshX, frame->client.y + kRefreshY);
    std::this_thread::sleep_for(500ms);
    const QImage refreshed = WaitForStillClientImage(*frame);
    SaveShot("tag-search-refreshed", frame->Frame());
    EXPECT_EQ(ShownPhotos(refreshed), made.photos) << "Refresh Search keeps every photo";
    EXPECT_TRUE(Counts(refreshed) != nothingMatched) << "the refreshed count is not the one of the empty search";
    EXPECT_TRUE(Counts(shown) == Counts(refreshed)) << "the count after the restart is the one Refresh Search gives";
}

// Delete Tag from the Tags pane's menu on the tag the view is filtered on shows every photo again,
// and Edit > Undo brings back the tag with its tick and the filter.
TEST_F(TagSearchArea, DeletingTheTickedTagShowsEveryPhotoAndUndoBringsBackTheTagAndItsFilter)
{
    std::optional<WindowInfo> frame = ShowFrame();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
    const std::optional<int> favouritesY = TickFavourites(*frame);
    ASSERT_TRUE(favouritesY);
    const QRect tickBox(kTickBoxX - 8, *favouritesY - 8, 16, 16);
    const QImage ticked = WaitForStillClientImage(*frame).copy(tickBox);

    const std::vector<WindowInfo> before = ListWindows(program->Pid());
    std::vector<unsigned long> ids;
    for (const WindowInfo& window : before)
        ids.push_back(window.id);
    Click(frame->client.x + kTickBoxX + 40, frame->client.y + *favouritesY, 3);
    const std::optional<WindowInfo> menu = program->WaitForWindow(AllOf({IsMenuWindow(), IsNoneOf(ids)}));
    ASSERT_TRUE(menu) << "the tag's menu did not open\n" << program->Diagnostics();
    SaveShot("tag-search-delete-menu", frame->Frame());
    ASSERT_TRUE(ClickMenuRow(*menu, 0)) << program->Diagnostics();
    const QImage all =
        WaitForClientImage(*frame, [&](const QImage& image) { return ShownPhotos(image) == made.photos; });
    SaveShot("tag-search-tag-deleted", frame->Frame());
    EXPECT_EQ(ShownPhotos(all), made.photos) << "the view is not filtered on a tag that is gone\n"
                                             << program->Diagnostics();

    const std::optional<WindowInfo> edit = OpenMenuBarItem(*program, *frame, 1);
    ASSERT_TRUE(edit && ClickMenuRow(*edit, 0)) << program->Diagnostics();
    const QImage undone = WaitForClientImage(*frame, [&](const QImage& image) {
        return ShownPhotos(image) == 0 && image.copy(tickBox) == ticked;
    });
    SaveShot("tag-search-delete-undone", frame->Frame());
    EXPECT_EQ(ShownPhotos(undone), 0) << "Undo brings back the filter\n" << program->Diagnostics();
    EXPECT_TRUE(undone.copy(tickBox) == ticked) << "Undo brings back the tag, ticked";
}

} // namespace
} // namespace Desktop
