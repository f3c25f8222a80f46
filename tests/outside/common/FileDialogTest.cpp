// OCFileDialog: what its setters make the dialog ask, and what comes back.
#include <gtest/gtest.h>

#include "outside/common/FileDialog.h"
#include "tests/support/DialogAnswers.h"
#include "tests/support/TestFolder.h"

namespace {

CString Path(const std::filesystem::path& path)
{
    return CString::FromUtf8(path.string());
}

TEST(OCFileDialog, FiltersComeInTheOrderGivenAfterTheFilterText)
{
    TestSupport::TestFolder folder;
    // Answers the dialog in place of a user, here with the name "Summer" and filter 0, and records
    // each request for the checks below.
    TestSupport::DialogAnswers hook({TestSupport::Chosen({u"Summer"}, 0)});
    OCFileDialog dialog(FALSE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        u"MPEG Video (*.mpg)|*.mpg|Windows Media (*.wmv)|*.wmv||");
    // Added filters follow the two from the constructor, so this one is third and "All Files"
    // fourth.
    dialog.AddFilterFull(u"Lumivault Files (*.lmv)", u"*.lmv");
    dialog.AddFilterFull(u"All Files (*.*)", u"*.*");
    dialog.SetDefExt(u".lmv");
    dialog.SetDefaultFile(u"My Album.lmv");
    const CString start = Path(folder.Path());
    dialog.SetInitialDir(start);
    dialog.SetTitle(u"Slideshow Movie Export");
    dialog.SetFileBufferSize(520);
    // The dialog class counts filters from 1 and the request from 0: 3 is asked for as 2, and the
    // answer's 0 comes back as 1.
    dialog.SetSelectedFilter(3);
    ASSERT_EQ(dialog.DoModal(), 1);

    ASSERT_EQ(hook.requests.size(), 1u);
    const CommonDialogRequest& asked = hook.requests[0];
    ASSERT_EQ(asked.filters.size(), 4u);
    EXPECT_EQ(asked.filters[0].second, CString(u"*.mpg"));
    EXPECT_EQ(asked.filters[2].first, CString(u"Lumivault Files (*.lmv)"));
    EXPECT_EQ(asked.filters[3].second, CString(u"*.*"));
    EXPECT_EQ(asked.filterIndex, 2);
    EXPECT_EQ(asked.title, CString(u"Slideshow Movie Export"));
    EXPECT_EQ(asked.folder, start);
    EXPECT_EQ(asked.fileName, CString(u"My Album.lmv"));
    // The bare answer "Summer" gains the initial folder and the default extension; the dot given
    // to SetDefExt is not doubled.
    EXPECT_EQ(dialog.GetPathName(), start + u"/Summer.lmv");
    EXPECT_EQ(dialog.GetSelectedFilterIndex(), 1);
}

TEST(OCFileDialog, APathLongerThanTheBufferIsRefused)
{
    // 5 + 600 + 4 = 609 characters, more than the 520 the buffer is set to. DoModal then fails,
    // and CommDlgExtendedError tells this apart from a cancel.
    const CString longName = u"/tmp/" + CString(std::u16string(600, u'x')) + u".lmv";
    TestSupport::DialogAnswers hook({TestSupport::Chosen({longName}, 0)});
    OCFileDialog dialog(FALSE);
    dialog.SetFileBufferSize(520);
    EXPECT_NE(dialog.DoModal(), 1);
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
}

TEST(OCFileDialog, CancelLeavesTheDefaultFileAndWithoutAHookNothingWaits)
{
    OCFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST);
    dialog.SetDefaultFile(u"album.lmv");
    EXPECT_NE(dialog.DoModal(), 1); // no display and no hook: cancelled
    EXPECT_EQ(dialog.GetPathName(), CString(u"album.lmv"));
}

} // namespace
