// The progress window of shell file operations: what it shows of the file in hand and the files
// done, and Cancel, which the operation sees at its next file.
#include <gtest/gtest.h>

#include "platform/uihost/controls/ListControls.h"
#include "platform/uihost/dialogs/ShellProgressDlg.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

const bool g_qt = TestSupport::UseQtHost();

CString TextOf(HWND dialog, int id)
{
    TCHAR text[260] = {};
    ::GetDlgItemText(dialog, id, text, 260);
    return text;
}

TEST(ShellProgressDlgTest, ShowsTheFileInHandAndStopsOnceCancelled)
{
    ASSERT_TRUE(g_qt);
    ShellProgressDlg progress(nullptr, FO_COPY, 3);
    ASSERT_NE(progress.GetSafeHwnd(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(progress.GetSafeHwnd()));
    CString caption;
    progress.GetWindowText(caption);
    EXPECT_EQ(caption, u"Copying...");

    EXPECT_TRUE(progress.Step(0, 3, u"/home/u/Pictures/a.jpg"));
    EXPECT_EQ(TextOf(progress.GetSafeHwnd(), ShellProgressDlg::FileTextId), u"a.jpg");
    EXPECT_TRUE(progress.Step(1, 3, u"/home/u/Pictures/b.jpg"));
    EXPECT_EQ(::SendDlgItemMessage(progress.GetSafeHwnd(), ShellProgressDlg::BarId, PBM_GETPOS, 0, 0), 1);

    // A click on Cancel arrives as a posted command while the second file is copied.
    ::PostMessage(progress.GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                  reinterpret_cast<LPARAM>(::GetDlgItem(progress.GetSafeHwnd(), IDCANCEL)));
    EXPECT_FALSE(progress.Step(2, 3, u"/home/u/Pictures/c.jpg"));
    EXPECT_TRUE(progress.IsCancelled());
}

TEST(ShellProgressDlgTest, TheCaptionNamesTheOperation)
{
    ASSERT_TRUE(g_qt);
    const std::pair<UINT, const char16_t*> cases[] = {{FO_MOVE, u"Moving..."}, {FO_DELETE, u"Deleting..."}};
    for (const auto& [operation, caption] : cases) {
        ShellProgressDlg progress(nullptr, operation, 1);
        CString shown;
        progress.GetWindowText(shown);
        EXPECT_EQ(shown, CString(caption));
    }
}

} // namespace
