// The print dialog in the program opened on an album of photos: Ctrl+A and File > Print (Ctrl+P)
// open "Print Photos" with its live preview; a change of the contact sheet's rows on the Layout
// page changes the preview; OK prints on the PDF printer, whose save dialog takes the file's
// name, and creates the print project, which the album keeps through File > Exit. A photo taken
// out on the Items page leaves the job, and Add Photos picks it again; one dragged from there onto a
// picture of the preview takes its place. The bar under the preview turns and zooms its pages;
// fixed sizes are added and deleted, templates chosen in their swatch; Help and the printer's
// Properties open their windows. A photo whose file was cut short prints as one it cannot read.
// Contact sheets and single photos print inside the printable area of A4 and of letter with even
// margins; the 2-photo template turns with landscape paper.
#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "tests/desktop/AlbumProgram.h"
#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/PrintedPaper.h"
#include "tests/desktop/RecordingDesktop.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

// The size of the white page the preview shows on its grey ground: the box round its white pixels.
QSize WhitePageSize(const QImage& image)
{
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QSize() : QSize(right - left + 1, bottom - top + 1);
}

class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        album = MakePaintedAlbum(folder, 13);
        ASSERT_FALSE(album.path.empty()) << album.diagnostics;
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.path.string()});
        const std::optional<WindowInfo> frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << "the main frame did not come up\n" << program->Diagnostics();
        ResizeWindow(*frame, 1400, 700);
        const std::optional<WindowInfo> settled = WaitUntilSettled(frame->id);
        ASSERT_TRUE(settled);
        main = *settled;
        WaitForClientImage(main, [&](const QImage& image) { return CountPhotoColumns(image) > 0; });
    }

    // Ctrl+A and Ctrl+P: the print dialog, settled.
    std::optional<WindowInfo> OpenPrintDialog()
    {
        if (!Activate(main))
            return std::nullopt;
        PressKeys({"ctrl+a"});
        std::this_thread::sleep_for(500ms);
        PressKeys({"ctrl+p"});
        std::optional<WindowInfo> sheet = program->WaitForWindow(TitleIs("Print Photos"), 15000ms);
        if (!sheet)
            return std::nullopt;
        std::optional<WindowInfo> settled = WaitUntilSettled(sheet->id);
        std::this_thread::sleep_for(1500ms);
        return settled ? ReadWindow(settled->id) : settled;
    }

    // OK, and the PDF printer's file named in its save dialog: the pages of the file once written,
    // -1 when it was not.
    int PrintToPdf(const WindowInfo& sheet, const std::filesystem::path& pdf)
    {
        return PrintSheetToPdf(*program, sheet, {main.id}, pdf);
    }

    TestSupport::TestFolder folder;
    PhotoAlbum album;
    std::unique_ptr<RunningProgram> program;
    WindowInfo main;
};

TEST_F(PrintDialog, ARowsChangeRepaginatesThePreviewAndOkPrintsItsPagesAndMakesAProject)
{
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << DescribeWindows(program->Pid()) << program->Diagnostics();
    SaveShot("print-dialog-general", sheet->Frame());
    // The Layout page, and the contact sheet's rows typed anew: 2 rows of 3 need 3 pages.
    ASSERT_TRUE(Activate(*sheet));
    PressKeys({"ctrl+Tab"});
    std::this_thread::sleep_for(1000ms);
    const ScreenRect frame = sheet->Frame();
    const ScreenRect previewArea{frame.x + 430, frame.y + 50, 266, 280};
    const QImage before = Grab(previewArea);
    SaveShot("print-dialog-layout", frame);
    Click(frame.x + 135, frame.y + 138);
    PressKeys({"End", "BackSpace", "BackSpace"});
    TypeText("2");
    PressKeys({"Tab"});
    std::this_thread::sleep_for(1500ms);
    const QImage after = Grab(previewArea);
    SaveShot("print-dialog-rows", frame);
    EXPECT_NE(before, after) << "the preview did not follow the rows";

    // OK prints on the PDF printer, which asks for its file.
    const std::filesystem::path pdf = std::filesystem::canonical(folder.Path()) / "prints.pdf";
    Click(frame.x + 190, frame.y + frame.height - 23);
    const std::optional<WindowInfo> save =
        program->WaitForWindow(IsNoneOf({main.id, sheet->id}), 10000ms);
    ASSERT_TRUE(save) << "OK asked for no file\n" << DescribeWindows(program->Pid()) << program->Diagnostics();
    WaitUntilSettled(save->id);
    SaveShot("print-dialog-save", save->Frame());
    TypeText(pdf.string());
    PressKeys({"Return"});
    for (int i = 0; i < 100 && PdfPageCount(pdf) < 0; ++i)
        std::this_thread::sleep_for(200ms);
    EXPECT_EQ(PdfPageCount(pdf), 3) << "the printout has the preview's pages\n" << program->Diagnostics();

    // The print project is in the album, with the grid the dialog gave it.
    const auto tags = ExitAndReadAlbumTags(*program, main, album.path);
    ASSERT_TRUE(tags);
    EXPECT_EQ(AlbumReportLines(album.path, "printjob "), std::vector<std::string>{"1 2x3 1 13"});
}

