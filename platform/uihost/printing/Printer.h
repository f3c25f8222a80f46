#pragma once
// Device contexts on printers, over Qt's printing: CreateDC for a printer by name (or, with an
// output file, a PDF of that file), CreateIC for its measures alone. Print with the calls of
// platform/gdi/Printing.h and free the context with DeleteDC.
#include "platform/gdi/Printing.h"
#include "platform/uihost/dialogs/CommonDialogs.h"

// The printer that every system has: it prints into a PDF file (A4, 600 dpi, a printable area 1/6 inch in from each edge), the
// one DOCINFO names, else the one a save dialog asks when the document starts.
#define PDF_PRINTER_NAME u"Print to PDF"

// A context on the printer `device` with the settings of `devMode` (may be null); the driver
// is ignored, and "DISPLAY" gives a context of the screen. With `output`, a device the system
// does not have prints as PDF into that file. Null when there is no such printer.
HDC CreateDC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const DEVMODE* devMode);
// The same context for measuring only: it starts no document.
HDC CreateIC(LPCTSTR driver, LPCTSTR device, LPCTSTR output, const DEVMODE* devMode);

// The printers of the system: the queues that Qt's printing lists (CUPS's, on a desktop).
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040

struct PRINTER_INFO_4 {
    LPTSTR pPrinterName;
    LPTSTR pServerName; // always null: every queue is the local print system's
    DWORD Attributes;
};

// Level 4 only; the names are packed into the buffer after the records. With a buffer too small
// (or none) FALSE with ERROR_INSUFFICIENT_BUFFER and the size needed in *needed. The name and
// the flags choose nothing: every printer is listed.
BOOL EnumPrinters(DWORD flags, LPTSTR name, DWORD level, LPBYTE buffer, DWORD bufferSize, LPDWORD needed,
                  LPDWORD returned);
// The default printer's name; FALSE with ERROR_FILE_NOT_FOUND when there is none, and with
// ERROR_INSUFFICIENT_BUFFER (and the length needed, terminator included) when it does not fit.
BOOL GetDefaultPrinter(LPTSTR buffer, LPDWORD length);

// What the print system tells of one printer.
struct PrinterDetails {
    CString name;
    CString driver;  // make and model
    CString port;    // where it is: its location, else its queue's name
    CString comment; // its description
    CString status;  // "Ready", "Printing", "Stopped" or "Unknown"
};
// FALSE when the system has no printer of that name; the PDF printer has details too.
BOOL GetPrinterDetails(LPCTSTR name, PrinterDetails& details);

// The page set-up of a printer (paper and orientation) over Qt's page set-up dialog, asked
// through the common dialogs' hook; `devMode` takes the choice. 1 on OK, else 0.
int ShowPageSetupDialog(LPCTSTR printerName, DEVMODE& devMode, HWND owner);
