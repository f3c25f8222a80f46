// Printers' device contexts: a QPrinter and the painter of its current document behind the
// drawing layer's target, with the printer's resolution, paper and margins as its measures.
#include "platform/uihost/printing/Printer.h"

#include <QComboBox>
#include <QFile>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>

#include <algorithm>
#include <memory>

#include "platform/core/LastError.h"
#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/printing/PrinterPaper.h"

namespace {

using CommonDialogHost::FromQString;
using CommonDialogHost::ToQString;

// The resolution of a printer that prints into a file: that of a common laser printer.
constexpr int kFileResolution = 600;
// The PDF printer's unprintable edge, in points.
constexpr double kFileMargin = 12.0;

// Owns one QPrinter and the painter that is active on it while a document is open. The measures
// come from the printer's page layout and work at any time; drawing is possible only between the
// start and the end of a page. A measure-only target answers the same measures but refuses to
// start a document.
class PrinterTarget : public PrintTarget {
public:
    PrinterTarget(std::unique_ptr<QPrinter> printer, bool measureOnly, bool asksForFile)
        : m_printer(std::move(printer)), m_measureOnly(measureOnly), m_asksForFile(asksForFile)
    {
    }
    // An open document is dropped here, while the printer and painter still exist; AbortDocument
    // needs both.
    ~PrinterTarget() override
    {
        if (inDocument)
            AbortDocument();
    }
    PrinterTarget(const PrinterTarget&) = delete;
    PrinterTarget& operator=(const PrinterTarget&) = delete;

    // Null outside a page, even when the document is open and the painter active.
    QPainter* GetPainter() override { return inPage && m_painter.isActive() ? &m_painter : nullptr; }

    SIZE GetDeviceSize() const override
    {
        const QRect paint = PaintRect();
        return SIZE{paint.width(), paint.height()};
    }

    bool GetCapability(int index, int& value) const override
    {
        const int resolution = m_printer->resolution();
        const QRect full = m_printer->pageLayout().fullRectPixels(resolution);
        const QRect paint = PaintRect();
        switch (index) {
        case HORZRES: value = paint.width(); return true;
        case VERTRES: value = paint.height(); return true;
        // Pixels to millimetres, rounded to the nearest: 4800 pixels at 600 dpi are 203.2 mm, so
        // the value is 203.
        case HORZSIZE: value = static_cast<int>(paint.width() * 25.4 / resolution + 0.5); return true;
        case VERTSIZE: value = static_cast<int>(paint.height() * 25.4 / resolution + 0.5); return true;
        case LOGPIXELSX:
        case LOGPIXELSY: value = resolution; return true;
        case PHYSICALWIDTH: value = full.width(); return true;
        case PHYSICALHEIGHT: value = full.height(); return true;
        // The offset from the paper's edge to the printable area; the PDF printer's 12 point
        // margin gives 12 / 72 * 600 = 100 pixels.
        case PHYSICALOFFSETX: value = paint.left(); return true;
        case PHYSICALOFFSETY: value = paint.top(); return true;
        default: return false;
        }
    }

    // An explicit output file wins over the save dialog. With neither, the document goes to the
    // printer's own queue. Cancelling the save dialog means that no document starts.
    bool StartDocument(const CString& name, const CString& output) override
    {
        if (m_measureOnly)
            return false;
        if (!output.IsEmpty())
            m_printer->setOutputFileName(ToQString(output));
        else if (m_asksForFile && !AskForFile(name))
            return false;
        // The name has to be set before begin(), which opens the print job.
        m_printer->setDocName(ToQString(name));
        return m_painter.begin(m_printer.get());
    }

    // Returns how many times the caller must send the whole range of pages. For 3 copies a PDF
    // target returns 3 with the printer's own count at 1, while a real printer is told 3 and gets
    // the pages once. Setting both would multiply the copies.
    int RepeatsForCopies(int copies) override
    {
        // A PDF file holds one copy: its pages are sent again for each.
        if (m_printer->outputFormat() == QPrinter::PdfFormat) {
            m_printer->setCopyCount(1);
            return copies;
        }
        m_printer->setCopyCount(copies);
        return 1;
    }