TEST_F(PrintDialog, APhotoTakenOutOnTheItemsPageLeavesTheJobAndAddPhotosPicksItAgain)
{
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
    const ScreenRect frame = sheet->Frame();
    // The page line under the preview: "Page 1 of 2" for 13 photos on sheets of 12.
    const ScreenRect pageLine{frame.x + 430, frame.y + frame.height - 72, 266, 20};
    const QImage twoPages = Grab(pageLine);
    ASSERT_TRUE(Activate(*sheet));
    PressKeys({"ctrl+Tab", "ctrl+Tab"});
    std::this_thread::sleep_for(1500ms);
    // The first photo of the swatch, chosen and taken out.
    Click(frame.x + 80, frame.y + 90);
    std::this_thread::sleep_for(500ms);
    PressKeys({"Delete"});
    std::this_thread::sleep_for(2500ms);
    SaveShot("print-dialog-items", frame);
    const QImage onePage = Grab(pageLine);
    EXPECT_NE(onePage, twoPages) << "the job did not lose the photo";

    // Add Photos offers the photo again; Select All and Add Photos bring it back.
    Click(frame.x + 66, frame.y + frame.height - 23);
    const std::optional<WindowInfo> picker =
        program->WaitForWindow(TitleIs("Select Print Project Photo(s)"), 10000ms);
    ASSERT_TRUE(picker) << "Add Photos opened no picker\n" << DescribeWindows(program->Pid());
    WaitUntilSettled(picker->id);
    std::this_thread::sleep_for(1000ms);
    SaveShot("print-dialog-picker", picker->Frame());
    PressKeys({"alt+s"});
    std::this_thread::sleep_for(300ms);
    PressKeys({"alt+a"});
    ASSERT_TRUE(WaitForWindowGone(picker->id, 5000ms)) << "the picker stayed";
    std::this_thread::sleep_for(2500ms);
    EXPECT_EQ(Grab(pageLine), twoPages) << "the photo did not come back";
    SaveShot("print-dialog-added", frame);
    PressKeys({"Escape"});
}

TEST_F(PrintDialog, APhotoDraggedFromTheItemsPageOntoAPictureOfThePreviewTakesItsPlace)
{
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
    const ScreenRect frame = sheet->Frame();
    ASSERT_TRUE(Activate(*sheet));
    PressKeys({"ctrl+Tab", "ctrl+Tab"});
    std::this_thread::sleep_for(1500ms);
    const ScreenRect firstPicture{frame.x + 462, frame.y + 68, 60, 45};
    const QImage before = Grab(firstPicture);
    // The third photo of the swatch onto the preview's first picture.
    Drag(frame.x + 330, frame.y + 105, frame.x + 490, frame.y + 90);
    std::this_thread::sleep_for(2000ms);
    SaveShot("print-dialog-drop", frame);
    EXPECT_NE(Grab(firstPicture), before) << "the dropped photo did not take the picture's place";
    PressKeys({"Escape"});
}

