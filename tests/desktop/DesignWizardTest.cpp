// The design wizard in the program: Create & Share > Create Photo Album over two selected photos
// opens the wizard with its button bar, page list, canvas and photo strip; the close box asks
// whether to save and No closes it with the album unchanged; Save and Close on a design without a
// photo in it says the design needs one and adds nothing. Create Calendar asks for the months in
// Calendar Properties first, and cancelling it opens no wizard. A photo album made through the
// theme chooser, the page list, the picker and a drop from the photo strip (Return on the page
// list and the bar ending nothing) is saved and reopens by a double click as it was left; a
// calendar starts in its own theme chooser and shows the month clicked in its page list. A
// greetings card and a postcard each take a choice from every gallery flyout and a photo from the
// strip, and reopen as saved by a double click and by Edit. A stored design reopened and closed
// unchanged leaves the Album view's clicks choosing photos.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <cmath>
#include <cstdlib>
#include <ctime>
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
constexpr int kCreateGreetingsCardRow = 15, kCreatePostcardRow = 17;
// The page list's Add Page and Delete Page, 15 pixels below its top; the strip's Add Photos.
constexpr int kAddPageX = 6 + 12 + 24, kDeletePageX = 6 + 86 + 24, kPageButtonY = 81 + 15;
constexpr int kAddPhotosX = 6 + 55, kAddPhotosFromBottom = 6 + 120 - 50;
// The wizard's bar: 6 pixels in from the client's corner, its buttons centred 30 pixels down.
constexpr int kBarInset = 6, kButtonMiddle = 30, kSaveAndCloseX = 498;
constexpr int kThemesX = 35, kDesignsX = 150, kBackgroundsX = 263;
// In a gallery flyout (inside its border): the category rows' middles; the gallery's left edge
// beside the list.
constexpr int kFirstCategoryY = 1 + 5 + 11, kSecondCategoryY = kFirstCategoryY + 23, kListGalleryLeft = 174;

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
    // The gallery flyout of a bar button: the 485 x 430 window that opens below it.
    std::optional<WindowInfo> OpenFlyout(const WindowInfo& wizard, int centreX)
    {
        ClickBarButton(wizard, centreX);
        std::optional<WindowInfo> flyout = m_program->Program().WaitForWindow(
            [&](const WindowInfo& w) { return w.id != wizard.id && w.client.width == 485 && w.client.height == 430; },
            10000ms);
        if (flyout)
            std::this_thread::sleep_for(2500ms); // the previews render
        return flyout;
    }
    // The flyout's gallery, right of the category list when there is one, and the centres of
    // its first row's cells, 125 x 95 from 7 pixels in and 4 down.
    static ScreenRect GalleryOf(const WindowInfo& flyout, bool list)
    {
        const int left = list ? kListGalleryLeft : 1;
        return {flyout.client.x + left, flyout.client.y + 1, flyout.client.width - left - 1, flyout.client.height - 2};
    }
    static QPoint CellCentre(int index) { return {7 + 62 + index * 125, 4 + 47}; }
    static void ClickCell(const WindowInfo& flyout, bool list, int index)
    {
        const ScreenRect gallery = GalleryOf(flyout, list);
        Click(gallery.x + CellCentre(index).x(), gallery.y + CellCentre(index).y());
    }
    // The chosen cell's frame is the selection blue.
    static bool CellLooksSelected(const QImage& gallery, int index)
    {
        for (int x = CellCentre(index).x() - 65; x <= CellCentre(index).x() - 61; ++x) {
            const QColor edge = gallery.pixelColor(x, CellCentre(index).y());
            if (edge.blue() > 150 && edge.red() < 120)
                return true;
        }
        return false;
    }
    // Whether more than one pixel in `share` changed clearly.
    static bool Differs(const QImage& before, const QImage& after, int share = 100)
    {
        if (before.size() != after.size())
            return true;
        int changed = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                const QColor a = before.pixelColor(x, y), b = after.pixelColor(x, y);
                if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 48)
                    ++changed;
            }
        return changed * share > before.width() * before.height();
    }
    // The canvas of a wizard with a page list: 191 pixels in, between the bar and the strip;
    // the page list left of it.
    static ScreenRect Canvas(const WindowInfo& wizard)
    {
        return {wizard.client.x + 191, wizard.client.y + 81, wizard.client.width - 197, wizard.client.height - 222};
    }
    static ScreenRect PageList(const WindowInfo& wizard)
    {
        return {wizard.client.x + 6, wizard.client.y + 81, 175, wizard.client.height - 222};
    }
    int DesignItems() { return static_cast<int>(AlbumReportLines(m_program->Album().path, "design ").size()); }
    // The page list's gallery (below its Add Page and Delete Page bar on a photo album) and the
    // strip's photo swatch, right of its square Add Photos bar.
    static ScreenRect PageGallery(const WindowInfo& wizard, bool buttons = true)
    {
        const int bar = buttons ? 30 : 0;
        return {wizard.client.x + 12, wizard.client.y + 81 + bar, 163, wizard.client.height - 81 - bar - 147};
    }
    static QPoint PageCell(const WindowInfo& wizard, int index, bool buttons = true)
    {
        const ScreenRect gallery = PageGallery(wizard, buttons);
        return {gallery.x + 4 + 62, gallery.y + 4 + 47 + index * 95};
    }
    // The cells stand one below the other every 95 pixels; a cell shows something other than the
    // gallery's ground down its middle.
    static int PageCells(const WindowInfo& wizard, bool buttons = true)
    {
        const QImage gallery = Grab(PageGallery(wizard, buttons));
        const QColor ground = gallery.pixelColor(1, 1);
        int cells = 0;
        for (int top = 4; top + 95 <= gallery.height(); top += 95, ++cells) {
            bool shown = false;
            for (int y = top + 10; y < top + 85 && !shown; y += 5)
                shown = gallery.pixelColor(69, y) != ground;
            if (!shown)
                break;
        }
        return cells;
    }
    // The chosen page's cell has the selection's blue frame, 4 pixels in.
    static bool PageLooksChosen(const WindowInfo& wizard, int index, bool buttons = true)
    {
        const QColor edge = Grab(PageGallery(wizard, buttons)).pixelColor(5, 4 + 47 + index * 95);
        return edge.blue() > 150 && edge.red() < 120;
    }
    static ScreenRect StripPhotos(const WindowInfo& wizard)
    {
        return {wizard.client.x + 6 + 120, wizard.client.y + wizard.client.height - 6 - 100, wizard.client.width - 138, 80};
    }

    // The strip's first photo dragged onto the middle of the canvas, the pointer then moved aside.
    static void DropFirstStripPhoto(const WindowInfo& wizard, const std::vector<Span>& strip)
    {
        const ScreenRect canvas = Canvas(wizard);
        const ScreenRect band = StripPhotos(wizard);
        const QPoint from(band.x + strip[0].Middle(), band.y + band.height / 2);
        const QPoint to(canvas.x + canvas.width / 2, canvas.y + canvas.height / 2);
        DragSlowly(from.x(), from.y(), to.x(), to.y());
        MoveMouse(canvas.x + canvas.width - 20, canvas.y + 20);
        std::this_thread::sleep_for(3000ms);
    }

    std::unique_ptr<AlbumProgram> m_program;
    std::vector<int> m_cells;
};

