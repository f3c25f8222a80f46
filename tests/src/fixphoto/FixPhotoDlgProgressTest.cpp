// The progress objects of the studio's filter runs: cancel by event and the reports to the
// studio's display.
#include "platform/core/Sync.h"
#include "src/base/StatusInfo.h"
#include "src/fixphoto/filters/FixPhotoDlgProgress.h"
#include "src/fixphoto/filters/FixPhotoProgressSink.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each report is stored as a copy, so the test can look at the whole sequence after the progress
// object is gone.
class RecordingSink : public FixPhotoProgressSink {
public:
    void ShowProgress(const StatusInfo& status) override { reports.push_back(status); }
    std::vector<StatusInfo> reports;
};

TEST(FixPhotoDlgProgress, IsCancelledExactlyWhenItsEventIsSignalled)
{
    // Not signalled at first and reset by hand, so that asking IsCancelled doesn't use up the
    // signal.
    CEvent event(FALSE, TRUE);
    FixPhotoDlgProgress progress(nullptr, event);
    EXPECT_FALSE(progress.IsCancelled());
    event.SetEvent();
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_EQ(progress.GetCancel(), static_cast<HANDLE>(event));
    // Without an event there is nothing that could cancel the run.
    EXPECT_FALSE(FixPhotoDlgProgress(nullptr, nullptr).IsCancelled());
    // The plain progress object reports nowhere and is never cancelled.
    FixPhotoProgress plain(event);
    EXPECT_FALSE(plain.IsCancelled());
    EXPECT_EQ(plain.GetCancel(), nullptr);
}

TEST(FixPhotoDlgProgress, ReportsEveryStepAndClearsTheStatusAtTheEnd)
{
    RecordingSink sink;
    {
        // The inner scope ends the object's life before the checks, as its destructor sends the
        // last report.
        FixPhotoDlgProgress progress(&sink, nullptr);
        progress.SetText("Sharpening");
        // Two steps share 0 to 50 and report 25 and 50; the single step of the next range goes
        // from 50 straight to 100.
        progress.SetProgressDesiredRange(0, 50);
        progress.SetProgressRange(2);
        progress.StepProgress();
        progress.StepProgress();
        progress.SetProgressDesiredRange(50, 100);
        progress.SetProgressRange(1);
        progress.StepProgress();
    }
    // Three steps and the clearing report at the end.
    ASSERT_EQ(sink.reports.size(), 4u);
    const int positions[] = {25, 50, 100};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sink.reports[i].m_active, 1);
        EXPECT_EQ(sink.reports[i].m_position, positions[i]);
        // Positions are given on one scale of 0 to 100, whatever the range of the current part.
        EXPECT_EQ(sink.reports[i].m_rangeLow, 0);
        EXPECT_EQ(sink.reports[i].m_rangeHigh, 100);
        EXPECT_EQ(sink.reports[i].m_statusText, CString("Sharpening"));
    }
    EXPECT_EQ(sink.reports[3].m_active, 0);
    EXPECT_TRUE(sink.reports[3].m_statusText.IsEmpty());
}

} // namespace
