/*
 * Stands in for a printer by painting pages into images that a test can look at. TestPrinter hands
 * out device contexts over a target that shares its page list, so finished pages outlive the
 * context. Starting a document opens a white image, and the next page or the end of the document
 * files it and closes its painter. Settings passed as DEVMODE first turn the measures to the
 * wanted orientation.
 */
#include "tests/src/output/TestPrinter.h"

#include "platform/gdi/Printing.h"

#include <QPainter>

namespace {

class TestPrintTarget : public PrintTarget {
public:
    TestPrintTarget(const PrinterMeasures& measures, std::shared_ptr<std::vector<QImage>> pages)
        : m_measures(measures), m_pages(std::move(pages))
    {
    }
    ~TestPrintTarget() override
    {
        if (m_painter.isActive())
            m_painter.end();
    }

    QPainter* GetPainter() override { return inPage && m_painter.isActive() ? &m_painter : nullptr; }
    SIZE GetDeviceSize() const override { return SIZE{m_measures.printable.cx, m_measures.printable.cy}; }

    // The paper is the printable area plus the offset on both sides: 2380 with an offset of 50
    // gives 2480. With withoutHorizontalResolution set, the query still succeeds but yields 0.
    bool GetCapability(int index, int& value) const override
    {
        switch (index) {
        case HORZRES: value = m_measures.withoutHorizontalResolution ? 0 : m_measures.printable.cx; return true;
        case VERTRES: value = m_measures.printable.cy; return true;
        case LOGPIXELSX:
        case LOGPIXELSY: value = m_measures.dpi; return true;
        case PHYSICALOFFSETX: value = m_measures.offset.x; return true;
        case PHYSICALOFFSETY: value = m_measures.offset.y; return true;
        case PHYSICALWIDTH: value = m_measures.printable.cx + 2 * m_measures.offset.x; return true;
        case PHYSICALHEIGHT: value = m_measures.printable.cy + 2 * m_measures.offset.y; return true;
        default: return false;
        }
    }

    bool StartDocument(const CString&, const CString&) override { return BeginPage(); }
    bool NextPage() override
    {
        EndPageImage();
        return BeginPage();
    }
    bool EndDocument() override
    {
        EndPageImage();
        return true;
    }
    // Drops the page being painted; pages already filed stay in the list.
    void AbortDocument() override
    {
        if (m_painter.isActive())
            m_painter.end();
    }

private:
    // The previous painter must have ended before m_page is replaced. A new QImage has undefined
    // content, hence the white fill.
    bool BeginPage()
    {
        m_page = QImage(m_measures.printable.cx, m_measures.printable.cy, QImage::Format_RGB32);
        m_page.fill(Qt::white);
        return m_painter.begin(&m_page);
    }
    void EndPageImage()
    {
        if (m_painter.isActive())
            m_painter.end();
        m_pages->push_back(m_page);
    }

    PrinterMeasures m_measures;
    std::shared_ptr<std::vector<QImage>> m_pages;
    QImage m_page;
    QPainter m_painter;
};

} // namespace

HDC TestPrinter::CreatePrinterDC(bool) { return CreateTargetDC(std::make_unique<TestPrintTarget>(m_measures, pages)); }

HDC TestPrinter::CreatePrinterIC(bool) { return CreateTargetDC(std::make_unique<TestPrintTarget>(m_measures, pages)); }

// Swaps sides and offsets when the wanted orientation differs from the measures: 2380 x 3408 with
// offset (50, 60) becomes 3408 x 2380 with (60, 50). Settings without DM_ORIENTATION count as
// portrait, so wide measures are then turned upright.
PrinterMeasures TestPrinter::Turned(const DEVMODE& settings) const
{
    PrinterMeasures measures = m_measures;
    const bool landscape = (settings.dmFields & DM_ORIENTATION) != 0 && settings.dmOrientation == DMORIENT_LANDSCAPE;
    if (landscape != (measures.printable.cx > measures.printable.cy)) {
        measures.printable = CSize(measures.printable.cy, measures.printable.cx);
        measures.offset = CPoint(measures.offset.y, measures.offset.x);
    }
    return measures;
}

HDC TestPrinter::CreatePrinterDC(const DEVMODE& settings)
{
    return CreateTargetDC(std::make_unique<TestPrintTarget>(Turned(settings), pages));
}

HDC TestPrinter::CreatePrinterIC(const DEVMODE& settings)
{
    return CreateTargetDC(std::make_unique<TestPrintTarget>(Turned(settings), pages));
}

InstalledTestPrinter::InstalledTestPrinter(const PrinterMeasures& measures)
    : m_printer(std::make_shared<TestPrinter>(measures))
{
    OCSystemPrinters::Instance()->Install({m_printer});
}

InstalledTestPrinter::~InstalledTestPrinter() { OCSystemPrinters::Instance()->CheckForNew(); }
