/*
 * Gives tests SlideShowPlayer windows over a plain popup window or over the real main frame.
 * Bitmaps are written into the fixture's folder, a SlideShow is made from their paths, and Play
 * creates a player on that show. The fixture keeps the shows and players, so the plain pointers
 * tests get stay valid until teardown. Tests then run the message queue until the state they wait
 * for is reached, and teardown undoes the windows in reverse order of creation.
 */
#pragma once
// What the player window tests share: a parent window, stills and slideshows written by the
// test, and a pump that runs the program's messages until something holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "outside/common/AppRegistry.h"
#include "platform/ui/Window.h"
#include "platform/ui/WinApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/views/LumivaultView.h"
#include "src/slideshow/SlideShow.h"
#include "src/slideshow/SlideShowPlayer.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestStills.h"

namespace SlideShowTests {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240,
                                      nullptr, nullptr));
    }
    void TearDown() override
    {
        // The players go while their parent window and their shows still exist; the shows are let
        // go later, with the fixture's members.
        m_players.clear();
        m_parent.DestroyWindow();
    }
    CString Still(const std::string& name, std::uint32_t colour, int width = 64, int height = 48)
    {
        return CString::FromUtf8(
            m_folder.Write(name, TestSupport::BitmapFile(width, height, [colour](int, int) { return colour; })).string());
    }
    // Three 5-second stills, red, green and blue, joined by 1-second cross fades (or none).
    SlideShow* ThreeStills(int transitionType = 1, BOOL pauseOnStart = FALSE, BOOL repeat = FALSE)
    {
        CStringArray files;
        files.Add(Still("red.bmp", kRed));
        files.Add(Still("green.bmp", kGreen));
        files.Add(Still("blue.bmp", kBlue));
        auto* show = new SlideShow;
        // With a transition the show lasts 3 * 5 + 2 * 1 = 17 seconds, with type 0 it lasts 15.
        show->Set(u"Test", files, FALSE, 5, transitionType, 1, TRUE, FALSE, CString(), pauseOnStart, repeat,
                  OrvelAV::CTPos(), 0);
        m_shows.emplace_back(show);
        return show;
    }
    SlideShowPlayer* Play(SlideShow* show, int cursorMode = SlideShowPlayer::CursorKept, CWnd* parent = nullptr)
    {
        auto player = std::make_unique<SlideShowPlayer>();
        const std::vector<O2DLtGeneral> transforms(static_cast<std::size_t>(show->GetFileCount()));
        // On failure the player is dropped and the caller gets null, so tests check the result
        // before using it.
        if (!player->Create(parent != nullptr ? parent : &m_parent, show, transforms, CRect(0, 0, 320, 240), FALSE,
                            cursorMode))
            return nullptr;
        m_players.push_back(std::move(player));
        return m_players.back().get();
    }
    static void PumpUntil(const std::function<bool()>& done, int seconds = 10)
    {
        // No result is handed back, so a caller has to check its condition again after the wait.
        TestSupport::PumpMessagesUntil(done, seconds);
    }

    TestSupport::TestFolder m_folder;
    CWnd m_parent;
    std::vector<Kernel::CPtr<SlideShow>> m_shows;
    std::vector<std::unique_ptr<SlideShowPlayer>> m_players;
};

// Runs the queued messages as the program's loop does, pre-translation included.
inline void PumpProgramMessages()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // A message used up by pre-translation must not be dispatched as well, or it would act
        // twice.
        if (AfxPreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The players' windows over the real main frame, whose command groups reach their targets.
class MainFrameTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                               u"Misc");
        m_main = new MainFrame;
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(LumivaultView);
        // The document is a member of the fixture, so it outlives the frame and view that use it.
        context.m_pCurrentDoc = &m_document;
        ASSERT_TRUE(m_main->LoadFrame(128, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
        m_main->ShowWindow(SW_SHOW);
        PumpProgramMessages();
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp stopped at a failed assertion, so the frame may be null or
        // have no window.
        if (m_main != nullptr && m_main->GetSafeHwnd() != nullptr)
            m_main->DestroyWindow();
        PumpProgramMessages();
        PlayerTest::TearDown();
    }

    LumivaultDoc m_document;
    MainFrame* m_main = nullptr;
};

} // namespace SlideShowTests
