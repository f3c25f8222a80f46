// Printers' device contexts: a document printed into a PDF file has its pages and its text,
// the measures agree with the paper, the printing calls keep their order, and the print
// set-up dialog gives a context only for a printer there is.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/LastError.h"
#include "platform/gdi/Gdi.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/printing/Printer.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

// The same start as in the menu tests: the host is chosen while globals are set up, before a test
// asks for a printer.
const bool g_qt = TestSupport::UseQtHost();

// Reads in binary mode, as a PDF mixes text with compressed bytes. A file that cannot be opened
// gives an empty string, so the comparisons that follow fail instead of this function.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What a PDF file written by the printer shows: its pages' texts, decoded through the fonts'
// character maps.
class PdfText {
public:
    // Works in two passes over the streams: first the character maps, then the pages. A font's map
    // may stand later in the file than the page that uses it, so decoding at first sight could
    // miss it.
    explicit PdfText(const std::string& file)
    {
        const QByteArray bytes = QByteArray::fromStdString(file);
        std::vector<QByteArray> streams;
        // The search also stops at the "stream" inside each "endstream", three characters in, and
        // the check below skips those.
        for (qsizetype at = bytes.indexOf("stream"); at >= 0; at = bytes.indexOf("stream", at + 1)) {
            if (at >= 3 && bytes.mid(at - 3, 3) == "end")
                continue;
            // The data begins after the line end that follows the keyword. With no line end left,
            // indexOf gives -1 and start becomes 0, which the test below takes as the end of the
            // search.
            const qsizetype start = bytes.indexOf('\n', at) + 1;
            const qsizetype end = bytes.indexOf("endstream", start);
            if (start <= 0 || end < 0)
                break;
            // The four bytes put in front of compressed data are the size in big-endian order,
            // 0x00100000, or one megabyte. Data that cannot be inflated comes back empty and adds
            // neither a map nor a page.
            const QByteArray data = bytes.mid(start, end - start);
            // Compressed streams start with the zlib header; Qt's inflater wants the size
            // first, and a generous guess does.
            streams.push_back(data.startsWith('\x78') ? qUncompress(QByteArray::fromHex("00100000") + data) : data);
        }
        for (const QByteArray& s : streams)
            ReadCharacterMap(s);
        // A stream that shows text counts as a page, in the order of the file; a page without text
        // does not appear in the list at all.
        for (const QByteArray& s : streams)
            if (s.contains(" Tj"))
                pages.push_back(Decode(s));
    }

    std::vector<std::string> pages;

private:
    void ReadCharacterMap(const QByteArray& s)
    {
        const QString text = QString::fromLatin1(s);
        // Matches a range with a list of characters. From "<0003> <0005> [<0041> <0042> <0043>]"
        // glyph 3 becomes A, 4 becomes B and 5 becomes C: counting starts at the first code and
        // follows the list, so the range's end is not needed.
        static const QRegularExpression range(QStringLiteral("<([0-9A-F]{4})> <([0-9A-F]{4})> \\[([^\\]]*)\\]"));
        for (auto match = range.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            int glyph = m.captured(1).toInt(nullptr, 16);
            static const QRegularExpression code(QStringLiteral("<([0-9A-F]{4})>"));
            const QString list = m.captured(3);
            for (auto each = code.globalMatch(list); each.hasNext();)
                m_map[glyph++] = static_cast<char>(each.next().captured(1).toInt(nullptr, 16));
        }
        // Matches a single glyph with its character. The line end required after the second code
        // keeps it off the range form, where a bracket follows.
        static const QRegularExpression single(QStringLiteral("<([0-9A-F]{4})> <([0-9A-F]{4})>\\n"));
        for (auto match = single.globalMatch(text); match.hasNext();) {
            const auto m = match.next();
            m_map[m.captured(1).toInt(nullptr, 16)] = static_cast<char>(m.captured(2).toInt(nullptr, 16));
        }
    }

