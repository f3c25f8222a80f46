#pragma once
// What the Album view's benchmarks share: a view as large as a 1920 x 1080 screen, the message
// pump, and a main that runs the benchmarks inside the Qt host.
#include <QApplication>

#include "bench/QtHostMain.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/QtHost.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/LumivaultView.h"

#include <benchmark/benchmark.h>

namespace PhotowellBench {

class ScreenView : public LumivaultView {
protected:
    CSize GetVirtualDesktopSize() const override { return CSize(1920, 1080); }
    void PostNcDestroy() override {}
};

inline void Pump()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The n-th item of a benchmark's album: its own id, the n-th place in album order, a status
// dated in 2020 that the caller completes.
inline AlbumItem* NewItem(int n, AlbumItemStatus*& status)
{
    auto* item = new AlbumItem;
    GUID id{};
    id.Data1 = static_cast<DWORD>(n + 1);
    item->SetID(id);
    item->SetAlbumPosition(n);
    status = item->CreateStatus();
    status->SetLocalDate(0, COleDateTime(2020, 1, 1, 12, 0, 0));
    return item;
}

// The document of a benchmark's album and the screen-sized view that shows it.
template <typename Mode>
struct ViewScene {
    // A frame of the screen's size and the view filling it, on the document's items, in the mode
    // of that id.
    void Show(int modeId = 2)
    {
        frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1920, 1080,
                       nullptr, nullptr);
        document.AddView(&view);
        view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 1920, 1080}, &frame, 0xE900);
        view.SetMode(modeId);
        mode = dynamic_cast<Mode*>(view.GetMode());
    }

    LumivaultDoc document;
    CWnd frame;
    ScreenView view;
    Mode* mode = nullptr;
};

// One scene for every benchmark of the program, made on first use.
template <typename Scene>
Scene& SharedScene()
{
    static Scene scene;
    return scene;
}

inline int RunInQtHost(int argc, char** argv) { return BenchHost::Run(argc, argv, false); }

} // namespace PhotowellBench
