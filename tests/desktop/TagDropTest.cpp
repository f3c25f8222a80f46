// Photos dragged from the Album view onto the Tags pane with the real mouse: a drop on a tag's row
// attaches the tag, and a hover over a collapsed parent opens it so that a child's row takes the
// drop. Without a compositor the drag image covers the rows under the pointer, so this is where it
// shows that the image takes none of the pointer's input.
#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// Presses on the photo and moves it in steps to the point, as a hand does, giving the drag time
// to follow.
void DragTo(const QPoint& from, const QPoint& to)
{
    MoveMouse(from.x(), from.y());
    PressButton();
    constexpr int steps = 12;
    for (int i = 1; i <= steps; ++i) {
        MoveMouse(from.x() + (to.x() - from.x()) * i / steps, from.y() + (to.y() - from.y()) * i / steps);
        std::this_thread::sleep_for(40ms);
    }
}

// Holds still over the point (a pixel's nudge now and then keeps the drag's position fresh).
void Hover(const QPoint& at, Milliseconds time)
{
    for (Milliseconds spent{0}; spent < time; spent += 250ms) {
        MoveMouse(at.x() + (spent.count() / 250) % 2, at.y());
        std::this_thread::sleep_for(250ms);
    }
    MoveMouse(at.x(), at.y());
}

TEST(TagDrop, PhotosDroppedOnATagRowCarryTheTagAndAHoverOpensACollapsedParent)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    RunningProgram program(ProgramPath(), {made.path.string()});
    std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1000, 800);
    ASSERT_TRUE(Activate(*frame));
    frame = ReadWindow(frame->id);
    ASSERT_TRUE(frame);
    PressKeys({"F2"});
    std::vector<int> rows, cells;
    WaitForClientImage(*frame, [&](const QImage& image) {
        rows = TagRows(image);
        cells = ThumbnailColumns(image);
        return rows.size() >= 6 && cells.size() >= 2;
    });
    SaveShot("tag-drop-start", frame->Frame());
    // Unassigned, Favourites, Occasions, People, Places, Subjects.
    ASSERT_GE(rows.size(), 6u) << "the Tags pane's rows are not drawn\n" << program.Diagnostics();
    ASSERT_GE(cells.size(), 2u) << "the photos are not drawn\n" << program.Diagnostics();
    const QPoint origin(frame->client.x, frame->client.y);
    const int cellY = kThumbnailMiddle;

    // The first photo onto Favourites.
    const QPoint favourites = origin + QPoint(kRowNameX, rows[1]);
    DragTo(origin + QPoint(cells[0], cellY), favourites);
    Hover(favourites, 500ms);
    ReleaseButton();
    std::this_thread::sleep_for(500ms);

    // The second onto People, which opens as the photo hovers over it, and then onto its first
    // child.
    const QPoint people = origin + QPoint(kRowNameX, rows[3]);
    DragTo(origin + QPoint(cells[1], cellY), people);
    Hover(people, 2000ms);
    SaveShot("tag-drop-opened", frame->Frame());
    const QPoint child = origin + QPoint(kRowNameX, rows[3] + (rows[2] - rows[1]));
    MoveMouse(child.x(), child.y());
    Hover(child, 500ms);
    ReleaseButton();
    std::vector<int> opened;
    WaitForClientImage(*frame, [&](const QImage& image) { return (opened = TagRows(image)).size() > rows.size(); });
    SaveShot("tag-drop-done", frame->Frame());
    EXPECT_GT(opened.size(), rows.size()) << "the hover did not open People";

    const auto tags = ExitAndReadAlbumTags(program, *frame, made.path);
    ASSERT_TRUE(tags);
    std::multiset<std::string> carried;
    for (const auto& [item, names] : *tags)
        if (!names.empty())
            carried.insert(names);
    // A child's tag brings its parent's with it.
    const std::multiset<std::string> expected{"Colleagues,People", "Favourites"};
    EXPECT_EQ(carried, expected);
}

} // namespace
} // namespace Desktop