// The bar under the preview: the page buttons turn its pages, Two Pages shows them side by side,
// the zoom buttons enlarge one page and bring it back to fit.
TEST_F(PrintDialog, ThePreviewBarTurnsPagesShowsTwoPagesAndZooms)
{
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
    const ScreenRect frame = sheet->Frame();
    const ScreenRect previewArea{frame.x + 432, frame.y + 52, 246, 300};
    const ScreenRect pageLine{frame.x + 430, frame.y + frame.height - 72, 266, 20};
    const int bar = frame.y + frame.height - 24;
    const auto press = [&](int button) {
        Click(frame.x + 444 + 28 * button, bar);
        std::this_thread::sleep_for(1200ms);
    };
    const QImage firstPage = Grab(previewArea);
    const QImage firstLine = Grab(pageLine);
    press(1); // next page
    SaveShot("print-dialog-next-page", frame);
    EXPECT_NE(Grab(pageLine), firstLine) << "Next Page kept the page line";
    EXPECT_NE(Grab(previewArea), firstPage) << "Next Page kept the page shown";
    press(0); // previous page
    EXPECT_EQ(Grab(pageLine), firstLine) << "Previous Page did not come back to the first page";
    EXPECT_EQ(Grab(previewArea), firstPage);
    press(3); // two pages
    SaveShot("print-dialog-two-pages", frame);
    EXPECT_NE(Grab(previewArea), firstPage) << "Two Pages showed one page as before";
    press(2); // one page
    EXPECT_EQ(Grab(previewArea), firstPage) << "One Page did not come back to the single page";
    press(5); // zoom in
    SaveShot("print-dialog-zoomed", frame);
    EXPECT_NE(Grab(previewArea), firstPage) << "Zoom In did not enlarge the page";
    press(4); // zoom out
    EXPECT_EQ(Grab(previewArea), firstPage) << "Zoom Out did not bring the page back to fit";
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(sheet->id, 5000ms));
}

// Fixed Size on the Layout page: Add asks for a width and a height; the new size is listed,
// chosen and previewed, and Delete, which only a size of the user's own allows, takes it away.
TEST_F(PrintDialog, AFixedSizeAddedIsListedPreviewedAndDeleted)
{
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
    const ScreenRect frame = sheet->Frame();
    const ScreenRect sizeList{frame.x + 42, frame.y + 128, 354, 194};
    const ScreenRect previewArea{frame.x + 432, frame.y + 52, 246, 290};
    ASSERT_TRUE(Activate(*sheet));
    PressKeys({"ctrl+Tab"});
    std::this_thread::sleep_for(1000ms);
    Click(frame.x + 47, frame.y + 85);
    std::this_thread::sleep_for(1500ms);
    const ScreenRect deleteButton{frame.x + 312, frame.y + 330, 84, 20};
    const QImage machineSizeChosen = Grab(deleteButton);
    const QImage listed = Grab(sizeList);
    const QImage preview = Grab(previewArea);
    Click(frame.x + 259, frame.y + 340);
    std::optional<WindowInfo> dialog = program->WaitForWindow(TitleIs("Fixed Size"), 8000ms);
    ASSERT_TRUE(dialog) << "Add opened no size dialog\n" << DescribeWindows(program->Pid());
    dialog = WaitUntilSettled(dialog->id);
    ASSERT_TRUE(dialog);
    const ScreenRect box = dialog->Frame();
    const ScreenRect widthBox{box.x + 72, box.y + 34, 96, 18};
    const ScreenRect heightBox{box.x + 72, box.y + 63, 96, 18};
    // 30 mm wide, shown in inches once the unit beside it is Inches; 40 mm high, two spin
    // clicks up.
    PressKeys({"ctrl+a"});
    TypeText("30");
    PressKeys({"Tab"});
    const QImage inMillimetres = Grab(widthBox);
    PressKeys({"Home"});
    std::this_thread::sleep_for(500ms);
    EXPECT_NE(Grab(widthBox), inMillimetres) << "the width did not change its unit";
    PressKeys({"Tab", "ctrl+a"});
    TypeText("40");
    const QImage typed = Grab(heightBox);
    for (int click = 0; click < 2; ++click) {
        Click(box.x + 178, box.y + 66);
        std::this_thread::sleep_for(300ms);
    }
    EXPECT_NE(Grab(heightBox), typed) << "the spin did not step the height";
    SaveShot("print-dialog-fixed-size-add", box);
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(dialog->id, 5000ms)) << "OK did not close the size dialog";
    std::this_thread::sleep_for(1500ms);
    SaveShot("print-dialog-fixed-size-added", frame);
    const QImage added = Grab(sizeList);
    EXPECT_NE(added, listed) << "the new size is not listed";
    EXPECT_NE(Grab(previewArea), preview) << "the preview did not take the new size";
    EXPECT_NE(Grab(deleteButton), machineSizeChosen) << "Delete is not offered for the user's own size";
    Click(frame.x + 353, frame.y + 340);
    std::this_thread::sleep_for(1500ms);
    SaveShot("print-dialog-fixed-size-deleted", frame);
    EXPECT_NE(Grab(sizeList), added) << "Delete left the size listed";
    EXPECT_EQ(Grab(deleteButton), machineSizeChosen) << "a size of the machine's is chosen after it, not deletable";
    PressKeys({"Escape"});
}

