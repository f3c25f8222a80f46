// The checks the photowell commands share: the publish folder's overwrite question, asked only
// over a folder that holds a published slideshow and until the user silences it; and the 64-bit
// Windows test, which never holds here.
#include <gtest/gtest.h>

#include <vector>

#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/commandtargets/SharedChecks.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "tests/src/settings/SettingsFixture.h"

namespace {

// Runs ConfirmPublishFolderOverwrite with two replaceable parts: a published-folder test installed
// by SetPublishedFolderTest, and a question callback passed with the call. The callback's return
// value decides whether publishing may go on, and its show argument decides whether the user's
// stored warning flag stays set. The document supplies that user, and the installed folder test
// outlasts a test body, so TearDown clears it.
class SharedChecksTest : public SettingsFixture {
protected:
    void TearDown() override
    {
        SetPublishedFolderTest(nullptr);
        SettingsFixture::TearDown();
    }

    LumivaultDoc m_document;
};

TEST_F(SharedChecksTest, ThePublishQuestionComesOnlyOverAPublishedFolderUntilSilenced)
{
    CurrentUser* user = m_document.GetUser();
    ASSERT_NE(user, nullptr);
    user->SetPublishFlashWarning(TRUE);
    std::vector<CString> asked;
    BOOL answer = TRUE, tick = FALSE;
    // answer and tick are captured by reference, so setting them below scripts the next question.
    // A tick comes back as show FALSE.
    auto ask = [&](UINT caption, const CString& message, BOOL& show) {
        EXPECT_EQ(caption, 5743u);
        asked.push_back(message);
        show = tick ? FALSE : TRUE;
        return answer;
    };
    EXPECT_TRUE(ConfirmPublishFolderOverwrite(u"/home/me/Show/", ask)) << "no published-folder test: empty";
    EXPECT_TRUE(asked.empty());

    SetPublishedFolderTest([](const CString& folder) { return folder.Find(u"Show") >= 0 ? TRUE : FALSE; });
    // This path has no "Show" in it, so the folder test says FALSE and the answer is TRUE without
    // a question.
    EXPECT_TRUE(ConfirmPublishFolderOverwrite(u"/home/me/Empty", ask));
    EXPECT_TRUE(asked.empty());
    answer = FALSE;
    EXPECT_FALSE(ConfirmPublishFolderOverwrite(u"/home/me/Show/", ask));
    ASSERT_EQ(asked.size(), 1u);
    // The folder went in with a trailing slash, but the message names it without one: 10
    // characters, 13 of path and 5 more make the 28 compared.
    EXPECT_EQ(asked[0].Left(28), CString(u"Directory /home/me/Show is n")) << asked[0].ToUtf8();
    EXPECT_TRUE(user->GetPublishFlashWarning());
    answer = TRUE;
    tick = TRUE;
    EXPECT_TRUE(ConfirmPublishFolderOverwrite(u"/home/me/Show", ask));
    EXPECT_FALSE(user->GetPublishFlashWarning()) << "the tick silences the question";
    EXPECT_TRUE(ConfirmPublishFolderOverwrite(u"/home/me/Show", ask));
    EXPECT_EQ(asked.size(), 2u) << "silenced: no more questions";
}

TEST_F(SharedChecksTest, TheSixtyFourBitWindowsTestNeverHolds)
{
    EXPECT_FALSE(AlbumPhotowellModeCT::IsVista64());
}

} // namespace