    // QPainter::begin already opens the first page, so this is for the second page onwards; a call
    // before the first would leave a blank page.
    bool NextPage() override { return m_printer->newPage(); }

    // Ending the painter is what completes the PDF file or hands over the job.
    bool EndDocument() override { return m_painter.end(); }

    void AbortDocument() override
    {
        // The abort comes before the painter ends, since ending it is the normal way to complete a
        // document. The file is removed last, once the painter has let go of it.
        m_printer->abort();
        if (m_painter.isActive())
            m_painter.end();
        // A file half printed is no document.
        if (!m_printer->outputFileName().isEmpty())
            QFile::remove(m_printer->outputFileName());
    }

private:
    // The printable area within the paper, in the printer's pixels.
    QRect PaintRect() const { return m_printer->pageLayout().paintRectPixels(m_printer->resolution()); }

    // The PDF printer's file, chosen when its document starts.
    bool AskForFile(const CString& documentName)
    {
        // A document called Report is offered as Report.pdf; an unnamed one gets no suggestion.
        CFileDialog dialog(FALSE, u"pdf", documentName.IsEmpty() ? nullptr : (documentName + u".pdf").GetString(),
                           OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, u"PDF Files (*.pdf)|*.pdf||");
        if (dialog.DoModal() != IDOK || dialog.GetPathName().IsEmpty())
            return false;
        // Kept on the printer, where AbortDocument later finds the path to delete.
        m_printer->setOutputFileName(ToQString(dialog.GetPathName()));
        return true;
    }

    // Declared before the painter and so destroyed after it: a QPainter must not outlive the
    // device it paints on.
    std::unique_ptr<QPrinter> m_printer;
    QPainter m_painter;
    bool m_measureOnly;
    bool m_asksForFile;
};

std::unique_ptr<QPrinter> MakePdfPrinter(const CString& device, const CString& output)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    if (!output.IsEmpty())
        printer->setOutputFileName(ToQString(output));
    printer->setPrinterName(ToQString(device));
    // Set explicitly because HighResolution alone would give Qt's own PDF resolution, and pixel
    // measures would change with it.
    printer->setResolution(kFileResolution);
    printer->setPageSize(QPageSize(QPageSize::A4));
    // A sixth of an inch all round, as a laser printer's driver reports: what the program lays out
    // on the PDF is then what it lays out on a real printer. Drawing starts at the margin's corner.
    printer->setFullPage(false);
    // The four margins are equal, so turning the page to landscape keeps the same offsets. At 600
    // dpi each is 100 pixels.
    printer->setPageMargins(QMarginsF(kFileMargin, kFileMargin, kFileMargin, kFileMargin), QPageLayout::Point);
    return printer;
}

// Tries three cases in order: the built-in PDF printer, a queue the system knows, then any other
// name as a PDF written to the output file. An unknown name without an output file gives null.
std::unique_ptr<QPrinter> MakePrinter(const CString& device, const CString& output)
{
    if (device == PDF_PRINTER_NAME)
        return MakePdfPrinter(device, output);
    const QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(device));
    if (!info.isNull()) {
        auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!output.IsEmpty())
            printer->setOutputFileName(ToQString(output));
        return printer;
    }
    if (output.IsEmpty())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(ToQString(output));
    printer->setPrinterName(ToQString(device));
    printer->setResolution(kFileResolution);
    return printer;
}

// Shared by CreateDC and CreateIC, which differ only in measureOnly. A null device or output
// counts as an empty string.
HDC Create(LPCTSTR device, LPCTSTR output, const DEVMODE* devMode, bool measureOnly)
{
    const CString name = device != nullptr ? CString(device) : CString();
    if (name == u"DISPLAY")
        return CreateTargetDC(nullptr);
    const CString file = output != nullptr ? CString(output) : CString();
    std::unique_ptr<QPrinter> printer = MakePrinter(name, file);
    if (!printer)
        return nullptr;
    // Only the built-in PDF printer without a given file has to ask; a real queue needs no file.
    const bool asksForFile = name == PDF_PRINTER_NAME && file.IsEmpty();
    // Only fields flagged in dmFields are applied. The others keep the printer's own defaults, as
    // all of them do when devMode is null.
    if (devMode != nullptr) {
        if ((devMode->dmFields & DM_ORIENTATION) != 0)
            printer->setPageOrientation(devMode->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                     : QPageLayout::Portrait);
        if ((devMode->dmFields & DM_PAPERSIZE) != 0)
            printer->setPageSize(QPageSize(PrinterPaper::SizeOf(devMode->dmPaperSize)));
        if ((devMode->dmFields & DM_COPIES) != 0)
            printer->setCopyCount(std::clamp<int>(devMode->dmCopies, 1, 9999));
    }
    // The target takes over the printer, so the settings above have to be made before this.
    return CreateTargetDC(std::make_unique<PrinterTarget>(std::move(printer), measureOnly, asksForFile));
}

} // namespace