// Template on the Layout page: a click on another template of the swatch lays the photos out
// anew, four a page in place of two.
TEST_F(PrintDialog, AClickOnATemplateOfTheSwatchLaysThePagesOutAnew)
{
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
    const ScreenRect frame = sheet->Frame();
    const ScreenRect pageLine{frame.x + 430, frame.y + frame.height - 72, 266, 20};
    const ScreenRect previewArea{frame.x + 432, frame.y + 52, 246, 290};
    ASSERT_TRUE(Activate(*sheet));
    PressKeys({"ctrl+Tab"});
    std::this_thread::sleep_for(1000ms);
    Click(frame.x + 295, frame.y + 85);
    std::this_thread::sleep_for(1500ms);
    const QImage twoEach = Grab(pageLine);
    const QImage twoEachPage = Grab(previewArea);
    Click(frame.x + 232, frame.y + 195);
    std::this_thread::sleep_for(1500ms);
    SaveShot("print-dialog-template-four", frame);
    EXPECT_NE(Grab(pageLine), twoEach) << "four photos a page need fewer pages";
    EXPECT_NE(Grab(previewArea), twoEachPage);
    PressKeys({"Escape"});
}

// The contact sheet of the album (4 x 3) and a single photo (1 x 1) on A4 and on US letter,
// chosen in the printer's Properties: the PDF's first page has its ink inside the printer's
// printable area, as far from the paper's left edge as from its right.
struct PaperAndGrid {
    const char* paper;
    int rows, columns;
};

class PrintArea : public PrintDialog, public ::testing::WithParamInterface<PaperAndGrid> {};

INSTANTIATE_TEST_SUITE_P(PaperAndKind, PrintArea,
                         ::testing::Values(PaperAndGrid{"A4", 4, 3}, PaperAndGrid{"Letter", 4, 3},
                                           PaperAndGrid{"A4", 1, 1}, PaperAndGrid{"Letter", 1, 1}),
                         [](const ::testing::TestParamInfo<PaperAndGrid>& info) {
                             return std::string(info.param.paper) + "_" + std::to_string(info.param.rows) + "x" +
                                    std::to_string(info.param.columns);
                         });

TEST_P(PrintArea, TheFirstPagePrintsInsideThePrintableAreaWithEvenMargins)
{
    const PaperAndGrid& c = GetParam();
    constexpr int dpi = 100;
    const double margin = kPrinterMarginInches * dpi;
    {
        const std::string name = std::string(c.paper) + "-" + std::to_string(c.rows) + "x" + std::to_string(c.columns);
        std::optional<WindowInfo> sheet = OpenPrintDialog();
        ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
        ASSERT_TRUE(ChoosePaper(*program, *sheet, {main.id}, c.paper, false)) << DescribeWindows(program->Pid());
        const ScreenRect frame = sheet->Frame();
        ASSERT_TRUE(Activate(*sheet));
        PressKeys({"ctrl+Tab"});
        std::this_thread::sleep_for(1000ms);
        // Rows, then columns, typed anew.
        for (const auto& [y, value] : {std::pair{138, c.rows}, std::pair{164, c.columns}}) {
            Click(frame.x + 135, frame.y + y);
            PressKeys({"End", "BackSpace", "BackSpace"});
            TypeText(std::to_string(value));
            PressKeys({"Tab"});
            std::this_thread::sleep_for(500ms);
        }
        std::this_thread::sleep_for(1000ms);
        SaveShot("print-area-" + name, frame);

        const std::filesystem::path pdf = std::filesystem::canonical(folder.Path()) / (name + ".pdf");
        EXPECT_EQ(PrintToPdf(*sheet, pdf), (13 + c.rows * c.columns - 1) / (c.rows * c.columns)) << program->Diagnostics();
        ASSERT_TRUE(WaitForWindowGone(sheet->id, 10000ms));

        const std::optional<InkOnPaper> page = ReadInk(pdf, 1, dpi);
        ASSERT_TRUE(page && !page->ink.isEmpty()) << "no page, or a blank one";
        // The paper chosen: A4 is 8.27 x 11.69 inches, letter 8.5 x 11.
        const bool letter = std::string(c.paper) == "Letter";
        EXPECT_NEAR(page->paper.width(), (letter ? 8.5 : 8.27) * dpi, 1.5);
        EXPECT_NEAR(page->paper.height(), (letter ? 11.0 : 11.69) * dpi, 1.5);
        const int left = page->ink.left(), right = page->paper.width() - 1 - page->ink.right();
        EXPECT_GE(left, margin - 1) << "ink left of the printable area";
        EXPECT_GE(right, margin - 1) << "ink right of the printable area";
        EXPECT_GE(page->ink.top(), margin - 1) << "ink above the printable area";
        EXPECT_GE(page->paper.height() - 1 - page->ink.bottom(), margin - 1) << "ink below the printable area";
        EXPECT_LE(std::abs(left - right), dpi / 25.4) << "left margin " << left << ", right " << right;
    }
}

