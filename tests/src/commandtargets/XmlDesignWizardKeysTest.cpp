// The design wizard's editing keys: translated by the canvas's key table as the dialog hands on
// its messages, their commands go through the wizard's command group to its target and on to the
// canvas's tool, so that they act in an open title edit.
#include <gtest/gtest.h>

#include "outside/common/AppRegistry.h"
#include "platform/uihost/host/Input.h"
#include "src/commandtargets/XmlDesignWizardCT.h"
#include "src/design/DesignCommandGroup.h"
#include "src/design/editing/XmlDesignWndStoryText.h"
#include "src/design/editing/XmlDesignWndTool.h"
#include "src/design/wizard/DesignKind.h"
#include "src/design/wizard/XmlDesignWizard.h"
#include "src/design/wizard/XmlDesignWnd.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/design/DesignLibraryFixture.h"
#include "tests/support/ScriptedModal.h"
#include "tests/support/TestFolder.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

class KeysWizard : public TestSupport::ScriptedModal<XmlDesignWizard, KeysWizard> {
public:
    using ScriptedModal::ScriptedModal;

protected:
    int AskSaveDesign() override { return IDNO; }
    INT_PTR ChooseTheme(CString&) override { return IDOK; }
};

OUICmdGrpMgr* Groups()
{
    static OUICmdGrpMgr groups;
    return &groups;
}

// The key as the dialog's message loop meets it, with Ctrl held or not.
bool Translate(KeysWizard& wizard, UINT key, bool ctrl)
{
    SetKeyDown(VK_CONTROL, ctrl);
    MSG message{};
    message.hwnd = wizard.GetCanvas()->GetSafeHwnd();
    message.message = WM_KEYDOWN;
    message.wParam = key;
    message.lParam = 1;
    const bool translated = wizard.PreTranslateMessage(&message) != FALSE;
    SetKeyDown(VK_CONTROL, false);
    return translated;
}

class XmlDesignWizardKeysTest : public DesignLibraryFixture {
protected:
    void SetUp() override
    {
        UseShippedBuild();
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        XmlDesignWizard::SetTargetMaker(&XmlDesignWizardCT::Make);
        SetDesignCommandGroupsFinder(&Groups);
        photo = new AlbumItem;
        photo->CreateStatus()->SetPath(CString::FromUtf8((TestSupport::FixturePhotos() / "Bush-dog.jpg").string()));
        chosen.Add(photo.GetPtr());
    }
    void TearDown() override
    {
        SetDesignCommandGroupsFinder(nullptr);
        XmlDesignWizard::SetTargetMaker(nullptr);
    }

    Kernel::CPtr<AlbumItem> photo;
    CPtrArray chosen;
};

TEST_F(XmlDesignWizardKeysTest, TheCanvasKeysReachTheTitleEditorThroughTheWizardsCommandGroup)
{
    KeysWizard wizard(u"Design", DesignKindPhotoAlbum, chosen, CPtrArray(), CPtrArray());
    wizard.steps = {[&](KeysWizard& w) {
        XmlDesignWndTool* tool = w.GetCanvas() ? w.GetCanvas()->GetCurrentTool() : nullptr;
        ASSERT_NE(tool, nullptr);
        tool->BeginTitleEdit(1);
        ASSERT_NE(tool->GetEditor(), nullptr);
        const int length = tool->GetEditor()->GetText().GetLength();
        ASSERT_GT(length, 0);
        tool->OnKeyDown(VK_END, 1, 0);
        ASSERT_EQ(tool->GetEditor()->GetSelectionStart(), length);

        // Ctrl+A selects the whole title.
        EXPECT_TRUE(Translate(w, 'A', true));
        EXPECT_EQ(tool->GetEditor()->GetSelectionStart(), 0);
        EXPECT_EQ(tool->GetEditor()->GetSelectionEnd(), length);
        // Ctrl+X cuts it and Ctrl+Z brings it back.
        EXPECT_TRUE(Translate(w, 'X', true));
        EXPECT_TRUE(tool->GetEditor()->GetText().IsEmpty());
        EXPECT_TRUE(Translate(w, 'Z', true));
        EXPECT_EQ(tool->GetEditor()->GetText().GetLength(), length);
        // Escape ends the edit.
        EXPECT_TRUE(Translate(w, VK_ESCAPE, false));
        EXPECT_EQ(tool->GetEditState(), 0);
        // A plain letter is no command: it goes on to the canvas.
        EXPECT_FALSE(Translate(w, 'A', false));
    }};
    EXPECT_EQ(wizard.DoModal(), -2);
}

} // namespace
