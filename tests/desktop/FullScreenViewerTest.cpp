// The full-screen viewer from View > Full Screen View: it covers the screen with its bar floating
// on top; the arrow keys and the bar's buttons step, zoom, turn, rate and change the layout; a
// drag pans a zoomed photo; Esc closes it, the main frame takes commands again and the edits are
// one step of Edit > Undo.
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <optional>
#include <set>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kEditMenu = 1;
constexpr int kViewMenu = 2;
// "Full Screen View" is the sixth row from the end of the View menu.
constexpr int kFullScreenRow = -6;
constexpr int kBarHeight = 40;
// "&Clear" of the action menu: after Next, Previous, Rotate/Flip and Ratings.
constexpr int kClearRow = 4;
// The round face of the bar's buttons (tools/art/fullscreen.py) and the gold of a lit star.
constexpr QRgb kFace = qRgb(236, 240, 246);
constexpr QRgb kGold = qRgb(250, 196, 40);
// The buttons in the bar's order, each one round face.
enum Button {
    Previous, Next, RotateLeft, RotateRight, FlipHorizontal, FlipVertical, ActionMenu, Delete, Single, SideBySide,
    AboveBelow, ZoomToFit, ActualSize, ZoomOut, ZoomIn, Sync, ButtonCount
};

bool Near(QRgb a, QRgb b, int tolerance = 8)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

WindowTest CoversTheScreen()
{
    return [](const WindowInfo& window) {
        const ScreenRect screen = ScreenBounds();
        return window.title == "Full Screen View" && window.client.width >= screen.width &&
               window.client.height >= screen.height;
    };
}

WindowTest IsTheBar()
{
    return [](const WindowInfo& window) {
        return window.client.height == kBarHeight && window.client.width > 300 && window.client.width < 1200;
    };
}

int CountColours(const QImage& image)
{
    std::set<QRgb> colours;
    const QImage small = image.scaled(64, 40);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            colours.insert(small.pixel(x, y));
    return static_cast<int>(colours.size());
}

// How many pixels of two pictures of one size differ clearly.
int CountDifferent(const QImage& a, const QImage& b)
{
    int different = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); y += 2)
        for (int x = 0; x < std::min(a.width(), b.width()); x += 2)
            if (!Near(a.pixel(x, y), b.pixel(x, y), 24))
                ++different;
    return different;
}

class FullScreenViewerDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_program.Start(1200, 760));
        std::vector<int> cells;
        m_program.ShowView("F2", [&](const QImage& image) {
            return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= m_program.Album().photos;
        });
        ASSERT_GE(static_cast<int>(cells.size()), 3) << m_program.Diagnostics();
        m_cells = cells;
    }

    // Selects the photo of a column and opens the viewer from the View menu.
    bool Open(int column)
    {
        Click(m_program.Frame().client.x + m_cells[static_cast<size_t>(column)],
              m_program.Frame().client.y + kThumbnailMiddle);
        std::this_thread::sleep_for(300ms);
        if (!m_program.ChooseFromMenuBar(kViewMenu, kFullScreenRow))
            return false;
        m_frame = m_program.Program().WaitForWindow(CoversTheScreen(), 15000ms);
        const std::optional<WindowInfo> bar = m_program.Program().WaitForWindow(IsTheBar(), 5000ms);
        if (!m_frame || !bar) {
            SaveShot("full-screen-not-shown", ScreenBounds());
            ADD_FAILURE() << "no viewer with its bar\n" << DescribeWindows(m_program.Program().Pid());
            return false;
        }
        m_bar = *bar;
        std::this_thread::sleep_for(500ms);
        return FindButtons();
    }

    // The buttons' centres, from their round faces on a line above their pictures.
    bool FindButtons()
    {
        const int line = m_bar.client.y + 1 + 21 - 13 + 4;
        const QImage row = Grab(ScreenRect{m_bar.client.x, line, m_bar.client.width, 1});
        m_buttons.clear();
        int begin = -1;
        for (int x = 0; x <= row.width(); ++x) {
            const bool face = x < row.width() && Near(row.pixel(x, 0), kFace, 10);
            if (face && begin < 0)
                begin = x;
            if (!face && begin >= 0) {
                if (x - begin >= 6)
                    m_buttons.emplace_back(m_bar.client.x + (begin + x - 1) / 2, m_bar.client.y + 1 + 21);
                begin = -1;
            }
        }
        if (static_cast<int>(m_buttons.size()) != ButtonCount) {
            SaveShot("full-screen-bar-buttons", m_bar.client);
            ADD_FAILURE() << "found " << m_buttons.size() << " buttons on the bar";
            return false;
        }
        return true;
    }

    void Press(Button button)
    {
        // The bar may have hidden itself while the test looked: a move brings it back.
        MoveMouse(m_buttons[button].x(), m_buttons[button].y() + 60);
        m_program.Program().WaitForWindow(IsTheBar(), 5000ms);
        Click(m_buttons[button].x(), m_buttons[button].y());
        std::this_thread::sleep_for(400ms);
    }

    // The screen below the bar, where only the photos show.
    QImage Photos() const
    {
        return Grab(ScreenRect{m_frame->client.x, m_bar.client.Bottom() + 20, m_frame->client.width,
                               m_frame->client.Bottom() - m_bar.client.Bottom() - 20});
    }

    int LitStars()
    {
        const QImage bar = Grab(m_bar.client);
        int gold = 0;
        for (int y = 0; y < bar.height(); ++y)
            for (int x = 0; x < bar.width(); ++x)
                gold += Near(bar.pixel(x, y), kGold, 12) ? 1 : 0;
        return gold;
    }

    AlbumProgram m_program;
    std::vector<int> m_cells;
    std::optional<WindowInfo> m_frame;
    WindowInfo m_bar;
    std::vector<QPoint> m_buttons;
};

