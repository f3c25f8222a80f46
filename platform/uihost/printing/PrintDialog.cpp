// The print set-up dialog over Qt's print dialog, and the printer context it gives on request.
#include <QDialogButtonBox>
#include <QPageLayout>
#include <QPushButton>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "platform/ui/WinApp.h"
#include "platform/uihost/controls/Controls.h"
#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/printing/Printer.h"
#include "platform/uihost/printing/PrinterPaper.h"

// Turns a choice of printer, paper, orientation and copies into DEVMODE settings and, with
// PD_RETURNDC, a device context. DoModal either takes the system's default printer without showing
// a window or runs Qt's dialog through CommonDialogHost::Ask. Both ways store the choice with Keep
// first and call ReturnPrinterDC second, because the context is opened from what Keep stored. The
// stored choice also seeds the next DoModal on the same object.
IMPLEMENT_DYNAMIC(CPrintDialog, CCmdTarget)

using CommonDialogHost::FromQString;
using CommonDialogHost::ToQString;
using PrinterPaper::PaperOf;
using PrinterPaper::SizeOf;

namespace {

// The setup form chooses the printer, its paper and orientation and prints nothing: it is titled
// as the setup and its button says OK, not Print.
void ShowAsSetup(QPrintDialog& dialog)
{
    // setOptions replaces the whole set, so page size is the only option left on.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // button() gives null for a box that has no OK button, and such a box is passed over.
    for (QDialogButtonBox* buttons : dialog.findChildren<QDialogButtonBox*>())
        if (QPushButton* accept = buttons->button(QDialogButtonBox::Ok))
            accept->setText(QStringLiteral("OK"));
}

} // namespace

CPrintDialog::CPrintDialog(BOOL bPrintSetupOnly, DWORD dwFlags, CWnd* pParentWnd) : m_pParentWnd(pParentWnd)
{
    m_pd.Flags = dwFlags | (bPrintSetupOnly ? PD_PRINTSETUP : 0);
}

void CPrintDialog::Keep(const CString& printer, short orientation, short paperSize, short copies)
{
    m_deviceName = printer;
    // dmDeviceName is a fixed array: a longer name is cut to CCHDEVICENAME - 1 characters, and the
    // zero fill keeps it terminated. m_deviceName holds the full name, which is the one
    // CreatePrinterDC opens.
    const size_t count = std::min<size_t>(static_cast<size_t>(printer.GetLength()), CCHDEVICENAME - 1);
    std::fill(std::begin(m_devMode.dmDeviceName), std::end(m_devMode.dmDeviceName), 0);
    std::copy_n(printer.GetString(), count, m_devMode.dmDeviceName);
    m_devMode.dmOrientation = orientation == DMORIENT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    m_devMode.dmPaperSize = paperSize;
    // A count of 0 becomes 1, and nCopies takes the clamped value so that both structures agree.
    m_devMode.dmCopies = std::clamp<short>(copies, 1, 9999);
    m_pd.nCopies = static_cast<WORD>(m_devMode.dmCopies);
}

HDC CPrintDialog::CreatePrinterDC()
{
    m_pd.hDC = m_deviceName.IsEmpty() ? nullptr : ::CreateDC(nullptr, m_deviceName, nullptr, &m_devMode);
    return m_pd.hDC;
}

bool CPrintDialog::ReturnPrinterDC()
{
    // Without PD_RETURNDC the test stops at its first half: no context is opened, and that counts
    // as success.
    if ((m_pd.Flags & PD_RETURNDC) == 0 || CreatePrinterDC() != nullptr)
        return true;
    CommonDialogHost::SetError(PDERR_CREATEICFAILURE);
    return false;
}

BOOL CPrintDialog::GetDefaults()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return FALSE;
    Keep(FromQString(printer.printerName()), DMORIENT_PORTRAIT, PaperOf(printer.defaultPageSize().id()), 1);
    return ReturnPrinterDC() ? TRUE : FALSE;
}

INT_PTR CPrintDialog::DoModal()
{
    CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    m_pd.hwndOwner = parent != nullptr ? parent->GetSafeHwnd() : nullptr;
    if ((m_pd.Flags & PD_RETURNDEFAULT) != 0)
        return GetDefaults() ? IDOK : IDCANCEL;
    CommonDialogRequest request;
    request.kind = CommonDialogRequest::PrintSetup;
    request.owner = m_pd.hwndOwner;
    request.flags = m_pd.Flags;
    request.printerName = m_deviceName;
    // The callback only reads the members. The choice travels back in the answer, so a cancelled
    // dialog leaves the earlier printer and settings as they were.
    const CommonDialogAnswer answer = CommonDialogHost::Ask(request, [&] {
        QPrinter printer;
        if (!m_deviceName.IsEmpty())
            printer.setPrinterName(ToQString(m_deviceName));
        printer.setPageOrientation(m_devMode.dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                : QPageLayout::Portrait);
        printer.setPageSize(QPageSize(SizeOf(m_devMode.dmPaperSize)));
        printer.setCopyCount(m_devMode.dmCopies);
        QPrintDialog dialog(&printer);
        if ((m_pd.Flags & PD_PRINTSETUP) != 0)
            ShowAsSetup(dialog);
        CommonDialogAnswer result;
        result.ok = CommonDialogHost::Run(dialog, request.owner) == QDialog::Accepted;
        result.printerName = FromQString(printer.printerName());
        result.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                                           : DMORIENT_PORTRAIT;
        // A paper that kPapers does not list comes back as DMPAPER_A4.
        result.paperSize = PaperOf(printer.pageLayout().pageSize().id());
        // Clamped as an int before the cast: 70000 becomes 9999, where a bare cast to short would
        // give 4464.
        result.copies = static_cast<short>(std::clamp(printer.copyCount(), 1, 9999));
        return result;
    });
    if (!answer.ok)
        return IDCANCEL;
    Keep(answer.printerName, answer.orientation, answer.paperSize, answer.copies);
    return ReturnPrinterDC() ? IDOK : IDCANCEL;
}

void CWinApp::OnFilePrintSetup()
{
    // One dialog for the application's life: it starts from the printer chosen last time.
    static auto* setup = new CPrintDialog(TRUE);
    // The result needs no check here: on Cancel, DoModal returns before Keep and the previous
    // choice stands.
    setup->DoModal();
}
