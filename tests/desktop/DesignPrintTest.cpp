// Printing a design in the program: Create & Share > Create Photo Album and its theme, then Print on
// the design wizard's bar opens the design print sheet with the page's preview; OK prints on the PDF
// printer, whose save dialog takes the file's name: the design's pages, landscape. A calendar
// prints its months upright, whole and centred on A4 and on letter, and the paper chosen stays for
// the next Print. Cancel prints nothing. Calendar Properties refuse more than ten years of months,
// naming the limit, and take ten years. A calendar one of whose photos was moved away opens on a
// double click once the missing photo is told of, and prints all its months. A greetings card and
// a postcard preview and print the one page their wizard shows, with the photo put on it there.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/PrintedPaper.h"
#include "tests/desktop/RunningProgram.h"

namespace Desktop {
namespace {

constexpr int kCreateShareMenu = 4;
constexpr int kCreateCalendarRow = 11;
constexpr int kCreatePhotoAlbumRow = 13;
constexpr int kCreateGreetingsCardRow = 15, kCreatePostcardRow = 17;
// The wizard's bar: 6 pixels in from the client's corner, its buttons centred 30 pixels down.
constexpr int kBarInset = 6, kButtonMiddle = 30, kPrintX = 399, kSaveAndCloseX = 498;

// A wizard without a page list: its canvas between the bar and the strip of the design's photos,
// 6 pixels in from either side; the strip's photos right of its square Add Photos bar.
ScreenRect CanvasWithoutPageList(const WindowInfo& wizard)
{
    return {wizard.client.x + 6, wizard.client.y + 81, wizard.client.width - 12, wizard.client.height - 222};
}
ScreenRect StripPhotos(const WindowInfo& wizard)
{
    return {wizard.client.x + 6 + 120, wizard.client.y + wizard.client.height - 6 - 100, wizard.client.width - 138, 80};
}

// The page of the given shape (width / height) fitted into the canvas, 10 pixels in from its
// edges and centred, as the canvas places it.
QRect PageOnCanvas(const ScreenRect& canvas, double shape)
{
    const QRect room(10, 10, canvas.width - 20, canvas.height - 20);
    const QSize size = room.width() / shape <= room.height() ? QSize(room.width(), static_cast<int>(room.width() / shape))
                                                             : QSize(static_cast<int>(room.height() * shape), room.height());
    return QRect(QPoint(room.center().x() - size.width() / 2, room.center().y() - size.height() / 2), size);
}

// What a page shows about its middle at any scale: the mean colours of a 4 x 4 grid over the
// middle half of the page, across and down.
std::vector<QColor> MiddleOfPage(const QImage& image, const QRect& page)
{
    constexpr int grid = 4;
    std::vector<QColor> cells;
    const QRect middle(page.x() + page.width() / 4, page.y() + page.height() / 4, page.width() / 2, page.height() / 2);
    for (int row = 0; row < grid; ++row)
        for (int column = 0; column < grid; ++column) {
            const QRect cell(middle.x() + middle.width() * column / grid, middle.y() + middle.height() * row / grid,
                             std::max(1, middle.width() / grid), std::max(1, middle.height() / grid));
            long red = 0, green = 0, blue = 0, count = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x, ++count) {
                    const QRgb pixel = image.pixel(x, y);
                    red += qRed(pixel);
                    green += qGreen(pixel);
                    blue += qBlue(pixel);
                }
            cells.emplace_back(static_cast<int>(red / count), static_cast<int>(green / count),
                               static_cast<int>(blue / count));
        }
    return cells;
}

// The design page in the print sheet's preview: the ink on the white paper drawn there.
std::optional<QRect> PageInPreview(const QImage& preview)
{
    QRect paper, page;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            if (qGray(preview.pixel(x, y)) >= 250)
                paper |= QRect(x, y, 1, 1);
    const QRect inside = paper.adjusted(2, 2, -2, -2);
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(preview.pixel(x, y)) < 250)
                page |= QRect(x, y, 1, 1);
    return page.width() >= 30 && page.height() >= 30 ? std::optional<QRect>(page) : std::nullopt;
}

