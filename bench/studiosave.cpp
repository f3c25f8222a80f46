// The fix photo studio's saves of a photo of 6000 x 4000 (JPEG, quality 90, smooth gradients with
// a camera's noise) brightened by 20,
// through the program's own paths, each beside the bare codec or tool doing the same on the same
// picture in this process, one after the other, with the ratio printed:
// - Save: the studio's Save command (the whole photo composed, the studio closed) and the album's
//   "Fix Photo" step until its worker has replaced the photo's file; beside it ImageMagick's
//   convert doing the same correction, read to write (goal <= 1.2 x), and a bare TurboJPEG decode
//   and encode at the quality and subsampling the program writes (goal <= 1.3 x);
// - Save As PNG and Save As TIFF: the studio's Save As with the file dialog answered, until the
//   new file is written and joins the album; beside them a bare libpng encode at level 6 and a
//   bare libtiff LZW encode of the same picture, each into a file (goal <= 1.2 x).
// ImageMagick is not a dependency of the build (apt-get install imagemagick; the benchmark calls
// /usr/bin/convert-im6.q16 or /usr/bin/convert and skips its row, saying so, without either).
// Every row reports the median of its runs. Runs under the Qt host; give it
// QT_QPA_PLATFORM=offscreen on a machine without a display.
#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <png.h>
#include <tiffio.h>
#include <turbojpeg.h>

#include "bench/ActionBench.h"
#include "bench/LargePhotos.h"
#include "bench/QtHostMain.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/CommonDialogs.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/actions/PreparedTempItem.h"
#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/document/Cmd.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/fixphoto/commands/CmdFixPhotoFilter.h"
#include "src/fixphoto/items/CmdItemFixPhoto.h"
#include "src/fixphoto/studio/FixPhotoDlg.h"
#include "src/fixphoto/studio/FixPhotoMainBitmapWnd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"
#include "src/views/photowell/PhotowellMode.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"

