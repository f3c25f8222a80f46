// The Flash slideshow wizard in the program: Create & Share > Create Flash Slideshow over two
// selected photos opens its first page with them; Next shows the second page and Finish adds the
// Flash slideshow item, which the Album view shows beside its photos and the album keeps through
// File > Exit. A double click on the item and Create & Share > Edit Flash Slideshow open the
// wizard on it again; View Slideshow shows it full screen until Escape.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kCreateShareMenu = 4;
constexpr int kCreateFlashRow = 7;
constexpr int kEditFlashRow = 8;
// The wizard lays its buttons out from the client's edges: Cancel 10 pixels from the right, the
// row 5 pixels above the bottom, Next 10 pixels left of Cancel, View Slideshow at x 10.
constexpr int kEdge = 10, kRowBottom = 5, kButtonGap = 10;

// The wizard's buttons on the screen.
struct Wizard {
    WindowInfo window;
    int buttonWidth = 75;
    int buttonHeight = 23;

    int RowY() const { return window.client.y + window.client.height - kRowBottom - buttonHeight / 2; }
    QPoint Cancel() const { return {window.client.x + window.client.width - kEdge - buttonWidth / 2, RowY()}; }
    QPoint Next() const { return {Cancel().x() - buttonWidth - kButtonGap, RowY()}; }
    QPoint ViewSlideShow() const { return {window.client.x + kEdge + 20, RowY()}; }
    void Press(QPoint at) const
    {
        Click(at.x(), at.y());
        std::this_thread::sleep_for(1500ms);
    }
};

// The button row's height and Cancel's width, read from the screen: the row's pixels differ
// from the sheet's face only where a button is.
void MeasureButtons(Wizard& wizard)
{
    const ScreenRect client = wizard.window.client;
    const ScreenRect corner{client.x + client.width - 200, client.y + client.height - 60, 200 - kEdge, 60 - kRowBottom};
    const QImage image = Grab(corner);
    const QRgb face = image.pixel(image.width() - 1, 0);
    int top = image.height(), left = image.width();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != face) {
                top = std::min(top, y);
                if (y > image.height() - 6)
                    left = std::min(left, x);
            }
    // Cancel is the last button on the right: from its left edge to the corner.
    int cancelLeft = image.width() - 1;
    const int rowY = image.height() - 3;
    for (int x = image.width() - 2; x > 0 && image.pixel(x, rowY) != face; --x)
        cancelLeft = x;
    if (top < image.height())
        wizard.buttonHeight = image.height() - top;
    if (cancelLeft < image.width() - 20)
        wizard.buttonWidth = image.width() - cancelLeft;
}

class FlashSlideShowWizardDesktop : public ::testing::Test {
protected:
    void Start(const AlbumProgram::MakeAlbum& make, int projects)
    {
        m_program = std::make_unique<AlbumProgram>(make);
        ASSERT_TRUE(m_program->Start(1400, 800));
        const int cellsWanted = m_program->Album().photos + projects;
        m_program->ShowView("F2", [&](const QImage& image) {
            return static_cast<int>((m_cells = ThumbnailColumns(image)).size()) >= cellsWanted;
        });
        ASSERT_EQ(static_cast<int>(m_cells.size()), cellsWanted) << m_program->Diagnostics();
    }
    QPoint Cell(int index) const
    {
        return {m_program->Client().x + m_cells[static_cast<size_t>(index)], m_program->Client().y + kThumbnailMiddle};
    }
    static WindowTest IsWizard()
    {
        return [](const WindowInfo& window) {
            return window.title == "Flash Slideshow" && window.client.width < ScreenBounds().width;
        };
    }
    static WindowTest IsFullScreen()
    {
        return [](const WindowInfo& window) {
            return window.title == "Flash Slideshow" && window.client.width >= ScreenBounds().width;
        };
    }
    std::optional<Wizard> WaitForWizard()
    {
        std::optional<WindowInfo> sheet = m_program->Program().WaitForWindow(IsWizard(), 15000ms);
        if (!sheet)
            return std::nullopt;
        sheet = WaitUntilSettled(sheet->id);
        std::this_thread::sleep_for(1500ms);
        if (!sheet)
            return std::nullopt;
        sheet = ReadWindow(sheet->id);
        if (!sheet)
            return std::nullopt;
        Wizard wizard{*sheet};
        MoveMouse(sheet->client.x + sheet->client.width / 2, sheet->client.y + 10);
        std::this_thread::sleep_for(300ms);
        MeasureButtons(wizard);
        return wizard;
    }
    // The number of slides page one shows.
    static int SlidesShown(const Wizard& wizard)
    {
        const ScreenRect client = wizard.window.client;
        return static_cast<int>(FindColumns(Grab(ScreenRect{client.x + 4, client.y + 40, client.width - 8, 80}), 12).size());
    }

