// The program on a screen of twice the usual density (3200 x 2000 at a scale factor of 2): the
// window scales whole, and a picture of the program's own art shows at the screen's resolution,
// as the art draws it at twice the size, not as its small picture doubled.
#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <string>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

// The docking column's expand button as tools/art/dock.py draws it at twice the size, and the
// ink of its chevron.
constexpr const char* kSharpChevron = "resources/images/dock/shed-expanded@2x.png";
constexpr QRgb kInk = qRgb(70, 78, 96);
// The button's picture holds its plain cell and then its cell under the pointer.
constexpr int kSharpCell = 26;

// Where the chevron's sharp picture lies in the image: every pixel the picture covers wholly is
// its ink and every pixel it leaves clear is not. The doubled small picture lays its ink in
// squares of 2 x 2 along the strokes' slopes and so matches at no place.
std::optional<QPoint> FindSharpChevron(const QImage& image, const QImage& art, const QRect& within)
{
    const QRect cell(0, 0, kSharpCell, kSharpCell);
    for (int top = within.top(); top + kSharpCell <= within.bottom(); ++top)
        for (int left = within.left(); left + kSharpCell <= within.right(); ++left) {
            bool matches = true;
            for (int y = 0; y < cell.height() && matches; ++y)
                for (int x = 0; x < cell.width() && matches; ++x) {
                    const int alpha = qAlpha(art.pixel(x, y));
                    const QRgb shown = image.pixel(left + x, top + y) | 0xFF000000u;
                    if ((alpha == 255 && shown != kInk) || (alpha == 0 && shown == kInk))
                        matches = false;
                }
            if (matches)
                return QPoint(left, top);
        }
    return std::nullopt;
}

TEST(HighDensityScreen, TheDockingColumnsButtonShowsItsChevronAtTheScreensResolution)
{
    const ScreenRect screen = ScreenBounds();
    if (screen.width != 3200 || screen.height != 2000)
        GTEST_SKIP() << "needs a screen of 3200 x 2000; tools/run-desktop-tests gives the case one";
    QImage art(QString::fromStdString((TestSupport::SourceDir() / kSharpChevron).string()));
    ASSERT_FALSE(art.isNull()) << kSharpChevron;

    TestSupport::TestFolder folder;
    const PhotoAlbum made = MakePhotoAlbum(folder);
    ASSERT_FALSE(made.path.empty()) << made.diagnostics;
    RunningProgram program(ProgramPath(), {made.path.string()}, false, {{"QT_SCALE_FACTOR", "2"}});
    const std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << "the main frame did not come up\n" << program.Diagnostics();
    ResizeWindow(*frame, 2000, 1800);
    ASSERT_TRUE(Activate(*frame));
    // The pointer away from the column, so that no button shows lit.
    MoveMouse(screen.width - 10, screen.height - 10);

    // The Month view opens the Photos pane with its button at the top of the column, which is
    // 270 points wide: 540 pixels.
    PressKeys({"F4"});
    const QRect column(0, 0, 560, 300);
    std::optional<QPoint> found;
    WaitForClientImage(*frame, [&](const QImage& image) {
        found = FindSharpChevron(image, art, column.intersected(image.rect()));
        return found.has_value();
    });
    SaveShot("high-density-month", frame->Frame());
    if (found) {
        const ScreenRect button{frame->client.x + found->x() - 8, frame->client.y + found->y() - 8, kSharpCell + 16,
                                kSharpCell + 16};
        SaveShot("high-density-chevron", button);
    }
    ASSERT_TRUE(found) << "no chevron drawn at the screen's resolution in the column\n" << program.Diagnostics();
    // The window scales whole: the button lies at the column's right, past its 200th point.
    EXPECT_GE(found->x(), 2 * 200);
}

} // namespace
} // namespace Desktop