namespace {

using LargePhotos::Clock;
using LargePhotos::Since;

constexpr int Brightness = 20;

class QuietFixPhoto : public CmdItemFixPhoto {
public:
    using CmdItemFixPhoto::CmdItemFixPhoto;
    CmdAlbumItemCreateTempItemThread* CreateWorker() override { return new QuietPrepareThread(this); }
};

// The poll ticks until the album's step has finished its worker's work.
void FinishRun(Cmd* command)
{
    while (command->IsRunning()) {
        if (CmdAlbumItemCreateTempItemThread* worker = static_cast<CmdItemFixPhoto*>(command)->GetWorker())
            if (worker->m_hThread)
                WaitForSingleObject(worker->m_hThread, INFINITE);
        static_cast<CmdItemFixPhoto*>(command)->OnTimer(TempItemTimerKey);
    }
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median seconds of each row that ran, for the ratios of the rows beside it.
std::map<std::string, double>& Medians()
{
    static std::map<std::string, double> medians;
    return medians;
}

void Report(benchmark::State& state, const std::string& row, const std::vector<double>& seconds,
            const std::string& programRow = std::string())
{
    const double median = Median(seconds);
    Medians()[row] = median;
    state.counters["median_ms"] = median * 1000;
    if (programRow.empty() || Medians().count(programRow) == 0 || median <= 0)
        return;
    const double ratio = Medians()[programRow] / median;
    state.counters["program_ratio"] = ratio;
    std::fprintf(stderr, "%s / %s: %.0f ms / %.0f ms = %.2f\n", programRow.c_str(), row.c_str(),
                 Medians()[programRow] * 1000, median * 1000, ratio);
}

// The album with the one photo, a pristine copy of it for the bare rows, and the studio opened
// and brightened as the user leaves it before saving.
struct Scene {
    TestSupport::TestFolder folder;
    CWinApp app;
    LumivaultDoc doc;
    PhotowellMode mode;
    std::unique_ptr<AlbumPhotowellModeCT> target;
    AlbumItem* item = new AlbumItem;
    std::unique_ptr<FixPhotoDlg> studio;
    std::string photo = LargePhotos::NoisyJpeg(6000, 4000, 5);
    CString path;
    std::filesystem::path same;
    // The corrected picture the last save wrote, for the bare encoders.
    LtUserMemBitmapPtr corrected;

    Scene()
    {
        app.AttachCurrentThread();
        g_pAlbumDoc = &doc;
        doc.GetUser()->SetCorrectedPhotoWarning(FALSE);
        path = CString::FromUtf8(folder.Write("photo.jpg", photo).string());
        same = folder.Write("same.jpg", photo);
        item->SetFile(path);
        CPtrArray added;
        added.Add(item);
        doc.AppendItems(added);
        target = std::make_unique<AlbumPhotowellModeCT>(&mode);
    }
    ~Scene()
    {
        CloseStudio();
        target.reset();
        doc.GetUndoStack(FALSE)->RemoveAll();
        g_pAlbumDoc = nullptr;
    }
    bool OpenBrightened()
    {
        studio = std::make_unique<FixPhotoDlg>(item);
        if (!studio->Create(FixPhotoDlg::IDD, nullptr))
            return false;
        studio->ShowWindow(SW_SHOWNORMAL);
        CRect frame(0, 0, 1800, 1200);
        studio->MoveWindow(&frame, TRUE);
        TestSupport::PumpMessagesUntil([&] { return studio->IsLoaded() || studio->HasLoadFailed(); }, 60);
        if (!studio->IsLoaded())
            return false;
        Kernel::CPtr<FixPhotoFilter> copy = studio->GetFilter()->Clone();
        copy->SetBrightness(Brightness);
        IssueFixPhotoCmd(studio.get(),
                         new CmdFixPhotoFilter(studio.get(), IDS_FIX_PHOTO, TRUE, copy, FixPhotoFilterType::TypeBrightnessContrast));
        TestSupport::PumpMessagesUntil([&] { return !studio->GetMainWnd()->IsComposing(); }, 60);
        return !studio->GetMainWnd()->IsComposing();
    }
    void CloseStudio()
    {
        if (studio && studio->GetSafeHwnd() != nullptr)
            studio->DestroyWindow();
        studio.reset();
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

// Save, as the studio's button gives it, then what the album does once the studio returns OK:
// the studio closes and "Fix Photo" runs on its worker until the photo's file is replaced.
void StudioSaveJpeg(benchmark::State& state)
{
    Scene& scene = TheScene();
    std::vector<double> seconds, composed, closed;
    CTypedPtrArray<CPtrArray, AlbumItem*> items;
    items.Add(scene.item);
    for (auto _ : state) {
        if (!scene.OpenBrightened()) {
            state.SkipWithError("the studio did not open the photo");
            break;
        }
        const Clock::time_point start = Clock::now();
        scene.studio->GetMainWnd()->SendMessage(WM_COMMAND, ID_FIXPHOTO_SAVE, 0);
        composed.push_back(Since(start));
        const LtUserMemBitmapPtr result = scene.studio->GetResultBitmap();
        const O2DLtGeneral transform = scene.studio->GetTransform();
        scene.CloseStudio();
        closed.push_back(Since(start));
        if (!result) {
            state.SkipWithError("the studio gave no corrected photo");
            break;
        }
        const Kernel::CPtr<Cmd> command =
            new QuietFixPhoto(IDS_FIX_PHOTO_ITEM, TRUE, ActionFixPhotoStudio, items, result, transform);
        auto* fix = static_cast<QuietFixPhoto*>(command.GetPtr());
        ExecuteCommand(fix, *scene.doc.GetUndoStack(FALSE), *scene.doc.GetUndoStack(TRUE));
        if (CmdAlbumItemCreateTempItemThread* worker = fix->GetWorker())
            if (worker->m_hThread)
                WaitForSingleObject(worker->m_hThread, INFINITE);
        const double elapsed = Since(start);
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        FinishRun(fix);
        scene.corrected = result;
        // Undone, the photo is the untouched one again for the next run and the rows after.
        Cmd* done = scene.doc.GetUndoStack(FALSE)->Pop();
        done->Undo();
        FinishRun(fix);
        done->Release();
    }
    // Where the time goes: the whole photo composed, then the studio closed.
    state.counters["composed_ms"] = Median(composed) * 1000;
    state.counters["closed_ms"] = Median(closed) * 1000;
    Report(state, "StudioSaveJpeg", seconds);
}
BENCHMARK(StudioSaveJpeg)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

std::string ImageMagick()
{
    for (const char* program : {"/usr/bin/convert-im6.q16", "/usr/bin/convert"})
        if (std::filesystem::exists(program))
            return program;
    return std::string();
}

// The quality in percent the program's JPEG saves use: the user's setting through the toolkit's
// quality factor and back, as the studio's worker passes it.
int ProgramJpegQuality()
{
    const CurrentUser* user = TheScene().doc.GetUser();
    const int factor = PreparedTempItem::JpegQualityFactor(user != nullptr ? user->GetJPGSaveQuality() : 90);
    return 100 - (std::clamp(factor, 2, 255) - 2) * 99 / 253;
}

void ImageMagickSameCorrection(benchmark::State& state)
{
    const std::string convert = ImageMagick();
    if (convert.empty()) {
        state.SkipWithError("ImageMagick is not installed (apt-get install imagemagick): its row is left out");
        return;
    }
    Scene& scene = TheScene();
    const std::filesystem::path out = scene.folder.Path() / "magick.jpg";
    // The same 4:2:0 sampling the program writes; ImageMagick keeps full chroma from quality 90 up.
    const std::string command = convert + " '" + scene.same.string() + "' -brightness-contrast " +
                                std::to_string(Brightness) + "x0 -quality " + std::to_string(ProgramJpegQuality()) +
                                " -sampling-factor 2x2 '" + out.string() + "'";
    std::vector<double> seconds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (std::system(command.c_str()) != 0 || !std::filesystem::exists(out)) {
            state.SkipWithError("convert failed");
            break;
        }
        const double elapsed = Since(start);
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
        std::filesystem::remove(out);
    }
    Report(state, "ImageMagick", seconds, "StudioSaveJpeg");
}
BENCHMARK(ImageMagickSameCorrection)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void TurboJpegDecodeEncode(benchmark::State& state)
{
    Scene& scene = TheScene();
    const std::string& bytes = scene.photo;
    const std::filesystem::path out = scene.folder.Path() / "turbo.jpg";
    std::vector<double> seconds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        tjhandle decoder = tjInitDecompress();
        tjhandle encoder = tjInitCompress();
        int width = 0, height = 0, subsampling = 0, colourspace = 0;
        const auto* jpeg = reinterpret_cast<const unsigned char*>(bytes.data());
        bool ok = tjDecompressHeader3(decoder, jpeg, bytes.size(), &width, &height, &subsampling, &colourspace) == 0;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 3);
        ok = ok && tjDecompress2(decoder, jpeg, bytes.size(), pixels.data(), width, 0, height, TJPF_BGR, 0) == 0;
        unsigned char* encoded = nullptr;
        unsigned long size = 0;
        ok = ok && tjCompress2(encoder, pixels.data(), width, 0, height, TJPF_BGR, &encoded, &size, TJSAMP_420,
                               ProgramJpegQuality(), 0) == 0;
        if (ok) {
            std::FILE* file = std::fopen(out.c_str(), "wb");
            ok = file != nullptr && std::fwrite(encoded, 1, size, file) == size;
            if (file != nullptr)
                ok = std::fclose(file) == 0 && ok;
        }
        tjFree(encoded);
        tjDestroy(encoder);
        tjDestroy(decoder);
        if (!ok) {
            state.SkipWithError("TurboJPEG failed");
            break;
        }
        const double elapsed = Since(start);
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    Report(state, "TurboJPEG", seconds, "StudioSaveJpeg");
}
BENCHMARK(TurboJpegDecodeEncode)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Save As with the file dialog answered (the type's 0-based filter index), until the new file is
// written and the album holds it.
void StudioSaveAs(benchmark::State& state, const char* row, int filterIndex, const char* extension)
{
    Scene& scene = TheScene();
    static int number = 0;
    static CString chosen;
    static int index = 0;
    index = filterIndex;
    std::vector<double> seconds, composed;
    for (auto _ : state) {
        if (!scene.OpenBrightened()) {
            state.SkipWithError("the studio did not open the photo");
            break;
        }
        chosen = CString::FromUtf8((scene.folder.Path() / ("saved_as_" + std::to_string(++number) + extension)).string());
        SetCommonDialogAnswer([](const CommonDialogRequest&) -> std::optional<CommonDialogAnswer> {
            CommonDialogAnswer answer;
            answer.ok = TRUE;
            answer.paths.push_back(chosen);
            answer.filterIndex = index;
            return answer;
        });
        const Clock::time_point start = Clock::now();
        scene.studio->GetMainWnd()->SendMessage(WM_COMMAND, ID_FIXPHOTO_SAVE_AS, 0);
        SetCommonDialogAnswer(nullptr);
        composed.push_back(Since(start));
        AlbumItem* item = scene.item;
        scene.target->SaveStudioResultAsNewItem(*scene.studio, item);
        const double elapsed = Since(start);
        scene.corrected = scene.studio->GetResultBitmap();
        scene.CloseStudio();
        if (item == nullptr || !std::filesystem::exists(chosen.ToUtf8())) {
            state.SkipWithError("the new file was not written");
            break;
        }
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    state.counters["composed_ms"] = Median(composed) * 1000;
    Report(state, row, seconds);
}

void StudioSaveAsPng(benchmark::State& state) { StudioSaveAs(state, "StudioSaveAsPng", 2, ".png"); }
BENCHMARK(StudioSaveAsPng)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The corrected picture's rows, top first, as the bare encoders take them.
std::vector<const BYTE*> RowsOf(LtUserMemBitmap& picture)
{
    std::vector<const BYTE*> rows(static_cast<std::size_t>(picture.GetHeight()));
    const bool bottomUp = picture.GetViewPerspective() == 4;
    for (int y = 0; y < picture.GetHeight(); ++y)
        rows[static_cast<std::size_t>(y)] = picture.GetScanLine(bottomUp ? picture.GetHeight() - 1 - y : y);
    return rows;
}

bool WritePng(LtUserMemBitmap& picture, const std::filesystem::path& out)
{
    std::FILE* file = std::fopen(out.c_str(), "wb");
    if (file == nullptr)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool ok = png != nullptr && info != nullptr;
    if (ok && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 6);
        png_set_IHDR(png, info, static_cast<png_uint_32>(picture.GetWidth()), static_cast<png_uint_32>(picture.GetHeight()),
                     8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        if (picture.GetColourOrder() != 0)
            png_set_bgr(png);
        const std::vector<const BYTE*> rows = RowsOf(picture);
        png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(rows.size()));
        png_write_end(png, nullptr);
    } else {
        ok = false;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

bool WriteTiff(LtUserMemBitmap& picture, const std::filesystem::path& out)
{
    TIFF* tiff = TIFFOpen(out.c_str(), "w");
    if (tiff == nullptr)
        return false;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, picture.GetWidth());
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, picture.GetHeight());
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tiff, 0));
    const std::vector<const BYTE*> rows = RowsOf(picture);
    std::vector<BYTE> row(static_cast<std::size_t>(picture.GetWidth()) * 3);
    const bool bgr = picture.GetColourOrder() != 0;
    bool ok = true;
    for (std::size_t y = 0; y < rows.size() && ok; ++y) {
        for (std::size_t x = 0; x < row.size(); x += 3) {
            row[x] = rows[y][bgr ? x + 2 : x];
            row[x + 1] = rows[y][x + 1];
            row[x + 2] = rows[y][bgr ? x : x + 2];
        }
        ok = TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) == 1;
    }
    TIFFClose(tiff);
    return ok;
}

