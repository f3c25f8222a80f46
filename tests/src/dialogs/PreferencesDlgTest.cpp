// The preferences: the range checks, what OK writes and Cancel does not, the photo cache's
// notice and how it is silenced and brought back.
#include <gtest/gtest.h>

#include "outside/common/AppRegistry.h"
#include "outside/update/UpdateProduct.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/PreferencesDlg.h"
#include "src/imaging/CompressedBitmapCache.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

#include <vector>

namespace {

const bool g_qt = TestSupport::UseQtHost();

// Each call builds a new object over the same registry root. A test can therefore read back what
// the dialog stored through its own object, which shows that the value reached the registry.
std::unique_ptr<CUpdateProduct> MakeProduct()
{
    return std::make_unique<CUpdateProduct>(nullptr, OCAppRegistry::Instance()->GetRegistry(OCAppRegistry::UserRoot),
                                            u"LUMIVAULT", u"1.0.0", nullptr);
}

// The notice is answered by the test: it counts and ticks the box as told.
class TestPreferences : public PreferencesDlg {
public:
    using PreferencesDlg::PreferencesDlg;
    int told = 0;
    BOOL tick = FALSE;

protected:
    // Replaces the notice itself. A ticked box is reported as show = FALSE, which the dialog
    // stores as the warning being switched off.
    void TellCacheChange(BOOL& show) override
    {
        ++told;
        show = tick ? FALSE : TRUE;
    }
};
using Dialog = ScriptedDialog<TestPreferences>;

class PreferencesDlgTest : public ::testing::Test {
protected:
    PreferencesDlgTest()
    {
        OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault",
                                               u"6.0", u"Misc");
        // Settings other tests of the run stored.
        user.ResetAllWarnings();
        // The dimensions are set before the cache is built because the cache takes its size from
        // these settings. Every test so starts with an open cache of 80 by 80.
        user.SetNewCompressedBitmapCacheMaxDimX(80);
        user.SetNewCompressedBitmapCacheMaxDimY(80);
        cache = std::make_unique<CompressedBitmapCache>(user);
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
    // The answer function holds a pointer to this fixture, so it must go before the fixture does.
    ~PreferencesDlgTest() override { SetMessageBoxAnswer(nullptr); }

    // Opens the dialog, types the dimension, and presses the button; the number of times the notice came.
    int Run(int dimension, UINT press = IDOK, bool showAll = false, BOOL tick = FALSE)
    {
        Dialog dialog(user, cache.get(), MakeProduct);
        dialog.tick = tick;
        dialog.press = press;
        dialog.step = [&](Dialog& d) {
            if (showAll)
                d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHOW_ALL_WARNINGS, BN_CLICKED), 0);
            d.SetDlgItemInt(IDC_MAX_DIM, static_cast<UINT>(dimension));
        };
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(press));
        return dialog.told;
    }

    CurrentUser user;
    std::unique_ptr<CompressedBitmapCache> cache;
    std::vector<CString> messages;
};

TEST_F(PreferencesDlgTest, OkWritesEveryValueAndARangeFailureKeepsTheDialogOpen)
{
    ASSERT_EQ(cache->GetItemDimensions(), CSize(80, 80));
    // The change from 80 to 20 would otherwise raise the notice, which this test is not about.
    user.SetLowResCacheChangeWarning(FALSE);
    Dialog dialog(user, cache.get(), MakeProduct);
    CString shownDimension;
    dialog.step = [&](Dialog& d) {
        shownDimension = d.ControlText(IDC_MAX_DIM);
        // 19 is one below the smallest dimension, so this OK yields a message and the dialog stays
        // open. 20, typed next, is the smallest value accepted.
        d.SetDlgItemInt(IDC_MAX_DIM, 19);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // Still open: what is typed now is what OK stores.
        d.SetDlgItemInt(IDC_MAX_DIM, 20);
        d.CheckDlgButton(IDC_ARCHIVE, BST_UNCHECKED);
        d.SetDlgItemInt(IDC_ARCHIVE_INTERVAL, 3);
        d.CheckDlgButton(IDC_AUTOSAVE, BST_UNCHECKED);
        d.SetDlgItemInt(IDC_AUTOSAVE_INTERVAL, 9);
        d.CheckDlgButton(IDC_AUTO_UPDATE, BST_CHECKED);
        d.SetDlgItemInt(IDC_UPDATE_INTERVAL, 14);
        d.CheckDlgButton(IDC_HOVER_PREVIEW, BST_UNCHECKED);
        d.SetDlgItemInt(IDC_PREVIEW_DELAY, 4);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownDimension, CString(u"80"));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], CString(u"Enter an integer between 20 and 32767."));
    EXPECT_EQ(user.GetNewCompressedBitmapCacheMaxDimX(), 20);
    EXPECT_EQ(user.GetNewCompressedBitmapCacheMaxDimY(), 20);
    // The new size is only a request to the open cache: 20 by 20 is requested while the items in
    // it remain 80 by 80.
    EXPECT_EQ(cache->GetRequestedDimensions(), CSize(20, 20));
    EXPECT_EQ(cache->GetItemDimensions(), CSize(80, 80)) << "the open cache keeps its size";
    EXPECT_FALSE(user.GetAutoArchiveEnabled());
    EXPECT_EQ(user.GetAutoArchiveInterval(), 3);
    EXPECT_FALSE(user.GetDocumentTimer());
    EXPECT_EQ(user.GetDocumentTimerMinutes(), 9);
    EXPECT_FALSE(user.GetHoverPreview());
    EXPECT_EQ(user.GetHoverPreviewDelaySeconds(), 4);
    // Read through a new product object, so the values come from the store and not from the object
    // the dialog used.
    EXPECT_TRUE(MakeProduct()->GetAutoUpdateEnabled());
    EXPECT_EQ(MakeProduct()->GetUpdateInterval(), 14);
}

