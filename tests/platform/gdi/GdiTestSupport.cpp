/*
 * Starts a Qt application before the tests run and builds the canvases they draw on. A canvas
 * creates its DIB section and then a memory context, selects one into the other and keeps the
 * handle it displaced, so that the destructor can undo these steps in reverse. Bytes,
 * FirstDifference and the PNG export read the section's memory through Pixel, which hides the row
 * order.
 */
#include "tests/platform/gdi/GdiTestSupport.h"

#include <QGuiApplication>
#include <QImage>

#include <cstdlib>
#include <cstring>

namespace {

// Fonts need a Qt application; the offscreen platform serves the tests.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // The final 0 keeps a platform already chosen in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        // Static because QGuiApplication refers to argc and argv for as long as it lives.
        static int argc = 1;
        static char name[] = "test_gdi";
        static char* argv[] = {name, nullptr};
        m_application = new QGuiApplication(argc, argv);
    }
    void TearDown() override
    {
        delete m_application;
        m_application = nullptr;
    }

private:
    QGuiApplication* m_application = nullptr;
};

// Registered during static initialisation, ahead of main; googletest owns the environment and
// deletes it.
[[maybe_unused]] auto* g_environment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

BitmapCanvas::BitmapCanvas(int w, int h, WORD depth, bool rowsTopDown)
    : width(w), height(h), bitsPerPixel(depth), topDown(rowsTopDown)
{
    BITMAPINFO info{};
    // A negative height in the header means top-down rows.
    info.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), w, topDown ? -h : h, 1, depth, BI_RGB, 0, 0, 0, 0, 0};
    void* memory = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
    bits = static_cast<BYTE*>(memory);
    dc.CreateCompatibleDC(nullptr);
    m_previous = dc.SelectObject(bitmap);
}

BitmapCanvas::~BitmapCanvas()
{
    dc.SelectObject(m_previous);
    dc.DeleteDC();
    DeleteObject(bitmap);
}

std::string BitmapCanvas::Bytes(int x, int y) const
{
    const BYTE* p = Pixel(x, y);
    std::string text = std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
    if (bitsPerPixel == 32)
        text += "," + std::to_string(p[3]);
    return text;
}

void BitmapCanvas::SaveForViewing(const std::string& name) const
{
    const char* folder = std::getenv("LUMIVAULT_GDI_PNG_FOLDER");
    if (!folder || bitsPerPixel != 32)
        return;
    QImage image(width, height, QImage::Format_ARGB32);
    // Copied by row, since bottom-up canvases store their rows in the opposite order to the image.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), Pixel(0, y), static_cast<size_t>(width) * 4);
    image.save(QString::fromStdString(std::string(folder) + "/" + name + ".png"));
}

std::string FirstDifference(const BitmapCanvas& a, const BitmapCanvas& b)
{
    // Compares the area both canvases share.
    for (int y = 0; y < std::min(a.height, b.height); ++y)
        for (int x = 0; x < std::min(a.width, b.width); ++x)
            if (a.Bytes(x, y) != b.Bytes(x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " + a.Bytes(x, y) + " vs " + b.Bytes(x, y);
    return "";
}
