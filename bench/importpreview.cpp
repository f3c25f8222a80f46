// A 4000 x 3000 photo reaching the file chooser's 150-pixel preview, decoded and painted; it
// should take at most 40 ms, which only a decode at the preview's size (scaled DCT) gives.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "bench/QtHostMain.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/QtHost.h"
#include "src/import/ImportPreview.h"
#include "src/import/MediaPreview.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "tests/support/TestFolder.h"

namespace {

// The shade sets the base of the third channel and is what tells the two photos apart. The XOR
// adds a fine texture of 0 to 31: at x = 5, y = 3 it is 6, so shade 40 gives 46. A shade above 224
// would wrap.
bool WritePhoto(const std::string& path, int shade)
{
    LtUserMemBitmap picture;
    if (!picture.Create(CSize(4000, 3000), 24, Kernel::kColourOrderBGR, 1))
        return false;
    for (int y = 0; y < 3000; ++y) {
        BYTE* row = picture.GetScanLine(y);
        for (int x = 0; x < 4000; ++x) {
            row[x * 3] = static_cast<BYTE>(x * 255 / 4000);
            row[x * 3 + 1] = static_cast<BYTE>(y * 255 / 3000);
            row[x * 3 + 2] = static_cast<BYTE>(shade + ((x ^ y) & 31));
        }
    }
    return picture.SaveFile(path.c_str(), FILE_JPEG, 24, 90, 0) != FALSE;
}

// Empties the queue and returns at once when nothing is waiting; it does not block for a message.
void RunMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&msg);
}

void PhotoToPreview(benchmark::State& state)
{
    TestSupport::TestFolder folder;
    const CString photos[] = {CString::FromUtf8((folder / "a.jpg").string()),
                              CString::FromUtf8((folder / "b.jpg").string())};
    // Both photos are encoded before the loop, so the measured time holds no encoding.
    if (!WritePhoto(photos[0].ToUtf8(), 40) || !WritePhoto(photos[1].ToUtf8(), 160)) {
        state.SkipWithError("the photos could not be written");
        return;
    }
    CWnd dialog;
    dialog.CreateEx(0, AfxRegisterWndClass(0), u"Dialog", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr);
    MediaPreview preview;
    int next = 0;
    for (auto _ : state) {
        // Two photos in turn, since the photo already shown is not loaded again.
        preview.Show(&dialog, photos[next], CRect(25, 25, 175, 175), O2DLtGeneral());
        next = 1 - next;
        ImportPreview* window = preview.GetPreviewWindow();
        // The wait keeps dispatching on this thread instead of blocking it, so messages posted
        // meanwhile are still handled. Painting comes after it, so that the frame drawn is the
        // decoded photo.
        while (window->IsLoadPending())
            RunMessages();
        // Forces the paint now, inside the measured time, rather than at some later message.
        window->UpdateWindow();
        benchmark::DoNotOptimize(window->GetFrameCount());
    }
    dialog.DestroyWindow();
}
BENCHMARK(PhotoToPreview)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return BenchHost::Run(argc, argv, true); }
