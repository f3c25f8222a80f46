#pragma once
// A printer of fixed measures for the print tests: its resolution, printable size and offset are
// what the test says, and the pages of its documents are kept as pictures. Tests install it as
// the system's only printer (OCSystemPrinters::Install).
#include "outside/common/SystemPrinters.h"
#include "platform/core/Geometry.h"

#include <QImage>

#include <memory>
#include <vector>

struct PrinterMeasures {
    int dpi = 300;
    CSize printable{2400, 3300};
    CPoint offset{0, 0};
    // A device that reports no horizontal resolution (its pictures go in small tiles).
    bool withoutHorizontalResolution = false;
};

class TestPrinter : public OCPrinter {
public:
    explicit TestPrinter(const PrinterMeasures& measures) : OCPrinter(u"Test Printer"), m_measures(measures) {}
    HDC CreatePrinterDC(bool useSettings) override;
    HDC CreatePrinterIC(bool useSettings) override;
    // Landscape settings turn the paper: the printable size and the offset swap their axes.
    HDC CreatePrinterDC(const DEVMODE& settings) override;
    HDC CreatePrinterIC(const DEVMODE& settings) override;

    // The pages of every document printed, each as drawn (white paper, the printable area).
    std::shared_ptr<std::vector<QImage>> pages = std::make_shared<std::vector<QImage>>();

private:
    PrinterMeasures Turned(const DEVMODE& settings) const;

    PrinterMeasures m_measures;
};

// Installs a test printer for its life; the system's printers come back after it.
class InstalledTestPrinter {
public:
    explicit InstalledTestPrinter(const PrinterMeasures& measures = PrinterMeasures());
    ~InstalledTestPrinter();
    TestPrinter& Get() const { return *m_printer; }

private:
    std::shared_ptr<TestPrinter> m_printer;
};
