/*
 * Drives COleDropTarget through its entry points DragEnter, DragOver, Drop and DragLeave and
 * checks which handlers run, in what order and which effect comes back. RecordingTarget supplies
 * the handlers: it returns effects set by the test and logs the calls. The fixture registers it on
 * a real window and attaches a data object to a source holding one private format.
 * ChooseDropEffect, which narrows an effect by what is allowed and by the keys, is tested
 * separately with a table.
 */
#include "platform/ole/DataSource.h"
#include "platform/ole/DropTarget.h"
#include "platform/ole/GlobalMemory.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Answers with fixed effects and writes down what it was asked.
class RecordingTarget : public COleDropTarget {
public:
    DROPEFFECT enter = DROPEFFECT_COPY;
    DROPEFFECT over = DROPEFFECT_COPY;
    // No effect here means that no scrolling is going on, so DragOver goes on to OnDragOver.
    DROPEFFECT scroll = DROPEFFECT_NONE;
    // The value -1 means that OnDropEx didn't handle the drop, which makes Drop go on to OnDrop.
    // Any other value is taken as the answer.
    DROPEFFECT dropEx = static_cast<DROPEFFECT>(-1);
    BOOL dropResult = TRUE;
    std::vector<std::string> calls;
    CPoint lastPoint;
    CWnd* lastWindow = nullptr;
    BOOL sawItem = FALSE;
    CLIPFORMAT item = static_cast<CLIPFORMAT>(
        RegisterClipboardFormat(u"Lumivault Item Format{13AE98DA-E051-4f6e-A403-34AA3B3901A2}"));

    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* data, DWORD, CPoint point) override
    {
        Note("enter", pWnd, point);
        sawItem = data->IsDataAvailable(item);
        return enter;
    }
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject*, DWORD, CPoint point) override
    {
        Note("over", pWnd, point);
        return over;
    }
    // Not logged, so a test can see from an empty log that OnDragOver wasn't reached.
    DROPEFFECT OnDragScroll(CWnd*, DWORD, CPoint) override { return scroll; }
    DROPEFFECT OnDropEx(CWnd* pWnd, COleDataObject*, DROPEFFECT, DROPEFFECT, CPoint point) override
    {
        Note("dropex", pWnd, point);
        return dropEx;
    }
    BOOL OnDrop(CWnd* pWnd, COleDataObject*, DROPEFFECT effect, CPoint point) override
    {
        // The effect's number becomes part of the entry: copy is 1, so it reads "drop1".
        Note("drop" + std::to_string(effect), pWnd, point);
        return dropResult;
    }
    // Leaving brings no point, so the last one is passed again and stays unchanged.
    void OnDragLeave(CWnd* pWnd) override { Note("leave", pWnd, lastPoint); }

private:
    void Note(const std::string& call, CWnd* pWnd, CPoint point)
    {
        calls.push_back(call);
        lastWindow = pWnd;
        lastPoint = point;
    }
};

class DropTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.CreateEx(0, nullptr, u"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
        ASSERT_TRUE(m_target.Register(&m_window));
        m_source.CacheGlobalData(m_target.item, GlobalAllocCopy("\0\0\0\0", 4));
        m_data.Attach(&m_source);
    }
    // Runs even after tests that have already revoked the target or destroyed the window, so both
    // calls must tolerate being repeated.
    void TearDown() override
    {
        m_target.Revoke();
        m_window.DestroyWindow();
    }

    // Members are destroyed in reverse order, so the data object goes before the source it is
    // attached to, and the target before its window.
    CWnd m_window;
    RecordingTarget m_target;
    COleDataSource m_source;
    COleDataObject m_data;
};

