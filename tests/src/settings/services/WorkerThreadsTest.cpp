/*
 * Checks two helpers that work on threads of their own: one watches several events and sets a
 * single merged event, the other compares strings and gives their common value. The tests wait for
 * the merged event with a limit of ten seconds and poll GetResult until it answers TRUE. Stop
 * clears both, leaving the merged event unset and the result empty.
 */
#include "src/settings/EventHandleWrapper.h"
#include "src/settings/StringCompThread.h"

#include <gtest/gtest.h>

#include <vector>

TEST(EventHandleWrapper, MergesAnySignalledHandleAndStopClearsIt)
{
    CEvent quiet(FALSE, TRUE), signalled(FALSE, TRUE);
    signalled.SetEvent();
    // Declared after the events, so it is destroyed while the handles of its last watch are still
    // open.
    EventHandleWrapper wrapper;
    HANDLE handles[] = {quiet, signalled};
    wrapper.Start(handles, 2);
    EXPECT_EQ(WaitForSingleObject(wrapper.GetMergedEvent(), 10000), WAIT_OBJECT_0);
    wrapper.Stop();
    EXPECT_NE(WaitForSingleObject(wrapper.GetMergedEvent(), 0), WAIT_OBJECT_0);

    // Never signalled: Stop ends the worker and the merged event stays clear.
    HANDLE onlyQuiet[] = {quiet};
    wrapper.Start(onlyQuiet, 1);
    EXPECT_NE(WaitForSingleObject(wrapper.GetMergedEvent(), 0), WAIT_OBJECT_0);
    wrapper.Stop();
    EXPECT_NE(WaitForSingleObject(wrapper.GetMergedEvent(), 0), WAIT_OBJECT_0);

    // A later signal reaches a running watch.
    wrapper.Start(onlyQuiet, 1);
    quiet.SetEvent();
    EXPECT_EQ(WaitForSingleObject(wrapper.GetMergedEvent(), 10000), WAIT_OBJECT_0);
}

TEST(EventHandleWrapper, MoreHandlesThanAWaitTakesSetTheMergedEventAtOnce)
{
    std::vector<std::unique_ptr<CEvent>> events;
    std::vector<HANDLE> handles;
    // 64 is the most handles one Windows wait takes. None of these is ever signalled, so the
    // merged event comes from their number alone.
    for (int i = 0; i < 64; ++i) {
        events.push_back(std::make_unique<CEvent>(FALSE, TRUE));
        handles.push_back(*events.back());
    }
    EventHandleWrapper wrapper;
    wrapper.Start(handles.data(), static_cast<int>(handles.size()));
    EXPECT_EQ(WaitForSingleObject(wrapper.GetMergedEvent(), 10000), WAIT_OBJECT_0);
}

namespace {

// Holds the comparison until the test opens the gate.
class GatedComparison : public StringCompThread {
public:
    CEvent gate{FALSE, TRUE};

protected:
    BOOL InitInstance() override
    {
        // This runs on the worker thread, so the test's own thread can see GetResult answer FALSE
        // meanwhile.
        WaitForSingleObject(gate, INFINITE);
        return StringCompThread::InitInstance();
    }
};

CString Common(const std::vector<CString>& strings)
{
    StringCompThread comparison;
    comparison.Start(strings);
    // A value that no case expects, so an empty answer can be told from a result that was never
    // written.
    CString result = u"unset";
    while (!comparison.GetResult(result))
        Sleep(1);
    return result;
}

} // namespace

TEST(StringCompThread, GivesTheCommonValueOrNothing)
{
    const struct {
        std::vector<CString> strings;
        CString expected;
    } cases[] = {
        {{u"Beach", u"Beach"}, u"Beach"},
        {{u"Beach", u"beach"}, u""},
        {{u"a", u"a", u"b"}, u""},
        {{u"only"}, u"only"},
        {{}, u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Common(c.strings), c.expected);
}

TEST(StringCompThread, GetResultWaitsForTheWorkerAndStopClears)
{
    GatedComparison comparison;
    comparison.Start({u"x", u"x"});
    CString result = u"before";
    EXPECT_FALSE(comparison.GetResult(result));
    // While the answer is FALSE the caller's string stays untouched.
    EXPECT_EQ(result, CString(u"before"));
    comparison.gate.SetEvent();
    while (!comparison.GetResult(result))
        Sleep(1);
    EXPECT_EQ(result, CString(u"x"));
    comparison.Stop();
    EXPECT_TRUE(comparison.GetResult(result));
    EXPECT_EQ(result, CString(u""));
}