// The mean difference of two such grids, per colour channel.
double Difference(const std::vector<QColor>& a, const std::vector<QColor>& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        sum += std::abs(a[i].red() - b[i].red()) + std::abs(a[i].green() - b[i].green()) +
               std::abs(a[i].blue() - b[i].blue());
    return sum / (3.0 * static_cast<double>(std::max<size_t>(1, a.size())));
}

// What pdfinfo tells of the file: its page count and whether its pages are wider than high.
struct PdfPages {
    int count = -1;
    bool landscape = false;
};

PdfPages ReadPdf(const std::filesystem::path& pdf)
{
    PdfPages pages;
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return pages;
    char line[512];
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        std::cmatch match;
        if (std::regex_search(line, match, std::regex("^Pages:\\s+(\\d+)")))
            pages.count = std::stoi(match[1].str());
        if (std::regex_search(line, match, std::regex("^Page size:\\s+([\\d.]+) x ([\\d.]+)")))
            pages.landscape = std::stod(match[1].str()) > std::stod(match[2].str());
    }
    pclose(pipe);
    return pages;
}

class DesignPrintDesktop : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_program = std::make_unique<AlbumProgram>(MakePhotoAlbum);
        ASSERT_TRUE(m_program->Start(1400, 800));
        m_program->ShowView("F2", [&](const QImage& image) {
            return static_cast<int>((m_cells = ThumbnailColumns(image)).size()) >= m_program->Album().photos;
        });
        ASSERT_EQ(static_cast<int>(m_cells.size()), m_program->Album().photos) << m_program->Diagnostics();
        SelectFirstTwo();
    }
    void SelectFirstTwo()
    {
        const QPoint first(m_program->Client().x + m_cells[0], m_program->Client().y + kThumbnailMiddle);
        const QPoint second(m_program->Client().x + m_cells[1], m_program->Client().y + kThumbnailMiddle);
        Click(first.x(), first.y());
        std::this_thread::sleep_for(600ms);
        ClickWith("ctrl", second.x(), second.y());
        std::this_thread::sleep_for(600ms);
    }
    // A new design starts in "Choose Theme"; Enter keeps the theme it offers.
    std::optional<WindowInfo> WaitForWizard(const std::string& title)
    {
        std::optional<WindowInfo> chooser = m_program->Program().WaitForWindow(
            AllOf({TitleIs(title + " Theme"), [](const WindowInfo& w) { return !w.IsMenu(); }}), 15000ms);
        if (!chooser)
            return std::nullopt;
        WaitUntilSettled(chooser->id);
        std::this_thread::sleep_for(1500ms);
        PressKeys({"Return"});
        return WaitForWizardWindow(title);
    }
    // The wizard's window, settled with its pages drawn.
    std::optional<WindowInfo> WaitForWizardWindow(const std::string& title)
    {
        std::optional<WindowInfo> wizard = m_program->Program().WaitForWindow(
            [&](const WindowInfo& window) { return window.title == title && window.client.width >= 640; }, 20000ms);
        if (!wizard)
            return std::nullopt;
        wizard = WaitUntilSettled(wizard->id);
        std::this_thread::sleep_for(2000ms);
        return wizard ? ReadWindow(wizard->id) : std::nullopt;
    }
    // Create & Share > Create Calendar, the keys typed into "Calendar Properties", and the
    // calendar wizard in its first theme.
    std::optional<WindowInfo> OpenCalendar(const std::vector<std::string>& keys)
    {
        if (!m_program->ChooseFromMenuBar(kCreateShareMenu, kCreateCalendarRow))
            return std::nullopt;
        std::optional<WindowInfo> properties =
            m_program->Program().WaitForWindow(TitleIs("Calendar Properties"), 10000ms);
        if (!properties) {
            ADD_FAILURE() << "no Calendar Properties\n" << DescribeWindows(m_program->Program().Pid());
            return std::nullopt;
        }
        WaitUntilSettled(properties->id);
        std::this_thread::sleep_for(800ms);
        PressKeys(keys);
        return WaitForWizard("Calendar");
    }
    // Print on the wizard's bar: the design print sheet, settled with its preview.
    std::optional<WindowInfo> PressPrint(const WindowInfo& wizard)
    {
        Click(wizard.client.x + kBarInset + kPrintX, wizard.client.y + kBarInset + kButtonMiddle);
        std::optional<WindowInfo> sheet = m_program->Program().WaitForWindow(
            AllOf({TitleIs("Print Photos"), IsNoneOf({wizard.id}), [](const WindowInfo& w) { return !w.IsMenu(); }}),
            15000ms);
        if (!sheet)
            return std::nullopt;
        sheet = WaitUntilSettled(sheet->id);
        std::this_thread::sleep_for(3000ms);
        return sheet ? ReadWindow(sheet->id) : sheet;
    }
    // OK on the sheet, and the PDF printer's file named: what the file holds once written.
    PdfPages PrintToPdf(const WindowInfo& wizard, const WindowInfo& sheet, const std::string& name)
    {
        const std::filesystem::path pdf = std::filesystem::canonical(m_program->Album().path.parent_path()) / name;
        const ScreenRect frame = sheet.Frame();
        Click(frame.x + 190, frame.y + frame.height - 23);
        const std::optional<WindowInfo> save = m_program->Program().WaitForWindow(
            AllOf({IsNoneOf({m_program->Frame().id, wizard.id, sheet.id}), [](const WindowInfo& w) { return !w.IsMenu(); }}),
            15000ms);
        if (!save) {
            ADD_FAILURE() << "OK asked for no file\n" << DescribeWindows(m_program->Program().Pid());
            return {};
        }
        WaitUntilSettled(save->id);
        TypeText(pdf.string());
        PressKeys({"Return"});
        PdfPages pages;
        for (int i = 0; i < 150 && (pages = ReadPdf(pdf)).count < 0; ++i)
            std::this_thread::sleep_for(200ms);
        return pages;
    }

    std::unique_ptr<AlbumProgram> m_program;
    std::vector<int> m_cells;
};