// The 2-photo template on landscape paper: the preview's and the PDF's photos lie whole on the
// page, side by side, inside the printable area.
TEST_F(PrintDialog, TheTwoPhotoTemplateOnLandscapePaperCutsNoPhoto)
{
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
    ASSERT_TRUE(ChoosePaper(*program, *sheet, {main.id}, "A4", true)) << DescribeWindows(program->Pid());
    const ScreenRect frame = sheet->Frame();
    ASSERT_TRUE(Activate(*sheet));
    PressKeys({"ctrl+Tab"});
    std::this_thread::sleep_for(1000ms);
    Click(frame.x + 295, frame.y + 85);
    std::this_thread::sleep_for(1500ms);
    SaveShot("print-area-template-landscape", frame);

    const std::filesystem::path pdf = std::filesystem::canonical(folder.Path()) / "two-photos.pdf";
    EXPECT_EQ(PrintToPdf(*sheet, pdf), 7) << program->Diagnostics();
    constexpr int dpi = 100;
    const std::optional<InkOnPaper> page = ReadInk(pdf, 1, dpi);
    ASSERT_TRUE(page && !page->ink.isEmpty());
    EXPECT_GT(page->paper.width(), page->paper.height()) << "the paper is not landscape";
    const double margin = kPrinterMarginInches * dpi;
    EXPECT_GE(page->ink.left(), margin - 1);
    EXPECT_GE(page->ink.top(), margin - 1);
    EXPECT_LE(page->ink.right(), page->paper.width() - margin);
    EXPECT_LE(page->ink.bottom(), page->paper.height() - margin);
    // Side by side across the sheet, centred.
    EXPECT_GT(page->ink.width(), page->ink.height());
    EXPECT_LE(std::abs(page->ink.left() - (page->paper.width() - 1 - page->ink.right())), dpi / 25.4);
}

// Every photo taken out on the Items page and OK with the print project asked for: the user is
// told a project needs a photo, and the album gets no project.
TEST_F(PrintDialog, AProjectOfNoPhotosIsRefusedWithAWarning)
{
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
    const ScreenRect frame = sheet->Frame();
    ASSERT_TRUE(Activate(*sheet));
    // Send to printer off, so that OK prints nothing and only makes the project.
    Click(frame.x + 47, frame.y + 348);
    std::this_thread::sleep_for(500ms);
    PressKeys({"ctrl+Tab", "ctrl+Tab"});
    std::this_thread::sleep_for(1500ms);
    Click(frame.x + 80, frame.y + 90);
    std::this_thread::sleep_for(500ms);
    PressKeys({"ctrl+a"});
    std::this_thread::sleep_for(500ms);
    PressKeys({"Delete"});
    std::this_thread::sleep_for(2500ms);
    SaveShot("print-dialog-items-emptied", frame);
    Click(frame.x + 190, frame.y + frame.height - 23);
    const std::optional<WindowInfo> warning = program->WaitForWindow(IsNoneOf({main.id, sheet->id}), 10000ms);
    ASSERT_TRUE(warning) << "OK gave no warning\n" << DescribeWindows(program->Pid()) << program->Diagnostics();
    WaitUntilSettled(warning->id);
    SaveShot("print-dialog-empty-project", warning->Frame());
    PressKeys({"Return"});
    ASSERT_TRUE(WaitForWindowGone(warning->id, 5000ms));
    WaitForWindowGone(sheet->id, 5000ms);
    const auto tags = ExitAndReadAlbumTags(*program, main, album.path);
    ASSERT_TRUE(tags);
    EXPECT_TRUE(AlbumReportLines(album.path, "printjob ").empty()) << "a project of no photos was made";
}

