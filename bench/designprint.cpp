// Printing a design (the aims): one US-letter page of a photo album, its two photos decoded from
// the fixtures, printed landscape to a PDF file at 600 dpi through the view's design print
// operation, rendered at 300 dpi and drawn in tiles of 200 printer pixels: at most 3 s, with at
// most 150 MB of memory above the start.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/ProcessMemory.h"
#include "bench/QtHostMain.h"
#include "outside/common/SystemPrinters.h"
#include "platform/registry/Registry.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "platform/uihost/printing/Printer.h"
#include "src/design/print/DesignViewPrinting.h"
#include "src/design/print/XmlDesignPrintDlg.h"
#include "src/design/wizard/DesignKind.h"
#include "src/output/PrintDlgPages.h"
#include "src/views/LumivaultView.h"
#include "tests/support/DesignCanvasFrame.h"

namespace {

std::unique_ptr<TestSupport::DesignCanvasFrame> g_frame;

INT_PTR AcceptSheet(XmlDesignPrintDlg&, PrintDlgGeneral& general)
{
    general.m_resolution = 300;
    return IDOK;
}

void BM_PhotoAlbumLetterPageToPdfAt600Dpi(benchmark::State& state)
{
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() / "lumivault-bench-designprint.pdf";
    SetCommonDialogAnswer([&](const CommonDialogRequest&) -> std::optional<CommonDialogAnswer> {
        CommonDialogAnswer answer;
        answer.ok = TRUE;
        answer.paths.push_back(CString::FromUtf8(pdf.string()));
        return answer;
    });
    OCSystemPrinters* printers = OCSystemPrinters::Instance();
    printers->SetCurPrinter(printers->FindPrintNumByName(PDF_PRINTER_NAME));
    DesignViewPrinting::SetDesignSheetRunner(&AcceptSheet);
    long growth = 0;
    for (auto _ : state) {
        // A file that exists makes the save dialog ask before it is replaced.
        state.PauseTiming();
        std::filesystem::remove(pdf);
        state.ResumeTiming();
        BenchMemory::ResetPeak();
        const long before = BenchMemory::StatusKiB("VmRSS");
        LumivaultView view;
        view.PrintDesign(DesignKindPhotoAlbum);
        growth = std::max(growth, BenchMemory::StatusKiB("VmHWM") - before);
        if (!std::filesystem::exists(pdf))
            state.SkipWithError("the page did not print");
    }
    state.counters["peak_growth_MB"] = static_cast<double>(growth) / 1024.0;
    state.counters["pdf_bytes"] = std::filesystem::exists(pdf) ? static_cast<double>(std::filesystem::file_size(pdf)) : 0;
    DesignViewPrinting::SetDesignSheetRunner(nullptr);
    SetCommonDialogAnswer(nullptr);
    std::filesystem::remove(pdf);
}
BENCHMARK(BM_PhotoAlbumLetterPageToPdfAt600Dpi)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(
        argc, argv, true,
        [] {
            Registry::Reload(Registry::DefaultHiveFiles());
            DesignViewPrinting::Install();
            g_frame = std::make_unique<TestSupport::DesignCanvasFrame>();
            if (!g_frame->prepared)
                return false;
            g_frame->AddPage(u"Album Two Photos", {0, 1});
            return true;
        },
        [] { g_frame.reset(); });
}