TEST_F(DesignPrintDesktop, PrintInThePhotoAlbumWizardShowsThePreviewAndOkPrintsItsPagesLandscape)
{
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreatePhotoAlbumRow));
    std::optional<WindowInfo> wizard = WaitForWizard("Photo Album");
    ASSERT_TRUE(wizard) << "Create Photo Album opened no wizard\n" << DescribeWindows(m_program->Program().Pid());
    std::optional<WindowInfo> sheet = PressPrint(*wizard);
    ASSERT_TRUE(sheet) << "Print opened no sheet\n" << DescribeWindows(m_program->Program().Pid()) << m_program->Diagnostics();
    SaveShot("design-print-sheet", sheet->Frame());
    // The preview shows the page: more than the white paper on its grey ground.
    const ScreenRect frame = sheet->Frame();
    const QImage preview = Grab(ScreenRect{frame.x + frame.width - 270, frame.y + 60, 250, 200});
    int coloured = 0;
    for (int y = 0; y < preview.height(); y += 4)
        for (int x = 0; x < preview.width(); x += 4) {
            const QColor c = preview.pixelColor(x, y);
            coloured += std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40 ? 1 : 0;
        }
    EXPECT_GT(coloured, 20) << "the preview shows no page";

    const PdfPages pages = PrintToPdf(*wizard, *sheet, "album.pdf");
    EXPECT_GE(pages.count, 1) << m_program->Diagnostics();
    EXPECT_TRUE(pages.landscape) << "a photo album prints landscape";
    EXPECT_TRUE(WaitForWindowGone(sheet->id, 10000ms));
    // The page is centred across the sheet, inside the printable area.
    constexpr int dpi = 100;
    const std::optional<InkOnPaper> page =
        ReadInk(std::filesystem::canonical(m_program->Album().path.parent_path()) / "album.pdf", 1, dpi);
    ASSERT_TRUE(page && !page->ink.isEmpty());
    const int left = page->ink.left(), right = page->paper.width() - 1 - page->ink.right();
    EXPECT_GE(std::min(left, right), kPrinterMarginInches * dpi - 1);
    EXPECT_LE(std::abs(left - right), dpi / 25.4) << "left margin " << left << ", right " << right;
}

