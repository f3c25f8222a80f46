// Control objects made by Create keep the behaviour of their window class: the class procedure
// answers what the object's own map leaves to the default.
#include <gtest/gtest.h>

#include "platform/uihost/controls/Controls.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

TEST(ControlObjectTest, ObjectsMadeByCreateRunTheirClassProcedure)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"parent", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                                nullptr));
    CButton check;
    ASSERT_TRUE(check.Create(u"&Check", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, RECT{5, 5, 100, 25}, &parent, 100));
    check.SetCheck(BST_CHECKED);
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    EXPECT_EQ(check.SendMessage(BM_GETCHECK), BST_CHECKED);

    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, RECT{5, 30, 150, 50}, &parent, 101));
    edit.SetWindowText(u"hello");
    edit.SetSel(1, 3);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    EXPECT_EQ(edit.SendMessage(WM_GETTEXTLENGTH), 5);
    parent.DestroyWindow();
}

} // namespace
