// The notification windows' messages and the image loader's header go together in either
// order and agree on the loader's message.
#include "src/base/NotifyWnd.h"
#include "src/imaging/AsyncImageLoader.h"
#include "src/base/NotifyWnd.h"

#include <gtest/gtest.h>

TEST(AsyncImageLoaderMessage, IsMessage1302)
{
    EXPECT_EQ(static_cast<UINT>(WM_ASYNCIMAGELOADED), 1302u);
}
