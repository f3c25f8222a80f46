// The swatch's command target in the real main frame: a swatch's keys, forwarded by the dialog
// that hosts it, act on the swatch's view alone, and the main window's commands never reach it.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "platform/uihost/host/Input.h"
#include "src/commandtargets/SwatchPhotowellModeCT.h"
#include "src/views/swatch/PhotowellSwatch.h"

namespace PhotowellCT {
namespace {

// A dialog that hands its key messages to its swatch first, as the swatches' hosts do.
class HostDialog : public CWnd {
public:
    BOOL PreTranslateMessage(MSG* msg) override
    {
        if (swatch != nullptr && swatch->TranslateAccelerator(msg))
            return TRUE;
        return CWnd::PreTranslateMessage(msg);
    }
    PhotowellSwatch* swatch = nullptr;
};

class SwatchCTTest : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        PhotowellSwatch::SetCommandTargetMaker(&SwatchPhotowellModeCT::Make);
        ASSERT_TRUE(m_dialog.CreateEx(0, AfxRegisterWndClass(0), u"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500,
                                      400, nullptr, nullptr));
        ASSERT_TRUE(m_edit.Create(AfxRegisterWndClass(0), u"", WS_CHILD | WS_VISIBLE, CRect(0, 320, 200, 340), &m_dialog,
                                  1001));
    }
    void TearDown() override
    {
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        TestSupport::PumpMessages();
        PhotowellSwatch::SetCommandTargetMaker(nullptr);
        Fixture::TearDown();
    }
    PhotowellSwatch* MakeSwatch(const std::vector<int>& items)
    {
        auto* swatch = new PhotowellSwatch;
        swatch->CreateWithMode(&m_dialog, CRect(0, 0, 400, 300), 512);
        AlbumItemArray handed;
        for (int index : items)
            handed.Add(Item(index));
        swatch->SetItems(handed);
        m_dialog.swatch = swatch;
        return swatch;
    }
    // Ctrl and the key, typed into the dialog's edit control and pumped as the program does.
    void TypeControlKey(WPARAM key)
    {
        SetKeyDown(VK_CONTROL, true);
        MSG msg{};
        msg.hwnd = m_edit.GetSafeHwnd();
        msg.message = WM_KEYDOWN;
        msg.wParam = key;
        if (!AfxPreTranslateMessage(&msg))
            ::DispatchMessage(&msg);
        SetKeyDown(VK_CONTROL, false);
        TestSupport::PumpMessages();
    }

    HostDialog m_dialog;
    CWnd m_edit;
};

TEST_F(SwatchCTTest, KeysForwardedByTheHostingDialogSelectInTheSwatchOnly)
{
    Show({"a.jpg", "b.jpg", "c.jpg", "d.jpg"});
    PhotowellSwatch* swatch = MakeSwatch({2, 0, 3});
    auto* target = dynamic_cast<SwatchPhotowellModeCT*>(swatch->GetCommandTarget());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetPhotowellMode(), swatch->GetPhotowellMode());

    TypeControlKey('A');
    EXPECT_EQ(swatch->GetPhotowellMode()->GetSelection().GetCount(), 3);
    EXPECT_EQ(Mode()->GetSelection().GetCount(), 0) << "the main view's selection is untouched";

    TypeControlKey('D');
    EXPECT_EQ(swatch->GetPhotowellMode()->GetSelection().GetCount(), 0);
}

TEST_F(SwatchCTTest, TheMainWindowsCommandsNeverReachTheSwatch)
{
    Show({"a.jpg", "b.jpg", "c.jpg"});
    PhotowellSwatch* swatch = MakeSwatch({1, 2});
    Command(ID_SELECT_ALL);
    EXPECT_EQ(Mode()->GetSelection().GetCount(), 3);
    EXPECT_EQ(swatch->GetPhotowellMode()->GetSelection().GetCount(), 0);
    // The swatch's own route, as its menu or tool bar would send it.
    swatch->SendMessage(WM_COMMAND, ID_SELECT_ALL);
    EXPECT_EQ(swatch->GetPhotowellMode()->GetSelection().GetCount(), 2);
    EXPECT_EQ(Mode()->GetSelection().GetCount(), 3);
}

} // namespace
} // namespace PhotowellCT
