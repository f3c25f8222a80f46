#pragma once
// OCSystemPrinters: the printers installed on the system, listed once when the program first
// asks (again on CheckForNew), with the PDF printer always last; OCPrinter: one of them, its
// settings and its device contexts.
#include <memory>
#include <vector>

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/uihost/dialogs/CommonDialogs.h"

class CWnd;

class OCPrinter {
public:
    explicit OCPrinter(const CString& name);
    virtual ~OCPrinter() = default;
    OCPrinter(const OCPrinter&) = delete;
    OCPrinter& operator=(const OCPrinter&) = delete;

    const CString& GetPrinterName() const { return m_name; }
    // Make and model, where it stands, its description and its state, as the print system tells.
    CString GetDriverName() const;
    CString GetPortName() const;
    CString GetComment() const;
    CString GetStatusText() const;

    // A context to print on, with the printer's settings when useSettings; null when the printer
    // is gone. The caller deletes it (DeleteDC).
    virtual HDC CreatePrinterDC(bool useSettings);
    // The same for measuring only.
    virtual HDC CreatePrinterIC(bool useSettings);
    // Both with these settings in place of the printer's own, which stay as they are: a print
    // job that prints in its own orientation.
    virtual HDC CreatePrinterDC(const DEVMODE& settings);
    virtual HDC CreatePrinterIC(const DEVMODE& settings);
    void SetCopies(int copies);
    int GetCopies() const { return m_devMode.dmCopies; }
    // A new DEVNAMES block (driver, device, port) for the print dialog data; the holder frees it.
    HGLOBAL GetDEVNAMESHandle() const;
    // The paper and orientation, asked of the user; 1 on OK.
    int DisplayPagePropertiesDialog(CWnd* parent);
    const DEVMODE& GetDevMode() const { return m_devMode; }

protected:
    CString m_name;
    DEVMODE m_devMode;
};

class OCSystemPrinters {
public:
    static OCSystemPrinters* Instance();

    // Lists the system's printers again; the current one stays when it is still there.
    void CheckForNew();
    int GetNumberOfSystemPrinters() const { return static_cast<int>(m_printers.size()); }
    OCPrinter* GetPrinterAtIndex(int index) const;
    // The index of the printer of that name, -1 when none.
    int FindPrintNumByName(const CString& name) const;
    // The printer chosen last; with orDefault and none chosen, the system's default printer,
    // else the first listed. Null when the list is empty.
    OCPrinter* GetCurPrinter(bool orDefault) const;
    void SetCurPrinter(int index);
    // The system's default printer, -1 when it names none.
    int GetDefaultIndex() const { return m_default; }
    // Replaces the list, the current printer first (tests: printers of fixed measures).
    void Install(std::vector<std::shared_ptr<OCPrinter>> printers);

private:
    OCSystemPrinters();
    std::vector<std::shared_ptr<OCPrinter>> m_printers;
    int m_current = -1;
    int m_default = -1;
};