TEST(DropEffects, OneAllowedEffectIsChosenByTheKeys)
{
    // The proposed effects are first cut down to the allowed ones. Control then asks for copy,
    // Shift for move and both for link; if that effect isn't left, the result is none, as for copy
    // with Shift. Without keys, move is preferred to copy and copy to link. The scroll bit passes
    // through beside the choice.
    constexpr DROPEFFECT all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    struct Case {
        DROPEFFECT proposed, allowed;
        DWORD keys;
        DROPEFFECT chosen;
    } cases[] = {
        {all, all, 0, DROPEFFECT_MOVE},
        {all, all, MK_CONTROL, DROPEFFECT_COPY},
        {all, all, MK_SHIFT, DROPEFFECT_MOVE},
        {all, all, MK_CONTROL | MK_SHIFT, DROPEFFECT_LINK},
        {DROPEFFECT_COPY | DROPEFFECT_LINK, all, 0, DROPEFFECT_COPY},
        {DROPEFFECT_COPY, DROPEFFECT_MOVE, 0, DROPEFFECT_NONE},
        {DROPEFFECT_COPY, all, MK_SHIFT, DROPEFFECT_NONE},
        {DROPEFFECT_LINK, all, 0, DROPEFFECT_LINK},
        {DROPEFFECT_NONE, all, 0, DROPEFFECT_NONE},
        {DROPEFFECT_SCROLL | DROPEFFECT_COPY, DROPEFFECT_COPY, 0, DROPEFFECT_SCROLL | DROPEFFECT_COPY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseDropEffect(c.proposed, c.allowed, c.keys), c.chosen)
            << c.proposed << " " << c.allowed << " " << c.keys;
}

TEST_F(DropTarget, RegistrationIsOneTargetAWindow)
{
    EXPECT_EQ(COleDropTarget::FromHandle(m_window.GetSafeHwnd()), &m_target);
    RecordingTarget second;
    // The window is taken, so a second target is refused, and so is registering the first one
    // again.
    EXPECT_FALSE(second.Register(&m_window));
    EXPECT_FALSE(m_target.Register(&m_window));
    EXPECT_FALSE(second.Register(nullptr));
    m_target.Revoke();
    EXPECT_EQ(COleDropTarget::FromHandle(m_window.GetSafeHwnd()), nullptr);
    EXPECT_TRUE(second.Register(&m_window));
    // The window is given up before this local target goes out of scope.
    second.Revoke();
}

TEST_F(DropTarget, DragAndDropReachTheHandlersWithTheWindowAndPoint)
{
    EXPECT_EQ(m_target.DragEnter(&m_data, 0, POINT{3, 4}, DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_COPY);
    EXPECT_TRUE(m_target.sawItem);
    EXPECT_EQ(m_target.lastWindow, &m_window);
    EXPECT_EQ(m_target.lastPoint, CPoint(3, 4));
    // The handler runs and answers copy, but only move is allowed, so nothing remains.
    EXPECT_EQ(m_target.DragOver(&m_data, 0, POINT{5, 6}, DROPEFFECT_MOVE), DROPEFFECT_NONE);
    EXPECT_EQ(m_target.Drop(&m_data, 0, POINT{7, 8}, DROPEFFECT_COPY), DROPEFFECT_COPY);
    // The second "over" comes from Drop, which asks OnDragOver for the effect before trying
    // OnDropEx and then OnDrop.
    EXPECT_EQ((std::vector<std::string>{"enter", "over", "over", "dropex", "drop1"}), m_target.calls);
    EXPECT_EQ(m_target.lastPoint, CPoint(7, 8));
}

TEST_F(DropTarget, RefusedDropsEndWithNoEffectAndALeave)
{
    struct Case {
        const char* what;
        DROPEFFECT over;
        BOOL dropResult;
        DROPEFFECT dropEx;
        DROPEFFECT result;
        std::vector<std::string> calls;
    } cases[] = {
        {"OnDrop refuses", DROPEFFECT_COPY, FALSE, static_cast<DROPEFFECT>(-1), DROPEFFECT_NONE,
         {"over", "dropex", "drop1", "leave"}},
        {"nothing accepted", DROPEFFECT_NONE, TRUE, static_cast<DROPEFFECT>(-1), DROPEFFECT_NONE,
         {"over", "dropex", "leave"}},
        {"OnDropEx decides", DROPEFFECT_COPY, FALSE, DROPEFFECT_MOVE, DROPEFFECT_MOVE, {"over", "dropex"}},
        {"OnDropEx beyond the allowed", DROPEFFECT_COPY, TRUE, DROPEFFECT_LINK, DROPEFFECT_NONE,
         {"over", "dropex", "leave"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one target, so the log must start empty each time.
        m_target.calls.clear();
        m_target.over = c.over;
        m_target.dropResult = c.dropResult;
        m_target.dropEx = c.dropEx;
        EXPECT_EQ(m_target.Drop(&m_data, 0, POINT{1, 1}, DROPEFFECT_COPY | DROPEFFECT_MOVE), c.result);
        EXPECT_EQ(m_target.calls, c.calls);
    }
}

TEST_F(DropTarget, ScrollingAnswersInPlaceOfDragOver)
{
    m_target.scroll = DROPEFFECT_SCROLL | DROPEFFECT_COPY;
    // The scroll bit survives although the allowed effects contain copy alone.
    EXPECT_EQ(m_target.DragOver(&m_data, 0, POINT{0, 0}, DROPEFFECT_COPY), DROPEFFECT_SCROLL | DROPEFFECT_COPY);
    EXPECT_TRUE(m_target.calls.empty());
}

TEST_F(DropTarget, DestroyedWindowsAndMissingDataAreNotDispatched)
{
    // Tried while the window still exists, so the missing data is the only reason for the refusal.
    EXPECT_EQ(m_target.DragEnter(nullptr, 0, POINT{0, 0}, DROPEFFECT_COPY), DROPEFFECT_NONE);
    m_window.DestroyWindow();
    EXPECT_EQ(m_target.DragEnter(&m_data, 0, POINT{0, 0}, DROPEFFECT_COPY), DROPEFFECT_NONE);
    EXPECT_EQ(m_target.Drop(&m_data, 0, POINT{0, 0}, DROPEFFECT_COPY), DROPEFFECT_NONE);
    // Leaving after the window is gone must not reach OnDragLeave either, as the empty log shows.
    m_target.DragLeave();
    EXPECT_TRUE(m_target.calls.empty());
}

} // namespace
