// The mode commands: the application's mode through its host, the hints each step sends, the
// view's first update, and the kept photowell that a command reaches only while it is shown.
#include "tests/src/views/ViewFixture.h"

#include <cstddef>
#include <new>

#include "platform/ui/WinApp.h"
#include "resources/ResourceIds.h"
#include "src/views/ViewModeHost.h"
#include "src/views/commands/CmdAlbumMode.h"
#include "src/views/commands/CmdAppMode.h"
#include "tests/support/RecordingHintFrame.h"

namespace ViewTests {
namespace {

const bool g_qt = TestSupport::UseQtHost();

// The application's mode as the commands see it: a switch to the current id changes nothing.
class HostApp : public CWinApp, public ViewModeHost {
public:
    HostApp() : CWinApp(u"Lumivault") {}
    void SetViewMode(int modeId) override
    {
        if (modeId == current)
            return;
        current = modeId;
        switches.push_back(modeId);
    }
    int GetViewMode() const override { return current; }

    int current = 1;
    std::vector<int> switches;
};

// A photowell that always lives at the same address, as a new mode may where an old one was.
class ReusedPhotowell : public PhotowellMode {
public:
    ReusedPhotowell() { m_modeId = 2; }
    static void* operator new(std::size_t) { return s_place; }
    static void operator delete(void*) {}

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }

private:
    alignas(std::max_align_t) static inline unsigned char s_place[4096];
};
static_assert(sizeof(ReusedPhotowell) <= 4096);

AlbumViewMode* MakeReusedPhotowell()
{
    return new ReusedPhotowell;
}

using Hints = TestSupport::RecordingHintFrame<TestSupport::RecordedHint>;

class ModeCommandsTest : public ViewFixture {
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        m_document.SetHintFrame(&m_hints);
    }
    void TearDown() override
    {
        m_document.SetHintFrame(nullptr);
        ViewFixture::TearDown();
    }
    std::vector<std::pair<int, int>> Sent() const
    {
        std::vector<std::pair<int, int>> sent;
        for (const auto& hint : m_hints.hints)
            sent.emplace_back(hint.id, hint.step);
        return sent;
    }

    HostApp m_app;
    Hints m_hints;
};

TEST_F(ModeCommandsTest, AppModeSwitchesThroughTheHostAndAlwaysSendsItsHint)
{
    m_app.current = 2;
    Kernel::CPtr<CmdAppMode> same = new CmdAppMode(IDS_APP_MODE, FALSE, 2);
    same->Do();
    EXPECT_TRUE(m_app.switches.empty());
    ASSERT_EQ(m_hints.hints.size(), 1u);
    EXPECT_EQ(m_hints.Last().id, HintAppMode);
    EXPECT_EQ(m_hints.Last().step, HintStepDo);
    EXPECT_EQ(m_hints.Last().receivers, HintReceiverAll);
    EXPECT_EQ(m_hints.Last().modes, 0);

    m_app.current = 8;
    Kernel::CPtr<CmdAppMode> command = new CmdAppMode(IDS_APP_MODE, FALSE, 16);
    EXPECT_EQ(command->GetPreviousModeId(), 8);
    command->Do();
    m_app.SetViewMode(4);
    command->Undo();
    command->Redo();
    EXPECT_EQ(m_app.switches, (std::vector<int>{16, 4, 8, 16}));
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, int>>{
                          {HintAppMode, 1}, {HintAppMode, 1}, {HintAppMode, 3}, {HintAppMode, 2}}));
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(ModeCommandsTest, ContextModeAndThePropertiesBarSendTheirHintsOnly)
{
    Kernel::CPtr<CmdContextMode> context = new CmdContextMode(IDS_CONTEXT_MODE, FALSE, 3);
    EXPECT_EQ(context->GetPreviousContextKey(), 0);
    context->Do();
    context->Undo();
    context->Redo();
    Kernel::CPtr<CmdShowAlbumItemPropertiesBar> bar = new CmdShowAlbumItemPropertiesBar(IDS_SHOW_HIDE_PROPERTIES_BAR, FALSE, TRUE);
    bar->Do();
    bar->Undo();
    bar->Redo();
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, int>>{
                          {HintContextMode, 1}, {HintContextMode, 3}, {HintContextMode, 2}, {HintPropertiesBar, 1}}));
}

TEST_F(ModeCommandsTest, TheFirstUpdateOfTheMainViewRestoresTheStoredModeAndSaysTheViewIsReady)
{
    m_view->SendMessage(WM_INITIALUPDATE);
    // Never stored: the information mode.
    EXPECT_EQ(m_app.switches, std::vector<int>{64});
    EXPECT_EQ(Sent(), (std::vector<std::pair<int, int>>{{HintAppMode, 1}, {HintViewInitialised, 0}}));
    EXPECT_EQ(m_hints.Last().receivers, HintReceiverAll);

    // A second view of the album is a swatch's: it restores nothing.
    TestView swatch;
    m_document.AddView(&swatch);
    ASSERT_TRUE(swatch.Create(nullptr, nullptr, WS_CHILD, RECT{0, 0, 50, 50}, &m_frame, 206));
    m_hints.hints.clear();
    swatch.SendMessage(WM_INITIALUPDATE);
    EXPECT_TRUE(m_hints.hints.empty());
    swatch.DestroyWindow();
}

TEST_F(ModeCommandsTest, AKeptPhotowellIsReachedOnlyWhileThatVeryModeIsShown)
{
    const ModeConstructor previous = SetModeConstructor(2, &MakeReusedPhotowell);
    m_view->SetMode(2);
    auto* kept = static_cast<PhotowellMode*>(m_view->GetMode());
    Kernel::CPtr<CmdPhotowellMode> command = new CmdPhotowellMode(kept, IDS_APP_MODE, FALSE);
    EXPECT_EQ(command->ResolveMode(), kept);
    EXPECT_TRUE(IsModeShown(command->GetModeHandle()));

    // The kept mode goes; a new one takes its address.
    m_view->SetMode(16);
    EXPECT_EQ(command->ResolveMode(), nullptr);
    m_view->SetMode(2);
    ASSERT_EQ(static_cast<void*>(m_view->GetMode()), static_cast<void*>(kept));
    EXPECT_FALSE(IsModeShown(command->GetModeHandle()));
    EXPECT_EQ(command->ResolveMode(), nullptr);

    // Without a kept mode the command acts on the information mode's swatch, which is not shown.
    Kernel::CPtr<CmdPhotowellMode> unbound = new CmdPhotowellMode(nullptr, IDS_APP_MODE, FALSE);
    EXPECT_EQ(unbound->ResolveMode(), nullptr);
    m_view->SetMode(16);
    SetModeConstructor(2, previous);
}

} // namespace
} // namespace ViewTests