TEST_F(DesignWizardDesktop, CreatePhotoAlbumOpensTheWizardAndItsCloseBoxAndSaveAndCloseLeaveTheAlbumAsItWas)
{
    Start();
    SelectFirstTwo();
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreatePhotoAlbumRow));
    // A new design starts in "Choose Theme"; Enter keeps the theme it offers.
    std::optional<WindowInfo> chooser = WaitForBox("Photo Album Theme", m_program->Frame().id);
    ASSERT_TRUE(chooser) << "no theme chooser\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("design-wizard-choose-theme", chooser->Frame());
    PressKeys({"Return"});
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
    chooser = WaitForBox("Photo Album Theme", m_program->Frame().id);
    ASSERT_TRUE(chooser) << "no theme chooser the second time";
    PressKeys({"Return"});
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

TEST_F(DesignWizardDesktop, TheGalleryButtonsFlyoutsChangeThePagesThemeLayoutAndBackgroundAndEscapeChangesNothing)
{
    Start();
    SelectFirstTwo();
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreatePhotoAlbumRow));
    // "Choose Theme": its second category shows that category's themes; OK takes the first.
    std::optional<WindowInfo> chooser = WaitForBox("Photo Album Theme", m_program->Frame().id);
    ASSERT_TRUE(chooser) << "no theme chooser\n" << DescribeWindows(m_program->Program().Pid());
    std::this_thread::sleep_for(1500ms);
    const ScreenRect themes{chooser->client.x + 175, chooser->client.y, chooser->client.width - 175, 200};
    const QImage firstThemes = Grab(themes);
    Click(chooser->client.x + 60, chooser->client.y + kSecondCategoryY - 1);
    std::this_thread::sleep_for(2500ms);
    SaveShot("design-flyout-choose-theme-travel", chooser->Frame());
    EXPECT_TRUE(Differs(firstThemes, Grab(themes))) << "the second category showed no other themes";
    PressKeys({"Return"});
    std::optional<WindowInfo> wizard = WaitForWizard("Photo Album");
    ASSERT_TRUE(wizard) << "Create Photo Album opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    const ScreenRect canvas = Canvas(*wizard);
    QImage page = Grab(canvas);
    SaveShot("design-flyout-travel-theme", wizard->Frame());

    // Themes: the list's other category, then its first theme, and the question's OK.
    std::optional<WindowInfo> flyout = OpenFlyout(*wizard, kThemesX);
    ASSERT_TRUE(flyout) << "Themes opened no flyout\n" << DescribeWindows(m_program->Program().Pid());
    EXPECT_NEAR(flyout->client.x, wizard->client.x + kBarInset + kThemesX, 40) << "below the Themes button";
    EXPECT_GT(flyout->client.y, wizard->client.y + kBarInset + kButtonMiddle);
    const QImage travel = Grab(GalleryOf(*flyout, true));
    SaveShot("design-flyout-themes-travel", flyout->client);
    Click(flyout->client.x + 60, flyout->client.y + kFirstCategoryY);
    std::this_thread::sleep_for(2500ms);
    SaveShot("design-flyout-themes", flyout->client);
    EXPECT_TRUE(Differs(travel, Grab(GalleryOf(*flyout, true)))) << "the Family category shows other themes";
    ClickCell(*flyout, true, 0);
    ASSERT_TRUE(WaitForWindowGone(flyout->id, 5000ms)) << "a chosen theme left the flyout open";
    std::optional<WindowInfo> question = WaitForBox("Photo Album", wizard->id);
    ASSERT_TRUE(question) << "no question before the theme\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("design-flyout-theme-question", question->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(question->id, 5000ms));
    std::this_thread::sleep_for(2000ms);
    QImage now = Grab(canvas);
    EXPECT_TRUE(Differs(page, now)) << "the page kept its theme";
    SaveShot("design-flyout-theme-applied", wizard->Frame());
    page = now;

    // Designs and Backgrounds: a design other than the page's, applied at once.
    for (const int button : {kDesignsX, kBackgroundsX}) {
        flyout = OpenFlyout(*wizard, button);
        ASSERT_TRUE(flyout) << button << " opened no flyout";
        const std::string name = button == kDesignsX ? "designs" : "backgrounds";
        SaveShot("design-flyout-" + name, flyout->client);
        const QImage gallery = Grab(GalleryOf(*flyout, false));
        const QImage pages = Grab(PageList(*wizard));
        ClickCell(*flyout, false, CellLooksSelected(gallery, 0) ? 1 : 0);
        ASSERT_TRUE(WaitForWindowGone(flyout->id, 5000ms)) << name << ": a choice left the flyout open";
        std::this_thread::sleep_for(2500ms);
        now = Grab(canvas);
        EXPECT_TRUE(Differs(page, now)) << name << ": the page did not change";
        EXPECT_TRUE(Differs(pages, Grab(PageList(*wizard)), 200)) << name << ": the page list kept the old page";
        SaveShot("design-flyout-" + name + "-applied", wizard->Frame());
        page = now;
    }

    // Escape, and a press outside, close the flyout with the page as it was.
    flyout = OpenFlyout(*wizard, kDesignsX);
    ASSERT_TRUE(flyout);
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(flyout->id, 5000ms)) << "Escape left the flyout open";
    std::optional<WindowInfo> still = ReadWindow(wizard->id);
    EXPECT_TRUE(still) << "Escape closed the wizard too";
    flyout = OpenFlyout(*wizard, kBackgroundsX);
    ASSERT_TRUE(flyout);
    Click(canvas.x + canvas.width - 40, canvas.y + canvas.height / 2);
    EXPECT_TRUE(WaitForWindowGone(flyout->id, 5000ms)) << "a press outside left the flyout open";
    std::this_thread::sleep_for(1500ms);
    EXPECT_FALSE(Differs(page, Grab(canvas))) << "closing the flyout changed the page";

    ClickCloseBox(*wizard);
    question = WaitForBox("Photo Album", wizard->id);
    ASSERT_TRUE(question);
    PressKeys({"n"});
    EXPECT_TRUE(WaitForWindowGone(wizard->id, 10000ms));
}

