// The slideshow wizard in the program: Create & Share > Create Slideshow over two selected photos
// opens its first page with them, Add Photos adds the others; Next shows the settings, a new name and Finish add the
// slideshow item, which the Album view shows beside its photos and the album keeps through File >
// Exit with its slides. A double click on a slideshow
// item opens the wizard on it; a new transition and Finish change it. View Slideshow plays the show
// full screen over the wizard; Cancel leaves the album as it was.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <map>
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
constexpr int kCreateSlideShowRow = 1;
// The sheet's buttons in dialog units from the client's bottom right: Cancel, Next, Back.
constexpr int kButtonUnitsWide = 50, kButtonUnitsGap = 4, kMarginUnits = 7, kButtonUnitsHigh = 14;
// The setup page is the wider page: 355 dialog units and the margins on each side.
constexpr double kSheetUnitsWide = 355 + 2 * kMarginUnits;

// The wizard's buttons on the screen, from the sheet's client area.
struct Wizard {
    WindowInfo window;
    double unit = 1; // pixels a horizontal dialog unit

    QPoint FromRight(int index) const // 0 Cancel, 1 Next, 2 Back
    {
        const int width = static_cast<int>(kButtonUnitsWide * unit), gap = static_cast<int>(kButtonUnitsGap * unit);
        const int right = window.client.x + window.client.width - static_cast<int>(kMarginUnits * unit);
        const int x = right - index * (width + gap) - width / 2;
        return {x, ButtonRowY()};
    }
    // The buttons the wizard adds at the left: View Slideshow, then Add Photos.
    QPoint FromLeft(int index) const
    {
        const int cancel = static_cast<int>(kButtonUnitsWide * unit);
        const int margin = static_cast<int>(kMarginUnits * unit);
        const int view = cancel + 20;
        const int x = index == 0 ? window.client.x + margin + view / 2 : window.client.x + margin + view + 5 + cancel / 2;
        return {x, ButtonRowY()};
    }
    int ButtonRowY() const
    {
        // A vertical dialog unit is about 13/12 of a horizontal one in the dialog font.
        const double vertical = unit * 13 / 12;
        return window.client.y + window.client.height - static_cast<int>(kMarginUnits * vertical) -
               static_cast<int>(kButtonUnitsHigh * vertical / 2);
    }
    void Press(QPoint at) const
    {
        Click(at.x(), at.y());
        std::this_thread::sleep_for(1200ms);
    }
};

PhotoAlbum MakeSlideShowAlbum(const TestSupport::TestFolder& folder)
{
    PhotoAlbum album = MakePhotoAlbum(folder);
    if (album.path.empty())
        return album;
    const std::optional<std::filesystem::path> shows = MakeProjectAlbum(
        folder, std::filesystem::canonical(folder.Path()) / "Holiday", album.photos, "Shows.lmv", "--slideshow");
    album.path = shows.value_or(std::filesystem::path());
    return album;
}

class SlideShowWizardDesktop : public ::testing::Test {
protected:
    // The program on the album, its photos (and the slideshow, with `projects`) shown.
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
    std::optional<Wizard> WaitForWizard()
    {
        std::optional<WindowInfo> sheet = m_program->Program().WaitForWindow(TitleIs("Slideshow"), 15000ms);
        if (!sheet)
            return std::nullopt;
        sheet = WaitUntilSettled(sheet->id);
        std::this_thread::sleep_for(1500ms);
        if (!sheet)
            return std::nullopt;
        sheet = ReadWindow(sheet->id);
        Wizard wizard{*sheet, sheet->client.width / kSheetUnitsWide};
        return wizard;
    }
    // The settings ask to play the show after Finish at first: the player comes and Escape ends it.
    void EndPlayerAfterFinish()
    {
        std::optional<WindowInfo> player = m_program->Program().WaitForWindow(IsPlayer(), 10000ms);
        if (!player)
            return;
        std::this_thread::sleep_for(1000ms);
        SaveShot("slideshow-wizard-finish-plays", ScreenBounds());
        PressKeys({"Escape"});
        WaitForWindowGone(player->id, 10000ms);
    }
    // Finish leaves the slideshow's update working on for a moment, and File > Exit asks before
    // it would cancel that: the question is declined and Exit chosen again until the program ends.
    std::optional<std::map<std::string, std::string>> ExitOnceIdleAndReadAlbumTags()
    {
        RunningProgram& program = m_program->Program();
        for (int attempt = 0; attempt < 10; ++attempt) {
            const std::optional<WindowInfo> file =
                Activate(m_program->Frame()) ? OpenMenuBarItem(program, m_program->Frame(), 0) : std::nullopt;
            if (!file || !ClickMenuRow(*file, -1))
                break;
            if (program.Process().WaitForExit(3000ms))
                return ReadAlbumTags(m_program->Album().path);
            if (!program.WaitForWindow(TitleIs("Lumivault"), 1000ms))
                break;
            PressKeys({"Escape"});
            std::this_thread::sleep_for(1000ms);
        }
        ADD_FAILURE() << "File > Exit did not end the program\n" << program.Diagnostics() << program.ThreadStacks();
        return std::nullopt;
    }
    static WindowTest IsPlayer()
    {
        return [](const WindowInfo& window) { return window.title == "Slideshow" && window.client.width >= 1000; };
    }
    std::vector<std::string> Report(const std::string& prefix)
    {
        return AlbumReportLines(m_program->Album().path, prefix);
    }

