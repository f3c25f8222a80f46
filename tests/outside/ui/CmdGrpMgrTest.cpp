// Command groups: who sees a broadcast's commands, in which order, and what is left when a
// target, a broadcast or the manager goes first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "outside/ui/CmdGrpMgr.h"

namespace {

// Sends command 100 through a broadcast and compares the names of the targets that were asked with
// the order expected. A NamedTarget appends its name to the vector behind g_calls, which the
// fixture points at its own member for the length of a test. The fixture's sender goes along with
// the command, and a recorded name ends in " from sender" if that sender could be read while the
// target ran. The later tests destroy a target, the manager or a broadcast while the others still
// refer to it, then send again.
std::vector<std::string>* g_calls = nullptr;

// Handles command 100 when `handles` is set, recording its name either way it is asked.
class NamedTarget : public OUICmdTarget {
public:
    NamedTarget(std::string name, bool handles) : m_name(std::move(name)), m_handles(handles) {}

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // The name is recorded before the target decides whether to handle the command, so one
        // that declines still shows up in the order.
        if (nID == 100 && nCode == CN_COMMAND && g_calls != nullptr)
            g_calls->push_back(m_name + (OUIBroadcast::GetReflectSender() != nullptr ? " from sender" : ""));
        if (nID == 100 && m_handles)
            return TRUE;
        return OUICmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

private:
    std::string m_name;
    bool m_handles;
};

class CmdGrpMgrTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls = &m_calls; }
    void TearDown() override { g_calls = nullptr; }

    BOOL Send(OUIBroadcast& broadcast) { return broadcast.ReflectOnCmdMsg(100, CN_COMMAND, nullptr, nullptr, &m_sender); }

    std::vector<std::string> m_calls;
    CCmdTarget m_sender;
};

TEST_F(CmdGrpMgrTest, ObserversAreAskedInRegistrationOrderUntilOneHandles)
{
    OUICmdGrpMgr manager;
    OUIBroadcast window;
    NamedTarget first("first", false), second("second", true), third("third", true);
    manager.AddBroadcast(u"Group", &window, 1);
    manager.RegisterObserver(u"Group", &first, 1);
    manager.RegisterObserver(u"Group", &second, 1);
    manager.RegisterObserver(u"Group", &third, 1);
    // A repeated registration adds nothing: four calls leave three observers, and "first" is asked
    // once.
    manager.RegisterObserver(u"Group", &first, 1);

    EXPECT_TRUE(Send(window));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"first from sender", "second from sender"}));
    // The sender can be read during the send and is null again afterwards.
    EXPECT_EQ(OUIBroadcast::GetReflectSender(), nullptr);
    EXPECT_EQ(manager.GetGroup(u"Group")->GetObservers().size(), 3u);
}

TEST_F(CmdGrpMgrTest, OwnObserversComeBeforeTheGroupsAndOtherGroupsStayApart)
{
    OUICmdGrpMgr manager;
    OUIBroadcast window, other;
    NamedTarget own("own", false), member("member", false), stranger("stranger", true);
    window.AddObserver(&own);
    manager.AddBroadcast(u"Group", &window, 1);
    manager.RegisterObserver(u"Group", &member, 1);
    // The stranger would handle the command, so the FALSE result below also proves that it was not
    // asked.
    manager.RegisterObserver(u"Other", &stranger, 1);
    manager.AddBroadcast(u"Other", &other, 1);

    EXPECT_FALSE(Send(window));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"own from sender", "member from sender"}));
    EXPECT_EQ(manager.GetGroup(u"Nobody"), nullptr);
    // The window belongs to "Group", so taking it out of "Other" reports FALSE and leaves its
    // membership alone.
    EXPECT_FALSE(manager.RemoveBroadcast(u"Other", &window));
    EXPECT_TRUE(manager.RemoveBroadcast(u"Group", &window));
    m_calls.clear();
    EXPECT_FALSE(Send(window));
    EXPECT_EQ(m_calls, std::vector<std::string>{"own from sender"});
}

TEST_F(CmdGrpMgrTest, WhicheverGoesFirstLeavesNoPointerBehind)
{
    auto manager = std::make_unique<OUICmdGrpMgr>();
    auto window = std::make_unique<OUIBroadcast>();
    auto target = std::make_unique<NamedTarget>("target", true);
    auto other = std::make_unique<NamedTarget>("other", true);
    manager->AddBroadcast(u"Group", window.get(), 1);
    manager->RegisterObserver(u"Group", target.get(), 1);
    manager->RegisterObserver(u"Group", other.get(), 1);
    window->AddObserver(other.get());

    // The target dies while still registered, and the group's count drops from two to one.
    target.reset();
    EXPECT_EQ(manager->GetGroup(u"Group")->GetObservers().size(), 1u);
    // With the manager gone, the window still reaches the observer added to it directly, which is
    // therefore recorded once.
    manager.reset();
    EXPECT_TRUE(Send(*window));
    window.reset();
    other.reset();
    EXPECT_EQ(m_calls, std::vector<std::string>{"other from sender"});
}

// Deletes the other target while it handles a command.
class DeletingTarget : public OUICmdTarget {
public:
    std::unique_ptr<NamedTarget>* m_victim = nullptr;
    BOOL OnCmdMsg(UINT nID, int, void*, AFX_CMDHANDLERINFO*) override
    {
        if (nID == 100)
            m_victim->reset();
        // FALSE keeps the send going, so the broadcast moves on to the place the deleted target
        // held.
        return FALSE;
    }
};

TEST_F(CmdGrpMgrTest, ATargetDeletedByAnEarlierHandlerIsSkipped)
{
    OUIBroadcast window;
    DeletingTarget deleting;
    auto victim = std::make_unique<NamedTarget>("victim", true);
    NamedTarget last("last", true);
    deleting.m_victim = &victim;
    window.AddObserver(&deleting);
    window.AddObserver(victim.get());
    window.AddObserver(&last);
    EXPECT_TRUE(Send(window));
    EXPECT_EQ(m_calls, std::vector<std::string>{"last from sender"});
}

} // namespace
