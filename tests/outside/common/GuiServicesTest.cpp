// The common library's services for windows: strings of the string table, the GUI fonts, the
// printers (the PDF printer after the system's, their details, device names and page set-up) and
// 32-bit bitmaps made from PNG resources.
#include <QImage>
#include <QPrinterInfo>
#include <gtest/gtest.h>

#include <cstring>

#include "outside/common/Bitmap.h"
#include "outside/common/GuiFont.h"
#include "outside/common/ResString.h"
#include "outside/common/SystemPrinters.h"
#include "platform/gdi/Gdi.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/printing/Printer.h"
#include "platform/ui/Resources.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/DeviceCanvas.h"

namespace {

// Initialised at namespace scope, so the call is made before main starts the tests.
const bool g_qt = TestSupport::UseQtHost();

TEST(OCResString, IsTheStringOfTheTable)
{
    EXPECT_EQ(CString(OCResString(130)), CString(u"Software"));
    EXPECT_EQ(CString(OCResString(131)), CString(u"Orvel"));
    // An id that is not in the table gives an empty string, not an error.
    EXPECT_TRUE(OCResString(0xFFF0).IsEmpty());
}

TEST(OCGuiFont, TheGuiFontAndItsBoldFormAreMadeOnce)
{
    // The stock GUI font is the reference: both fonts must share its face and height and differ
    // from each other in weight.
    LOGFONT gui{}, bold{}, stock{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(stock), &stock);
    ASSERT_NE(OCGuiFont::Instance()->GetSafeHandle(), nullptr);
    ASSERT_NE(OCBoldGuiFont::Instance()->GetSafeHandle(), nullptr);
    OCGuiFont::Instance()->GetLogFont(&gui);
    OCBoldGuiFont::Instance()->GetLogFont(&bold);
    EXPECT_EQ(CString(gui.lfFaceName), CString(stock.lfFaceName));
    EXPECT_EQ(gui.lfHeight, stock.lfHeight);
    EXPECT_EQ(gui.lfWeight, FW_NORMAL);
    EXPECT_EQ(CString(bold.lfFaceName), CString(stock.lfFaceName));
    EXPECT_EQ(bold.lfHeight, stock.lfHeight);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);
    // Compares pointers: each call must hand out the same object.
    EXPECT_EQ(OCGuiFont::Instance(), OCGuiFont::Instance());
}

TEST(OCSystemPrinters, CountsThePrintersOfTheSystem)
{
    // The PDF printer comes after the system's.
    const int count = OCSystemPrinters::Instance()->GetNumberOfSystemPrinters();
    // The one extra is the PDF printer. As it comes last, its index is count - 1, which the next
    // check uses.
    EXPECT_EQ(count, QPrinterInfo::availablePrinters().size() + 1);
    EXPECT_EQ(OCSystemPrinters::Instance()->GetPrinterAtIndex(count - 1)->GetPrinterName(), CString(u"Print to PDF"));
    EXPECT_EQ(OCSystemPrinters::Instance(), OCSystemPrinters::Instance());
}

