/*
 * Opens three movie dialogs without a modal loop, saves a picture of each and counts the ones that
 * fail. The progress picture needs a real export: it writes to a temporary file while the message
 * pump here delivers the messages the export posts. That export is cut short once the picture is
 * taken, and its movie is deleted.
 */
#include "tools/screenshots/MovieDialogsShot.h"

#include "outside/av/ExportFile.h"
#include "platform/ui/MessageQueue.h"
#include "src/slideshow/ExportProgressDlg.h"
#include "src/slideshow/PostSlideShowMovieActionDlg.h"
#include "src/slideshow/SlideShowExportDlg.h"
#include "tools/screenshots/DialogShot.h"

#include <chrono>
#include <thread>

namespace {

// Runs the messages the export posts until the test says it is enough.
template <typename Done>
void PumpUntil(Done done)
{
    // The limit holds for one call, so an export that stalls ends the wait after 30 seconds
    // instead of hanging the run. The condition is tested again only when the queue is empty.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    MSG msg;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// A 17-second export of an empty timeline at 720p, caught half way.
bool SaveProgressHalfWay(const std::filesystem::path& folder)
{
    Kernel::CPtr<OrvelAV::CRenderEngine> engine(new OrvelAV::CRenderEngine(false, false));
    OrvelAV::CVideoFormat video;
    video.picture = OrvelAV::CDIBFormat(1280, 720, 1.0, 1);
    engine->SetFormats(OrvelAV::CAudioFormat(), video);
    engine->SetEndTime(OrvelAV::CTPos(17.0));
    OrvelAV::CMediaTemplate recipe;
    recipe.container = "mpeg";
    recipe.videoCodec = "mpeg1video";
    recipe.audioCodec = "mp2";
    recipe.video.frameRate = 25;
    recipe.audio.sampleRate = 44100;
    recipe.options.SetReal(OrvelAV::TemplateOption::VideoBitRate, 1150000);
    recipe.options.SetReal(OrvelAV::TemplateOption::AudioBitRate, 224000);
    Kernel::CPtr<OrvelAV::UI::CExportTemplate> exportTemplate(new OrvelAV::UI::CExportTemplate(recipe));
    const std::filesystem::path movie = std::filesystem::temp_directory_path() / "lumivault-shot-movie.mpg";
    // The name is fixed, so a movie left by an interrupted run is cleared first; removing a path
    // that does not exist is no error.
    std::filesystem::remove(movie);
    OrvelAV::UI::CGraphExportFileMainConceptMpg file(exportTemplate, CString::FromUtf8(movie.string()));
    file.Init(engine, OrvelAV::CTPos(0.0), OrvelAV::CTPos(17.0), 4, false);
    SlideShowExportProgressDlg dialog(nullptr, &file, nullptr);
    if (!dialog.Create(SlideShowExportProgressDlg::IDD))
        return false;
    // 8500 ms is half of the 17.0 seconds set as the end time. The position is read between
    // batches of messages, so the picture may show slightly more than half.
    PumpUntil([&] { return file.GetPosition().GetMilliseconds() >= 8500; });
    // Calling the handler directly keeps the picture from depending on when the next timer message
    // arrives.
    dialog.OnTimer(CSimpleExportProgressDlg::kTimerId);
    const bool saved = SaveDialogShot(dialog, folder, "movie-progress.png");
    file.CutShort();
    // The dialog still has to receive messages while it is cancelling, so its window is destroyed
    // only after this wait.
    PumpUntil([&] { return dialog.GetState() != CSimpleExportProgressDlg::StateCancelling; });
    dialog.DestroyWindow();
    file.Exit();
    std::filesystem::remove(movie);
    return saved;
}

} // namespace

int SaveMovieDialogs(const std::filesystem::path& folder)
{
    int failures = 0;
    SlideShowExportDlg size(352, 288, nullptr);
    size.Create(SlideShowExportDlg::IDD);
    failures += SaveDialogShot(size, folder, "movie-size.png") ? 0 : 1;
    failures += SaveProgressHalfWay(folder) ? 0 : 1;
    PostSlideShowMovieActionDlg done(nullptr);
    done.Create(PostSlideShowMovieActionDlg::IDD);
    failures += SaveDialogShot(done, folder, "movie-done.png") ? 0 : 1;
    return failures;
}
