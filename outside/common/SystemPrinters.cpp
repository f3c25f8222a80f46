/*
 * Holds the printer list and makes device contexts and print dialog data for its entries.
 * CheckForNew fills the list from the print system, and the other list methods work on indexes
 * into it, with -1 for no printer. A printer carries its own DEVMODE, which SetCopies changes and
 * the device contexts use on request. The pointers handed out belong to the list, so one can end
 * when CheckForNew drops its printer or Install replaces the list.
 */
#include "outside/common/SystemPrinters.h"

#include "platform/ole/GlobalMemory.h"
#include "platform/ui/Wnd.h"
#include "platform/uihost/printing/Printer.h"

#include <algorithm>
#include <cstring>

namespace {

// Nothing is cached: the getters below each ask the print system again, so a status is that of the
// moment of the call.
PrinterDetails DetailsOf(const CString& name)
{
    PrinterDetails details;
    GetPrinterDetails(name, details);
    return details;
}

} // namespace

OCPrinter::OCPrinter(const CString& name) : m_name(name)
{
    // dmDeviceName holds 32 characters with its terminator, so at most 31 are copied. The full
    // name stays in m_name, which is what the contexts are opened by.
    const int count = std::min(name.GetLength(), CCHDEVICENAME - 1);
    std::copy_n(name.GetString(), count, m_devMode.dmDeviceName);
}

CString OCPrinter::GetDriverName() const { return DetailsOf(m_name).driver; }
CString OCPrinter::GetPortName() const { return DetailsOf(m_name).port; }
CString OCPrinter::GetComment() const { return DetailsOf(m_name).comment; }
CString OCPrinter::GetStatusText() const { return DetailsOf(m_name).status; }

HDC OCPrinter::CreatePrinterDC(bool useSettings)
{
    // A null DEVMODE makes the driver use its own default settings.
    return ::CreateDC(nullptr, m_name, nullptr, useSettings ? &m_devMode : nullptr);
}

HDC OCPrinter::CreatePrinterIC(bool useSettings)
{
    return ::CreateIC(nullptr, m_name, nullptr, useSettings ? &m_devMode : nullptr);
}

HDC OCPrinter::CreatePrinterDC(const DEVMODE& settings) { return ::CreateDC(nullptr, m_name, nullptr, &settings); }

HDC OCPrinter::CreatePrinterIC(const DEVMODE& settings) { return ::CreateIC(nullptr, m_name, nullptr, &settings); }

void OCPrinter::SetCopies(int copies)
{
    // The clamp also keeps the value within a short: 0 becomes 1 and 20000 becomes 9999.
    m_devMode.dmCopies = static_cast<short>(std::clamp(copies, 1, 9999));
    // A driver reads only the DEVMODE fields flagged in dmFields, so without this bit the count
    // would be ignored.
    m_devMode.dmFields |= DM_COPIES;
}

HGLOBAL OCPrinter::GetDEVNAMESHandle() const
{
    // The header's offsets count characters from the block's start, as the print dialog's do.
    const CString driver = GetDriverName();
    const CString port = GetPortName();
    // DEVNAMES is four WORDs, so the text starts at character 4. With a driver of 3 characters, a
    // name of 5 and a port of 4, the offsets are 4, 8 and 14 and the block takes 19 characters.
    const std::size_t header = sizeof(DEVNAMES) / sizeof(TCHAR);
    const std::size_t chars = header + driver.GetLength() + 1 + m_name.GetLength() + 1 + port.GetLength() + 1;
    // The zero fill supplies the terminators, since put copies the characters alone and steps over
    // one more.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars * sizeof(TCHAR));
    auto* names = static_cast<DEVNAMES*>(GlobalLock(block));
    // A failed allocation cannot be locked either, so the caller then gets a null handle.
    if (names == nullptr)
        return block;
    auto* text = reinterpret_cast<TCHAR*>(names);
    std::size_t at = header;
    const auto put = [&](const CString& value, WORD& offset) {
        offset = static_cast<WORD>(at);
        std::copy_n(value.GetString(), value.GetLength(), text + at);
        at += value.GetLength() + 1;
    };
    put(driver, names->wDriverOffset);
    put(m_name, names->wDeviceOffset);
    put(port, names->wOutputOffset);
    const OCSystemPrinters* printers = OCSystemPrinters::Instance();
    // With no default printer the index is -1 and the lookup gives null, which never equals this.
    names->wDefault = printers->GetPrinterAtIndex(printers->GetDefaultIndex()) == this ? DN_DEFAULTPRN : 0;
    GlobalUnlock(block);
    return block;
}