TEST_F(DesignPrintDesktop, ACalendarPrintsItsMonthsUprightAndCancelPrintsNothing)
{
    // January to December of the year shown: twelve months.
    std::optional<WindowInfo> wizard = OpenCalendar({"Home", "Tab", "Tab", "End", "Return"});
    ASSERT_TRUE(wizard) << "no calendar wizard\n" << DescribeWindows(m_program->Program().Pid());

    // Cancel first: the sheet goes and nothing is asked or printed.
    std::optional<WindowInfo> sheet = PressPrint(*wizard);
    ASSERT_TRUE(sheet) << "Print opened no sheet\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("design-print-calendar", sheet->Frame());
    const ScreenRect frame = sheet->Frame();
    Click(frame.x + 290, frame.y + frame.height - 23);
    ASSERT_TRUE(WaitForWindowGone(sheet->id, 10000ms)) << "Cancel left the sheet";
    EXPECT_FALSE(m_program->Program().WaitForWindow(
        AllOf({IsNoneOf({m_program->Frame().id, wizard->id}), [](const WindowInfo& w) { return !w.IsMenu(); }}), 2000ms))
        << "Cancel asked for a file";

    sheet = PressPrint(*wizard);
    ASSERT_TRUE(sheet) << "the second Print opened no sheet";
    const PdfPages pages = PrintToPdf(*wizard, *sheet, "calendar.pdf");
    EXPECT_EQ(pages.count, 12) << m_program->Diagnostics();
    EXPECT_FALSE(pages.landscape) << "a calendar prints upright";
}

TEST_F(DesignPrintDesktop, CalendarPropertiesRefuseMoreThanTenYearsOfMonthsNamingTheLimitAndTakeTenYears)
{
    ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kCreateCalendarRow));
    std::optional<WindowInfo> properties = m_program->Program().WaitForWindow(TitleIs("Calendar Properties"), 10000ms);
    ASSERT_TRUE(properties) << "no Calendar Properties\n" << DescribeWindows(m_program->Program().Pid());
    properties = WaitUntilSettled(properties->id);
    ASSERT_TRUE(properties);
    // January 2007 to December 9999, typed as a user would: 95,916 months.
    PressKeys({"Home", "Tab"});
    TypeText("2007");
    PressKeys({"Tab", "End", "Tab"});
    TypeText("9999");
    PressKeys({"Return"});
    const std::optional<WindowInfo> refusal = m_program->Program().WaitForWindow(
        AllOf({TitleIs("Calendar Properties"), IsNoneOf({properties->id})}), 10000ms);
    ASSERT_TRUE(refusal) << "OK took 95,916 months\n" << DescribeWindows(m_program->Program().Pid());
    SaveShot("calendar-too-long", refusal->Frame());
    // The box names the limit: its text is wider than a short notice's.
    EXPECT_GE(refusal->client.width, 400) << refusal->Describe();
    ASSERT_TRUE(Activate(*refusal));
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(refusal->id, 5000ms));
    EXPECT_FALSE(WaitForWindowGone(properties->id, 1000ms)) << "the refusal closed Calendar Properties";
    EXPECT_FALSE(m_program->Program().WaitForWindow(TitleIs("Calendar Theme"), 500ms)) << "the wizard opened anyway";

    // The end year mended to 2016 in its box, which has the focus again (January 2007 to
    // December 2016, 120 months), is taken.
    PressKeys({"End", "BackSpace", "BackSpace", "BackSpace", "BackSpace"});
    TypeText("2016");
    PressKeys({"Return"});
    EXPECT_TRUE(WaitForWindowGone(properties->id, 10000ms)) << "ten years were refused" << DescribeWindows(m_program->Program().Pid()) << m_program->Diagnostics();
    const std::optional<WindowInfo> wizard = WaitForWizard("Calendar");
    ASSERT_TRUE(wizard) << "no calendar wizard\n" << DescribeWindows(m_program->Program().Pid());
}

