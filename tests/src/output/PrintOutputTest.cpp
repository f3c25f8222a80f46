// Real output: a contact sheet printed through the view's print run on the PDF printer, its file
// asked with the save dialog, read back with poppler's tools: its pages, each cell's picture in
// its photo's colour where the layout put it, and white paper between the cells.
#include "tests/src/output/PrintFixture.h"

#include "src/output/PrintJobView.h"

#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/printing/Printer.h"
#include "platform/uihost/printing/ViewPrinting.h"

#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe))
            output += buffer.data();
        pclose(pipe);
    }
    return output;
}

class PrintOutputTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        // The system's printers, the PDF printer among them, and it chosen.
        m_printer.reset();
        OCSystemPrinters* printers = OCSystemPrinters::Instance();
        printers->CheckForNew();
        printers->SetCurPrinter(printers->FindPrintNumByName(PDF_PRINTER_NAME));
    }
    void TearDown() override
    {
        SetCommonDialogAnswer(nullptr);
        OCSystemPrinters::Instance()->SetCurPrinter(-1);
        PrintFixture::TearDown();
    }
    // Answers the PDF printer's save dialog with the file, counting the questions.
    void AnswerSaveWith(const std::filesystem::path& file)
    {
        SetCommonDialogAnswer([this, file](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
            if (request.kind != CommonDialogRequest::FileSave)
                return std::nullopt;
            ++m_questions;
            CommonDialogAnswer answer;
            answer.ok = TRUE;
            answer.paths.push_back(CString::FromUtf8(file.string()));
            return answer;
        });
    }
    int m_questions = 0;
};

COLORREF ColourOf(int i) { return RGB((i * 53) % 200 + 30, (i * 97) % 200 + 30, (i * 31) % 200 + 30); }

TEST_F(PrintOutputTest, AContactSheetOfThirteenPhotosIsATwoPagePdfWithEachPictureInItsCell)
{
    if (Shell("command -v pdfinfo pdftoppm").empty())
        GTEST_SKIP() << "poppler-utils is not installed (tools/install-deps)";
    for (int i = 0; i < 13; ++i)
        AddPhoto(CSize(400, 300), ColourOf(i));
    Kernel::CPtr<PrintInfo> job = NewJob();
    ASSERT_EQ(job->GetPrinter()->GetPrinterName(), CString(PDF_PRINTER_NAME));
    job->ResetToDefaults();
    ASSERT_EQ(job->GetPageCount(), 2);
    const std::filesystem::path pdf = m_folder / "sheet.pdf";
    AnswerSaveWith(pdf);
    PrintJobView view;
    view.SetPrintJob(job);
    ASSERT_TRUE(view.OnFilePrint());
    EXPECT_EQ(m_questions, 1);
    ASSERT_TRUE(std::filesystem::exists(pdf));

    const std::string info = Shell("pdfinfo '" + pdf.string() + "'");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;
    Shell("pdftoppm -r 50 -png '" + pdf.string() + "' '" + (m_folder / "page").string() + "'");
    // Pictures of the pages to look at, where the run asks for them.
    if (const char* shots = std::getenv("LUMIVAULT_PRINT_SHOTS"))
        for (const char* name : {"page-1.png", "page-2.png"})
            std::filesystem::copy_file(m_folder / name, std::filesystem::path(shots) / name,
                                       std::filesystem::copy_options::overwrite_existing);
    // The printer's pixels are 600 an inch, the pictures' 50.
    constexpr double scale = 50.0 / 600.0;
    for (int p = 0; p < 2; ++p) {
        const QImage page(QString::fromStdString((m_folder / ("page-" + std::to_string(p + 1) + ".png")).string()));
        ASSERT_FALSE(page.isNull()) << p;
        const PrintInfoPage* built = job->GetPageAt(p);
        EXPECT_GT(built->GetOffset().x, 0) << "the PDF printer leaves a margin, as a printer does";
        for (int s = 0; s < built->GetItemCount(); ++s) {
            // The printer's context starts at the printable area, the picture at the paper's corner.
            CRect cell = built->GetItemAt(s)->GetOutputRect();
            cell.OffsetRect(built->GetOffset().x, built->GetOffset().y);
            const QRgb centre = page.pixel(int(cell.CenterPoint().x * scale), int(cell.CenterPoint().y * scale));
            const int index = p * 12 + s;
            if (index < 13) {
                const COLORREF wanted = ColourOf(index);
                EXPECT_NEAR(qRed(centre), GetRValue(wanted), 8) << p << " " << s;
                EXPECT_NEAR(qGreen(centre), GetGValue(wanted), 8) << p << " " << s;
                EXPECT_NEAR(qBlue(centre), GetBValue(wanted), 8) << p << " " << s;
            } else {
                EXPECT_EQ(centre & 0xFFFFFFu, 0xFFFFFFu) << p << " " << s;
            }
            // Between a cell and the next one in its row lies the paper.
            if (s % 3 != 2) {
                CRect next = built->GetItemAt(s + 1)->GetOutputRect();
                next.OffsetRect(built->GetOffset().x, built->GetOffset().y);
                const QRgb between =
                    page.pixel(int((cell.right + next.left) / 2 * scale), int(cell.CenterPoint().y * scale));
                EXPECT_GT(qRed(between), 245) << p << " " << s;
                EXPECT_GT(qGreen(between), 245) << p << " " << s;
                EXPECT_GT(qBlue(between), 245) << p << " " << s;
            }
        }
    }
}