    std::string Decode(const QByteArray& content) const
    {
        std::string out;
        // Text is shown as a run of four-digit glyph numbers, so "<00030004> Tj" is glyphs 3 and
        // 4. An incomplete group at the end is dropped, and a glyph without a map entry shows as a
        // question mark so that it fails a comparison visibly.
        static const QRegularExpression shown(QStringLiteral("<([0-9A-F]+)> Tj"));
        for (auto match = shown.globalMatch(QString::fromLatin1(content)); match.hasNext();) {
            const QString hex = match.next().captured(1);
            for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                const auto found = m_map.find(hex.mid(i, 4).toInt(nullptr, 16));
                const char c = found != m_map.end() ? found->second : '?';
                // A tab from the character map is taken as a space, so expected texts can be
                // written with plain spaces. Runs are joined without anything between them.
                out += c == '\t' ? ' ' : c;
            }
        }
        return out;
    }

    // One map serves the whole file, and a later entry for a glyph number replaces an earlier one.
    // That suits documents whose text is in one font, as DrawLine writes them.
    std::map<int, char> m_map;
};

void DrawLine(HDC dc, int y, const char16_t* text)
{
    LOGFONT font{};
    // Twelve points are a sixth of an inch, so at 600 dots an inch this is -100. The minus sign
    // asks for the height of the characters without the font's internal leading.
    font.lfHeight = -GetDeviceCaps(dc, LOGPIXELSY) / 6; // 12 points
    // Copies the five letters without a terminator; the zeroed structure supplies it.
    std::copy_n(u"Arial", 5, font.lfFaceName);
    HFONT handle = CreateFontIndirect(&font);
    HGDIOBJ old = SelectObject(dc, handle);
    TextOut(dc, GetDeviceCaps(dc, LOGPIXELSX) / 2, y, text, static_cast<int>(std::char_traits<char16_t>::length(text)));
    // The old font goes back first, because a font must not be deleted while a context has it
    // selected.
    SelectObject(dc, old);
    DeleteObject(handle);
}

TEST(PrinterDC, ATwoPageDocumentIsPrintedIntoAPdfFile)
{
    TestSupport::TestFolder folder;
    const std::filesystem::path file = folder / "two pages.pdf";
    HDC dc = CreateDC(nullptr, u"Lumivault test printer", CString(file.u16string()), nullptr);
    ASSERT_NE(dc, nullptr);
    // The calls must come in the order document, page, page end, document end. The checks in this
    // test try a step too early or twice, and such a step must fail without spoiling the document
    // that follows.
    EXPECT_EQ(StartPage(dc), SP_ERROR) << "no page before the document";
    DOCINFO info;
    info.lpszDocName = u"Two pages";
    EXPECT_GT(StartDoc(dc, &info), 0);
    EXPECT_EQ(StartDoc(dc, &info), SP_ERROR) << "one document at a time";
    ASSERT_GT(StartPage(dc), 0);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    DrawLine(dc, 100, u"First page");
    EXPECT_GT(EndPage(dc), 0);
    // Drawn while no page is open, so it must leave no trace: the pages below hold the other two
    // texts and nothing else.
    DrawLine(dc, 100, u"Between pages");
    ASSERT_GT(StartPage(dc), 0);
    DrawLine(dc, 400, u"Second page");
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_TRUE(DeleteDC(dc));

    const PdfText pdf(ReadFile(file));
    EXPECT_EQ(pdf.pages, (std::vector<std::string>{"First page", "Second page"}));
    // Checks the count in the PDF's own page tree, which would also reveal an empty page that
    // PdfText leaves out.
    EXPECT_NE(ReadFile(file).find("/Count 2"), std::string::npos);
}

DEVMODE PaperMode(short paper, short orientation)
{
    DEVMODE mode;
    mode.dmPaperSize = paper;
    mode.dmOrientation = orientation;
    return mode;
}