    // The middle of each slide's picture on page one, the pointer out of the way.
    static std::vector<QImage> SlidePictures(const ScreenRect& band, const std::vector<Span>& slides)
    {
        MoveMouse(band.x + 2, band.y + band.height + 60);
        std::this_thread::sleep_for(800ms);
        std::vector<QImage> pictures;
        for (const Span& slide : slides)
            pictures.push_back(Grab(ScreenRect{band.x + slide.Middle() - 12, band.y + band.height / 2 - 8, 24, 16}));
        return pictures;
    }

    std::unique_ptr<AlbumProgram> m_program;
    std::vector<int> m_cells;
};

TEST_F(SlideShowWizardDesktop, CreateSlideshowFromTheSelectedPhotosAddsTheSlideshowItemOverThem)
{
    Start(MakePhotoAlbum, 0);
    const int photos = static_cast<int>(m_cells.size());
    ASSERT_GE(photos, 3);
    // The first two photos chosen.
    Click(Cell(0).x(), Cell(0).y());
    std::this_thread::sleep_for(600ms);
    ClickWith("ctrl", Cell(1).x(), Cell(1).y());
    std::this_thread::sleep_for(600ms);
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreateSlideShowRow));
    std::optional<Wizard> wizard = WaitForWizard();
    ASSERT_TRUE(wizard) << "Create Slideshow opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("slideshow-wizard-slides", wizard->window.Frame());
    // Page one shows the two photos, each apart on the page's ground.
    const ScreenRect client = wizard->window.client;
    const ScreenRect band{client.x + 4, client.y + 40, client.width - 8, 80};
    EXPECT_EQ(static_cast<int>(FindColumns(Grab(band), 12).size()), 2) << "page one shows the chosen photos";

    // Add Photos offers the others; Select All and Add photos bring them onto the page.
    wizard->Press(wizard->FromLeft(1));
    const std::optional<WindowInfo> picker =
        m_program->Program().WaitForWindow(TitleIs("Select Slideshow Photo(s)"), 10000ms);
    ASSERT_TRUE(picker) << "Add Photos opened no picker\n" << DescribeWindows(m_program->Program().Pid());
    WaitUntilSettled(picker->id);
    std::this_thread::sleep_for(1000ms);
    SaveShot("slideshow-wizard-picker", picker->Frame());
    PressKeys({"alt+s"});
    std::this_thread::sleep_for(300ms);
    PressKeys({"alt+a"});
    ASSERT_TRUE(WaitForWindowGone(picker->id, 5000ms)) << "the picker stayed";
    std::this_thread::sleep_for(1500ms);
    SaveShot("slideshow-wizard-added", wizard->window.Frame());
    const std::vector<Span> slides = FindColumns(Grab(band), 12);
    EXPECT_EQ(static_cast<int>(slides.size()), photos) << "the added photos are slides";

    // The first slide dragged slowly between the third and the fourth.
    ASSERT_GE(slides.size(), 4u);
    const std::vector<QImage> added = SlidePictures(band, slides);
    const int slideY = band.y + band.height / 2;
    MoveMouse(band.x + slides[0].Middle(), slideY);
    std::this_thread::sleep_for(300ms);
    PressButton();
    const int from = band.x + slides[0].Middle(), to = band.x + (slides[2].end + slides[3].begin) / 2;
    for (int step = 1; step <= 12; ++step) {
        MoveMouse(from + (to - from) * step / 12, slideY);
        std::this_thread::sleep_for(60ms);
    }
    std::this_thread::sleep_for(500ms);
    ReleaseButton();
    std::this_thread::sleep_for(1500ms);
    SaveShot("slideshow-wizard-reordered", wizard->window.Frame());
    std::vector<QImage> reordered = added;
    std::rotate(reordered.begin(), reordered.begin() + 1, reordered.begin() + 3);
    EXPECT_EQ(SlidePictures(band, slides), reordered) << "the dragged slide did not go between the other two";

    // Next: the settings; a new name, then Finish.
    wizard->Press(wizard->FromRight(1));
    SaveShot("slideshow-wizard-setup", wizard->window.Frame());
    PressKeys({"End", "shift+Home"});
    TypeText("Summer");
    wizard->Press(wizard->FromRight(1));
    EndPlayerAfterFinish();
    ASSERT_TRUE(WaitForWindowGone(wizard->window.id, 5000ms)) << "Finish did not close the wizard";

    // The Album view shows the slideshow beside its photos.
    std::vector<int> cells;
    WaitForClientImage(m_program->Frame(), [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= photos + 1;
    });
    SaveShot("slideshow-wizard-created", m_program->Frame().Frame());
    EXPECT_EQ(static_cast<int>(cells.size()), photos + 1) << "the new slideshow is shown";

    // The slideshow, last in the date order, opens on its slides in the dragged order.
    Click(m_program->Client().x + cells.back(), m_program->Client().y + kThumbnailMiddle, 1, 2);
    std::optional<Wizard> edit = WaitForWizard();
    ASSERT_TRUE(edit) << "the double click opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    EXPECT_EQ(SlidePictures(band, slides), reordered) << "Finish did not keep the dragged order";
    edit->Press(edit->FromRight(0));
    ASSERT_TRUE(WaitForWindowGone(edit->window.id, 5000ms)) << "Cancel did not close the wizard";

    const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
    ASSERT_TRUE(tags);
    const std::vector<std::string> shows = Report("slideshow ");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0].rfind("Summer ", 0), 0u) << shows[0];
    const std::vector<std::string> order = Report("slides ");
    ASSERT_EQ(order.size(), 1u);
    EXPECT_EQ(std::count(order[0].begin(), order[0].end(), ','), photos - 1) << order[0];
}