TEST(OCSystemPrinters, ThePdfPrinterMeasuresAnA4PageAt600DpiAndNamesItselfInItsDeviceNames)
{
    OCSystemPrinters* printers = OCSystemPrinters::Instance();
    const int index = printers->FindPrintNumByName(PDF_PRINTER_NAME);
    ASSERT_GE(index, 0);
    OCPrinter* pdf = printers->GetPrinterAtIndex(index);
    EXPECT_EQ(pdf->GetStatusText(), CString(u"Ready"));
    EXPECT_FALSE(pdf->GetDriverName().IsEmpty());
    // The caller owns this device context and deletes it once the measurements are done.
    HDC measure = pdf->CreatePrinterIC(true);
    ASSERT_NE(measure, nullptr);
    EXPECT_EQ(GetDeviceCaps(measure, LOGPIXELSX), 600);
    // A sixth of an inch of each edge is left unprinted, as a printer's driver reports.
    EXPECT_EQ(GetDeviceCaps(measure, PHYSICALOFFSETX), 100);
    EXPECT_EQ(GetDeviceCaps(measure, PHYSICALOFFSETY), 100);
    // A4 is 210 by 297 mm, and 210 / 25.4 * 600 is about 4961, 297 / 25.4 * 600 about 7016. Taking
    // 100 dots off both sides leaves the printable 4760 by 6816. The tolerance of 4 absorbs
    // rounding.
    EXPECT_NEAR(GetDeviceCaps(measure, PHYSICALWIDTH), 4960, 4);
    EXPECT_NEAR(GetDeviceCaps(measure, PHYSICALHEIGHT), 7016, 4);
    EXPECT_NEAR(GetDeviceCaps(measure, HORZRES), 4760, 4);
    EXPECT_NEAR(GetDeviceCaps(measure, VERTRES), 6816, 4);
    DeleteDC(measure);

    HGLOBAL names = pdf->GetDEVNAMESHandle();
    ASSERT_NE(names, nullptr);
    const auto* block = static_cast<const DEVNAMES*>(GlobalLock(names));
    // DEVNAMES gives its offsets in characters from the start of the block, not in bytes, so the
    // block is viewed as TCHAR before they are added.
    const auto* text = reinterpret_cast<const TCHAR*>(block);
    EXPECT_EQ(CString(text + block->wDeviceOffset), CString(PDF_PRINTER_NAME));
    EXPECT_EQ(CString(text + block->wDriverOffset), pdf->GetDriverName());
    GlobalUnlock(names);
    // The handle belongs to the caller, who unlocks it first and then frees it.
    GlobalFree(names);

    printers->SetCurPrinter(index);
    EXPECT_EQ(printers->GetCurPrinter(false), pdf);
    // With -1 no printer is selected by index, yet GetCurPrinter(true) must still find one.
    printers->SetCurPrinter(-1);
    EXPECT_NE(printers->GetCurPrinter(true), nullptr);
    // -1 is also the answer for an unknown name, so a search result needs checking before it is
    // used as an index.
    EXPECT_EQ(printers->FindPrintNumByName(u"No such printer"), -1);
}

