// The paper chosen through the print dialog's page set-up, and the ink of a PDF's page.
#include "tests/desktop/PrintedPaper.h"

#include <QImage>

#include <cstdlib>
#include <thread>

#include "tests/desktop/XDisplay.h"

namespace Desktop {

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
    if (right >= 0)
        ink.ink = QRect(QPoint(left, top), QPoint(right, bottom));
    return ink;
}

} // namespace Desktop
