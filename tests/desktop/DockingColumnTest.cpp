// The docking column of the program under real input: the panes of the Month view with the
// Diary and Events folded, a press on the Diary's expand button unfolding it, the Folder and Date
// views' two panes, and the Album view's single pane without any button.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The expand button's chevron, as tools/art/dock.py draws it: its ink, and its ink under the pointer.
constexpr QRgb kInk = qRgb(70, 78, 96);
constexpr QRgb kHotInk = qRgb(24, 70, 150);
// The column beside the album view is this wide; the buttons sit at its right edge.
constexpr int kColumnWidth = 270;

bool IsInk(QRgb pixel)
{
    for (QRgb ink : {kInk, kHotInk})
        if (std::abs(qRed(pixel) - qRed(ink)) <= 12 && std::abs(qGreen(pixel) - qGreen(ink)) <= 12 &&
            std::abs(qBlue(pixel) - qBlue(ink)) <= 12)
            return true;
    return false;
}

struct Chevron {
    int top = 0, bottom = 0, left = 0, right = 0;
    // Pointing up: the shed is expanded and a press folds it.
    bool up = false;
    int CentreX() const { return (left + right) / 2; }
    int CentreY() const { return (top + bottom) / 2; }
};

// The chevrons in the column's right part, top to bottom.
std::vector<Chevron> FindChevrons(const QImage& image)
{
    std::vector<Chevron> found;
    const int from = kColumnWidth * 2 / 3, to = std::min(kColumnWidth + 4, image.width());
    auto rowHasInk = [&](int y, int& left, int& right) {
        left = -1;
        for (int x = from; x < to; ++x)
            if (IsInk(image.pixel(x, y))) {
                if (left < 0)
                    left = x;
                right = x;
            }
        return left >= 0;
    };
    for (int y = 0; y < image.height(); ++y) {
        int left = 0, right = 0;
        if (!rowHasInk(y, left, right))
            continue;
        Chevron c{y, y, left, right, false};
        int l = 0, r = 0;
        while (c.bottom + 1 < image.height() && rowHasInk(c.bottom + 1, l, r)) {
            ++c.bottom;
            c.left = std::min(c.left, l);
            c.right = std::max(c.right, r);
        }
        y = c.bottom;
        if (c.bottom - c.top < 2 || c.bottom - c.top > 12 || c.right - c.left < 5)
            continue;
        // The middle of a chevron pointing up lies higher than its ends.
        long middle = 0, ends = 0;
        int middleCount = 0, endCount = 0;
        const int third = (c.right - c.left + 1) / 3;
        for (int yy = c.top; yy <= c.bottom; ++yy)
            for (int x = c.left; x <= c.right; ++x) {
                if (!IsInk(image.pixel(x, yy)))
                    continue;
                if (x >= c.left + third && x <= c.right - third) {
                    middle += yy;
                    ++middleCount;
                } else {
                    ends += yy;
                    ++endCount;
                }
            }
        if (middleCount == 0 || endCount == 0)
            continue;
        c.up = middle * endCount < ends * middleCount;
        found.push_back(c);
    }
    return found;
}

std::vector<bool> Directions(const std::vector<Chevron>& chevrons)
{
    std::vector<bool> up;
    for (const Chevron& c : chevrons)
        up.push_back(c.up);
    return up;
}

TEST(DockingColumn, EachViewShowsItsPanesAndThePaneButtonsFoldAndUnfoldThem)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;

    RunningProgram program(ProgramPath(), {made.path.string()});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    // The whole column must be on the screen, down to the folded panes at its bottom.
    ResizeWindow(*frame, 1000, std::min(900, WorkArea().height - 60));
    ASSERT_TRUE(Activate(*frame));

    // The Month view: Photos and Tags open, Diary and Events folded below them.
    PressKeys({"F4"});
    std::vector<Chevron> chevrons;
    WaitForClientImage(*frame, [&chevrons](const QImage& image) {
        chevrons = FindChevrons(image);
        return chevrons.size() == 4;
    });
    SaveShot("docking-month", frame->Frame());
    ASSERT_EQ(chevrons.size(), 4u) << "a button on each of the four panes\n" << program.Diagnostics();
    EXPECT_EQ(Directions(chevrons), (std::vector<bool>{true, true, false, false}));
    const int diaryTop = chevrons[2].top;
    const int eventsTop = chevrons[3].top;

    // A press on the Diary's button unfolds it: its header moves up to make room for it, while
    // the folded Events stays at the bottom.
    Click(frame->client.x + chevrons[2].CentreX(), frame->client.y + chevrons[2].CentreY());
    WaitForClientImage(*frame, [&chevrons](const QImage& image) {
        chevrons = FindChevrons(image);
        return chevrons.size() == 4 && chevrons[2].up;
    });
    SaveShot("docking-diary-open", frame->Frame());
    ASSERT_EQ(chevrons.size(), 4u);
    EXPECT_EQ(Directions(chevrons), (std::vector<bool>{true, true, true, false}));
    EXPECT_LT(chevrons[2].top, diaryTop - 40);
    EXPECT_EQ(chevrons[3].top, eventsTop);

    // The Folder view and the Date view have two open panes each.
    for (const char* key : {"F6", "F5"}) {
        SCOPED_TRACE(key);
        PressKeys({key});
        WaitForClientImage(*frame, [&chevrons](const QImage& image) {
            chevrons = FindChevrons(image);
            return chevrons.size() == 2;
        });
        EXPECT_EQ(Directions(chevrons), (std::vector<bool>{true, true}));
    }
    SaveShot("docking-date", frame->Frame());

    // The Album view's Tags pane is alone and has no button to fold it.
    PressKeys({"F2"});
    WaitForClientImage(*frame, [&chevrons](const QImage& image) {
        chevrons = FindChevrons(image);
        return chevrons.empty();
    });
    EXPECT_TRUE(chevrons.empty());

    // Back in the Month view the Diary is still open, as it was left.
    PressKeys({"F4"});
    WaitForClientImage(*frame, [&chevrons](const QImage& image) {
        chevrons = FindChevrons(image);
        return chevrons.size() == 4 && chevrons[2].up;
    });
    EXPECT_EQ(Directions(chevrons), (std::vector<bool>{true, true, true, false}));
}

} // namespace
} // namespace Desktop