// A greetings card and a postcard made from the Create & Share menu over two chosen photos: the
// wizard shows one page and no page list, a photo from the strip goes onto it, and Print previews
// and puts out that one page with that photo, not a stand-in; Save and Close keeps the one page.
TEST_F(DesignPrintDesktop, ACardAndAPostcardPrintTheOnePageTheirWizardShowsWithThePhotoPutThere)
{
    const struct {
        int row;
        std::string title;
        std::string file;
    } kinds[] = {{kCreateGreetingsCardRow, "Greeting Card", "card.pdf"}, {kCreatePostcardRow, "Postcard", "postcard.pdf"}};
    const std::filesystem::path folder = std::filesystem::canonical(m_program->Album().path.parent_path());
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.title);
        if (&kind != &kinds[0])
            SelectFirstTwo();
        ASSERT_TRUE(m_program->ChooseFromMenuBar(kCreateShareMenu, kind.row));
        std::optional<WindowInfo> wizard = WaitForWizard(kind.title);
        ASSERT_TRUE(wizard) << "no wizard\n" << DescribeWindows(m_program->Program().Pid());
        const ScreenRect canvas = CanvasWithoutPageList(*wizard);
        const QImage standIn = Grab(canvas);

        // The strip's first photo onto the middle of the page, the pointer then moved aside.
        const std::vector<Span> strip = FindColumns(Grab(StripPhotos(*wizard)), 12);
        ASSERT_FALSE(strip.empty()) << "the strip is empty";
        const ScreenRect band = StripPhotos(*wizard);
        DragSlowly(band.x + strip[0].Middle(), band.y + band.height / 2, canvas.x + canvas.width / 2,
                   canvas.y + canvas.height / 2);
        MoveMouse(canvas.x + canvas.width - 5, canvas.y + 5);
        std::this_thread::sleep_for(3000ms);
        const QImage filled = Grab(canvas);
        SaveShot("design-print-" + kind.file.substr(0, kind.file.find('.')) + "-filled", wizard->Frame());

        std::optional<WindowInfo> sheet = PressPrint(*wizard);
        ASSERT_TRUE(sheet) << "Print opened no sheet\n" << DescribeWindows(m_program->Program().Pid());
        SaveShot("design-print-sheet-" + kind.file.substr(0, kind.file.find('.')), sheet->Frame());
        // The preview shows that page once it has been drawn there.
        const ScreenRect frame = sheet->Frame();
        const ScreenRect previewArea{frame.x + frame.width - 272, frame.y + 52, 264, 256};
        const auto previewDifference = [&] {
            const QImage preview = Grab(previewArea);
            const std::optional<QRect> shown = PageInPreview(preview);
            return shown ? Difference(MiddleOfPage(preview, *shown),
                                      MiddleOfPage(filled, PageOnCanvas(canvas, static_cast<double>(shown->width()) /
                                                                                     shown->height())))
                         : 255.0;
        };
        double previewed = previewDifference();
        for (int i = 0; i < 50 && previewed >= 16; ++i) {
            std::this_thread::sleep_for(200ms);
            previewed = previewDifference();
        }
        EXPECT_LT(previewed, 16) << "the preview is not the page shown";
        const PdfPages pages = PrintToPdf(*wizard, *sheet, kind.file);
        EXPECT_EQ(pages.count, 1) << "the wizard shows one page\n" << m_program->Diagnostics();
        EXPECT_TRUE(pages.landscape);
        ASSERT_TRUE(WaitForWindowGone(sheet->id, 10000ms));

        // The printed page is the page on the canvas: the photo put there, where the stand-in was.
        constexpr int dpi = 100;
        const std::optional<InkOnPaper> ink = ReadInk(folder / kind.file, 1, dpi);
        const std::optional<QImage> paper = RenderPage(folder / kind.file, 1, dpi, true);
        ASSERT_TRUE(ink && !ink->ink.isEmpty() && paper) << "no page, or a blank one";
        const QRect page = PageOnCanvas(canvas, static_cast<double>(ink->ink.width()) / ink->ink.height());
        const std::vector<QColor> printed = MiddleOfPage(*paper, ink->ink);
        const double fromFilled = Difference(printed, MiddleOfPage(filled, page));
        const double fromStandIn = Difference(MiddleOfPage(standIn, page), MiddleOfPage(filled, page));
        ASSERT_GT(fromStandIn, 20) << "the dropped photo did not change the page";
        EXPECT_LT(fromFilled, 16) << "the printed page is not the page shown";
        EXPECT_LT(fromFilled, Difference(printed, MiddleOfPage(standIn, page)) / 2) << "the print shows the stand-in";

        Click(wizard->client.x + kBarInset + kSaveAndCloseX, wizard->client.y + kBarInset + kButtonMiddle);
        ASSERT_TRUE(WaitForWindowGone(wizard->id, 10000ms)) << "Save and Close did not close the wizard";
        std::this_thread::sleep_for(1500ms);
    }
    // Each design holds its one page with the photo put on it.
    const auto tags = ExitAndReadAlbumTags(m_program->Program(), m_program->Frame(), m_program->Album().path);
    ASSERT_TRUE(tags);
    EXPECT_EQ(AlbumReportLines(m_program->Album().path, "design "), (std::vector<std::string>{"908 1 1", "1108 1 1"}));
}