// The whole way of a photo album: Create Photo Album over two photos, the second theme of
// "Choose Theme" clicked, Add Page and Delete Page in the page list, a page clicked there, Add
// Photos through the picker, a photo dragged from the strip onto the page's placeholder, Save and
// Close; the album then holds the design, and a double click on it opens it again with the
// photo where it was put.
TEST_F(DesignWizardDesktop, APhotoAlbumMadeWithItsPanelsIsSavedAndADoubleClickReopensItWithThePhotoPlaced)
{
    Start();
    const int photos = m_program->Album().photos;
    SelectFirstTwo();
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreatePhotoAlbumRow));

    // "Choose Theme": the second theme of the first category, then OK.
    std::optional<WindowInfo> chooser = WaitForBox("Photo Album Theme", m_program->Frame().id);
    ASSERT_TRUE(chooser) << "no theme chooser\n" << DescribeWindows(m_program->Program().Pid());
    std::this_thread::sleep_for(1500ms); // the previews render
    const ScreenRect themes{chooser->client.x + 175, chooser->client.y, chooser->client.width - 175, 110};
    Click(themes.x + 7 + 62 + 125, themes.y + 4 + 47);
    std::this_thread::sleep_for(800ms);
    SaveShot("design-wizard-second-theme", chooser->Frame());
    EXPECT_TRUE(CellLooksSelected(Grab(themes), 1)) << "the clicked theme is not the chosen one";
    Click(chooser->client.x + chooser->client.width - 158, chooser->client.y + chooser->client.height - 28);
    ASSERT_TRUE(WaitForWindowGone(chooser->id, 5000ms)) << "OK left the theme chooser open";
    std::optional<WindowInfo> wizard = WaitForWizard("Photo Album");
    ASSERT_TRUE(wizard) << "no wizard after the theme\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("design-wizard-panels", wizard->Frame());
    const ScreenRect canvas = Canvas(*wizard);
    const QImage firstPage = Grab(canvas);
    const int pages = PageCells(*wizard);
    ASSERT_GE(pages, 2) << "the page list shows the theme's pages";
    EXPECT_TRUE(PageLooksChosen(*wizard, 0)) << "the active first page is chosen";
    EXPECT_EQ(static_cast<int>(FindColumns(Grab(StripPhotos(*wizard)), 12).size()), 2) << "the strip holds the two photos";

    // Add Page puts a page after the active one; Delete Page takes it away again.
    Click(wizard->client.x + kAddPageX, wizard->client.y + kPageButtonY);
    std::this_thread::sleep_for(1500ms);
    SaveShot("design-wizard-page-added", wizard->Frame());
    EXPECT_EQ(PageCells(*wizard), pages + 1) << "Add Page";
    EXPECT_TRUE(PageLooksChosen(*wizard, 1)) << "the new page after the first is the active one";
    Click(wizard->client.x + kDeletePageX, wizard->client.y + kPageButtonY);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(PageCells(*wizard), pages) << "Delete Page";

    // A page clicked in the list shows on the canvas; the first one clicked again shows it again.
    Click(PageCell(*wizard, 1).x(), PageCell(*wizard, 1).y());
    std::this_thread::sleep_for(2000ms);
    SaveShot("design-wizard-second-page", wizard->Frame());
    EXPECT_TRUE(Differs(firstPage, Grab(canvas))) << "the second page did not show";
    Click(PageCell(*wizard, 0).x(), PageCell(*wizard, 0).y());
    std::this_thread::sleep_for(2000ms);
    EXPECT_FALSE(Differs(firstPage, Grab(canvas))) << "the first page did not show again";
    EXPECT_TRUE(PageLooksChosen(*wizard, 0));

    // Return on the page list just clicked, and on the bar beside its buttons, ends nothing.
    PressKeys({"Return"});
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(ReadWindow(wizard->id)) << "Return on the page list ended the wizard";
    Click(wizard->client.x + wizard->client.width - 60, wizard->client.y + kBarInset + kButtonMiddle);
    std::this_thread::sleep_for(600ms);
    PressKeys({"Return"});
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(ReadWindow(wizard->id)) << "Return on the button bar ended the wizard";
    EXPECT_EQ(PageCells(*wizard), pages);

    // Add Photos: the picker's Select All and Add photos bring the album's other photos.
    Click(wizard->client.x + kAddPhotosX, wizard->client.y + wizard->client.height - kAddPhotosFromBottom);
    const std::optional<WindowInfo> picker =
        m_program->Program().WaitForWindow(TitleIs("Select Design Photo(s)"), 10000ms);
    ASSERT_TRUE(picker) << "Add Photos opened no picker\n" << DescribeWindows(m_program->Program().Pid());
    WaitUntilSettled(picker->id);
    std::this_thread::sleep_for(1000ms);
    SaveShot("design-wizard-picker", picker->Frame());
    PressKeys({"alt+s"});
    std::this_thread::sleep_for(300ms);
    PressKeys({"alt+a"});
    ASSERT_TRUE(WaitForWindowGone(picker->id, 5000ms)) << "the picker stayed";
    std::this_thread::sleep_for(1500ms);
    const std::vector<Span> strip = FindColumns(Grab(StripPhotos(*wizard)), 12);
    EXPECT_EQ(static_cast<int>(strip.size()), photos) << "the strip holds every photo";
    ASSERT_FALSE(strip.empty());

    // The strip's first photo dragged onto the page's placeholder.
    DropFirstStripPhoto(*wizard, strip);
    SaveShot("design-wizard-photo-dropped", wizard->Frame());
    const QImage placed = Grab(canvas);
    EXPECT_TRUE(Differs(firstPage, placed)) << "the dropped photo is not on the page";

    // Save and Close: the album holds the photo album (kind bits 0x508), one photo in it.
    ClickBarButton(*wizard, kSaveAndCloseX);
    ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "Save and Close did not close the wizard";
    std::this_thread::sleep_for(1500ms);
    const QImage view = Grab(m_program->Client());
    SaveShot("design-wizard-saved-in-album", m_program->Frame().Frame());
    // The design item comes last: it is dated when it was made, after every photo of the album.
    const std::vector<int> cells = ThumbnailColumns(view);
    ASSERT_GT(static_cast<int>(cells.size()), photos) << "the album view does not show the new design";

    // A double click on the design opens it again, the photo where it was put.
    Click(m_program->Client().x + cells.back(), m_program->Client().y + kThumbnailMiddle, 1, 2);
    std::optional<WindowInfo> reopened = m_program->Program().WaitForWindow(
        [](const WindowInfo& w) { return w.title == "Photo Album" && w.client.width >= 640; }, 10000ms);
    ASSERT_TRUE(reopened) << "the double click opened no design\n" << DescribeWindows(m_program->Program().Pid());
    reopened = WaitForWizard("Photo Album");
    ASSERT_TRUE(reopened);
    MoveMouse(canvas.x + canvas.width - 20, canvas.y + 20);
    std::this_thread::sleep_for(2000ms);
    SaveShot("design-wizard-reopened", reopened->Frame());
    EXPECT_FALSE(Differs(placed, Grab(Canvas(*reopened)))) << "the reopened page differs from the saved one";
    EXPECT_EQ(PageCells(*reopened), pages);
    ClickCloseBox(*reopened);
    EXPECT_TRUE(WaitForWindowGone(reopened->id, 10000ms)) << "an unchanged design closes without a question";
    const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
    ASSERT_TRUE(tags);
    const std::vector<std::string> designs = AlbumReportLines(m_program->Album().path, "design ");
    EXPECT_EQ(designs, std::vector<std::string>{"508 1 " + std::to_string(pages)});
}