TEST(PrinterDC, MeasuresAgreeWithThePaper)
{
    // Landscape A4 is the same paper with its sides exchanged, so the size must follow the
    // orientation and not just the paper's code.
    const struct {
        short paper, orientation;
        double widthMm, heightMm;
    } cases[] = {
        {DMPAPER_A4, DMORIENT_PORTRAIT, 210, 297},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, 297, 210},
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, 215.9, 279.4},
        {DMPAPER_A5, DMORIENT_PORTRAIT, 148, 210},
    };
    TestSupport::TestFolder folder;
    for (const auto& c : cases) {
        // Joins the two codes into one number for the failure text: A4 is 9 and portrait is 1,
        // which gives 91.
        SCOPED_TRACE(c.paper * 10 + c.orientation);
        const DEVMODE mode = PaperMode(c.paper, c.orientation);
        // An information context, for asking measures only; the file name goes with it to show
        // that nothing gets written there.
        HDC dc = CreateIC(nullptr, u"Lumivault test printer", CString((folder / "measure.pdf").u16string()), &mode);
        ASSERT_NE(dc, nullptr);
        const int dpiX = GetDeviceCaps(dc, LOGPIXELSX), dpiY = GetDeviceCaps(dc, LOGPIXELSY);
        EXPECT_GE(dpiX, 300);
        EXPECT_EQ(dpiX, dpiY);
        EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
        // The physical size is the whole sheet in dots. At 300 dots an inch A4 is 210 * 300 /
        // 25.4, about 2480 dots wide, and the allowed point is about 4 dots.
        const int width = GetDeviceCaps(dc, PHYSICALWIDTH), height = GetDeviceCaps(dc, PHYSICALHEIGHT);
        // Paper sizes are whole points, so millimetres agree within a point.
        EXPECT_NEAR(width, c.widthMm * dpiX / 25.4, dpiX / 72.0);
        EXPECT_NEAR(height, c.heightMm * dpiY / 25.4, dpiY / 72.0);
        const int left = GetDeviceCaps(dc, PHYSICALOFFSETX), top = GetDeviceCaps(dc, PHYSICALOFFSETY);
        const int horz = GetDeviceCaps(dc, HORZRES), vert = GetDeviceCaps(dc, VERTRES);
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_GT(horz, width / 2);
        EXPECT_GT(vert, height / 2);
        // The printable area and its offset must fit on the sheet; the comparisons above keep it
        // from being trivially small.
        EXPECT_LE(left + horz, width);
        EXPECT_LE(top + vert, height);
        // These two sizes are whole millimetres, so they may differ from the exact value by up to
        // one.
        EXPECT_NEAR(GetDeviceCaps(dc, HORZSIZE), horz * 25.4 / dpiX, 1);
        EXPECT_NEAR(GetDeviceCaps(dc, VERTSIZE), vert * 25.4 / dpiY, 1);
        RECT clip{};
        GetClipBox(dc, &clip);
        EXPECT_EQ(clip.right - clip.left, horz) << "the context's surface is the printable area";
        // A context for measuring starts no document.
        EXPECT_EQ(StartDoc(dc, nullptr), SP_ERROR);
        DeleteDC(dc);
    }
    // Looked at after the loop, when each context has been used and deleted, so a file made late
    // would be found as well.
    EXPECT_FALSE(std::filesystem::exists(folder / "measure.pdf"));
}