    std::unique_ptr<AlbumProgram> m_program;
    std::vector<int> m_cells;
};

TEST_F(FlashSlideShowWizardDesktop, CreateFlashSlideshowFromTwoPhotosAddsTheItemWhichItsDoubleClickAndEditReopen)
{
    Start(MakePhotoAlbum, 0);
    const int photos = static_cast<int>(m_cells.size());
    ASSERT_GE(photos, 3);
    Click(Cell(0).x(), Cell(0).y());
    std::this_thread::sleep_for(600ms);
    ClickWith("ctrl", Cell(1).x(), Cell(1).y());
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreateFlashRow));
    std::optional<Wizard> wizard = WaitForWizard();
    ASSERT_TRUE(wizard) << "Create Flash Slideshow opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("flash-wizard-slides", wizard->window.Frame());
    EXPECT_NEAR(wizard->window.Frame().width, 680, 4) << "a first wizard opens at its smallest size";
    EXPECT_EQ(SlidesShown(*wizard), 2) << "page one shows the chosen photos";

    wizard->Press(wizard->Next());
    SaveShot("flash-wizard-setup", wizard->window.Frame());
    wizard->Press(wizard->Next());
    ASSERT_TRUE(WaitForWindowGone(wizard->window.id, 5000ms)) << "Finish did not close the wizard";

    // The Album view shows the new item beside its photos; dated when it was made, it comes last.
    std::vector<int> cells;
    WaitForClientImage(m_program->Frame(), [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= photos + 1;
    });
    SaveShot("flash-wizard-created", m_program->Frame().Frame());
    ASSERT_EQ(static_cast<int>(cells.size()), photos + 1) << "the new Flash slideshow is shown";
    m_cells = cells;

    // Its double click opens the wizard on its two slides.
    const QPoint item = Cell(photos);
    Click(item.x(), item.y(), 1, 2);
    std::optional<Wizard> edit = WaitForWizard();
    ASSERT_TRUE(edit) << "the double click opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    EXPECT_EQ(SlidesShown(*edit), 2);
    edit->Press(edit->Cancel());
    ASSERT_TRUE(WaitForWindowGone(edit->window.id, 5000ms)) << "Cancel did not close the wizard";

    // Create & Share > Edit Flash Slideshow on the selected item does the same.
    Click(item.x(), item.y());
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kEditFlashRow));
    std::optional<Wizard> again = WaitForWizard();
    ASSERT_TRUE(again) << "Edit Flash Slideshow opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    EXPECT_EQ(SlidesShown(*again), 2);
    again->Press(again->Cancel());
    ASSERT_TRUE(WaitForWindowGone(again->window.id, 5000ms));

    ASSERT_TRUE(ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path));
    EXPECT_EQ(AlbumReportLines(m_program->Album().path, "flash "), std::vector<std::string>{"My Flash SlideShow 2"});
}

TEST_F(FlashSlideShowWizardDesktop, ViewSlideshowShowsTheSlidesFullScreenUntilEscapeAndTheWizardStays)
{
    Start(MakePhotoAlbum, 0);
    Click(Cell(0).x(), Cell(0).y());
    std::this_thread::sleep_for(600ms);
    ClickWith("ctrl", Cell(2).x(), Cell(2).y());
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreateFlashRow));
    std::optional<Wizard> wizard = WaitForWizard();
    ASSERT_TRUE(wizard) << DescribeWindows(m_program->Program().Pid());
    wizard->Press(wizard->ViewSlideShow());
    const std::optional<WindowInfo> frame = m_program->Program().WaitForWindow(IsFullScreen(), 20000ms);
    ASSERT_TRUE(frame) << "View Slideshow showed nothing full screen\n" << m_program->Diagnostics();
    std::this_thread::sleep_for(2000ms);
    SaveShot("flash-wizard-view-slideshow", frame->client);
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(frame->id, 5000ms)) << "Escape closes it";
    EXPECT_TRUE(ReadWindow(wizard->window.id)) << "the wizard stays";
    wizard->Press(wizard->Cancel());
    EXPECT_TRUE(WaitForWindowGone(wizard->window.id, 5000ms)) << "Cancel did not close the wizard";
}

} // namespace
} // namespace Desktop
