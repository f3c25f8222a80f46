/*
 * Checks the frame used when an album is edited inside another program's window: what it creates
 * for itself, the toolbar it docks in the container's frame, and the menus loaded for the server.
 * The frames are made through their run-time class and closed by each test. The menu tests need no
 * window and compare command numbers in their order.
 */
#include "src/app/InPlaceFrame.h"

#include "platform/uihost/menus/Menu.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Makes the frame from its class information alone, then creates its window. The result is null
// when the object or its window cannot be made, so callers check it first.
std::unique_ptr<CFrameWnd> MakeFrame(CRuntimeClass* type)
{
    std::unique_ptr<CFrameWnd> frame(static_cast<CFrameWnd*>(type->CreateObject()));
    if (frame && !frame->CreateEx(0, nullptr, u"", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr))
        frame.reset();
    return frame;
}

TEST(InPlaceFrame, CreationAddsTheResizeBarAndTakesDropsOverTheFrame)
{
    auto frame = MakeFrame(RUNTIME_CLASS(CInPlaceFrame));
    ASSERT_NE(frame, nullptr) << "made from its run-time class";
    auto& inPlace = static_cast<CInPlaceFrame&>(*frame);
    // The bar is looked up by its child ID and then compared with the frame's member, which shows
    // that the window found is that very object.
    CWnd* resizeBar = frame->GetDlgItem(0xE803);
    ASSERT_NE(resizeBar, nullptr);
    EXPECT_EQ(resizeBar, &inPlace.GetResizeBar());
    EXPECT_TRUE(resizeBar->GetStyle() & WS_VISIBLE);
    // The drop target is found through the frame's window handle, so it must have been registered
    // while the window was created.
    EXPECT_EQ(COleDropTarget::FromHandle(frame->GetSafeHwnd()), &inPlace.GetDropTarget());
    frame->DestroyWindow();
}

TEST(InPlaceFrame, ControlBarsGoDockedAtTheTopOfTheContainersFrame)
{
    auto frame = MakeFrame(RUNTIME_CLASS(CInPlaceFrame));
    ASSERT_NE(frame, nullptr);
    auto& inPlace = static_cast<CInPlaceFrame&>(*frame);
    CFrameWnd container;
    ASSERT_TRUE(container.CreateEx(0, nullptr, u"", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr));
    // Without a container frame there is nowhere to dock, so the call fails and gives FALSE.
    EXPECT_FALSE(inPlace.OnCreateControlBars(nullptr, nullptr));

    ASSERT_TRUE(inPlace.OnCreateControlBars(&container, frame.get()));
    CToolBar& bar = inPlace.GetToolBar();
    ASSERT_NE(bar.GetDockBar(), nullptr);
    ASSERT_NE(bar.GetParent(), nullptr);
    // Once docked, the bar is a child of the dock bar rather than of the in-place frame, while its
    // docking frame is the container.
    EXPECT_EQ(bar.GetParent()->GetDlgItem(0xE800), &bar);
    EXPECT_EQ(bar.GetDockingFrame(), &container);
    EXPECT_EQ(bar.GetDockStyle(), static_cast<DWORD>(CBRS_ALIGN_ANY));
    EXPECT_TRUE(bar.GetBarStyle() & CBRS_TOP);
    EXPECT_GE(bar.CommandToIndex(0xE122), 0) << "Copy is on the bar";
    // The in-place frame, which owns the toolbar, goes before the container it is docked in.
    frame->DestroyWindow();
    container.DestroyWindow();
}

} // namespace

namespace {

// Lists the commands from top to bottom, so a moved item fails the comparison just as a missing
// one does.
std::vector<UINT> CommandsOf(HMENU popup)
{
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(popup); ++i)
        ids.push_back(GetMenuItemID(popup, i));
    return ids;
}

TEST(InPlaceFrame, ServerMenusCarryTheirCommands)
{
    CMenu embedded;
    ASSERT_TRUE(embedded.LoadMenu(5));
    ASSERT_EQ(GetMenuItemCount(embedded), 4);
    EXPECT_EQ(CommandsOf(GetSubMenu(embedded, 0)), (std::vector<UINT>{57610, 57611, 57607, 57606, 57665}));
    EXPECT_EQ(CommandsOf(GetSubMenu(embedded, 2)), (std::vector<UINT>{59392, 59393}));
    TCHAR text[64] = {};
    // MF_BYCOMMAND makes 57610 a command number; by position it would lie far past the end of the
    // popup.
    GetMenuString(GetSubMenu(embedded, 0), 57610, text, 64, MF_BYCOMMAND);
    EXPECT_EQ(CString(text), CString(u"&Update\tCtrl+S"));

    CMenu inPlace;
    ASSERT_TRUE(inPlace.LoadMenu(4));
    ASSERT_EQ(GetMenuItemCount(inPlace), 3);
    EXPECT_EQ(CommandsOf(GetSubMenu(inPlace, 0)), (std::vector<UINT>{57643, 57635, 57634, 57637}));
    EXPECT_EQ(CommandsOf(GetSubMenu(inPlace, 1)), (std::vector<UINT>{59392}));
}

} // namespace
