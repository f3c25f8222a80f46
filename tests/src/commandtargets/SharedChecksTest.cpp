// The command target's shared checks: never the 64-bit case of the first 64-bit Windows, and the
// publish question asked only over a folder that holds a published slideshow while the user
// still wants to be asked.
#include "src/commandtargets/SharedChecks.h"

#include <gtest/gtest.h>

#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"

namespace {

std::vector<CString> g_checked;

BOOL Published(const CString& folder)
{
    g_checked.push_back(folder);
    return TRUE;
}

TEST(SharedChecks, NoQuestionUnlessTheFolderHoldsAPublishedSlideshowAndTheUserWantsIt)
{
    EXPECT_FALSE(IsVista64());
    LumivaultDoc document;
    ASSERT_EQ(g_pAlbumDoc, &document);
    ASSERT_NE(document.GetUser(), nullptr);
    document.GetUser()->SetPublishFlashWarning(TRUE);
    EXPECT_TRUE(ConfirmPublishFolderOverwrite(u"/home/me/Slides/")) << "without the check every folder is empty";

    g_checked.clear();
    SetPublishedSlideshowCheck(&Published);
    document.GetUser()->SetPublishFlashWarning(FALSE);
    EXPECT_TRUE(ConfirmPublishFolderOverwrite(u"/home/me/Slides/")) << "silenced: publishing goes ahead";
    EXPECT_EQ(g_checked, std::vector<CString>{u"/home/me/Slides/"});
    EXPECT_FALSE(document.GetUser()->GetPublishFlashWarning());
    SetPublishedSlideshowCheck(nullptr);
}

} // namespace
