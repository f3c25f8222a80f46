// Switching views and back under real input: the Album view's photos and the Tags pane come back
// as the user left them, the selected photo still selected and the opened tag still open.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>
#include <optional>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"

namespace Desktop {
namespace {

// The docking column's width; the tag meters' squares are five pixels high.
constexpr int kColumnWidth = 270;
constexpr int kMeterSquare = 5;
constexpr int kRowPitch = 23;

// Whether two pictures show the same: thumbnails decoded again may differ by a few levels.
bool LooksSame(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40 ||
                std::abs(qBlue(p) - qBlue(q)) > 40)
                ++differing;
        }
    return differing * 200 < static_cast<long>(a.width()) * a.height();
}

TEST(ViewSwitch, AlbumToMonthAndBackKeepsTheSelectedPhotoAndTheOpenedTag)
{
    AlbumProgram album;
    ASSERT_TRUE(album.Start(1270, 900));
    RunningProgram& program = album.Program();
    const std::optional<WindowInfo> frame = album.Frame();
    PressKeys({"F2"});
    const auto client = [&album] { return album.Client(); };
    const auto park = [&client] { MoveMouse(client().x + client().width - 5, client().y + client().height - 5); };

    // "Unassigned" holds every photo, so its meter is the one filled; "Occasions" is two rows down.
    std::vector<BarRow> meters;
    WaitForClientImage(*frame, [&meters](const QImage& image) {
        return !(meters = FilledBarRows(image, kColumnWidth, kMeterSquare)).empty();
    });
    ASSERT_FALSE(meters.empty()) << "the Tags pane shows Unassigned\n" << program.Diagnostics();
    const BarRow occasions{meters[0].x, meters[0].y + 2 * kRowPitch};
    Click(client().x + occasions.x - 40, client().y + occasions.y + 2);
    PressKeys({"Right"});
    // The first photo of the Album view, selected.
    Click(client().x + kColumnWidth + 150, client().y + 150);
    park();

    const auto panes = [](const QImage& image) { return image.copy(0, 60, kColumnWidth, image.height() - 100); };
    const auto photos = [](const QImage& image) {
        return image.copy(kColumnWidth + 10, 60, image.width() - kColumnWidth - 20, image.height() - 100);
    };
    QImage before;
    WaitForClientImage(*frame, [&before](const QImage& image) {
        const bool still = !before.isNull() && image == before;
        before = image;
        return still;
    });
    SaveShot("view-switch-album", client());

    PressKeys({"F4"});
    WaitForClientImage(*frame, [&](const QImage& image) { return panes(image) != panes(before); });
    SaveShot("view-switch-month", client());
    PressKeys({"F2"});
    park();
    const QImage after = WaitForClientImage(
        *frame, [&](const QImage& image) { return panes(image) == panes(before) && LooksSame(photos(image), photos(before)); });
    SaveShot("view-switch-album-again", client());
    EXPECT_TRUE(panes(after) == panes(before)) << "the Tags pane opens as it was";
    EXPECT_TRUE(LooksSame(photos(after), photos(before))) << "the photos show as they were, the same one selected";
}

// The rows by which the second picture shows the first moved up (negative: down), the one of
// -100..100 under which most pixels agree.
int VerticalShift(const QImage& before, const QImage& after)
{
    int best = 0;
    long bestSame = -1;
    for (int shift = -100; shift <= 100; ++shift) {
        long same = 0;
        for (int y = 100; y + 100 < before.height(); y += 2)
            for (int x = 0; x < before.width(); x += 3)
                same += before.pixel(x, y) == after.pixel(x, y - shift);
        if (same > bestSame) {
            bestSame = same;
            best = shift;
        }
    }
    return best;
}

TEST(ViewSwitch, TheAlbumViewScrolledDownComesBackWhereItWasAfterTheMonthView)
{
    AlbumProgram album([](const TestSupport::TestFolder& folder) { return MakePaintedAlbum(folder, 120); });
    ASSERT_TRUE(album.Start(1270, 900));
    const std::optional<WindowInfo> frame = album.Frame();
    PressKeys({"F2"});
    const auto view = [](const QImage& image) {
        return image.copy(kColumnWidth + 10, 60, image.width() - kColumnWidth - 40, image.height() - 100);
    };
    QImage top = WaitForClientImage(*frame, [](const QImage& image) { return CountPhotoColumns(image) >= 5; });
    // Three turns of the wheel down, and the view at rest there.
    for (int turn = 0; turn < 3; ++turn)
        Click(album.Client().x + kColumnWidth + 300, album.Client().y + 400, 5);
    MoveMouse(album.Client().x + album.Client().width - 5, album.Client().y + album.Client().height - 5);
    QImage before;
    WaitForClientImage(*frame, [&](const QImage& image) {
        const bool still = !before.isNull() && image == before && view(image) != view(top);
        before = image;
        return still;
    });
    SaveShot("view-switch-scrolled", album.Client());

    PressKeys({"F4"});
    WaitForClientImage(*frame, [&](const QImage& image) { return view(image) != view(before); });
    PressKeys({"F2"});
    QImage after;
    WaitForClientImage(*frame, [&](const QImage& image) {
        const bool still = !after.isNull() && image == after && CountPhotoColumns(image) >= 5;
        after = image;
        return still;
    });
    SaveShot("view-switch-scrolled-again", album.Client());
    EXPECT_EQ(VerticalShift(view(before), view(after)), 0) << "the view came back scrolled elsewhere";
}

} // namespace
} // namespace Desktop
