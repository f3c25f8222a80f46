// The program on a screen of twice the usual density (3200 x 2000 at a scale factor of 2): the
// window scales whole, and a picture or pointer of the program's own art shows at the screen's
// resolution, as the art draws it at twice the size, not as its small picture doubled.
#include <gtest/gtest.h>

#include <QImage>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

// Last: the X headers define names (None, Status, Bool) that others use.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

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

// The pointer the X server shows, as premultiplied ARGB, and its hot spot.
struct PointerPicture {
    QImage image;
    QPoint hotSpot;
};

PointerPicture ReadPointer()
{
    PointerPicture read;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return read;
    if (XFixesCursorImage* cursor = XFixesGetCursorImage(display)) {
        read.image = QImage(cursor->width, cursor->height, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < cursor->height; ++y)
            for (int x = 0; x < cursor->width; ++x)
                read.image.setPixel(x, y, static_cast<QRgb>(cursor->pixels[y * cursor->width + x]));
        read.hotSpot = QPoint(cursor->xhot, cursor->yhot);
        XFree(cursor);
    }
    XCloseDisplay(display);
    return read;
}

// Whether the pointer is the picture: the same pixels wherever the picture is not clear.
bool ShowsPicture(const PointerPicture& pointer, const QImage& picture)
{
    if (pointer.image.size() != picture.size())
        return false;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(picture.pixel(x, y)) != 0 && pointer.image.pixel(x, y) != picture.pixel(x, y))
                return false;
    return true;
}

QImage Art(const char* path)
{
    QImage art(QString::fromStdString((TestSupport::SourceDir() / path).string()));
    // Read from a file named "@2x", the picture would take a ratio of 2.
    art.setDevicePixelRatio(1);
    return art.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// The program on the album at twice the density, its frame 1000 x 900 points, in the Month view
// with the pointer away from it; null, with a failure added, when the screen is not the one the
// cases need or the frame did not come up.
class MonthViewAtTwiceTheDensity {
public:
    bool Start()
    {
        const ScreenRect screen = ScreenBounds();
        if (screen.width != 3200 || screen.height != 2000)
            return false;
        m_album = MakePhotoAlbum(m_folder);
        EXPECT_FALSE(m_album.path.empty()) << m_album.diagnostics;
        if (m_album.path.empty())
            return false;
        m_program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{m_album.path.string()},
                                                     false, std::map<std::string, std::string>{{"QT_SCALE_FACTOR", "2"}});
        m_frame = m_program->WaitForMainWindow();
        EXPECT_TRUE(m_frame) << "the main frame did not come up\n" << m_program->Diagnostics();
        if (!m_frame)
            return false;
        ResizeWindow(*m_frame, 2000, 1800);
        EXPECT_TRUE(Activate(*m_frame));
        // The pointer away from the frame, so that no button shows lit.
        MoveMouse(screen.width - 10, screen.height - 10);
        PressKeys({"F4"});
        return true;
    }
    const WindowInfo& Frame() const { return *m_frame; }
    RunningProgram& Program() { return *m_program; }

private:
    TestSupport::TestFolder m_folder;
    PhotoAlbum m_album;
    std::unique_ptr<RunningProgram> m_program;
    std::optional<WindowInfo> m_frame;
};

TEST(HighDensityScreen, TheDockingColumnsButtonShowsItsChevronAtTheScreensResolution)
{
    const QImage art = Art(kSharpChevron);
    ASSERT_FALSE(art.isNull()) << kSharpChevron;
    MonthViewAtTwiceTheDensity month;
    if (!month.Start()) {
        ASSERT_FALSE(HasFailure());
        GTEST_SKIP() << "needs a screen of 3200 x 2000; tools/run-desktop-tests gives the case one";
    }
    RunningProgram& program = month.Program();
    const WindowInfo& frame = month.Frame();

    // The Month view opens the Photos pane with its button at the top of the column, which is
    // 270 points wide: 540 pixels.
    const QRect column(0, 0, 560, 300);
    std::optional<QPoint> found;
    WaitForClientImage(frame, [&](const QImage& image) {
        found = FindSharpChevron(image, art, column.intersected(image.rect()));
        return found.has_value();
    });
    SaveShot("high-density-month", frame.Frame());
    ASSERT_TRUE(found) << "no chevron drawn at the screen's resolution in the column\n" << program.Diagnostics();
    // The window scales whole: the button lies at the column's right, past its 200th point.
    EXPECT_GE(found->x(), 2 * 200);
}

TEST(HighDensityScreen, ThePointerOverTheMonthBannerIsTheHandAtTheScreensResolution)
{
    const QImage hand = Art("resources/images/cursors/hand@2x.png");
    ASSERT_FALSE(hand.isNull());
    MonthViewAtTwiceTheDensity month;
    if (!month.Start()) {
        ASSERT_FALSE(HasFailure());
        GTEST_SKIP() << "needs a screen of 3200 x 2000; tools/run-desktop-tests gives the case one";
    }
    const WindowInfo& frame = month.Frame();
    WaitForStillClientImage(frame);
    // The banner's month names run along the top of the view, right of the docking column: the
    // pointer goes along it until it stands over one and turns into the hand.
    PointerPicture pointer;
    bool overName = false;
    for (int y = 100; y <= 240 && !overName; y += 20)
        for (int x = 700; x <= 1700 && !overName; x += 100) {
            MoveMouse(frame.client.x + x, frame.client.y + y);
            overName = PollUntil(
                [&] {
                    pointer = ReadPointer();
                    return ShowsPicture(pointer, hand);
                },
                300ms);
        }
    ASSERT_TRUE(overName) << "the pointer never showed the hand drawn at twice the size over the banner; the last one was "
                          << pointer.image.width() << " x " << pointer.image.height() << "\n"
                          << month.Program().Diagnostics();
    // The hand's fingertip, where it points, in the pixels of the sharper picture.
    EXPECT_EQ(pointer.hotSpot, QPoint(22, 10));
}

} // namespace
} // namespace Desktop
