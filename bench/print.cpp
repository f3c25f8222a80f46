// Printing as the program does it: a contact sheet of twelve 4000 x 3000 JPEG photos printed
// through a view's print run into a PDF file on the PDF printer (each photo decoded whole and
// reduced to the 300 dpi rendering resolution, in tiles), and one repaint of a previewed page
// whose pictures the job's cache already holds, onto a screen-sized picture that the preview's
// context scales from printer pixels.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "outside/common/SystemPrinters.h"
#include "platform/gdi/DC.h"
#include "platform/imaging/RasterFile.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/printing/Printer.h"
#include "platform/uihost/printing/ViewPrinting.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/output/PrintInfo.h"
#include "src/output/PrintInfoPage.h"
#include "src/output/AlbumViewPrinting.h"
#include "src/output/PrintJobView.h"
#include "src/views/LumivaultView.h"
#include "platform/uihost/printing/PreviewView.h"

namespace {

constexpr int Width = 4000;
constexpr int Height = 3000;
constexpr int Photos = 12;

std::filesystem::path Folder()
{
    const auto folder = std::filesystem::temp_directory_path() / "lumivault-bench-print";
    std::filesystem::create_directories(folder);
    return folder;
}

// Twelve photo-like 12-megapixel JPEGs, written once.
std::vector<Kernel::CPtr<AlbumItem>> Album()
{
    std::vector<Kernel::CPtr<AlbumItem>> items;
    for (int i = 0; i < Photos; ++i) {
        const auto path = Folder() / ("photo" + std::to_string(i) + ".jpg");
        if (!std::filesystem::exists(path)) {
            Imaging::LtBitmapHandle handle;
            handle.Allocate(Width, Height, 24);
            std::mt19937 random(i);
            for (int y = 0; y < Height; ++y) {
                BYTE* row = handle.Row(y);
                for (int x = 0; x < Width; ++x) {
                    const int noise = int(random() % 24);
                    row[x * 3 + 0] = BYTE(x * 255 / Width + noise);
                    row[x * 3 + 1] = BYTE(y * 255 / Height + noise + i * 9);
                    row[x * 3 + 2] = BYTE((x + y) / 40 + noise);
                }
            }
            Imaging::SaveRaster(path, handle, Imaging::kFormatJpeg, 90);
        }
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        AlbumItemStatus* status = item->CreateStatus();
        status->SetPath(CString::FromUtf8(path.string()));
        status->SetKind(AlbumItemKind::Photo);
        status->SetPixelSize(CSize(Width, Height));
        items.push_back(item);
    }
    return items;
}

Kernel::CPtr<PrintInfo> ContactSheet(const std::vector<Kernel::CPtr<AlbumItem>>& photos)
{
    OCSystemPrinters* printers = OCSystemPrinters::Instance();
    printers->SetCurPrinter(printers->FindPrintNumByName(PDF_PRINTER_NAME));
    Kernel::CPtr<PrintInfo> job(new PrintInfo);
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    for (const auto& photo : photos)
        items.Add(photo.GetPtr());
    job->SetItems(items, TRUE);
    job->SetRowsColumns(4, 3);
    job->SetShowDate(TRUE);
    job->SetShowTitle(TRUE);
    job->SetDropShadow(TRUE);
    job->SetAutoRotate(TRUE);
    job->SetScaleUp(TRUE);
    job->SetCopies(1);
    return job;
}

void BM_ContactSheetToPdf(benchmark::State& state)
{
    const std::vector<Kernel::CPtr<AlbumItem>> photos = Album();
    const std::filesystem::path pdf = Folder() / "sheet.pdf";
    SetCommonDialogAnswer([&](const CommonDialogRequest&) -> std::optional<CommonDialogAnswer> {
        CommonDialogAnswer answer;
        answer.ok = TRUE;
        answer.paths.push_back(CString::FromUtf8(pdf.string()));
        return answer;
    });
    for (auto _ : state) {
        // A new job each time: the photos are decoded again, as the printout of a new job does.
        Kernel::CPtr<PrintInfo> job = ContactSheet(photos);
        PrintJobView view;
        view.SetPrintJob(job);
        if (!view.OnFilePrint())
            state.SkipWithError("the contact sheet did not print");
    }
    state.counters["pdf_bytes"] = static_cast<double>(std::filesystem::file_size(pdf));
    SetCommonDialogAnswer(nullptr);
}
BENCHMARK(BM_ContactSheetToPdf)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The preview's context: printer pixels scaled onto a picture of about a screen's page.
class PreviewTarget : public DeviceContextTarget {
public:
    PreviewTarget(CSize printerPage, int side) : m_image(side * printerPage.cx / printerPage.cy, side, QImage::Format_RGB32)
    {
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
        m_painter.scale(static_cast<double>(side) / printerPage.cy, static_cast<double>(side) / printerPage.cy);
    }
    QPainter* GetPainter() override { return &m_painter; }
    SIZE GetDeviceSize() const override { return SIZE{m_image.width(), m_image.height()}; }

private:
    QImage m_image;
    QPainter m_painter;
};

void BM_PreviewRepaintCached(benchmark::State& state)
{
    const std::vector<Kernel::CPtr<AlbumItem>> photos = Album();
    Kernel::CPtr<PrintInfo> job = ContactSheet(photos);
    job->SetPreviewing(TRUE);
    CPrintInfo info;
    info.m_bPreview = TRUE;
    job->OnPreparePrinting(&info);
    const PrintInfoPage* page = job->GetPageAt(0);
    HDC context = CreateTargetDC(std::make_unique<PreviewTarget>(page->GetPageRect().Size(), 900));
    CDC dc;
    dc.Attach(context);
    info.m_nCurPage = 1;
    // The first paint loads the preview pictures; the ones measured find them in the cache.
    job->OnPrint(&dc, &info);
    for (auto _ : state)
        job->OnPrint(&dc, &info);
    dc.Detach();
    ::DeleteDC(context);
    job->OnEndPrinting(nullptr, &info);
}
BENCHMARK(BM_PreviewRepaintCached)->Unit(benchmark::kMillisecond);

// The print dialog's rows change on a job of 100 photos, the way the sheet takes it: the job
// repaginates, the album view prepares the preview's record again and the preview draws the
// page shown (240 pixels wide, as the dialog opens) from the pictures the cache holds.
void BM_RowsChangeRepaginatedAndPreviewed(benchmark::State& state)
{
    const std::vector<Kernel::CPtr<AlbumItem>> photos = Album();
    std::vector<Kernel::CPtr<AlbumItem>> hundred;
    for (int i = 0; i < 100; ++i) {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        AlbumItemStatus* status = item->CreateStatus();
        status->SetPath(photos[i % photos.size()]->GetStatus()->GetFileName(TRUE));
        status->SetKind(AlbumItemKind::Photo);
        status->SetPixelSize(CSize(Width, Height));
        hundred.push_back(item);
    }
    Kernel::CPtr<PrintInfo> job = ContactSheet(hundred);
    job->SetPreviewing(TRUE);
    AlbumViewPrinting::Install();
    LumivaultView view;
    view.SetPrintInfo(job);
    CPreviewView preview;
    if (!preview.SetPrintView(&view)) {
        state.SkipWithError("the preview did not start");
        return;
    }
    HDC screen = ::CreateCompatibleDC(nullptr);
    CDC dc;
    dc.Attach(screen);
    const CRect page(0, 0, 240, 340);
    // Both grids' first pages are drawn once, so their pictures are in the cache.
    for (int rows : {4, 5}) {
        job->SetRowsColumns(rows, 3);
        view.OnPreparePrinting(preview.GetPreviewInfo());
        preview.DrawPreviewPage(&dc, page, 1);
    }
    int rows = 4;
    for (auto _ : state) {
        rows = rows == 4 ? 5 : 4;
        job->SetRowsColumns(rows, 3);
        view.OnPreparePrinting(preview.GetPreviewInfo());
        preview.DrawPreviewPage(&dc, page, 1);
    }
    state.counters["pages"] = job->GetPageCount();
    dc.Detach();
    ::DeleteDC(screen);
    preview.ClosePreview();
    view.SetPrintInfo(nullptr);
}
BENCHMARK(BM_RowsChangeRepaginatedAndPreviewed)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
