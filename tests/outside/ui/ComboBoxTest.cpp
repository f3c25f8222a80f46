// A combo box's selected text in one call: the entry's own text, and none without a selection.
#include <gtest/gtest.h>

#include "outside/ui/ComboBox.h"
#include "platform/uihost/controls/Controls.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

TEST(OUIComboBox, GetTheTextGivesTheSelectedEntrysTextAndNothingWithoutASelection)
{
    // Made by its class name, as editors made at run time are.
    RegisterStandardControls();
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), u"Parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr));
    OUIComboBox list;
    EXPECT_TRUE(list.GetTheText().IsEmpty()) << "no window yet";
    ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, u"ComboBox", nullptr, WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_HASSTRINGS,
                              CRect(5, 5, 150, 25), &parent, 5732));
    for (const char16_t* name : {u"None", u"tone", u"Tone two"})
        list.AddString(name);
    EXPECT_TRUE(list.GetTheText().IsEmpty());
    list.SetCurSel(2);
    EXPECT_EQ(list.GetTheText(), CString(u"Tone two"));
    list.SetCurSel(0);
    EXPECT_EQ(list.GetTheText(), CString(u"None"));
    parent.DestroyWindow();
}

} // namespace