// A calendar over two chosen photos: Calendar Properties, then "Calendar Theme" with a theme
// clicked and OK; the page list, without page buttons, shows the months from its top edge, a
// month clicked there shows on the canvas, and the strip holds the two photos.
TEST_F(DesignWizardDesktop, ACalendarStartsInItsThemeChooserAndItsPageListShowsTheMonthClicked)
{
    Start();
    SelectFirstTwo();
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreateCalendarRow));
    std::optional<WindowInfo> properties = WaitForBox("Calendar Properties", m_program->Frame().id);
    ASSERT_TRUE(properties) << "no Calendar Properties\n" << DescribeWindows(m_program->Program().Pid());
    // A year more: the end year's box is three fields on from the start month's.
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    PressKeys({"Tab", "Tab", "Tab"});
    TypeText(std::to_string(today.tm_year + 1900 + 1));
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(properties->id, 5000ms));
    std::optional<WindowInfo> chooser = WaitForBox("Calendar Theme", m_program->Frame().id);
    ASSERT_TRUE(chooser) << "no theme chooser for the calendar\n" << DescribeWindows(m_program->Program().Pid());
    std::this_thread::sleep_for(1500ms);
    SaveShot("design-wizard-calendar-theme", chooser->Frame());
    const ScreenRect themes{chooser->client.x + 175, chooser->client.y, chooser->client.width - 175, 110};
    Click(themes.x + 7 + 62, themes.y + 4 + 47);
    std::this_thread::sleep_for(800ms);
    EXPECT_TRUE(CellLooksSelected(Grab(themes), 0));
    Click(chooser->client.x + chooser->client.width - 158, chooser->client.y + chooser->client.height - 28);
    ASSERT_TRUE(WaitForWindowGone(chooser->id, 5000ms)) << "OK left the theme chooser open";
    std::optional<WindowInfo> wizard = WaitForWizard("Calendar");
    ASSERT_TRUE(wizard) << "no calendar wizard\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("design-wizard-calendar-months", wizard->Frame());
    EXPECT_GE(PageCells(*wizard, false), 5) << "the page list shows the months";
    EXPECT_TRUE(PageLooksChosen(*wizard, 0, false));
    EXPECT_EQ(static_cast<int>(FindColumns(Grab(StripPhotos(*wizard)), 12).size()), 2) << "the strip holds the two photos";
    const ScreenRect canvas = Canvas(*wizard);
    const QImage january = Grab(canvas);
    Click(PageCell(*wizard, 2, false).x(), PageCell(*wizard, 2, false).y());
    std::this_thread::sleep_for(2000ms);
    EXPECT_TRUE(Differs(january, Grab(canvas))) << "the third month did not show";
    EXPECT_TRUE(PageLooksChosen(*wizard, 2, false));

    ClickCloseBox(*wizard);
    std::optional<WindowInfo> question = WaitForBox("Calendar", wizard->id);
    ASSERT_TRUE(question);
    PressKeys({"n"});
    EXPECT_TRUE(WaitForWindowGone(wizard->id, 10000ms));
}


