// The Album view's keys in the real main frame, the program's way from the input queue: a click
// of the select tool selects, and Delete, which the frame's accelerators turn into Delete from
// Album, removes the selection in one undo step and selects the next item.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "platform/ui/MessageQueue.h"
#include "platform/uihost/host/Input.h"
#include "src/document/CmdStack.h"
#include "src/views/photowell/PhotowellModeLayout.h"
#include "tests/support/PostedInput.h"

namespace PhotowellCT {
namespace {

using KeysTest = Fixture;

// As the program's loop does: the frame sees each message first, for its accelerators.
void PumpLikeTheProgram()
{
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (AfxPreTranslateMessage(&msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

void Input(HWND window, UINT message, CPoint client, WPARAM flags)
{
    TestSupport::PostClientInput(window, message, flags, client);
}

TEST_F(KeysTest, AClickSelectsAndDeleteRemovesTheSelectionInOneStepSelectingTheNext)
{
    ASSERT_NE(Show({"a.jpg", "b.jpg", "c.jpg", "d.jpg"}), nullptr);
    Broadcast(HintDocumentOpened);
    const HWND view = View()->GetSafeHwnd();
    CRect cell;
    ASSERT_TRUE(Mode()->GetLayout()->GetItemRect(1, cell));
    Mode()->ModeToClientRect(cell);
    Input(view, WM_MOUSEMOVE, cell.CenterPoint(), 0);
    Input(view, WM_LBUTTONDOWN, cell.CenterPoint(), MK_LBUTTON);
    Input(view, WM_LBUTTONUP, cell.CenterPoint(), 0);
    PumpLikeTheProgram();
    ASSERT_EQ(Mode()->GetSelection().GetCount(), 1);
    ASSERT_EQ(Mode()->GetSelection().GetAt(0)->GetAlbumItem(), Item(1));

    const int steps = Undo().GetCount();
    Input(view, WM_KEYDOWN, cell.CenterPoint(), VK_DELETE);
    Input(view, WM_KEYUP, cell.CenterPoint(), VK_DELETE);
    PumpLikeTheProgram();
    EXPECT_EQ(AlbumCount(), 3);
    EXPECT_EQ(Undo().GetCount(), steps + 1);
    ASSERT_EQ(Mode()->GetSelection().GetCount(), 1);
    EXPECT_EQ(Mode()->GetSelection().GetAt(0)->GetAlbumItem(), Item(2));
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(AlbumCount(), 4);
}

} // namespace
} // namespace PhotowellCT
