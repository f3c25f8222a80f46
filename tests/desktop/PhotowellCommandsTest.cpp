// The program opened on an album of photos, driven from the keyboard: a rating key with nothing
// selected asks about every displayed photo first; after Ctrl+A the same key rates every photo
// at once, read back from the stars the cells show. Photos of one rating sorted by rating from
// the background menu come out in the album order (as Album Time shows it), in one order however
// often the sort is chosen. Delete takes the
// selected photos from the album and Ctrl+Z puts them back.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

// The columns where lit stars appeared since `before`, their gaps closed so that each cell's row
// of stars is one run.
std::vector<Span> LitStarColumns(const QImage& before, const QImage& image)
{
    const QRgb lit = qRgb(0xfa, 0xc4, 0x28);
    auto near = [lit](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(lit)) < 24 && std::abs(qGreen(pixel) - qGreen(lit)) < 24 &&
               std::abs(qBlue(pixel) - qBlue(lit)) < 24;
    };
    std::vector<Span> runs;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            count += image.pixel(x, y) != before.pixel(x, y) && near(image.pixel(x, y)) ? 1 : 0;
        if (count < 2)
            continue;
        if (!runs.empty() && x - runs.back().end < 12)
            runs.back().end = x + 1;
        else
            runs.push_back(Span{x, x + 1});
    }
    return runs;
}

// Photos show: far more colours than the window's own.
bool ManyColours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            if (colours.insert(image.pixel(x, y)).second && colours.size() > 500)
                return true;
    return false;
}

// The program on an album of photos, its frame sized, the photos shown and standing still.
class PhotowellCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        album = MakePhotoAlbum(folder);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
        ResizeWindow(*frame, 1400, 700);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        sized = *settled;
        // The keys act on the photos the view shows, which come with the album's load.
        const QImage shown = WaitForClientImage(sized, [](const QImage& image) { return ManyColours(image); });
        ASSERT_TRUE(ManyColours(shown)) << "the photos did not show\n" << program->Diagnostics();
        // The cells stand still once their thumbnails are in.
        before = Settled();
    }
    QImage Settled() const
    {
        return WaitForClientImage(sized, [&](const QImage& image) { return image == Grab(sized.client); });
    }

    TestSupport::TestFolder folder;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo sized;
    QImage before;
};

TEST_F(PhotowellCommands, ARatingKeyAsksForTheWholeAlbumButAfterCtrlARatesEveryPhoto)
{
    // Nothing selected: the key asks first, and No rates nothing.
    PressKeys({"3"});
    const std::optional<WindowInfo> question = program->WaitForWindow(TitleIs("All Displayed Photos"));
    ASSERT_TRUE(question) << program->Diagnostics();
    SaveShot("rating-question", question->Frame());
    PressKeys({"n"});
    ASSERT_TRUE(WaitForWindowGone(question->id));
    EXPECT_TRUE(LitStarColumns(before, Grab(sized.client)).empty());

    PressKeys({"ctrl+a", "3"});
    const QImage rated = WaitForClientImage(sized, [&](const QImage& image) {
        return static_cast<int>(LitStarColumns(before, image).size()) == album.photos;
    });
    SaveShot("rated", sized.Frame());
    EXPECT_EQ(static_cast<int>(LitStarColumns(before, rated).size()), album.photos) << "three stars in every cell";
    EXPECT_FALSE(program->WaitForWindow(TitleIs("All Displayed Photos"), 500ms)) << "a selection asks nothing";
}

TEST_F(PhotowellCommands, DeleteTakesTheSelectedPhotosFromTheAlbumAndCtrlZPutsEveryOneBack)
{
    ASSERT_EQ(CountPhotoColumns(before), album.photos) << "every photo shows first";
    PressKeys({"ctrl+a", "Delete"});
    const QImage emptied = WaitForClientImage(sized, [](const QImage& image) { return CountPhotoColumns(image) == 0; });
    SaveShot("deleted-from-album", sized.Frame());
    ASSERT_EQ(CountPhotoColumns(emptied), 0) << "Delete took every photo from the view\n" << program->Diagnostics();

    PressKeys({"ctrl+z"});
    const QImage back =
        WaitForClientImage(sized, [&](const QImage& image) { return CountPhotoColumns(image) == album.photos; });
    SaveShot("delete-undone", sized.Frame());
    EXPECT_EQ(CountPhotoColumns(back), album.photos) << "Ctrl+Z put every photo back\n" << program->Diagnostics();
}

// The background menu's row of "Sort" and the rows of its submenu, separators not counted.
constexpr int kSortRow = 8;
constexpr int kPhotoTimeRow = 0;
constexpr int kAlbumTimeRow = 1;
constexpr int kRatingRow = 4;
constexpr int kAscendingRow = -2;
constexpr int kDescendingRow = -1;

// Right-clicks empty space of the view, opens "Sort" and chooses its row; the view then shows
// the new order.
::testing::AssertionResult ChooseSort(const RunningProgram& program, const WindowInfo& frame, int row)
{
    const ScreenRect view = frame.client;
    Click(view.x + view.width - 40, view.y + view.height - 60, 3);
    const std::optional<WindowInfo> menu = program.WaitForWindow(IsMenuWindow(), 5000ms);
    if (!menu)
        return ::testing::AssertionFailure() << "no menu over empty space";
    const std::vector<Span> rows = MenuItemRows(*menu);
    if (static_cast<int>(rows.size()) <= kSortRow)
        return ::testing::AssertionFailure() << "the menu has " << rows.size() << " rows";
    const std::optional<WindowInfo> sort = OpenSubmenu(program, *menu, kSortRow);
    if (!sort)
        return ::testing::AssertionFailure() << "Sort opened no submenu";
    if (!ClickMenuRow(*sort, row))
        return ::testing::AssertionFailure() << "the Sort submenu has no row " << row;
    if (!WaitForWindowGone(sort->id) || !WaitForWindowGone(menu->id))
        return ::testing::AssertionFailure() << "the menus stayed open";
    return ::testing::AssertionSuccess();
}

TEST_F(PhotowellCommands, PhotosOfOneRatingKeepOneOrderAtEverySortByRating)
{
    // Every photo gets three stars, so that every one ties with every other under the rating.
    PressKeys({"ctrl+a", "3"});
    WaitForClientImage(sized, [&](const QImage& image) {
        return static_cast<int>(LitStarColumns(before, image).size()) == album.photos;
    });

    struct Step {
        const char* name;
        std::vector<int> rows; // the Sort rows chosen, in turn
    };
    const Step steps[] = {
        {"by album time", {kAlbumTimeRow}},
        {"by rating", {kRatingRow}},
        {"by photo time, then by rating again", {kPhotoTimeRow, kRatingRow}},
        {"descending", {kDescendingRow}},
        {"ascending, then descending again", {kAscendingRow, kDescendingRow}},
    };
    std::vector<QImage> pictures;
    for (const Step& step : steps) {
        for (int row : step.rows)
            ASSERT_TRUE(ChooseSort(*program, sized, row)) << step.name << "\n" << program->Diagnostics();
        pictures.push_back(Settled());
    }
    SaveShot("sorted-by-rating", sized.Frame());
    EXPECT_EQ(pictures[1], pictures[0]) << "photos of the same rating left the album order";
    EXPECT_EQ(pictures[1], pictures[2]) << "a second sort by rating moved photos of the same rating";
    EXPECT_EQ(pictures[3], pictures[4]) << "a second descending sort moved photos of the same rating";
    EXPECT_NE(pictures[1], pictures[3]) << "descending reverses the ties' album order";
}

} // namespace
} // namespace Desktop
