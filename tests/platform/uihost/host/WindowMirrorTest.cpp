// The mirror of a window that lives on another thread: the picture and place that thread
// publishes show on a GUI-thread widget, and the mouse on that widget reaches the window's own
// queue. Every wait is bounded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <atomic>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "platform/core/Sync.h"
#include "platform/uihost/host/WindowMirror.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

bool WaitUntil(const std::function<bool()>& condition)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > 10000)
            return false;
        QCoreApplication::processEvents();
        Sleep(2);
    }
    return true;
}

constexpr UINT kQuit = WM_APP + 1;

// A window made on its own thread, mirrored, painted in two colours: left half red, right blue.
struct MirroredWindowThread {
    std::promise<HWND> made;
    std::vector<MSG> mouse; // read after the thread ended
    std::thread thread;

    MirroredWindowThread()
    {
        thread = std::thread([this] {
            HWND hwnd = CreateWindowEx(0, AfxRegisterWndClass(0), u"", WS_POPUP, 100, 80, 8, 4, nullptr, nullptr,
                                       nullptr, nullptr);
            {
                WindowMirror mirror(hwnd);
                BYTE pixels[4][8 * 3] = {};
                for (auto& row : pixels)
                    for (int x = 0; x < 8; ++x) {
                        row[x * 3 + 0] = x < 4 ? 0 : 255; // blue
                        row[x * 3 + 2] = x < 4 ? 255 : 0; // red
                    }
                mirror.Publish(pixels[0], 8 * 3, 8, 4, RECT{0, 0, 8, 4});
                mirror.Follow(RECT{100, 80, 108, 84}, TRUE);
                made.set_value(hwnd);
                MSG msg;
                while (GetMessage(&msg, nullptr, 0, 0) && msg.message != kQuit)
                    if (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST)
                        mouse.push_back(msg);
            }
            DestroyWindow(hwnd);
        });
    }
};

TEST(WindowMirrorTest, ShowsWhatTheOtherThreadPaintsAndPostsTheMouseBack)
{
    MirroredWindowThread window;
    const HWND hwnd = window.made.get_future().get();
    QWidget* widget = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        widget = GetMirrorWidget(hwnd);
        return widget != nullptr && widget->isVisible() && widget->geometry() == QRect(100, 80, 8, 4);
    }));
    const QImage picture = GetMirrorImage(hwnd);
    ASSERT_EQ(picture.size(), QSize(8, 4));
    EXPECT_EQ(picture.pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(picture.pixel(6, 2), qRgb(0, 0, 255));

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 2), QPointF(105, 82), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    PostMessage(hwnd, kQuit, 0, 0);
    window.thread.join();
    ASSERT_EQ(window.mouse.size(), 1u);
    const MSG& down = window.mouse[0];
    EXPECT_EQ(down.message, static_cast<UINT>(WM_LBUTTONDOWN));
    EXPECT_EQ(down.wParam, static_cast<WPARAM>(MK_LBUTTON));
    EXPECT_EQ(LOWORD(down.lParam), 5);
    EXPECT_EQ(HIWORD(down.lParam), 2);
    EXPECT_EQ(down.pt.x, 105);
    EXPECT_EQ(down.pt.y, 82);

    // The mirror went with its window: the widget follows on the GUI thread.
    EXPECT_TRUE(WaitUntil([&] { return GetMirrorWidget(hwnd) == nullptr; }));
    EXPECT_TRUE(GetMirrorImage(hwnd).isNull());
}

} // namespace
