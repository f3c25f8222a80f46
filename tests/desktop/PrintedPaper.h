#pragma once
// Printing to the PDF printer as a user does, and what lands on its paper: the page set-up behind
// the print dialog's Properties chooses the paper, and a page of the PDF, rendered by pdftoppm,
// tells where its ink lies.
#include <QImage>
#include <QRect>
#include <QSize>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/desktop/RunningProgram.h"

namespace Desktop {

// What pdfinfo tells of the file's page count; -1 when it cannot read it.
int PdfPageCount(const std::filesystem::path& pdf);

// OK on the print sheet, and the PDF printer's file named in its save dialog (the one window that
// is none of the known ones): the pages of the file once written, -1 when it was not.
int PrintSheetToPdf(RunningProgram& program, const WindowInfo& sheet, std::vector<unsigned long> known,
                    const std::filesystem::path& pdf);

// Properties on the print dialog's General page, the paper's name ("A4", "Letter") typed into
// its size list, Landscape when asked, and OK. False when the page
// set-up did not come and go.
bool ChoosePaper(const RunningProgram& program, const WindowInfo& sheet, const std::vector<unsigned long>& others,
                 const std::string& paper, bool landscape);

// One page of a PDF at `dpi` dots an inch: the paper's size and the box round every dot darker
// than paper white (empty on a blank page).
struct InkOnPaper {
    QSize paper;
    QRect ink;
};
std::optional<InkOnPaper> ReadInk(const std::filesystem::path& pdf, int page, int dpi);
// One page of a PDF at `dpi` dots an inch, in colour or in grey, as pdftoppm renders it.
std::optional<QImage> RenderPage(const std::filesystem::path& pdf, int page, int dpi, bool colour);

// The PDF printer's unprintable edge: a sixth of an inch.
inline constexpr double kPrinterMarginInches = 1.0 / 6.0;

} // namespace Desktop