int OCPrinter::DisplayPagePropertiesDialog(CWnd* parent)
{
    return ShowPageSetupDialog(m_name, m_devMode, parent != nullptr ? parent->GetSafeHwnd() : nullptr);
}

OCSystemPrinters* OCSystemPrinters::Instance()
{
    // Built on the first call, which runs CheckForNew through the constructor.
    static OCSystemPrinters printers;
    return &printers;
}

OCSystemPrinters::OCSystemPrinters() { CheckForNew(); }

// The list is read once: asking the print system on every menu update would be slow.
void OCSystemPrinters::CheckForNew()
{
    // Indexes may shift when the list is read again, so the current printer is remembered by name.
    // This must come before the list is moved away below.
    const CString current = m_current >= 0 ? GetPrinterAtIndex(m_current)->GetPrinterName() : CString();
    // A printer still there keeps its settings: the paper chosen stays for the next print.
    const std::vector<std::shared_ptr<OCPrinter>> listed = std::move(m_printers);
    const auto keep = [&](const CString& name) {
        for (const std::shared_ptr<OCPrinter>& printer : listed)
            if (printer->GetPrinterName() == name)
                return printer;
        return std::make_shared<OCPrinter>(name);
    };
    m_printers.clear();
    m_default = -1;
    DWORD needed = 0, count = 0;
    // The first call only asks for the size of the buffer; the second fills it. If that fails, the
    // list holds the PDF printer alone.
    EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed > 0 &&
        EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed, &count)) {
        const auto* records = reinterpret_cast<const PRINTER_INFO_4*>(buffer.data());
        for (DWORD i = 0; i < count; ++i) {
            // Each record adds one printer to a list that began empty, so the record's index is
            // also the list's. Skipping a record or adding a printer ahead of them would break
            // this.
            if ((records[i].Attributes & PRINTER_ATTRIBUTE_DEFAULT) != 0)
                m_default = static_cast<int>(i);
            m_printers.push_back(keep(CString(records[i].pPrinterName)));
        }
    }
    m_printers.push_back(keep(CString(PDF_PRINTER_NAME)));
    // A current printer that has gone leaves -1, as if none had been chosen.
    m_current = current.IsEmpty() ? -1 : FindPrintNumByName(current);
}

OCPrinter* OCSystemPrinters::GetPrinterAtIndex(int index) const
{
    return index >= 0 && index < GetNumberOfSystemPrinters() ? m_printers[static_cast<std::size_t>(index)].get()
                                                             : nullptr;
}

int OCSystemPrinters::FindPrintNumByName(const CString& name) const
{
    for (int i = 0; i < GetNumberOfSystemPrinters(); ++i)
        if (m_printers[static_cast<std::size_t>(i)]->GetPrinterName() == name)
            return i;
    return -1;
}

OCPrinter* OCSystemPrinters::GetCurPrinter(bool orDefault) const
{
    if (m_current >= 0 || !orDefault)
        return GetPrinterAtIndex(m_current);
    return GetPrinterAtIndex(m_default >= 0 ? m_default : 0);
}

void OCSystemPrinters::SetCurPrinter(int index)
{
    // -1 is accepted and clears the choice; other indexes outside the list leave it as it was.
    if (index >= -1 && index < GetNumberOfSystemPrinters())
        m_current = index;
}

void OCSystemPrinters::Install(std::vector<std::shared_ptr<OCPrinter>> printers)
{
    m_printers = std::move(printers);
    // An installed list has no system default, so GetDefaultIndex gives -1 until CheckForNew runs.
    m_default = -1;
    m_current = m_printers.empty() ? -1 : 0;
}