// The album's calendar of twelve months over two photos, the second of which was moved away
// before the program started.
class MissingPhotoCalendarDesktop : public DesignPrintDesktop {
protected:
    void SetUp() override
    {
        m_program = std::make_unique<AlbumProgram>(MakeCalendarAlbum);
        const std::filesystem::path album = m_program->Album().path;
        ASSERT_FALSE(album.empty()) << m_program->Diagnostics();
        const std::vector<std::string> photos = AlbumReportLines(album, "designphotos ");
        ASSERT_EQ(photos.size(), 1u);
        const std::string second = photos[0].substr(photos[0].find(',') + 1);
        const std::filesystem::path photo = album.parent_path() / "Holiday" / second;
        ASSERT_TRUE(std::filesystem::is_regular_file(photo)) << photo;
        std::filesystem::create_directory(album.parent_path() / "Moved");
        std::filesystem::rename(photo, album.parent_path() / "Moved" / photo.filename());
        ASSERT_TRUE(m_program->Start(1400, 800));
        const int items = m_program->Album().photos + 1;
        m_program->ShowView("F2", [&](const QImage& image) {
            return static_cast<int>((m_cells = ThumbnailColumns(image)).size()) >= items;
        });
        ASSERT_EQ(static_cast<int>(m_cells.size()), items) << m_program->Diagnostics();
    }
};

TEST_F(MissingPhotoCalendarDesktop, ADoubleClickOpensTheCalendarAfterTellingOfThePhotoAndItPrintsAllTwelveMonths)
{
    // The calendar, dated when it was made, comes last.
    Click(m_program->Client().x + m_cells.back(), m_program->Client().y + kThumbnailMiddle, 1, 2);
    const std::optional<WindowInfo> question =
        m_program->Program().WaitForWindow(TitleIs("Photos Unavailable"), 15000ms);
    ASSERT_TRUE(question) << "the missing photo was not told of\n" << DescribeWindows(m_program->Program().Pid());
    ASSERT_TRUE(Activate(*question));
    SaveShot("calendar-photo-unavailable", question->Frame());
    PressKeys({"alt+y"});
    ASSERT_TRUE(WaitForWindowGone(question->id, 5000ms));
    std::optional<WindowInfo> wizard = WaitForWizardWindow("Calendar");
    ASSERT_TRUE(wizard) << "the calendar did not open\n" << DescribeWindows(m_program->Program().Pid())
                        << m_program->Diagnostics();
    SaveShot("calendar-photo-missing", wizard->Frame());
    std::optional<WindowInfo> sheet = PressPrint(*wizard);
    ASSERT_TRUE(sheet) << "Print opened no sheet\n" << DescribeWindows(m_program->Program().Pid());
    const PdfPages pages = PrintToPdf(*wizard, *sheet, "calendar.pdf");
    EXPECT_EQ(pages.count, 12) << m_program->Diagnostics();
}

