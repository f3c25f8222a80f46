// The design wizard in the program: Create & Share > Create Photo Album over two selected photos
// opens the wizard with its button bar, page list, canvas and photo strip; the close box asks
// whether to save and No closes it with the album unchanged; Save and Close on a design without a
// photo in it says the design needs one and adds nothing. Create Calendar asks for the months in
// Calendar Properties first, and cancelling it opens no wizard.
#include <gtest/gtest.h>

#include <QImage>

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
constexpr int kCreateCalendarRow = 11;
constexpr int kCreatePhotoAlbumRow = 13;
// The wizard's bar: 6 pixels in from the client's corner, its buttons centred 30 pixels down.
constexpr int kBarInset = 6, kButtonMiddle = 30, kSaveAndCloseX = 498;

class DesignWizardDesktop : public ::testing::Test {
protected:
    void Start()
    {
        m_program = std::make_unique<AlbumProgram>(MakePhotoAlbum);
        ASSERT_TRUE(m_program->Start(1400, 800));
        m_program->ShowView("F2", [&](const QImage& image) {
            return static_cast<int>((m_cells = ThumbnailColumns(image)).size()) >= m_program->Album().photos;
        });
        ASSERT_EQ(static_cast<int>(m_cells.size()), m_program->Album().photos) << m_program->Diagnostics();
    }
    QPoint Cell(int index) const
    {
        return {m_program->Client().x + m_cells[static_cast<size_t>(index)], m_program->Client().y + kThumbnailMiddle};
    }
    void SelectFirstTwo()
    {
        Click(Cell(0).x(), Cell(0).y());
        std::this_thread::sleep_for(600ms);
        ClickWith("ctrl", Cell(1).x(), Cell(1).y());
        std::this_thread::sleep_for(600ms);
    }
    std::optional<WindowInfo> WaitForWizard(const std::string& title)
    {
        std::optional<WindowInfo> wizard = m_program->Program().WaitForWindow(
            [&](const WindowInfo& window) { return window.title == title && window.client.width >= 640; }, 20000ms);
        if (!wizard)
            return std::nullopt;
        wizard = WaitUntilSettled(wizard->id);
        std::this_thread::sleep_for(2000ms);
        return wizard ? ReadWindow(wizard->id) : std::nullopt;
    }
    // The close box at the right end of the window manager's title bar.
    static void ClickCloseBox(const WindowInfo& window)
    {
        const ScreenRect frame = window.Frame();
        const int top = window.frame ? window.frame->top : 20;
        Click(frame.x + frame.width - top / 2 - 2, frame.y + top / 2);
    }
    static void ClickBarButton(const WindowInfo& window, int centreX)
    {
        Click(window.client.x + kBarInset + centreX, window.client.y + kBarInset + kButtonMiddle);
    }
    std::optional<WindowInfo> WaitForBox(const std::string& title, unsigned long besides)
    {
        std::optional<WindowInfo> box = m_program->Program().WaitForWindow(
            AllOf({TitleIs(title), IsNoneOf({besides}), [](const WindowInfo& w) { return !w.IsMenu(); }}), 10000ms);
        if (box) {
            WaitUntilSettled(box->id);
            std::this_thread::sleep_for(800ms);
        }
        return box;
    }
    int DesignItems() { return static_cast<int>(AlbumReportLines(m_program->Album().path, "design ").size()); }

    std::unique_ptr<AlbumProgram> m_program;
    std::vector<int> m_cells;
};

TEST_F(DesignWizardDesktop, CreatePhotoAlbumOpensTheWizardAndItsCloseBoxAndSaveAndCloseLeaveTheAlbumAsItWas)
{
    Start();
    SelectFirstTwo();
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreatePhotoAlbumRow));
    std::optional<WindowInfo> wizard = WaitForWizard("Photo Album");
    ASSERT_TRUE(wizard) << "Create Photo Album opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("design-wizard-photo-album", wizard->Frame());

    // The close box asks whether to save the new photo album; No closes it.
    ClickCloseBox(*wizard);
    std::optional<WindowInfo> question = WaitForBox("Photo Album", wizard->id);
    ASSERT_TRUE(question) << "the close box asked nothing\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("design-wizard-save-question", question->Frame());
    PressKeys({"n"});
    ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "No did not close the wizard";

    // Save and Close on a design with no photo placed: the notice, and nothing is added.
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreatePhotoAlbumRow));
    wizard = WaitForWizard("Photo Album");
    ASSERT_TRUE(wizard) << "the second Create Photo Album opened no wizard";
    ClickBarButton(*wizard, kSaveAndCloseX);
    ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "Save and Close did not close the wizard";
    std::optional<WindowInfo> notice = WaitForBox("Design", m_program->Frame().id);
    ASSERT_TRUE(notice) << "no notice that the design needs a photo\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("design-wizard-needs-photo", notice->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(notice->id, 5000ms));
    const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
    ASSERT_TRUE(tags);
    EXPECT_EQ(DesignItems(), 0);
}

TEST_F(DesignWizardDesktop, CreateCalendarAsksForItsMonthsFirstAndCancellingOpensNoWizard)
{
    Start();
    SelectFirstTwo();
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreateCalendarRow));
    std::optional<WindowInfo> properties = WaitForBox("Calendar Properties", m_program->Frame().id);
    ASSERT_TRUE(properties) << "no Calendar Properties\n" << DescribeWindows(m_program->Program().Pid());
    PressKeys({"Escape"});
    ASSERT_TRUE(WaitForWindowGone(properties->id, 5000ms));
    EXPECT_FALSE(m_program->Program().WaitForWindow(TitleIs("Calendar"), 3000ms)) << "a wizard opened";
}

} // namespace
} // namespace Desktop