TEST(OCPrinter, ThePagePropertiesDialogKeepsTheChoiceOnOkOnly)
{
    OCPrinter* pdf = OCSystemPrinters::Instance()->GetPrinterAtIndex(
        OCSystemPrinters::Instance()->FindPrintNumByName(PDF_PRINTER_NAME));
    ASSERT_NE(pdf, nullptr);
    bool ok = false;
    int asked = 0;
    // The answer captures ok and asked by reference, so changing ok below changes the next reply.
    // It must therefore be replaced before those locals go out of scope.
    SetCommonDialogAnswer([&](const CommonDialogRequest& request) -> std::optional<CommonDialogAnswer> {
        ++asked;
        EXPECT_EQ(request.kind, CommonDialogRequest::PageSetup);
        CommonDialogAnswer answer;
        // Landscape and A5 are filled in even when ok is FALSE, so the first call shows that a
        // cancelled dialog's values are ignored.
        answer.ok = ok ? TRUE : FALSE;
        answer.orientation = DMORIENT_LANDSCAPE;
        answer.paperSize = DMPAPER_A5;
        return answer;
    });
    EXPECT_EQ(pdf->DisplayPagePropertiesDialog(nullptr), 0);
    EXPECT_EQ(pdf->GetDevMode().dmOrientation, DMORIENT_PORTRAIT);
    ok = true;
    EXPECT_EQ(pdf->DisplayPagePropertiesDialog(nullptr), 1);
    EXPECT_EQ(pdf->GetDevMode().dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(pdf->GetDevMode().dmPaperSize, DMPAPER_A5);
    // Each call to the dialog asks exactly once.
    EXPECT_EQ(asked, 2);
    // The print dialog lists the printers again each time it opens; the choice stays.
    OCSystemPrinters::Instance()->CheckForNew();
    EXPECT_EQ(OCSystemPrinters::Instance()->GetPrinterAtIndex(OCSystemPrinters::Instance()->FindPrintNumByName(PDF_PRINTER_NAME)),
              pdf);
    EXPECT_EQ(pdf->GetDevMode().dmPaperSize, DMPAPER_A5);
    EXPECT_EQ(pdf->GetDevMode().dmOrientation, DMORIENT_LANDSCAPE);
    // The printer is shared with the other tests through Instance, so its settings go back to
    // portrait A4, which the measuring test expects.
    SetCommonDialogAnswer([](const CommonDialogRequest&) -> std::optional<CommonDialogAnswer> {
        CommonDialogAnswer answer;
        answer.ok = TRUE;
        answer.orientation = DMORIENT_PORTRAIT;
        answer.paperSize = DMPAPER_A4;
        return answer;
    });
    EXPECT_EQ(pdf->DisplayPagePropertiesDialog(nullptr), 1);
    // Removes the answer so that later dialogs do not receive it.
    SetCommonDialogAnswer(nullptr);
}

// The program's main tool-bar strip, as a plain decoder reads it.
QImage ToolBarStrip()
{
    HRSRC found = ::FindResource(AfxGetInstanceHandle(), MAKEINTRESOURCE(128), u"PNG");
    const auto* bytes = static_cast<const uchar*>(::LockResource(::LoadResource(AfxGetInstanceHandle(), found)));
    QImage image;
    image.loadFromData(bytes, static_cast<int>(::SizeofResource(AfxGetInstanceHandle(), found)));
    // ARGB32 keeps colours that are not multiplied by alpha, the form in which the bitmap's bytes
    // are compared.
    return image.convertToFormat(QImage::Format_ARGB32);
}

TEST(OCBitmap, HoldsThePictureInItsColourOrderAndOrigin)
{
    const QImage expected = ToolBarStrip();
    ASSERT_FALSE(expected.isNull());
    struct Case {
        int order;
        int origin;
    };
    for (const Case& each : {Case{Kernel::kColourOrderBGR, Kernel::kOriginTopLeft}, Case{Kernel::kColourOrderBGR, Kernel::kOriginBottomLeft},
                             Case{Kernel::kColourOrderRGB, Kernel::kOriginTopLeft}}) {
        SCOPED_TRACE(testing::Message() << "order " << each.order << " origin " << each.origin);
        // The same resource is loaded under each combination, and the same expected image serves
        // them all.
        OCBitmap bitmap(each.order, each.origin);
        ASSERT_TRUE(bitmap.Create(nullptr, 128, u"PNG", -1));
        ASSERT_EQ(bitmap.Width(), expected.width());
        ASSERT_EQ(bitmap.Height(), expected.height());
        EXPECT_EQ(bitmap.GetBitsPerPixel(), 32);
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                const QRgb pixel = expected.pixel(x, y);
                // The point is counted from the top-left corner under both origins, so callers
                // need not turn y round for a bottom-left bitmap.
                const BYTE* got = bitmap.GetBits(POINT{x, y});
                // The first byte is blue in BGR order and red in RGB order; green stays at 1 and
                // alpha at 3 in both.
                const BYTE first = static_cast<BYTE>(each.order == Kernel::kColourOrderBGR ? qBlue(pixel) : qRed(pixel));
                if (got[0] != first || got[1] != qGreen(pixel) || got[3] != qAlpha(pixel))
                    FAIL() << "pixel (" << x << ", " << y << ")";
            }
    }
    OCBitmap missing(Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    // A resource that does not exist makes Create fail, and GetBits then returns null, so callers
    // must check before reading.
    EXPECT_FALSE(missing.Create(nullptr, 0xFFF0, u"PNG", -1));
    EXPECT_EQ(missing.GetBits(), nullptr);
}

TEST(OCBitmap, BlendsOntoADevice)
{
    const QImage expected = ToolBarStrip();
    OCBitmap bitmap(Kernel::kColourOrderBGR, Kernel::kOriginTopLeft);
    ASSERT_TRUE(bitmap.Create(nullptr, 128, u"PNG", -1));
    // A white background gives the blend a known colour to mix with: 255 in each channel.
    TestSupport::DeviceCanvas canvas(16, 16, RGB(255, 255, 255));
    ASSERT_TRUE(bitmap.BlendToDevice(canvas.dc, 0, 0, 16, 16, 0, 0, 255, false));
    EXPECT_EQ(TestSupport::FirstDifference(canvas.dc, 16, 16,
                                           [&](int x, int y) {
                                               const QRgb p = expected.pixel(x, y);
                                               const int a = qAlpha(p);
                                               // Ordinary blending over white, where adding 127
                                               // rounds to the nearest value. For colour 100 and
                                               // alpha 128: 12800 + 255 * 127 = 45185, plus 127,
                                               // divided by 255, gives 177.
                                               auto over = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                                               return RGB(over(qRed(p)), over(qGreen(p)), over(qBlue(p)));
                                           },
                                           2),
              "");
}

} // namespace
