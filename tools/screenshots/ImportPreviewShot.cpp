/*
 * Makes a photo and a short clip, shows each through the media preview inside one plain window,
 * and saves that window once the content has arrived. The two halves are independent: a failure in
 * the first is counted and the second still runs. Each preview lives in a block of its own, so it
 * is destroyed before the file it showed is removed.
 */
#include "tools/screenshots/ImportPreviewShot.h"

#include <cmath>
#include <cstdio>

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/import/ImportPreview.h"
#include "src/import/MediaPreview.h"
#include "src/imaging/LtUserMemBitmap.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestClips.h"

namespace {

// A landscape of sky, hills and a sun, 480 x 320.
bool WritePhoto(const std::string& path)
{
    LtUserMemBitmap picture;
    if (!picture.Create(CSize(480, 320), 24, Kernel::kColourOrderBGR, 1))
        return false;
    for (int y = 0; y < 320; ++y) {
        BYTE* row = picture.GetScanLine(y);
        for (int x = 0; x < 480; ++x) {
            // The hill line swings between rows 160 and 240. The sun, with radius 36 around (360,
            // 80), ends above row 116, so the two never meet and the order of the tests does not
            // matter.
            const double hill = 200 + 40 * std::sin(x / 60.0);
            const double sun = std::hypot(x - 360.0, y - 80.0);
            BYTE r, g, b;
            if (y > hill) {
                // The green grows with the depth below the hill line: at most 159 rows, so 130 +
                // 53 = 183 still fits a byte.
                r = 60; g = static_cast<BYTE>(130 + (y - hill) / 3); b = 50;
            } else if (sun < 36) {
                r = 255; g = 220; b = 90;
            } else {
                r = static_cast<BYTE>(110 + y / 4); g = static_cast<BYTE>(160 + y / 5); b = 235;
            }
            // Blue goes first because the bitmap was created in BGR order.
            row[x * 3] = b;
            row[x * 3 + 1] = g;
            row[x * 3 + 2] = r;
        }
    }
    return picture.SaveFile(path.c_str(), FILE_JPEG, 24, 90, 0) != FALSE;
}

bool Save(HWND hwnd, const std::filesystem::path& folder, const char* name)
{
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(hwnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

} // namespace

int SaveImportPreviews(const std::filesystem::path& folder)
{
    int failures = 0;
    CWnd dialog;
    dialog.CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Preview",
                    WS_POPUP | WS_VISIBLE, 0, 0, 240, 200, nullptr, nullptr);
    // This leaves a margin of 20 pixels on each side of the 240 x 200 window.
    const CRect frame(20, 20, 220, 180);

    const std::string photo = (folder / "preview-photo.jpg").string();
    {
        MediaPreview preview;
        if (WritePhoto(photo) && preview.Show(&dialog, CString::FromUtf8(photo), frame, O2DLtGeneral())) {
            // The still is loaded after Show has returned, so the capture waits until no load is
            // pending and then lets the paint messages through.
            TestSupport::PumpMessagesUntil([&] { return !preview.GetPreviewWindow()->IsLoadPending(); });
            TestSupport::PumpMessages();
            failures += Save(dialog.GetSafeHwnd(), folder, "import-preview-still.png") ? 0 : 1;
        } else {
            ++failures;
        }
    }
    std::filesystem::remove(photo);

    const std::string clipPath = (folder / "preview-clip.mkv").string();
    {
        MediaPreview preview;
        const TestClipShape shape{.width = 160, .height = 120, .framesPerSecond = 25, .frames = 25};
        if (WriteTestClip(clipPath, shape) && preview.Show(&dialog, CString::FromUtf8(clipPath), frame, O2DLtGeneral())) {
            ImportPreview* window = preview.GetPreviewWindow();
            // Eight of the clip's 25 frames must have been shown, about a third of a second,
            // before it is paused and captured.
            TestSupport::PumpMessagesUntil([&] { return window->GetFrameCounter() >= 8; });
            window->Pause();
            TestSupport::PumpMessages();
            failures += Save(dialog.GetSafeHwnd(), folder, "import-preview-clip.png") ? 0 : 1;
        } else {
            ++failures;
        }
    }
    std::filesystem::remove(clipPath);
    dialog.DestroyWindow();
    return failures;
}
