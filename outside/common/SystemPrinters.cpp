#include "outside/common/SystemPrinters.h"

#include "platform/uihost/printing/Printer.h"

OCSystemPrinters* OCSystemPrinters::Instance()
{
    static OCSystemPrinters printers;
    return &printers;
}

// The list is read once: asking the print system on every menu update would be slow.
OCSystemPrinters::OCSystemPrinters()
{
    DWORD needed = 0, count = 0;
    EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    if (needed == 0 ||
        !EnumPrinters(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 4, buffer.data(), needed, &needed, &count))
        return;
    const auto* records = reinterpret_cast<const PRINTER_INFO_4*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        m_names.emplace_back(records[i].pPrinterName);
}