void BareEncode(benchmark::State& state, const char* row, const char* programRow, const char* name,
                bool (*write)(LtUserMemBitmap&, const std::filesystem::path&))
{
    Scene& scene = TheScene();
    if (!scene.corrected) {
        state.SkipWithError("no corrected picture: run the program's row first");
        return;
    }
    const std::filesystem::path out = scene.folder.Path() / name;
    std::vector<double> seconds;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!write(*scene.corrected, out)) {
            state.SkipWithError("the bare encoder failed");
            break;
        }
        const double elapsed = Since(start);
        state.SetIterationTime(elapsed);
        seconds.push_back(elapsed);
    }
    state.counters["file_mb"] = static_cast<double>(std::filesystem::file_size(out)) / 1e6;
    Report(state, row, seconds, programRow);
}

void LibpngEncodeLevel6(benchmark::State& state) { BareEncode(state, "libpng", "StudioSaveAsPng", "bare.png", WritePng); }
BENCHMARK(LibpngEncodeLevel6)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void StudioSaveAsTiff(benchmark::State& state) { StudioSaveAs(state, "StudioSaveAsTiff", 3, ".tif"); }
BENCHMARK(StudioSaveAsTiff)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void LibtiffEncodeLzw(benchmark::State& state) { BareEncode(state, "libtiff", "StudioSaveAsTiff", "bare.tif", WriteTiff); }
BENCHMARK(LibtiffEncodeLzw)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

} // namespace

int main(int argc, char** argv) { return BenchHost::Run(argc, argv, false); }