// A greetings card and a postcard: their theme chooser, each gallery flyout with a choice, a photo
// dragged from the strip onto the page, Save and Close, then a double click and Edit from the
// menu open it again as it was saved.
TEST_F(DesignWizardDesktop, ACardAndAPostcardTakeAChoiceFromEachFlyoutAndReopenAsSaved)
{
    const struct {
        int row;
        std::string title;
    } kinds[] = {{kCreateGreetingsCardRow, "Greeting Card"}, {kCreatePostcardRow, "Postcard"}};
    for (const auto& kind : kinds) {
        int saved = 0;
        SCOPED_TRACE(kind.title);
        Start();
        SelectFirstTwo();
        ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kind.row));
        std::optional<WindowInfo> chooser = WaitForBox(kind.title + " Theme", m_program->Frame().id);
        ASSERT_TRUE(chooser) << "no theme chooser\n" << DescribeWindows(m_program->Program().Pid());
        std::this_thread::sleep_for(1500ms);
        PressKeys({"Return"});
        std::optional<WindowInfo> wizard = WaitForWizard(kind.title);
        ASSERT_TRUE(wizard) << "no wizard\n" << DescribeWindows(m_program->Program().Pid());
        const std::string name = kind.title == "Postcard" ? "postcard" : "card";
        SaveShot("design-" + name + "-wizard", wizard->Frame());
        const ScreenRect canvas = Canvas(*wizard);
        QImage page = Grab(canvas);
        for (const int button : {kThemesX, kDesignsX, kBackgroundsX}) {
            std::optional<WindowInfo> flyout = OpenFlyout(*wizard, button);
            ASSERT_TRUE(flyout) << button << " opened no flyout\n" << DescribeWindows(m_program->Program().Pid());
            SaveShot("design-" + name + "-flyout-" + std::to_string(button), flyout->client);
            const bool list = button == kThemesX && flyout->client.width == 485 &&
                              Grab(ScreenRect{flyout->client.x + 1, flyout->client.y + 1, 160, 40}).pixelColor(20, 16) !=
                                  Grab(ScreenRect{flyout->client.x + 1, flyout->client.y + 1, 160, 40}).pixelColor(150, 36);
            const QImage gallery = Grab(GalleryOf(*flyout, list));
            ClickCell(*flyout, list, CellLooksSelected(gallery, 0) ? 1 : 0);
            ASSERT_TRUE(WaitForWindowGone(flyout->id, 5000ms)) << button << ": a choice left the flyout open";
            if (button == kThemesX) {
                if (std::optional<WindowInfo> question = WaitForBox(kind.title, wizard->id)) {
                    PressKeys({"Return"});
                    ASSERT_TRUE(WaitForWindowGone(question->id, 5000ms));
                }
            }
            std::this_thread::sleep_for(2500ms);
            const QImage now = Grab(canvas);
            SaveShot("design-" + name + "-applied-" + std::to_string(button), wizard->Frame());
            EXPECT_TRUE(Differs(page, now)) << button << ": the page did not change";
            page = now;
        }

        const std::vector<Span> strip = FindColumns(Grab(StripPhotos(*wizard)), 12);
        ASSERT_FALSE(strip.empty()) << "the strip is empty";
        DropFirstStripPhoto(*wizard, strip);
        SaveShot("design-" + name + "-dropped", wizard->Frame());
        const QImage placed = Grab(canvas);
        EXPECT_TRUE(Differs(page, placed)) << "the dropped photo is not on the page";
        ClickBarButton(*wizard, kSaveAndCloseX);
        ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "Save and Close did not close the wizard";
        ++saved;
        std::this_thread::sleep_for(1500ms);
        const std::vector<int> cells = ThumbnailColumns(Grab(m_program->Client()));
        SaveShot("design-" + name + "-saved", m_program->Frame().Frame());
        ASSERT_GE(static_cast<int>(cells.size()), m_program->Album().photos + saved);

        // The new design comes after the photos; a double click, then Edit from the menu, open it
        // as saved.
        for (const bool byMenu : {false, true}) {
            const QPoint item(m_program->Client().x + cells.back(), m_program->Client().y + kThumbnailMiddle);
            if (byMenu) {
                Click(item.x(), item.y());
                std::this_thread::sleep_for(600ms);
                ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kind.row + 1));
            } else {
                Click(item.x(), item.y(), 1, 2);
            }
            std::optional<WindowInfo> reopened = WaitForWizard(kind.title);
            ASSERT_TRUE(reopened) << (byMenu ? "Edit" : "the double click") << " opened nothing\n"
                                  << DescribeWindows(m_program->Program().Pid());
            MoveMouse(canvas.x + canvas.width - 20, canvas.y + 20);
            std::this_thread::sleep_for(1500ms);
            SaveShot("design-" + name + (byMenu ? "-edited" : "-reopened"), reopened->Frame());
            EXPECT_FALSE(Differs(placed, Grab(Canvas(*reopened)))) << "the reopened page differs from the saved one";
            ClickCloseBox(*reopened);
            ASSERT_TRUE(WaitForWindowGone(reopened->id, 10000ms)) << "an unchanged design closes without a question";
            std::this_thread::sleep_for(800ms);
        }
        const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
        ASSERT_TRUE(tags);
        EXPECT_EQ(DesignItems(), 1);
    }
}

