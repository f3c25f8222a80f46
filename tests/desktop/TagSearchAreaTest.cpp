// The Album view's tag-search area across a restart: a tag ticked in the Tags pane opens the area
// and filters the photos; after leaving for the Date view, File > Exit and a new start, the Album
// view opens the area again over every photo, and the count it reads is the one Refresh Search
// gives, read back from the area's pixels.
#include <gtest/gtest.h>

#include <QImage>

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

    TestSupport::TestFolder folder;
    PhotoAlbum made;
    std::optional<RunningProgram> program;
};

TEST_F(TagSearchArea, AfterARestartTheAreaCountsThePhotosItShowsAsRefreshSearchDoes)
{
    std::optional<WindowInfo> frame = ShowFrame();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
    PressKeys({"F2"});
    // "Unassigned" holds every photo, so its meter is the one filled; "Favourites" is the row below.
    std::vector<BarRow> meters;
    WaitForClientImage(*frame, [&meters](const QImage& image) {
        return !(meters = FilledBarRows(image, kColumnWidth, kMeterSquare)).empty();
    });
    ASSERT_FALSE(meters.empty()) << "the Tags pane shows Unassigned\n" << program->Diagnostics();
    Click(frame->client.x + kTickBoxX, frame->client.y + meters[0].y + kRowPitch + 2);
    // No photo carries Favourites: the area opens and the view empties.
    const QImage filtered =
        WaitForClientImage(*frame, [](const QImage& image) { return ShownPhotos(image) == 0; });
    SaveShot("tag-search-filtered", frame->Frame());
    ASSERT_EQ(ShownPhotos(filtered), 0) << "the ticked tag filters the view\n" << program->Diagnostics();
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

} // namespace
} // namespace Desktop
