// The Tags pane beside the views of the program: the Folder view's Auto Tag proposes the tag
// selected in the pane as the new tag's parent, and a tag renamed in place shows its new name as
// soon as the edit ends; both read back from the pane's rows on the screen.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The tag names' column of the Folder view's Tags pane, below the Folders pane, in the client
// coordinates of a frame of 1270 x 800: right of the check boxes, left of the usage bars, below
// the pane's button bar.
constexpr ScreenRect NameColumn{30, 484, 90, 200};

struct TagRows {
    ScreenRect area; // on the screen
    std::vector<Span> rows;
    QImage picture;
};

TagRows ReadTagRows(const WindowInfo& frame)
{
    const std::optional<WindowInfo> now = ReadWindow(frame.id);
    const ScreenRect client = now ? now->client : frame.client;
    TagRows read;
    read.area = ScreenRect{client.x + NameColumn.x, client.y + NameColumn.y, NameColumn.width, NameColumn.height};
    read.picture = Grab(read.area);
    read.rows = FindRows(read.picture, 3);
    return read;
}

// Waits until the pane's rows pass the test.
TagRows WaitForTagRows(const WindowInfo& frame, const std::function<bool(const TagRows&)>& test)
{
    TagRows read;
    WaitForClientImage(frame, [&](const QImage&) {
        read = ReadTagRows(frame);
        return test(read);
    });
    return read;
}

QImage RowPicture(const TagRows& read, int row)
{
    const Span span = read.rows[static_cast<std::size_t>(row)];
    return read.picture.copy(0, span.begin, read.picture.width(), span.Length());
}

// The default tags, in the pane's order: Unassigned, Favourites, Occasions, People, Places,
// Subjects.
constexpr std::size_t DefaultRows = 6;
constexpr int OccasionsRow = 2;
constexpr int PeopleRow = 3;
constexpr int PlacesRow = 4;

class TagsPane : public ::testing::Test {
protected:
    void SetUp() override
    {
        made = MakePhotoAlbum(folder);
        ASSERT_FALSE(made.path.empty()) << made.diagnostics;
        program.emplace(ProgramPath(), std::vector<std::string>{made.path.string()});
        frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
        ResizeWindow(*frame, 1270, 800);
        ASSERT_TRUE(Activate(*frame));
        frame = ReadWindow(frame->id);
        ASSERT_TRUE(frame);
        PressKeys({"F6"});
        folderView = WaitForClientImage(*frame, [](const QImage& image) { return CountSectionBanners(image) == 1; });
        ASSERT_EQ(CountSectionBanners(folderView), 1) << program->Diagnostics();
        before = WaitForTagRows(*frame, [](const TagRows& read) { return read.rows.size() == DefaultRows; });
        ASSERT_EQ(before.rows.size(), DefaultRows) << program->Diagnostics();
    }
    void ClickRow(const TagRows& read, int row) const
    {
        Click(read.area.x + 10, read.area.y + read.rows[static_cast<std::size_t>(row)].Middle());
    }

    TestSupport::TestFolder folder;
    PhotoAlbum made;
    std::optional<RunningProgram> program;
    std::optional<WindowInfo> frame;
    QImage folderView;
    TagRows before;
};

TEST_F(TagsPane, AutoTagInTheFolderViewProposesTheTagSelectedInThePaneAsParent)
{
    ClickRow(before, PeopleRow);
    const QImage& view = folderView;
    int bannerMiddle = -1;
    for (int y = 0; y + 26 < view.height() && bannerMiddle < 0; ++y)
        if (CountSectionBanners(view.copy(0, y, view.width(), 30)) == 1)
            bannerMiddle = y + 13;
    ASSERT_GE(bannerMiddle, 0);
    const int autoTagX = frame->client.x + frame->client.width - 45;
    MoveMouse(autoTagX, frame->client.y + bannerMiddle);
    Click(autoTagX, frame->client.y + bannerMiddle);
    const std::optional<WindowInfo> dialog = program->WaitForWindow(TitleIs("New Tag"));
    ASSERT_TRUE(dialog) << "Auto Tag opened no dialog\n" << program->Diagnostics();
    SaveShot("tags-auto-tag", dialog->Frame());
    // OK makes the tag, named after the folder, under the proposed parent, and shows it with
    // People's children; a tag at the top level would come before Occasions.
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(dialog->id)) << program->Diagnostics();
    const TagRows after =
        WaitForTagRows(*frame, [](const TagRows& read) { return read.rows.size() > DefaultRows; });
    SaveShot("tags-auto-tagged", frame->Frame());
    ASSERT_GT(after.rows.size(), DefaultRows) << "a new tag\n" << program->Diagnostics();
    EXPECT_EQ(after.rows[OccasionsRow].begin, before.rows[OccasionsRow].begin) << "no new tag at the top level";
    EXPECT_EQ(RowPicture(after, OccasionsRow), RowPicture(before, OccasionsRow));
    EXPECT_GT(after.rows[PeopleRow + 1].begin, before.rows[PeopleRow].begin);
    EXPECT_GT(after.rows.back().begin, before.rows.back().begin) << "the rows below People moved down";
}

TEST_F(TagsPane, ATagRenamedInPlaceShowsItsNewNameWhenTheEditEnds)
{
    // A click selects the row, a second one on its name, after a pause, opens the rename box with
    // the caret where it was clicked.
    ClickRow(before, PlacesRow);
    std::this_thread::sleep_for(1500ms);
    // The selected row with its old name.
    const QImage old = RowPicture(ReadTagRows(*frame), PlacesRow);
    ClickRow(before, PlacesRow);
    std::this_thread::sleep_for(500ms);
    PressKeys({"End", "BackSpace"});
    TypeText("z and more");
    // A pause in the typing applies the name while the box is still open.
    std::this_thread::sleep_for(1500ms);
    PressKeys({"Return"});
    TagRows after;
    WaitForClientImage(*frame, [&](const QImage&) {
        after = ReadTagRows(*frame);
        return after.rows.size() == DefaultRows && RowPicture(after, PlacesRow) != old;
    });
    SaveShot("tags-renamed", frame->Frame());
    ASSERT_EQ(after.rows.size(), DefaultRows) << program->Diagnostics();
    EXPECT_NE(RowPicture(after, PlacesRow), old) << "the row shows the new name";
    EXPECT_EQ(RowPicture(after, PeopleRow), RowPicture(before, PeopleRow));
}

} // namespace
} // namespace Desktop
