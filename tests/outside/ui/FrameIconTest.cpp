// A frame loaded from a resource id shows that id's icon, big and small.
#include <gtest/gtest.h>

#include "outside/ui/FrameWnd.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

TEST(FrameIcon, TheFrameShowsTheIconOfItsResourceId)
{
    auto* frame = new OUIFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(frame->GetIcon(TRUE), LoadIcon(AfxGetInstanceHandle(), MAKEINTRESOURCE(128)));
    IconPixels small;
    ASSERT_TRUE(GetIconPixels(frame->GetIcon(FALSE), &small));
    EXPECT_EQ(small.width, GetSystemMetrics(SM_CXSMICON));
    EXPECT_EQ(small.height, GetSystemMetrics(SM_CYSMICON));
    frame->DestroyWindow();
}

} // namespace