HDC CreateDC(LPCTSTR /*driver*/, LPCTSTR device, LPCTSTR output, const DEVMODE* devMode)
{
    return Create(device, output, devMode, false);
}

HDC CreateIC(LPCTSTR /*driver*/, LPCTSTR device, LPCTSTR output, const DEVMODE* devMode)
{
    return Create(device, output, devMode, true);
}

// Meant to be called twice: once to learn the size, once with a buffer that large. The list is
// Qt's own, with no entry added for PDF_PRINTER_NAME.
BOOL EnumPrinters(DWORD, LPTSTR, DWORD level, LPBYTE buffer, DWORD bufferSize, LPDWORD needed, LPDWORD returned)
{
    if (level != 4 || needed == nullptr || returned == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
    const QString defaultName = QPrinterInfo::defaultPrinterName();
    // Records first, then each name with its terminator. Two printers named Laser and Ink need two
    // records plus 6 + 4 characters.
    size_t size = printers.size() * sizeof(PRINTER_INFO_4);
    for (const QPrinterInfo& printer : printers)
        size += (printer.printerName().size() + 1) * sizeof(TCHAR);
    *needed = static_cast<DWORD>(size);
    *returned = 0;
    // With no printers the size is 0, so even a null buffer passes and the call succeeds with 0
    // returned.
    if (bufferSize < size || (buffer == nullptr && size > 0)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    auto* records = reinterpret_cast<PRINTER_INFO_4*>(buffer);
    // The names start right behind the last record. Each pPrinterName points into this same
    // buffer, so the records are valid only as long as the caller keeps it.
    auto* text = reinterpret_cast<TCHAR*>(buffer + printers.size() * sizeof(PRINTER_INFO_4));
    for (const QPrinterInfo& printer : printers) {
        const QString name = printer.printerName();
        // The cast relies on TCHAR being a 16-bit unit, as QString's text is.
        std::copy_n(reinterpret_cast<const TCHAR*>(name.utf16()), name.size(), text);
        text[name.size()] = 0;
        *records++ = PRINTER_INFO_4{text, nullptr,
                                    static_cast<DWORD>(PRINTER_ATTRIBUTE_LOCAL |
                                                       (name == defaultName ? PRINTER_ATTRIBUTE_DEFAULT : 0))};
        text += name.size() + 1;
    }
    *returned = static_cast<DWORD>(printers.size());
    return TRUE;
}

// Lengths count characters, not bytes, and include the terminator: Laser needs 6. *length is
// updated on success and when the buffer is too small, but not when there is no default printer.
BOOL GetDefaultPrinter(LPTSTR buffer, LPDWORD length)
{
    if (length == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const QString name = QPrinterInfo::defaultPrinterName();
    if (name.isEmpty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    const DWORD wanted = static_cast<DWORD>(name.size() + 1);
    if (buffer == nullptr || *length < wanted) {
        *length = wanted;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::copy_n(reinterpret_cast<const TCHAR*>(name.utf16()), name.size(), buffer);
    buffer[name.size()] = 0;
    *length = wanted;
    return TRUE;
}

// The PDF printer is answered from fixed text before the system is asked, as it need not exist
// there as a queue. On FALSE, details is left untouched.
BOOL GetPrinterDetails(LPCTSTR name, PrinterDetails& details)
{
    const CString wanted = name != nullptr ? CString(name) : CString();
    if (wanted == PDF_PRINTER_NAME) {
        details = PrinterDetails{wanted, u"PDF", u"FILE:", u"Prints into a PDF file", u"Ready"};
        return TRUE;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(ToQString(wanted));
    if (info.isNull())
        return FALSE;
    details.name = wanted;
    details.driver = FromQString(info.makeAndModel());
    details.port = FromQString(info.location().isEmpty() ? info.printerName() : info.location());
    details.comment = FromQString(info.description());
    switch (info.state()) {
    case QPrinter::Idle: details.status = u"Ready"; break;
    case QPrinter::Active: details.status = u"Printing"; break;
    // An aborted printer and one in error are reported alike.
    case QPrinter::Aborted:
    case QPrinter::Error: details.status = u"Stopped"; break;
    default: details.status = u"Unknown"; break;
    }
    return TRUE;
}

namespace {

struct PageChoice {
    bool landscape = false;
    QPageSize size;
};

// The page setup dialog hands its choices to the printer only from a blocking exec(); shown
// modeless under the program's own message loop it does not, so they are read from its
// controls, with the printer's layout where a control is not found.
PageChoice ChosenPage(const QPageSetupDialog& dialog, const QPageLayout& layout)
{
    // Starts from the printer's layout, so a control that is missing or unusable below simply
    // leaves that value in place.
    PageChoice choice{layout.orientation() == QPageLayout::Landscape, layout.pageSize()};
    // These are the object names inside Qt's own dialog. If one does not match, findChild gives
    // null and the layout's value is used without any error.
    const auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape"));
    const auto* turned = dialog.findChild<QRadioButton*>(QStringLiteral("reverseLandscape"));
    const auto* portrait = dialog.findChild<QRadioButton*>(QStringLiteral("portrait"));
    const auto* upsideDown = dialog.findChild<QRadioButton*>(QStringLiteral("reversePortrait"));
    // The reversed orientations fold into the plain ones, because the answer carries only
    // landscape or portrait.
    if ((landscape != nullptr && landscape->isChecked()) || (turned != nullptr && turned->isChecked()))
        choice.landscape = true;
    else if ((portrait != nullptr && portrait->isChecked()) || (upsideDown != nullptr && upsideDown->isChecked()))
        choice.landscape = false;
    // An entry is taken only if its data converts to a valid QPageSize; otherwise the layout's
    // size stays.
    if (const auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
        if (const QVariant data = sizes->currentData(); data.canConvert<QPageSize>())
            if (const QPageSize size = data.value<QPageSize>(); size.isValid())
                choice.size = size;
    return choice;
}

} // namespace

int ShowPageSetupDialog(LPCTSTR printerName, DEVMODE& devMode, HWND owner)
{
    const CString name = printerName != nullptr ? CString(printerName) : CString();
    CommonDialogRequest request;
    request.kind = CommonDialogRequest::PageSetup;
    request.owner = owner;
    request.printerName = name;
    const CommonDialogAnswer answer = CommonDialogHost::Ask(request, [&] {
        // The non-empty output makes MakePrinter return a printer even for a name the system does
        // not know, so the dialog can still open. Nothing is printed through it.
        std::unique_ptr<QPrinter> printer = MakePrinter(name, u"/dev/null");
        if (!printer)
            printer = std::make_unique<QPrinter>();
        printer->setPageOrientation(devMode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                               : QPageLayout::Portrait);
        printer->setPageSize(QPageSize(PrinterPaper::SizeOf(devMode.dmPaperSize)));
        QPageSetupDialog dialog(printer.get());
        CommonDialogAnswer result;
        result.ok = CommonDialogHost::Run(dialog, owner) == QDialog::Accepted;
        result.printerName = name;
        // Read while the dialog still exists, since the choice is taken from its child controls.
        const PageChoice choice = ChosenPage(dialog, printer->pageLayout());
        result.orientation = choice.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        result.paperSize = PrinterPaper::PaperOf(choice.size.id());
        // The page setup does not ask for copies; the count is passed through unchanged.
        result.copies = devMode.dmCopies;
        return result;
    });
    // On Cancel devMode is left exactly as the caller gave it.
    if (!answer.ok)
        return 0;
    devMode.dmOrientation = answer.orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    devMode.dmPaperSize = answer.paperSize;
    // Without these flags Create would skip both values when a context is later opened with this
    // devMode.
    devMode.dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    return 1;
}