// A calendar printed on A4 and on US letter, the paper chosen in the sheet's Properties: each
// first page lies whole inside the printable area, centred across, the same shape on both
// papers; the next Print keeps the paper chosen last.
TEST_F(DesignPrintDesktop, ACalendarPrintsWholeAndCentredOnA4AndOnLetterAndKeepsThePaperChosen)
{
    std::optional<WindowInfo> wizard = OpenCalendar({"Return"});
    ASSERT_TRUE(wizard) << "no calendar wizard\n" << DescribeWindows(m_program->Program().Pid());

    constexpr int dpi = 100;
    const double margin = kPrinterMarginInches * dpi;
    const struct {
        const char* paper; // chosen in Properties; none keeps the paper of the last Print
        const char* file;
        double width, height; // inches
    } prints[] = {{"A4", "a4.pdf", 8.27, 11.69}, {"Letter", "letter.pdf", 8.5, 11.0}, {nullptr, "again.pdf", 8.5, 11.0}};
    std::vector<QRect> inks;
    for (const auto& print : prints) {
        SCOPED_TRACE(print.file);
        std::optional<WindowInfo> sheet = PressPrint(*wizard);
        ASSERT_TRUE(sheet) << "Print opened no sheet\n" << DescribeWindows(m_program->Program().Pid());
        if (print.paper != nullptr) {
            ASSERT_TRUE(ChoosePaper(m_program->Program(), *sheet, {m_program->Frame().id, wizard->id}, print.paper, false));
        }
        std::this_thread::sleep_for(1500ms);
        const PdfPages pages = PrintToPdf(*wizard, *sheet, print.file);
        ASSERT_GE(pages.count, 1) << m_program->Diagnostics();
        ASSERT_TRUE(WaitForWindowGone(sheet->id, 10000ms));
        const std::filesystem::path pdf =
            std::filesystem::canonical(m_program->Album().path.parent_path()) / print.file;
        const std::optional<InkOnPaper> page = ReadInk(pdf, 1, dpi);
        ASSERT_TRUE(page && !page->ink.isEmpty()) << "no page, or a blank one";
        EXPECT_NEAR(page->paper.width(), print.width * dpi, 1.5);
        EXPECT_NEAR(page->paper.height(), print.height * dpi, 1.5);
        const int left = page->ink.left(), right = page->paper.width() - 1 - page->ink.right();
        const int top = page->ink.top(), bottom = page->paper.height() - 1 - page->ink.bottom();
        EXPECT_GE(left, margin - 1);
        EXPECT_GE(right, margin - 1);
        EXPECT_GE(top, margin - 1);
        EXPECT_GE(bottom, margin - 1);
        EXPECT_LE(std::abs(left - right), dpi / 25.4) << "left margin " << left << ", right " << right;
        inks.push_back(page->ink);
    }
    // The page is whole on both papers: what it shows has one shape, only its scale differs.
    const double a4Shape = static_cast<double>(inks[0].width()) / inks[0].height();
    const double letterShape = static_cast<double>(inks[1].width()) / inks[1].height();
    EXPECT_NEAR(a4Shape / letterShape, 1.0, 0.02) << a4Shape << " on A4, " << letterShape << " on letter";
}

} // namespace
} // namespace Desktop