TEST_F(PrintOutputTest, CopiesOnThePdfPrinterRepeatThePagesAndACancelledQuestionPrintsNothing)
{
    if (Shell("command -v pdfinfo").empty())
        GTEST_SKIP() << "poppler-utils is not installed (tools/install-deps)";
    for (int i = 0; i < 2; ++i)
        AddPhoto(CSize(40, 30), ColourOf(i));
    Kernel::CPtr<PrintInfo> job = NewJob();
    job->ResetToDefaults();
    job->SetRowsColumns(1, 1);
    job->SetCopies(3);
    const std::filesystem::path pdf = m_folder / "copies.pdf";
    AnswerSaveWith(pdf);
    PrintJobView view;
    view.SetPrintJob(job);
    ASSERT_TRUE(view.OnFilePrint());
    EXPECT_NE(Shell("pdfinfo '" + pdf.string() + "'").find("Pages:           6"), std::string::npos);

    SetCommonDialogAnswer([](const CommonDialogRequest&) -> std::optional<CommonDialogAnswer> {
        return CommonDialogAnswer{};
    });
    std::filesystem::remove(pdf);
    EXPECT_FALSE(view.OnFilePrint());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

// Prints three pages on the PDF printer into a file; the second page fails.
class FailingView : public CView {
public:
    explicit FailingView(const std::filesystem::path& file) : m_file(CString::FromUtf8(file.string())) {}
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        info->m_pPD->m_pd.nFromPage = 1;
        info->m_pPD->m_pd.nToPage = 3;
        info->m_strOutput = m_file;
        info->m_pPD->m_pd.hDC = ::CreateDC(nullptr, PDF_PRINTER_NAME, nullptr, nullptr);
        return TRUE;
    }
    void OnPrint(CDC*, CPrintInfo* info) override
    {
        printed.push_back(static_cast<int>(info->m_nCurPage));
        if (info->m_nCurPage == 2)
            info->m_bContinuePrinting = FALSE;
    }
    std::vector<int> printed;

private:
    CString m_file;
};

TEST_F(PrintOutputTest, APageThatFailsDropsTheDocumentAndLeavesNoFile)
{
    const std::filesystem::path pdf = m_folder / "failed.pdf";
    int asked = 0;
    SetCommonDialogAnswer([&](const CommonDialogRequest&) -> std::optional<CommonDialogAnswer> {
        ++asked;
        return CommonDialogAnswer{};
    });
    FailingView view(pdf);
    EXPECT_FALSE(view.OnFilePrint());
    EXPECT_EQ(view.printed, (std::vector<int>{1, 2}));
    EXPECT_FALSE(std::filesystem::exists(pdf));
    // The file the run names is used without asking.
    EXPECT_EQ(asked, 0);
}

} // namespace