TEST_F(PreferencesDlgTest, EveryIntervalHasItsRange)
{
    struct Case {
        int id;
        int refused;
        const char* message;
    };
    // The refused values lie just outside the ranges: 0 below the minimum of 1, and 32768 above
    // the maximum of 32767.
    const Case cases[] = {
        {IDC_ARCHIVE_INTERVAL, 0, "Enter an integer between 1 and 32767."},
        {IDC_AUTOSAVE_INTERVAL, 32768, "Enter an integer between 1 and 32767."},
        {IDC_UPDATE_INTERVAL, 0, "Enter an integer between 1 and 32767."},
        {IDC_PREVIEW_DELAY, 0, "Enter an integer between 1 and 32767."},
        {IDC_MAX_DIM, 32768, "Enter an integer between 20 and 32767."},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and is shared by the passes, so it is emptied for the
        // count of one message to hold for each case.
        messages.clear();
        Dialog dialog(user, cache.get(), MakeProduct);
        dialog.press = IDCANCEL;
        dialog.step = [&](Dialog& d) {
            d.SetDlgItemInt(c.id, static_cast<UINT>(c.refused));
            // OK is pressed inside the step and refused; the run then ends by Cancel. The invalid
            // value is still in its field at that point, so a check on Cancel would show up as a
            // second message.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.id;
        ASSERT_EQ(messages.size(), 1u) << c.id << ": once, and not again when Cancel ends the dialog";
        EXPECT_EQ(messages[0], CString(c.message)) << c.id;
    }
}

TEST_F(PreferencesDlgTest, TheCacheNoticeComesForANewSizeUntilSilencedAndShowAllBringsItBack)
{
    ASSERT_TRUE(user.GetLowResCacheChangeWarning());
    // 80 is what the open cache already uses, so nothing changes and no notice is due.
    EXPECT_EQ(Run(80), 0) << "the size the open cache uses";
    // 120 differs from 80, so the notice comes once; the ticked box then switches the warning off.
    EXPECT_EQ(Run(120, IDOK, false, TRUE), 1);
    EXPECT_FALSE(user.GetLowResCacheChangeWarning());
    EXPECT_EQ(Run(130), 0) << "silenced";
    // Show All takes effect with OK. After Cancel the warning is still off and the stored
    // dimension is still the 130 of the run before.
    EXPECT_EQ(Run(140, IDCANCEL, true), 0);
    EXPECT_FALSE(user.GetLowResCacheChangeWarning()) << "Show All then Cancel brings nothing back";
    EXPECT_EQ(user.GetNewCompressedBitmapCacheMaxDimX(), 130);
    // Show All counts within the same OK: the warning is on again by the time the size is
    // compared, so 140 brings the notice. The box is left unticked, so the warning stays on.
    EXPECT_EQ(Run(140, IDOK, true), 1) << "Show All";
    EXPECT_TRUE(user.GetLowResCacheChangeWarning());
    // The comparison is with the open cache's 80 and not with the last stored 140, so the notice
    // is repeated for each new size until the cache is reopened.
    EXPECT_EQ(Run(150), 1) << "the open cache still has the old size";
}

TEST_F(PreferencesDlgTest, ShowAllIsOfferedOnlyWhileSomeWarningIsSilenced)
{
    user.ResetAllWarnings();
    for (const bool silenced : {false, true}) {
        // One silenced warning is enough to enable the button, and it need not be the cache
        // notice.
        user.SetDeleteFolderWarning(silenced ? FALSE : TRUE);
        Dialog dialog(user, cache.get(), MakeProduct);
        // -1 is neither TRUE nor FALSE, so it marks a value the step has not yet filled in.
        BOOL enabled = -1, afterPress = -1;
        dialog.press = IDCANCEL;
        dialog.step = [&](Dialog& d) {
            enabled = d.GetDlgItem(IDC_SHOW_ALL_WARNINGS)->IsWindowEnabled();
            d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_SHOW_ALL_WARNINGS, BN_CLICKED), 0);
            // Pressing the button disables it at once, although the setting itself is written
            // later by OK. Cancel therefore leaves the folder warning as it was before the dialog
            // opened.
            afterPress = d.GetDlgItem(IDC_SHOW_ALL_WARNINGS)->IsWindowEnabled();
        };
        dialog.DoModal();
        EXPECT_EQ(enabled != FALSE, silenced);
        EXPECT_FALSE(afterPress);
        EXPECT_EQ(user.GetDeleteFolderWarning() == FALSE, silenced) << "Cancel";
    }
}

} // namespace