// The PDF printer leaves an edge unprinted as a printer's driver does, and what fills its
// printable area lands exactly there on the paper.
TEST(PrinterDC, ThePdfPrinterPrintsInsideAMarginAllRound)
{
    // The page is drawn by an outside tool to see where the ink really lands, so the test is
    // skipped where that tool is missing.
    if (std::system("command -v pdftoppm >/dev/null") != 0)
        GTEST_SKIP() << "poppler-utils is not installed (tools/install-deps)";
    const struct {
        short paper, orientation;
    } cases[] = {{DMPAPER_A4, DMORIENT_PORTRAIT}, {DMPAPER_LETTER, DMORIENT_PORTRAIT}, {DMPAPER_A4, DMORIENT_LANDSCAPE}};
    TestSupport::TestFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper * 10 + c.orientation);
        const DEVMODE mode = PaperMode(c.paper, c.orientation);
        const std::filesystem::path file = folder / "filled.pdf";
        HDC dc = CreateDC(nullptr, PDF_PRINTER_NAME, CString(file.u16string()), &mode);
        ASSERT_NE(dc, nullptr);
        const int dpi = GetDeviceCaps(dc, LOGPIXELSX);
        const int width = GetDeviceCaps(dc, PHYSICALWIDTH), height = GetDeviceCaps(dc, PHYSICALHEIGHT);
        const int left = GetDeviceCaps(dc, PHYSICALOFFSETX), top = GetDeviceCaps(dc, PHYSICALOFFSETY);
        const int horz = GetDeviceCaps(dc, HORZRES), vert = GetDeviceCaps(dc, VERTRES);
        // A sixth of an inch on every side.
        EXPECT_EQ(left, dpi / 6);
        EXPECT_EQ(top, dpi / 6);
        EXPECT_EQ(width - left - horz, dpi / 6);
        EXPECT_EQ(height - top - vert, dpi / 6);
        ASSERT_GT(StartDoc(dc, nullptr), 0);
        ASSERT_GT(StartPage(dc), 0);
        // The origin is the corner of the printable area, not of the paper, so this rectangle
        // leaves the margins blank without adding any offset.
        const RECT all{0, 0, horz, vert};
        HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
        FillRect(dc, &all, black);
        EndPage(dc);
        EXPECT_GT(EndDoc(dc), 0);
        DeleteDC(dc);
        DeleteObject(black);

        // At 60 dots an inch the margin is 10 dots.
        const std::string picture = (folder / "filled").string();
        // With -singlefile the tool adds no page number to the name, so the picture is found as
        // filled.pgm. The quotes keep a path with spaces in one piece.
        ASSERT_EQ(std::system(("pdftoppm -r 60 -gray -singlefile '" + file.string() + "' '" + picture + "'").c_str()), 0);
        const QImage page(QString::fromStdString(picture + ".pgm"));
        ASSERT_FALSE(page.isNull());
        const auto inked = [&](int x, int y) { return qGray(page.pixel(x, y)) < 128; };
        const int w = page.width(), h = page.height();
        // A sixth of 60 dots is 10, so dots 0 to 9 are blank and dot 10 is the first with ink.
        // From the far side the last 10 dots, from w - 10 on, are blank and w - 11 is inked.
        // Testing both neighbours catches a shift of a single dot.
        EXPECT_FALSE(inked(9, h / 2));
        EXPECT_TRUE(inked(10, h / 2));
        EXPECT_TRUE(inked(w - 11, h / 2));
        EXPECT_FALSE(inked(w - 10, h / 2));
        EXPECT_FALSE(inked(w / 2, 9));
        EXPECT_TRUE(inked(w / 2, 10));
        EXPECT_TRUE(inked(w / 2, h - 11));
        EXPECT_FALSE(inked(w / 2, h - 10));
    }
}

TEST(PrinterDC, AnAbortedDocumentLeavesNoFile)
{
    TestSupport::TestFolder folder;
    const std::filesystem::path file = folder / "aborted.pdf";
    CDC dc;
    // The wrapper takes over the new handle, and the DeleteDC at the end of the test releases it.
    ASSERT_TRUE(dc.Attach(CreateDC(nullptr, u"Lumivault test printer", CString(file.u16string()), nullptr)));
    EXPECT_EQ(dc.AbortDoc(), SP_ERROR) << "no document to abort";
    EXPECT_GT(dc.StartDoc(u"Aborted"), 0);
    EXPECT_GT(dc.StartPage(), 0);
    DrawLine(dc, 100, u"Never printed");
    EXPECT_GT(dc.AbortDoc(), 0);
    // Aborting has to remove what was already started, page and drawing included, and afterwards
    // there is no document left to end.
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(dc.EndDoc(), SP_ERROR);

    // The document's output names the file, whatever the context's was.
    const std::filesystem::path other = folder / "redirected.pdf";
    DOCINFO info;
    // Kept in a named variable because info holds just a pointer to its characters, which must
    // stay valid through StartDoc.
    const CString output(other.u16string());
    info.lpszOutput = output;
    // The same context starts a second document, so an abort must leave it usable.
    EXPECT_GT(dc.StartDoc(&info), 0);
    EXPECT_GT(dc.StartPage(), 0);
    DrawLine(dc, 100, u"Redirected");
    EXPECT_GT(dc.EndDoc(), 0) << "ends the page left open";
    EXPECT_EQ(PdfText(ReadFile(other)).pages, std::vector<std::string>{"Redirected"});
    dc.DeleteDC();
}

