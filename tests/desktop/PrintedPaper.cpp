// The sheet printed to a PDF file, the paper chosen through the print dialog's page set-up, and
// the ink of a PDF's page.
#include "tests/desktop/PrintedPaper.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <thread>

#include "tests/desktop/XDisplay.h"

namespace Desktop {

// Works the print sheet and its page set-up through clicks at fixed pixel offsets and typed keys,
// then checks the outcome with the command-line tools pdfinfo and pdftoppm. PrintSheetToPdf polls
// PdfPageCount until the written file can be read, and ReadInk scans the grey picture that
// RenderPage makes. Paths stand between single quotes in the shell commands, so that spaces in
// them do not split the argument.
int PdfPageCount(const std::filesystem::path& pdf)
{
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return -1;
    char line[512];
    int pages = -1;
    // With no "Pages:" line, as when pdfinfo fails and its complaint goes to /dev/null, the count
    // stays -1. A line "Pages:   3" gives 3.
    while (std::fgets(line, sizeof(line), pipe) != nullptr) {
        std::cmatch match;
        if (std::regex_search(line, match, std::regex("^Pages:\\s+(\\d+)")))
            pages = std::stoi(match[1].str());
    }
    pclose(pipe);
    return pages;
}

int PrintSheetToPdf(RunningProgram& program, const WindowInfo& sheet, std::vector<unsigned long> known,
                    const std::filesystem::path& pdf)
{
    const ScreenRect frame = sheet.Frame();
    Click(frame.x + 190, frame.y + frame.height - 23);
    // The sheet may still be open, so it joins the known windows; otherwise the wait could return
    // the sheet itself as the save dialog.
    known.push_back(sheet.id);
    const std::optional<WindowInfo> save = program.WaitForWindow(IsNoneOf(std::move(known)), 10000ms);
    if (!save) {
        ADD_FAILURE() << "OK asked for no file\n" << DescribeWindows(program.Pid());
        return -1;
    }
    WaitUntilSettled(save->id);
    TypeText(pdf.string());
    PressKeys({"Return"});
    int pages = -1;
    // An absent or half-written file that pdfinfo rejects gives -1 and is tried again, up to 100
    // times with 200 ms between, so about 20 seconds.
    for (int i = 0; i < 100 && (pages = PdfPageCount(pdf)) < 0; ++i)
        std::this_thread::sleep_for(200ms);
    return pages;
}

bool ChoosePaper(const RunningProgram& program, const WindowInfo& sheet, const std::vector<unsigned long>& others,
                 const std::string& paper, bool landscape)
{
    const ScreenRect frame = sheet.Frame();
    if (!Activate(sheet))
        return false;
    Click(frame.x + 357, frame.y + 88);
    std::vector<unsigned long> known = others;
    known.push_back(sheet.id);
    std::optional<WindowInfo> setup = program.WaitForWindow(IsNoneOf(known), 10000ms);
    // The settled reading replaces the first one, so the clicks below use the place where the
    // window came to rest.
    if (!setup || !(setup = WaitUntilSettled(setup->id)))
        return false;
    SaveShot("page-setup", setup->Frame());
    // The size list has the focus when the set-up opens; from its last entry a typed name goes
    // round to the first size of that name from the top (A4 before "A4 Extra", "Letter / ANSI A"
    // before "Letter Extra").
    PressKeys({"End"});
    TypeText(paper);
    std::this_thread::sleep_for(300ms);
    const ScreenRect box = setup->Frame();
    if (landscape)
        Click(box.x + 33, box.y + 222);
    std::this_thread::sleep_for(300ms);
    SaveShot("page-setup-chosen", box);
    Click(box.x + box.width - 139, box.y + box.height - 29);
    return WaitForWindowGone(setup->id, 5000ms);
}

std::optional<QImage> RenderPage(const std::filesystem::path& pdf, int page, int dpi, bool colour)
{
    // The picture lies beside the PDF: "out.pdf" becomes "out-page.pgm" in grey or "out-page.ppm"
    // in colour. The page number is not in the name, so a later page overwrites an earlier one.
    const std::filesystem::path picture = pdf.parent_path() / (pdf.stem().string() + "-page");
    const std::string command = "pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + (colour ? "" : " -gray") + " -singlefile '" + pdf.string() +
                                "' '" + picture.string() + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    const QImage image(QString::fromStdString(picture.string() + (colour ? ".ppm" : ".pgm")));
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<InkOnPaper> ReadInk(const std::filesystem::path& pdf, int page, int dpi)
{
    const std::optional<QImage> rendered = RenderPage(pdf, page, dpi, false);
    if (!rendered)
        return std::nullopt;
    const QImage& image = *rendered;
    // The box starts inside out, so the first dark dot sets all four edges, and `right` still at
    // -1 afterwards means a blank page.
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 250) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    InkOnPaper ink{image.size(), QRect()};
    // QRect takes both corners as part of the box: ink from column 10 to column 19 is 10 wide.
    if (right >= 0)
        ink.ink = QRect(QPoint(left, top), QPoint(right, bottom));
    return ink;
}

} // namespace Desktop