// An album with a photo album design over its photos: the design, reopened by a double click and
// then by Edit and closed unchanged each time, leaves the Album view's clicks choosing photos.
TEST_F(DesignWizardDesktop, ADesignReopenedAndClosedUnchangedLeavesTheAlbumViewsClicksSelecting)
{
    m_program = std::make_unique<AlbumProgram>(MakeDesignAlbum);
    ASSERT_TRUE(m_program->Start(1400, 800));
    const int photos = m_program->Album().photos;
    m_program->ShowView("F2", [&](const QImage& image) {
        return static_cast<int>((m_cells = ThumbnailColumns(image)).size()) >= photos + 1;
    });
    ASSERT_GE(static_cast<int>(m_cells.size()), photos + 1) << m_program->Diagnostics();
    // A cell's picture with its frame, where the selection shows.
    const auto cellArea = [&](int index) {
        return ScreenRect{Cell(index).x() - 70, Cell(index).y() - 60, 140, 120};
    };
    const auto chosen = [&](int index, const QImage& plain) { return Differs(plain, Grab(cellArea(index)), 50); };
    MoveMouse(m_program->Client().x + 700, m_program->Client().y + 500);
    std::this_thread::sleep_for(800ms);
    const QImage plainFirst = Grab(cellArea(0)), plainSecond = Grab(cellArea(1));

    // The design, dated when it was made, comes last.
    const int design = static_cast<int>(m_cells.size()) - 1;
    for (const bool byMenu : {false, true}) {
        SCOPED_TRACE(byMenu ? "Edit" : "double click");
        if (byMenu) {
            Click(Cell(design).x(), Cell(design).y());
            std::this_thread::sleep_for(600ms);
            ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreatePhotoAlbumRow + 1));
        } else {
            Click(Cell(design).x(), Cell(design).y(), 1, 2);
        }
        std::optional<WindowInfo> wizard = WaitForWizard("Photo Album");
        ASSERT_TRUE(wizard) << "the design did not open\n" << DescribeWindows(m_program->Program().Pid());
        ClickCloseBox(*wizard);
        ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "an unchanged design closes without a question";
        std::this_thread::sleep_for(1000ms);

        // A click on a photo chooses it, and one on another photo moves the choice there.
        Click(Cell(0).x(), Cell(0).y());
        MoveMouse(m_program->Client().x + 700, m_program->Client().y + 500);
        std::this_thread::sleep_for(1000ms);
        EXPECT_TRUE(chosen(0, plainFirst)) << "the click chose nothing";
        Click(Cell(1).x(), Cell(1).y());
        MoveMouse(m_program->Client().x + 700, m_program->Client().y + 500);
        std::this_thread::sleep_for(1000ms);
        SaveShot(std::string("design-closed-unchanged-click-") + (byMenu ? "edit" : "double"), m_program->Frame().Frame());
        EXPECT_TRUE(chosen(1, plainSecond)) << "the second click chose nothing";
        EXPECT_FALSE(chosen(0, plainFirst)) << "the first photo stayed chosen";
    }
    const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
    ASSERT_TRUE(tags);
    EXPECT_EQ(DesignItems(), 1);
}

} // namespace
} // namespace Desktop
