/*
 * Shows the progress window twice, with and without the option to cancel, and saves a picture of
 * each. A worker that does no work supplies the values, and a site with a window of its own stands
 * where the album view would be. The site must be set before a worker shows its bar, and it is
 * removed from the rack before it is destroyed.
 */
#include "tools/screenshots/ProgressWindowShot.h"

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <cstdio>

#include "platform/core/Sync.h"
#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/WindowMirror.h"
#include "src/controls/ProgressThread.h"
#include "src/controls/ProgressThreadBar.h"
#include "src/controls/ProgressThreadRack.h"
#include "src/imaging/LtUserMemBitmapKernelWrapper.h"

namespace {

// A worker that only reports: the picture needs its window, not its work.
class SampleWorker : public ProgressThread {
public:
    explicit SampleWorker(BOOL cancellable) : m_cancellable(cancellable) {}
    void StopWork() override {}
    void Cancel() override {}
    BOOL IsCancelled() override { return FALSE; }
    HANDLE GetCancelEvent() override { return nullptr; }
    BOOL CanCancel() override { return m_cancellable; }
    ProgressThreadBar* CreateBar() override { return new CommonProgressThreadBar(this); }

private:
    BOOL m_cancellable;
};

// Owns a pop-up window that is created without being shown and lives exactly as long as the site.
class SampleSite : public ProgressThreadSite {
public:
    SampleSite()
    {
        m_view = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr,
                                nullptr);
    }
    ~SampleSite() override { DestroyWindow(m_view); }
    HWND GetAlbumViewWindow() override { return m_view; }

private:
    HWND m_view;
};

// A small landscape: sky, a sun and a green hill.
Kernel::CPtr<Kernel::CBaseBitmap> SampleThumbnail()
{
    const int width = 60;
    const int height = 40;
    Kernel::CPtr<LtUserMemBitmap> bitmap(new LtUserMemBitmap);
    bitmap->Create(CSize(width, height), 24, Kernel::kColourOrderBGR, 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            BYTE* pixel = bitmap->GetScanLine(y) + x * 3;
            // At x = 30 green starts at row 27; at x = 0 it starts at row 17, because 900 / 90
            // takes 10 off the limit.
            const bool hill = y > 26 - (x - 30) * (x - 30) / 90;
            const bool sun = (x - 44) * (x - 44) + (y - 10) * (y - 10) < 30;
            const COLORREF colour = hill  ? RGB(60, 140 + y, 50)
                                    : sun ? RGB(255, 220, 90)
                                          : RGB(110 + y * 2, 160 + y * 2, 235);
            // Blue goes first, to match the BGR order the bitmap was created with.
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    return Kernel::CPtr<Kernel::CBaseBitmap>(new LtUserMemBitmapKernelWrapper(bitmap.GetPtr()));
}

bool SaveOne(const std::filesystem::path& folder, const char* name, BOOL cancellable)
{
    SampleWorker worker(cancellable);
    worker.ShowBar(TRUE);
    worker.SetRange(0, 40);
    worker.SetPos(12);
    worker.SetText(u"Adding photo 12 of 40");
    worker.SetBitmap(SampleThumbnail());
    HWND hwnd = worker.GetBar() != nullptr ? worker.GetBar()->GetWindowHandle() : nullptr;
    QWidget* widget = nullptr;
    const DWORD start = GetTickCount();
    // Waits up to 5 seconds for the window to be visible and have an image. The unsigned
    // subtraction stays right when the tick count wraps round to zero.
    while (GetTickCount() - start < 5000) {
        QCoreApplication::processEvents();
        widget = GetMirrorWidget(hwnd);
        if (widget != nullptr && widget->isVisible() && !GetMirrorImage(hwnd).isNull())
            break;
        Sleep(5);
    }
    // One more round handles events still queued before the widget is grabbed.
    QCoreApplication::processEvents();
    const std::string path = (folder / name).string();
    const bool saved = widget != nullptr && widget->grab().save(QString::fromStdString(path), "PNG");
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    worker.HideBar();
    return saved;
}

} // namespace

int SaveProgressWindows(const std::filesystem::path& folder)
{
    SampleSite site;
    ProgressThreadRack::SetSite(&site);
    int failures = SaveOne(folder, "progress.png", TRUE) ? 0 : 1;
    failures += SaveOne(folder, "progress-nocancel.png", FALSE) ? 0 : 1;
    ProgressThreadRack::SetSite(nullptr);
    // Events left from hiding the bars are handled while the site's window still exists, as it is
    // destroyed on return.
    QCoreApplication::processEvents();
    return failures;
}
