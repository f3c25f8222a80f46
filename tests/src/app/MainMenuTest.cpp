// The menus as the running program shows them: no placeholder entry anywhere, the items of the
// standard commands enabled, and File > Exit ending the program.
#include "tests/src/app/TestApp.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/Resources.h"
#include "platform/uihost/menus/Menu.h"
#include "tests/support/TestFolder.h"

namespace {

using namespace AppTests;

class FrameApp : public TestApp {
protected:
    BOOL CreateMainWindow() override { return LumivaultApp::CreateMainWindow(); }
};

class MainMenuTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        app.realShellCommand = TRUE;
        SetArguments({});
        ASSERT_TRUE(app.InitInstance());
        ASSERT_NE(app.m_pMainWnd, nullptr);
        frame = app.m_pMainWnd->m_hWnd;
    }
    void TearDown() override
    {
        if (::IsWindow(frame))
            ::SendMessage(frame, WM_CLOSE, 0, 0);
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            if (msg.message != WM_QUIT)
                ::DispatchMessage(&msg);
        app.ExitInstance();
        AppTest::TearDown();
    }

    FrameApp app;
    HWND frame = nullptr;
};

// Every item of the menu and its pop-ups as "title > item", each pop-up announced to the frame
// first when it belongs to the frame's menu, as it is when it opens.
void Walk(HMENU menu, HWND announceTo, const std::string& path, std::vector<std::string>& items)
{
    if (announceTo != nullptr && !path.empty())
        ::SendMessage(announceTo, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
    for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
        CString text;
        CMenu::FromHandle(menu)->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        const UINT id = ::GetMenuItemID(menu, i);
        if (id == 0)
            continue;
        const bool greyed = (::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) != 0;
        const std::string name = path + text.ToUtf8();
        if (HMENU popup = ::GetSubMenu(menu, i))
            Walk(popup, announceTo, name + " > ", items);
        else
            items.push_back(name + (greyed ? " (greyed)" : ""));
    }
}

// The menu resources the program is built with, from its resource list ("MENU name id file").
std::vector<UINT> MenuResources()
{
    std::ifstream list(TestSupport::SourceDir() / "resources/resources.txt");
    std::vector<UINT> ids;
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        std::string type, name;
        UINT id = 0;
        if (fields >> type >> name >> id && type == "MENU")
            ids.push_back(id);
    }
    return ids;
}

TEST_F(MainMenuTest, NoMenuShowsAPlaceholderEntry)
{
    const std::vector<UINT> resources = MenuResources();
    ASSERT_EQ(resources.size(), 4u);
    for (UINT id : resources) {
        SCOPED_TRACE(id);
        std::vector<std::string> items;
        if (id == 128) {
            // The frame's own menu, as the frame brings each pop-up up to date.
            Walk(::GetMenu(frame), frame, "", items);
        } else {
            HMENU menu = ::LoadMenu(nullptr, MAKEINTRESOURCE(id));
            ASSERT_NE(menu, nullptr);
            Walk(menu, nullptr, "", items);
            ::DestroyMenu(menu);
        }
        EXPECT_FALSE(items.empty());
        for (const std::string& item : items)
            EXPECT_EQ(item.find("Dummy"), std::string::npos) << item;
    }
    // The frame's context menu is made of its placeholder alone: with that gone there is
    // nothing to show.
    bool shown = false;
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->hide();
        }
    });
    ::SendMessage(frame, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(frame), MAKELPARAM(-1, -1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(shown);
}

TEST_F(MainMenuTest, TheStandardCommandsAreEnabledAndCommandsWithoutHandlersGreyed)
{
    std::vector<std::string> items;
    Walk(::GetMenu(frame), frame, "", items);
    auto state = [&items](const std::string& item) {
        for (const std::string& shown : items)
            if (shown.rfind(item, 0) == 0)
                return shown.substr(item.size());
        return std::string("missing");
    };
    const struct {
        const char* item;
        const char* state;
    } cases[] = {
        {"&File > &New\tCtrl+N", ""},
        {"&File > &Open...\tCtrl+O", ""},
        {"&File > P&rint Setup...", ""},
        {"&File > E&xit", ""},
        {"&View > &Toolbar", ""},
        {"&View > Status &Bar", ""},
        {"&Help > Lumivault &Help\tF1", ""},
        {"&Help > Check for &Updates", ""},
        {"&Help > About &Lumivault...", ""},
        {"&Edit > Pre&ferences...", ""},
        {"&File > &Print...\tCtrl+P", " (greyed)"},
        {"&Photo > Fix P&hoto > &Studio", " (greyed)"},
        {"&Photo > Rotate/&Flip > &Rotate -90º\t-", " (greyed)"},
        {"&Edit > &Copy\tCtrl+C", " (greyed)"},
        // The Album view's photowell answers these, whatever its items.
        {"&View > &Sort > &Photo Time", ""},
        {"&View > Thumbnail Si&ze > &Small\tCtrl+1", ""},
        {"&Photo > &Ratings > &1 Star", ""},
        {"&Edit > &Select All\tCtrl+A", ""},
        {"&View > Refresh Stat&us\tF7", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(state(c.item), c.state) << c.item;
}

TEST_F(MainMenuTest, FileExitClosesTheMainWindowAndTheProgramEnds)
{
    ::SendMessage(frame, WM_COMMAND, ID_APP_EXIT, 0);
    EXPECT_TRUE(::IsWindow(frame)) << "the close is posted";
    bool quit = false;
    MSG msg;
    while (!quit && ::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT)
            quit = true;
        else
            ::DispatchMessage(&msg);
    }
    EXPECT_TRUE(quit);
    EXPECT_FALSE(::IsWindow(frame));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
}

} // namespace
