#pragma once
// What the album view's tests share: modes of the tests' own that write down what reaches them,
// made through the mode factory's table, and an album view in a window of its own.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/DC.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Window.h"
#include "src/document/LumivaultDoc.h"
#include "src/views/AlbumViewMode.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "tests/platform/uihost/QtApplication.h"

namespace ViewTests {

using Log = std::vector<std::string>;

inline Log& TheLog()
{
    static Log log;
    return log;
}

// A mode that starts no watcher thread and logs its calls.
class TestMode : public AlbumViewMode {
public:
    explicit TestMode(int id) { m_modeId = id; }
    ~TestMode() override { TheLog().push_back("deleted " + std::to_string(m_modeId)); }

    int Attach(CWnd* view) override
    {
        TheLog().push_back("attach " + std::to_string(m_modeId));
        return AlbumViewMode::Attach(view);
    }
    void Detach() override { TheLog().push_back("detach " + std::to_string(m_modeId)); }
    void Activate() override
    {
        TheLog().push_back("activate " + std::to_string(m_modeId));
        AlbumViewMode::Activate();
    }
    void RecalcLayout() override { TheLog().push_back("layout " + std::to_string(m_modeId)); }
    BOOL WantsHint(Hint* hint) override
    {
        wanted.push_back(hint != nullptr ? hint->GetHintId() : 0);
        return AlbumViewMode::WantsHint(hint);
    }
    void OnModeSelected() override { TheLog().push_back("selected " + std::to_string(m_modeId)); }

    std::vector<int> wanted;

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

template <int Id>
AlbumViewMode* MakeTestMode()
{
    return new TestMode(Id);
}

// The table's entries for the test modes while the object lives.
class TestModes {
public:
    TestModes()
    {
        m_photowell = SetModeConstructor(2, &MakeTestMode<2>);
        m_timeline = SetModeConstructor(16, &MakeTestMode<16>);
    }
    ~TestModes()
    {
        SetModeConstructor(2, m_photowell);
        SetModeConstructor(16, m_timeline);
    }

private:
    ModeConstructor m_photowell;
    ModeConstructor m_timeline;
};

// An album view whose virtual desktop is the test's and that counts its paints.
class TestView : public LumivaultView {
public:
    CSize desktop{640, 480};
    int paints = 0;
    // The union of the areas painted since the test last emptied it.
    CRect painted{0, 0, 0, 0};
    void OnDraw(CDC* pDC) override
    {
        ++paints;
        CRect clip;
        pDC->GetClipBox(&clip);
        painted.UnionRect(&painted, &clip);
        LumivaultView::OnDraw(pDC);
    }

protected:
    CSize GetVirtualDesktopSize() const override { return desktop; }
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

// A view over the album in a window of its own.
class ViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        TheLog().clear();
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                     400, 300, nullptr, nullptr));
        m_view = std::make_unique<TestView>();
        m_document.AddView(m_view.get());
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                   RECT{0, 0, 300, 200}, &m_frame, 0xE900));
        Pump();
    }
    void TearDown() override
    {
        if (m_view->GetSafeHwnd() != nullptr)
            m_view->DestroyWindow();
        m_view.reset();
        if (m_frame.GetSafeHwnd() != nullptr)
            m_frame.DestroyWindow();
        Pump();
    }

    TestMode* Mode() const { return static_cast<TestMode*>(m_view->GetMode()); }
    // Paints what is invalid and tells how many paints that took.
    int PaintsNow()
    {
        const int before = m_view->paints;
        m_view->UpdateWindow();
        return m_view->paints - before;
    }

    TestModes m_modes;
    LumivaultDoc m_document;
    CWnd m_frame;
    std::unique_ptr<TestView> m_view;
};

// A view fixture whose message clock is the test's: input is queued as the display would queue
// it, and timers run when the test moves the clock on.
class InputFixture : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        SetMessageClock([this] { return m_now; });
    }
    void TearDown() override
    {
        SetMessageClock(nullptr);
        ViewFixture::TearDown();
    }

    // Queues a mouse or key message at a client point of the view.
    void Input(UINT message, CPoint client, WPARAM flags = 0) { InputTo(m_view->GetSafeHwnd(), message, client, flags); }
    // The same for another window of the test.
    void InputTo(HWND hwnd, UINT message, CPoint client, WPARAM flags = 0)
    {
        MSG msg{};
        msg.hwnd = hwnd;
        msg.message = message;
        msg.wParam = flags;
        msg.lParam = MAKELPARAM(client.x, client.y);
        msg.time = static_cast<DWORD>(m_now);
        POINT screen = client;
        ::ClientToScreen(hwnd, &screen);
        msg.pt = screen;
        PostInputMessage(msg);
    }
    // The position of the message being handled becomes this client point.
    void AtMessagePoint(CPoint client)
    {
        Input(WM_MOUSEMOVE, client);
        MSG msg;
        PeekMessage(&msg, m_view->GetSafeHwnd(), WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE);
    }
    void Advance(ULONGLONG milliseconds)
    {
        m_now += milliseconds;
        Pump();
    }

    ULONGLONG m_now = 100000;
};

} // namespace ViewTests
