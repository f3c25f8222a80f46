// The print dialog in the program opened on an album of photos: Ctrl+A and File > Print (Ctrl+P)
// open "Print Photos" with its live preview; a change of the contact sheet's rows on the Layout
// page changes the preview; OK prints on the PDF printer, whose save dialog takes the file's
// name, and creates the print project, which the album keeps through File > Exit. A photo taken
// out on the Items page leaves the job, and Add Photos picks it again; one dragged from there onto a
// picture of the preview takes its place.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <thread>

#include "tests/desktop/AlbumViewScreen.h"
#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"
#include "tests/desktop/XDisplay.h"

namespace Desktop {
namespace {

// What pdfinfo tells of the file's page count; -1 when it cannot read it.
int PdfPageCount(const std::filesystem::path& pdf)
{
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char line[512];
    int pages = -1;
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        std::cmatch match;
        if (std::regex_search(line, match, std::regex("^Pages:\\s+(\\d+)")))
            pages = std::stoi(match[1].str());
    }
    pclose(pipe);
    return pages;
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

// Edit Print on a print project: Create & Share > Edit Print opens the dialog on the project's
// job; a new column count and OK print it and bring the project up to date.
TEST(PrintProjectEdit, EditPrintOpensTheProjectsJobAndOkUpdatesTheProject)
{
    TestSupport::TestFolder folder;
    const PhotoAlbum photos = MakePhotoAlbum(folder);
    ASSERT_FALSE(photos.path.empty()) << photos.diagnostics;
    const std::optional<std::filesystem::path> album = MakeProjectAlbum(
        folder, std::filesystem::canonical(folder.Path()) / "Holiday", photos.photos, "Prints.lmv", "--printjob");
    ASSERT_TRUE(album);
    RunningProgram program(ProgramPath(), {album->string()});
    std::optional<WindowInfo> frame = program.WaitForMainWindow();
    ASSERT_TRUE(frame) << program.Diagnostics();
    ResizeWindow(*frame, 1400, 700);
    frame = WaitUntilSettled(frame->id);
    ASSERT_TRUE(frame);
    std::vector<int> cells;
    WaitForClientImage(*frame, [&](const QImage& image) {
        return static_cast<int>((cells = ThumbnailColumns(image)).size()) >= photos.photos + 1;
    });
    ASSERT_EQ(static_cast<int>(cells.size()), photos.photos + 1);
    ASSERT_TRUE(Activate(*frame));
    // The project shows first, before the photos.
    Click(frame->client.x + cells.front(), frame->client.y + 120);
    std::this_thread::sleep_for(800ms);
    PressKeys({"alt+a"});
    std::this_thread::sleep_for(800ms);
    PressKeys({"d"});
    std::optional<WindowInfo> sheet = program.WaitForWindow(TitleIs("Print Photos"), 15000ms);
    ASSERT_TRUE(sheet) << "Edit Print opened no print dialog\n" << DescribeWindows(program.Pid());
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
    const std::filesystem::path pdf = std::filesystem::canonical(folder.Path()) / "project.pdf";
    Click(rect.x + 190, rect.y + rect.height - 23);
    const std::optional<WindowInfo> save = program.WaitForWindow(IsNoneOf({frame->id, sheet->id}), 10000ms);
    ASSERT_TRUE(save) << "OK asked for no file\n" << DescribeWindows(program.Pid());
    WaitUntilSettled(save->id);
    TypeText(pdf.string());
    PressKeys({"Return"});
    for (int i = 0; i < 100 && PdfPageCount(pdf) < 0; ++i)
        std::this_thread::sleep_for(200ms);
    EXPECT_EQ(PdfPageCount(pdf), (photos.photos + 5) / 6) << program.Diagnostics();
    const auto tags = ExitAndReadAlbumTags(program, *frame, *album);
    ASSERT_TRUE(tags);
    EXPECT_EQ(AlbumReportLines(*album, "printjob "),
              std::vector<std::string>{"1 2x3 1 " + std::to_string(photos.photos)});
}

} // namespace
} // namespace Desktop
