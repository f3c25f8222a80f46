// The histogram composer thread: it runs its request once with its stop event as the abort
// handle, and a stop waits for the thread and lets the request go.
#include "src/imaging/AlbumItemHistogramComposer.h"
#include "tests/src/imaging/RecordingHistogramRequest.h"

#include <gtest/gtest.h>

using ImagingTests::RecordingRequest;

namespace {

TEST(AlbumItemHistogramComposer, RunsTheRequestOnceWithItsStopEvent)
{
    Kernel::CPtr<RecordingRequest> request(new RecordingRequest(false));
    AlbumItemHistogramComposer composer;
    EXPECT_TRUE(composer.HasEnded());
    composer.Start(request);
    EXPECT_EQ(composer.GetRequest(), request.GetPtr());
    ASSERT_EQ(WaitForSingleObject(composer.m_hThread, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(composer.HasEnded());
    EXPECT_EQ(request->m_runs, 1);
    EXPECT_EQ(request->m_count, 1);
    EXPECT_NE(request->GetHistogram(), nullptr);
    composer.Stop();
    EXPECT_EQ(composer.GetRequest(), nullptr);
}

TEST(AlbumItemHistogramComposer, StopAbortsTheWorkAndWaitsForTheThread)
{
    Kernel::CPtr<RecordingRequest> first(new RecordingRequest(true)), second(new RecordingRequest(true));
    AlbumItemHistogramComposer composer;
    composer.Start(first);
    ASSERT_EQ(WaitForSingleObject(first->m_started, INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(composer.HasEnded());
    // A new start stops the work before.
    composer.Start(second);
    EXPECT_TRUE(first->m_aborted);
    EXPECT_EQ(composer.GetRequest(), second.GetPtr());
    ASSERT_EQ(WaitForSingleObject(second->m_started, INFINITE), WAIT_OBJECT_0);
    composer.Stop();
    EXPECT_TRUE(second->m_aborted);
    EXPECT_TRUE(composer.HasEnded());
    EXPECT_EQ(composer.GetRequest(), nullptr);
    // The stop event is clear again: the next start runs.
    Kernel::CPtr<RecordingRequest> third(new RecordingRequest(true));
    composer.Start(third);
    ASSERT_EQ(WaitForSingleObject(third->m_started, INFINITE), WAIT_OBJECT_0);
    EXPECT_FALSE(composer.HasEnded());
}

} // namespace