TEST_F(SlideShowWizardDesktop, ADoubleClickEditsTheSlideshowAndANewTransitionIsKept)
{
    Start(MakeSlideShowAlbum, 1);
    // The slideshow item is dated when it was made, so it comes last in the date order.
    const QPoint show = Cell(static_cast<int>(m_cells.size()) - 1);
    Click(show.x(), show.y(), 1, 2);
    std::optional<Wizard> wizard = WaitForWizard();
    ASSERT_TRUE(wizard) << "the double click opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("slideshow-wizard-edit", wizard->window.Frame());
    wizard->Press(wizard->FromRight(1));
    // From the name, the stretch check, the slide's seconds and the transition's list.
    PressKeys({"Tab", "Tab", "Tab", "Down"});
    std::this_thread::sleep_for(500ms);
    SaveShot("slideshow-wizard-edit-setup", wizard->window.Frame());
    wizard->Press(wizard->FromRight(1));
    EndPlayerAfterFinish();
    ASSERT_TRUE(WaitForWindowGone(wizard->window.id, 5000ms)) << "Finish did not close the wizard";
    const auto tags = ExitOnceIdleAndReadAlbumTags();
    ASSERT_TRUE(tags);
    EXPECT_EQ(Report("slideshow "), std::vector<std::string>{"Holiday Show 3"});
}

TEST_F(SlideShowWizardDesktop, ViewSlideshowPlaysOverTheWizardAndCancelLeavesTheAlbumAsItWas)
{
    Start(MakeSlideShowAlbum, 1);
    const int photos = m_program->Album().photos;
    const QPoint show = Cell(static_cast<int>(m_cells.size()) - 1);
    Click(show.x(), show.y(), 1, 2);
    std::optional<Wizard> wizard = WaitForWizard();
    ASSERT_TRUE(wizard) << "the double click opened no wizard\n" << DescribeWindows(m_program->Program().Pid());

    // View Slideshow plays the show full screen; Escape ends it and the wizard stays.
    wizard->Press(wizard->FromLeft(0));
    std::optional<WindowInfo> player = m_program->Program().WaitForWindow(IsPlayer(), 15000ms);
    EXPECT_TRUE(player) << "View Slideshow played nothing\n" << DescribeWindows(m_program->Program().Pid());
    if (player) {
        std::this_thread::sleep_for(1500ms);
        SaveShot("slideshow-wizard-preview", ScreenBounds());
        PressKeys({"Escape"});
        EXPECT_TRUE(WaitForWindowGone(player->id, 10000ms));
    }

    // Cancel from the settings page.
    wizard->Press(wizard->FromRight(1));
    wizard->Press(wizard->FromRight(0));
    ASSERT_TRUE(WaitForWindowGone(wizard->window.id, 5000ms)) << "Cancel did not close the wizard";
    const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
    ASSERT_TRUE(tags);
    EXPECT_EQ(Report("slideshow "), std::vector<std::string>{"Holiday Show 2"});
    EXPECT_EQ(static_cast<int>(tags->size()), photos + 1);
}

} // namespace
} // namespace Desktop