// The help's page on printing, where the desktop opens it, and the printer's page setup, whose
// Landscape turns the preview's page.
class PrintDialogHelp : public PrintDialog {
protected:
    RecordingDesktop desktop{{"Lumivault/By_Printing.htm"}};
};

TEST_F(PrintDialogHelp, HelpOpensThePageOnPrintingAndPropertiesTurnThePageToLandscape)
{
    desktop.Restore();
    std::optional<WindowInfo> sheet = OpenPrintDialog();
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << program->Diagnostics();
    const ScreenRect frame = sheet->Frame();
    Click(frame.x + 380, frame.y + frame.height - 23);
    const std::vector<std::string> opened = desktop.Lines("opened.txt");
    ASSERT_EQ(opened.size(), 1u) << program->Diagnostics();
    EXPECT_NE(opened[0].find("/Lumivault/By_Printing.htm"), std::string::npos) << opened[0];

    const ScreenRect previewArea{frame.x + 432, frame.y + 52, 246, 300};
    ASSERT_TRUE(Activate(*sheet));
    std::this_thread::sleep_for(500ms);
    const QSize upright = WhitePageSize(Grab(previewArea));
    ASSERT_GT(upright.height(), upright.width()) << "the preview's page is not upright at first";
    Click(frame.x + 357, frame.y + 88);
    std::optional<WindowInfo> setup = program->WaitForWindow(IsNoneOf({main.id, sheet->id}), 10000ms);
    ASSERT_TRUE(setup) << "Properties opened nothing\n" << DescribeWindows(program->Pid());
    setup = WaitUntilSettled(setup->id);
    ASSERT_TRUE(setup);
    SaveShot("print-dialog-page-setup", setup->Frame());
    // Landscape and OK: the preview's page turns on its side.
    const ScreenRect box = setup->Frame();
    Click(box.x + 33, box.y + 222);
    std::this_thread::sleep_for(300ms);
    Click(box.x + box.width - 139, box.y + box.height - 29);
    EXPECT_TRUE(WaitForWindowGone(setup->id, 5000ms)) << "OK left the page setup open";
    std::this_thread::sleep_for(1500ms);
    SaveShot("print-dialog-landscape", frame);
    const QSize turned = WhitePageSize(Grab(previewArea));
    EXPECT_GT(turned.width(), turned.height()) << "the preview kept its upright page";
    ASSERT_TRUE(Activate(*sheet)) << "the print dialog went with the page setup";
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(sheet->id, 5000ms));
}

// The pictures of the PDF's first page: the blocks of pixels that are not paper, apart from one
// another and larger than a caption's letters, on the page drawn at 30 dots an inch.
int PicturesOnFirstPage(const std::filesystem::path& pdf)
{
    const std::filesystem::path png = pdf.parent_path() / "first-page";
    const std::string command = "pdftoppm -f 1 -l 1 -r 30 -png -singlefile '" + pdf.string() + "' '" + png.string() + "'";
    if (std::system(command.c_str()) != 0)
        return -1;
    const QImage page(QString::fromStdString(png.string() + ".png"));
    if (page.isNull())
        return -1;
    const auto inked = [&](int x, int y) { return qGray(page.pixel(x, y)) < 235; };
    std::vector<bool> seen(static_cast<size_t>(page.width() * page.height()), false);
    int blocks = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (seen[static_cast<size_t>(y * page.width() + x)] || !inked(x, y))
                continue;
            int area = 0;
            std::vector<QPoint> stack{{x, y}};
            seen[static_cast<size_t>(y * page.width() + x)] = true;
            while (!stack.empty()) {
                const QPoint at = stack.back();
                stack.pop_back();
                ++area;
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint next = at + step;
                    if (!page.valid(next))
                        continue;
                    const size_t index = static_cast<size_t>(next.y() * page.width() + next.x());
                    if (!seen[index] && inked(next.x(), next.y())) {
                        seen[index] = true;
                        stack.push_back(next);
                    }
                }
            }
            blocks += area >= 400;
        }
    return blocks;
}

