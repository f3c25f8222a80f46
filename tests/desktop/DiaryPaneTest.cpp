// The Month view's Diary pane under real input: Edit Diary from a day's menu opens the pane with
// the caret in its text, typing shows there, and the Edit menu's Undo takes back a whole burst of
// typing at a time.
#include <gtest/gtest.h>

#include <QImage>

#include <thread>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The box around the pixels in which two pictures of one size differ; empty when they do not.
QRect DifferenceBox(const QImage& a, const QImage& b)
{
    QRect box;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                box = box.united(QRect(x, y, 1, 1));
    return box;
}

int DifferingPixels(const QImage& a, const QImage& b, const QRect& box)
{
    int count = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                ++count;
    return count;
}

// The settle second, and the redraw that follows it.
void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(1800));
}

TEST(DiaryPane, TypedTextShowsInThePaneAndEachBurstIsOneUndoStep)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;

    RunningProgram program(ProgramPath(), {made.path.string()});
    std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 1000, 900);
    const std::optional<WindowInfo> sized = ReadWindow(frame->id);
    ASSERT_TRUE(sized);
    frame = sized;
    ASSERT_TRUE(Activate(*frame));
    PressKeys({"F4"});
    Pause();

    // The calendar's margin below its right edge: the view's menu, whose first row is Edit Diary.
    Click(frame->client.x + frame->client.width - 10, frame->client.y + frame->client.height - 36, 3);
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "the day's menu did not open\n" << program.Diagnostics();
    ASSERT_TRUE(ClickMenuRow(*menu, 0));
    WaitForWindowGone(menu->id);
    Pause();
    const QImage empty = Grab(frame->client);

    TypeText("Lake day");
    Pause();
    const QImage first = Grab(frame->client);
    const QRect typedBox = DifferenceBox(empty, first);
    ASSERT_FALSE(typedBox.isEmpty()) << "the typed text shows in the pane\n" << program.Diagnostics();
    EXPECT_LT(typedBox.center().x(), frame->client.width / 2) << "in the column beside the calendar";

    TypeText(" and a swim");
    Pause();
    const QImage second = Grab(frame->client);
    SaveShot("diary-pane-typed", frame->Frame());
    const QRect moreBox = DifferenceBox(first, second);
    ASSERT_FALSE(moreBox.isEmpty()) << "the second burst shows too";

    // Edit, then Undo: the whole second burst goes, and the first stays.
    std::optional<WindowInfo> edit = OpenMenuBarItem(program, *frame, 1);
    ASSERT_TRUE(edit) << "the Edit menu did not open\n" << program.Diagnostics();
    ASSERT_TRUE(ClickMenuRow(*edit, 0));
    WaitForWindowGone(edit->id);
    Pause();
    const QImage undone = Grab(frame->client);
    // The line of text in the column; the tool bar's Undo and Redo and the day's marker change too.
    const QRect both(0, moreBox.top() - 2, frame->client.width / 2, moreBox.height() + 4);
    // The caret may stand elsewhere in the text: a few pixels.
    EXPECT_LT(DifferingPixels(undone, first, both), 40) << "one Undo gives back the text of the first burst";
    EXPECT_GT(DifferingPixels(undone, second, both), 60);

    edit = OpenMenuBarItem(program, *frame, 1);
    ASSERT_TRUE(edit) << "the Edit menu did not open again\n" << program.Diagnostics();
    ASSERT_TRUE(ClickMenuRow(*edit, 0));
    WaitForWindowGone(edit->id);
    Pause();
    const QImage cleared = Grab(frame->client);
    EXPECT_LT(DifferingPixels(cleared, empty, both), 40) << "a second Undo takes back the first burst whole";
}

} // namespace
} // namespace Desktop
