#pragma once
// What the Album view's benchmarks share: a view as large as a 1920 x 1080 screen, the message
// pump, and a main that runs the benchmarks inside the Qt host.
#include <QApplication>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/QtHost.h"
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

// A frame of the screen's size and the view filling it, attached to the document.
template <typename Document>
void ShowView(Document& document, CWnd& frame, ScreenView& view)
{
    frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1920, 1080, nullptr,
                   nullptr);
    document.AddView(&view);
    view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 1920, 1080}, &frame, 0xE900);
}

inline int RunInQtHost(int argc, char** argv)
{
    QApplication application(argc, argv);
    InstallQtHost();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveQtHost();
    return 0;
}

} // namespace PhotowellBench