// Both photos of an album, one of whose files was cut short, printed: the printout holds the
// whole photo's picture alone, as it would with a photo it cannot read.
TEST(PrintDamagedPhoto, APhotoCutShortIsNotPrinted)
{
    AlbumProgram album(MakeAlbumWithADamagedPhoto);
    ASSERT_TRUE(album.Start(1400, 700));
    album.ShowView("F2", [](const QImage& image) { return ThumbnailColumns(image).size() == 2; });
    PressKeys({"ctrl+a"});
    std::this_thread::sleep_for(500ms);
    PressKeys({"ctrl+p"});
    std::optional<WindowInfo> sheet = album.Program().WaitForWindow(TitleIs("Print Photos"), 15000ms);
    ASSERT_TRUE(sheet) << "Ctrl+P opened no print dialog\n" << album.Diagnostics();
    sheet = WaitUntilSettled(sheet->id);
    ASSERT_TRUE(sheet);
    std::this_thread::sleep_for(1500ms);
    const ScreenRect rect = sheet->Frame();
    SaveShot("print-damaged-photo", rect);
    const std::filesystem::path pdf = std::filesystem::canonical(album.Folder().Path()) / "prints.pdf";
    ASSERT_EQ(PrintSheetToPdf(album.Program(), *sheet, {album.Frame().id}, pdf), 1) << album.Diagnostics();
    EXPECT_EQ(PicturesOnFirstPage(pdf), 1) << "the printout does not hold the whole photo alone";
}

// The program on an album with a print project over its photos, the project's cell known;
// `beforeStart` runs once the album is made.
class PrintProjectEdit : public ::testing::Test {
protected:
    void Open(const std::function<void(const std::filesystem::path& photos)>& beforeStart = {})
    {
        photos = MakePhotoAlbum(folder);
        ASSERT_FALSE(photos.path.empty()) << photos.diagnostics;
        const std::filesystem::path holiday = std::filesystem::canonical(folder.Path()) / "Holiday";
        const std::optional<std::filesystem::path> made =
            MakeProjectAlbum(folder, holiday, photos.photos, "Prints.lmv", "--printjob");
        ASSERT_TRUE(made);
        album = *made;
        if (beforeStart)
            beforeStart(holiday);
        program = std::make_unique<RunningProgram>(ProgramPath(), std::vector<std::string>{album.string()});
        frame = program->WaitForMainWindow();
        ASSERT_TRUE(frame) << program->Diagnostics();
        ResizeWindow(*frame, 1400, 700);
        frame = WaitUntilSettled(frame->id);
        ASSERT_TRUE(frame);
        WaitForClientImage(*frame, [&](const QImage& image) {
            return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= photos.photos + 1;
        });
        ASSERT_EQ(static_cast<int>(cells.size()), photos.photos + 1);
        ASSERT_TRUE(Activate(*frame));
    }
    // A photo is chosen first, so that only the double click points at the project, which shows
    // after the photos; the print dialog it opens, settled.
    std::optional<WindowInfo> DoubleClickTheProject(const std::function<void()>& answer = {})
    {
        Click(frame->client.x + cells.front(), frame->client.y + 120);
        std::this_thread::sleep_for(800ms);
        Click(frame->client.x + cells.back(), frame->client.y + 120, 1, 2);
        if (answer)
            answer();
        std::optional<WindowInfo> sheet = program->WaitForWindow(TitleIs("Print Photos"), 15000ms);
        if (!sheet)
            return sheet;
        sheet = WaitUntilSettled(sheet->id);
        std::this_thread::sleep_for(1500ms);
        return sheet;
    }
    // OK on the dialog and the PDF printer's file named: the pages the file has once written.
    int PrintToPdf(const WindowInfo& sheet, const std::string& name)
    {
        return PrintSheetToPdf(*program, sheet, {frame->id}, std::filesystem::canonical(folder.Path()) / name);
    }