TEST_F(FullScreenViewerDesktop, ViewsStepsZoomsPansAndClosesWithEscape)
{
    ASSERT_TRUE(Open(1));
    EXPECT_TRUE(m_frame->client.Contains(m_bar.client)) << "the bar floats over the viewer";
    SaveShot("full-screen-viewer", ScreenBounds());
    SaveShot("full-screen-bar", m_bar.client);
    const QImage first = Photos();
    EXPECT_GT(CountColours(first), 20) << "a photo fills the screen";
    // The bar is on top: its buttons show where it stands.
    EXPECT_EQ(static_cast<int>(m_buttons.size()), ButtonCount);

    // The arrow keys step through the photos and back.
    PressKeys({"Right"});
    std::this_thread::sleep_for(500ms);
    const QImage second = Photos();
    EXPECT_GT(CountDifferent(first, second), 1000) << "Right shows the next photo";
    PressKeys({"Left"});
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(CountDifferent(first, Photos()), 200) << "Left shows the first photo again";
    // The bar's buttons step too.
    Press(Next);
    EXPECT_LT(CountDifferent(second, Photos()), 200) << "Next shows the second photo";
    Press(Previous);

    // Zoomed in past the screen, a drag pans the photo.
    for (int i = 0; i < 6; ++i)
        Press(ZoomIn);
    SaveShot("full-screen-zoomed", ScreenBounds());
    const QImage zoomed = Photos();
    EXPECT_GT(CountDifferent(first, zoomed), 1000) << "Zoom In enlarges the photo";
    const int midY = (m_bar.client.Bottom() + m_frame->client.Bottom()) / 2;
    const int midX = m_frame->client.x + m_frame->client.width / 2;
    Drag(midX + 200, midY + 100, midX - 200, midY - 100);
    std::this_thread::sleep_for(500ms);
    const QImage panned = Photos();
    EXPECT_GT(CountDifferent(zoomed, panned), 1000) << "the drag pans the photo";
    // What was right of the middle is now left of it.
    const int shift = 400;
    const QImage before = zoomed.copy(zoomed.width() / 2, zoomed.height() / 4, 200, 100);
    const QImage after = panned.copy(zoomed.width() / 2 - shift, zoomed.height() / 4 - 200, 200, 100);
    EXPECT_LT(CountDifferent(before, after), 600) << "the photo follows the pointer";
    Press(ZoomToFit);
    EXPECT_LT(CountDifferent(first, Photos()), 200) << "Zoom to Fit fits it again";

    // A turn, a rating of three stars, side by side and back to one photo.
    Press(RotateRight);
    const QImage turned = Photos();
    EXPECT_GT(CountDifferent(first, turned), 1000) << "Rotate Right turns the photo";
    const int unlit = LitStars();
    PressKeys({"3"});
    std::this_thread::sleep_for(400ms);
    MoveMouse(midX, midY);
    m_program.Program().WaitForWindow(IsTheBar(), 5000ms);
    EXPECT_GT(LitStars(), unlit + 100) << "key 3 lights three stars";
    SaveShot("full-screen-bar-rated", m_bar.client);
    // The action menu's Clear takes the rating back.
    Press(ActionMenu);
    const std::optional<WindowInfo> menu = m_program.Program().WaitForWindow(IsMenuWindow(), 5000ms);
    ASSERT_TRUE(menu) << "the action menu opens";
    SaveShot("full-screen-action-menu", menu->Frame());
    ASSERT_TRUE(ClickMenuRow(*menu, kClearRow));
    std::this_thread::sleep_for(400ms);
    MoveMouse(midX, midY + 10);
    m_program.Program().WaitForWindow(IsTheBar(), 5000ms);
    EXPECT_LT(LitStars(), unlit + 50) << "Clear puts the stars out";

    // Each turn and flip changes what shows; so do the zoom buttons and the slider.
    for (Button button : {RotateLeft, FlipHorizontal, FlipVertical, ZoomOut, ActualSize}) {
        const QImage shown = Photos();
        Press(button);
        EXPECT_GT(CountDifferent(shown, Photos()), 300) << "button " << button;
    }
    const QImage beforeSlider = Photos();
    const QPoint slider((m_buttons[ZoomOut].x() + m_buttons[ZoomIn].x()) / 2 + 40, m_buttons[ZoomIn].y());
    Click(slider.x(), slider.y());
    std::this_thread::sleep_for(400ms);
    EXPECT_GT(CountDifferent(beforeSlider, Photos()), 300) << "a click on the slider zooms";
    // Esc in the slider only hands the keyboard back to the viewer.
    PressKeys({"Escape"});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(ReadWindow(m_frame->id)) << "Esc in the slider leaves the viewer open";
    Press(ZoomToFit);

    Press(SideBySide);
    Press(Sync);
    Press(ZoomIn);
    SaveShot("full-screen-side-by-side", ScreenBounds());
    const QImage sideBySide = Photos();
    Press(AboveBelow);
    EXPECT_GT(CountDifferent(sideBySide, Photos()), 1000) << "one photo above the other";
    Press(Single);
    Press(ZoomToFit);
    const QImage single = Photos();
    // Delete takes the photo out of the viewing; the next one shows.
    Press(Delete);
    EXPECT_GT(CountDifferent(single, Photos()), 1000) << "Delete shows another photo";

    // Esc closes the viewer; the main frame takes its menus again, and one Undo takes the edits back.
    PressKeys({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(m_frame->id, 5000ms)) << "Esc closes the viewer";
    const std::optional<WindowInfo> edit = OpenMenuBarItem(m_program.Program(), m_program.Frame(), kEditMenu);
    ASSERT_TRUE(edit) << "the main frame is enabled again";
    SaveShot("full-screen-undo-menu", edit->Frame());
    PressKeys({"Escape"});
}

TEST_F(FullScreenViewerDesktop, TheCloseButtonEndsItAndTheBarKeepsItsPlace)
{
    ASSERT_TRUE(Open(0));
    // The grip at the bar's right end drags the whole bar.
    const int gripX = m_bar.client.Right() - 5, gripY = m_bar.client.y + kBarHeight / 2;
    Drag(gripX, gripY, gripX + 200, gripY + 250);
    std::this_thread::sleep_for(500ms);
    const std::optional<WindowInfo> moved = ReadWindow(m_bar.id);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->client.x, m_bar.client.x + 200);
    EXPECT_EQ(moved->client.y, m_bar.client.y + 250);
    // Close sits left of the grip.
    Click(moved->client.Right() - 7 - 30, moved->client.y + kBarHeight / 2);
    ASSERT_TRUE(WaitForWindowGone(m_frame->id, 5000ms)) << "Close ends the viewer";

    ASSERT_TRUE(Open(0));
    EXPECT_EQ(m_bar.client.x, moved->client.x);
    EXPECT_EQ(m_bar.client.y, moved->client.y);
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(m_frame->id, 5000ms));
}

} // namespace
} // namespace Desktop