TEST(PrinterDC, OnlyPrintersThereAreGiveContexts)
{
    EXPECT_EQ(CreateDC(nullptr, u"No such printer", nullptr, nullptr), nullptr) << "and no file to print into";
    EXPECT_EQ(CreateDC(nullptr, nullptr, nullptr, nullptr), nullptr);
    // The screen is asked for by the name DISPLAY and gets a context, but it reports a display's
    // technology and refuses documents.
    HDC screen = CreateDC(u"DISPLAY", u"DISPLAY", nullptr, nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, TECHNOLOGY), DT_RASDISPLAY);
    EXPECT_EQ(StartDoc(screen, nullptr), SP_ERROR) << "the screen prints nothing";
    DeleteDC(screen);

    // The set-up dialog asked for a context on a printer the system lacks ends as cancelled.
    SetCommonDialogAnswer([](const CommonDialogRequest&) {
        // Stands in for the user: OK is pressed with a printer the system does not have, so the
        // failure must come from making the context.
        CommonDialogAnswer answer;
        answer.ok = TRUE;
        answer.printerName = u"No such printer";
        return std::optional<CommonDialogAnswer>(answer);
    });
    // PD_RETURNDC makes the dialog open a context for the chosen printer. As that fails, the OK
    // turns into a cancel, and the extended error tells it from a user's own cancel.
    CPrintDialog dialog(FALSE, PD_RETURNDC);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_CREATEICFAILURE));
    EXPECT_EQ(dialog.GetPrinterDC(), nullptr);
    // The same answer without the flag: no context is asked for, so the unknown name does no harm
    // and OK stands.
    CPrintDialog withoutContext(FALSE);
    EXPECT_EQ(withoutContext.DoModal(), IDOK);
    EXPECT_EQ(withoutContext.GetPrinterDC(), nullptr);
    // The answer is shared by the dialogs that come later, so it is taken back for the tests after
    // this one.
    SetCommonDialogAnswer(nullptr);
}

} // namespace

namespace {

TEST(SystemPrinters, AreThePrintersQtListsWithTheDefaultMarked)
{
    // Odd starting values, so a call that leaves its results unset is noticed when they are used
    // below.
    DWORD needed = 12345, count = 12345;
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    // Asks for the size first: with no buffer the call fails but reports the bytes needed, unless
    // there is nothing to list.
    const BOOL fitted = EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 4, nullptr, 0, &needed, &count);
    EXPECT_EQ(fitted, printers.isEmpty() ? TRUE : FALSE) << "nothing to list fits in no buffer";
    if (!fitted) {
        EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    }
    // The 16 bytes on top keep the buffer from being empty when there are no printers; the call is
    // still told the exact size it asked for.
    std::vector<BYTE> buffer(needed + 16);
    ASSERT_TRUE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 4, buffer.data(), needed, &needed, &count));
    ASSERT_EQ(count, static_cast<DWORD>(printers.size()));
    // The records stand one after another at the start of the buffer, so the count just checked is
    // the limit for reading them. The names are compared in Qt's order.
    const auto* records = reinterpret_cast<const PRINTER_INFO_4*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        EXPECT_EQ(CString(records[i].pPrinterName).ToUtf8(), printers[static_cast<int>(i)].printerName().toStdString());
        EXPECT_EQ((records[i].Attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0, printers[static_cast<int>(i)].isDefault());
    }
    EXPECT_FALSE(EnumPrinters(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count)) << "level 4 only";

    TCHAR name[256] = {};
    DWORD length = 256;
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    EXPECT_EQ(GetDefaultPrinter(name, &length), defaultName.isEmpty() ? FALSE : TRUE);
    if (defaultName.isEmpty()) {
        EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    } else {
        EXPECT_EQ(CString(name).ToUtf8(), defaultName.toStdString());
        // Room for one character cannot hold a name and its terminator. The call must fail and
        // report the full length with the terminator: a name of 7 characters needs 8.
        DWORD tooShort = 1;
        EXPECT_FALSE(GetDefaultPrinter(name, &tooShort));
        EXPECT_EQ(tooShort, static_cast<DWORD>(defaultName.size() + 1));
    }
}

} // namespace