    TestSupport::TestFolder folder;
    PhotoAlbum photos;
    std::filesystem::path album;
    std::unique_ptr<RunningProgram> program;
    std::optional<WindowInfo> frame;
    std::vector<int> cells;
};

// Edit Print on a print project: Create & Share > Edit Print opens the dialog on the project's
// job; a new column count and OK print it and bring the project up to date.
TEST_F(PrintProjectEdit, EditPrintOpensTheProjectsJobAndOkUpdatesTheProject)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The project, dated when it was made, shows after the photos.
    Click(frame->client.x + cells.back(), frame->client.y + 120);
    std::this_thread::sleep_for(800ms);
    PressKeys({"alt+a"});
    std::this_thread::sleep_for(800ms);
    PressKeys({"d"});
    std::optional<WindowInfo> sheet = program->WaitForWindow(TitleIs("Print Photos"), 15000ms);
    ASSERT_TRUE(sheet) << "Edit Print opened no print dialog\n" << DescribeWindows(program->Pid());
    sheet = WaitUntilSettled(sheet->id);
    std::this_thread::sleep_for(1500ms);
    const ScreenRect rect = sheet->Frame();
    SaveShot("print-dialog-edit", rect);
    ASSERT_TRUE(Activate(*sheet));
    PressKeys({"ctrl+Tab"});
    std::this_thread::sleep_for(1000ms);
    Click(rect.x + 135, rect.y + 164);
    PressKeys({"End", "BackSpace", "BackSpace"});
    TypeText("3");
    PressKeys({"Tab"});
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(PrintToPdf(*sheet, "project.pdf"), (photos.photos + 5) / 6) << program->Diagnostics();
    const auto tags = ExitAndReadAlbumTags(*program, *frame, album);
    ASSERT_TRUE(tags);
    EXPECT_EQ(AlbumReportLines(album, "printjob "),
              std::vector<std::string>{"1 2x3 1 " + std::to_string(photos.photos)});
}

// A double click on the print project opens its print dialog, as Edit Print does; Cancel closes
// it and leaves the project as it was.
TEST_F(PrintProjectEdit, ADoubleClickOnThePrintProjectOpensItsJob)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::optional<WindowInfo> sheet = DoubleClickTheProject();
    ASSERT_TRUE(sheet) << "the double click opened no print dialog\n" << DescribeWindows(program->Pid());
    SaveShot("print-dialog-double-click", sheet->Frame());
    ASSERT_TRUE(Activate(*sheet));
    PressKeys({"Escape"});
    EXPECT_TRUE(WaitForWindowGone(sheet->id, 8000ms));
    const auto tags = ExitAndReadAlbumTags(*program, *frame, album);
    ASSERT_TRUE(tags);
    EXPECT_EQ(AlbumReportLines(album, "printjob ").size(), 1u) << "the project stays";
}

// A print project one of whose photos was moved away opens on a double click once the missing
// photo is told of, and prints.
TEST_F(PrintProjectEdit, APrintProjectWhosePhotoWentMissingOpensAndPrints)
{
    ASSERT_NO_FATAL_FAILURE(Open([](const std::filesystem::path& holiday) {
        std::filesystem::path photo;
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(holiday))
            if (entry.is_regular_file() && (photo.empty() || entry.path() < photo))
                photo = entry.path();
        std::filesystem::create_directory(holiday.parent_path() / "Moved");
        std::filesystem::rename(photo, holiday.parent_path() / "Moved" / photo.filename());
    }));
    const std::optional<WindowInfo> sheet = DoubleClickTheProject([&] {
        const std::optional<WindowInfo> question = program->WaitForWindow(TitleIs("Photos Unavailable"), 15000ms);
        ASSERT_TRUE(question) << "the missing photo was not told of\n" << DescribeWindows(program->Pid());
        ASSERT_TRUE(Activate(*question));
        PressKeys({"alt+y"});
    });
    ASSERT_TRUE(sheet) << "the project did not open\n" << DescribeWindows(program->Pid()) << program->Diagnostics();
    SaveShot("print-project-photo-missing", sheet->Frame());
    ASSERT_TRUE(Activate(*sheet));
    EXPECT_GE(PrintToPdf(*sheet, "project.pdf"), 1) << program->Diagnostics();
}

} // namespace
} // namespace Desktop
