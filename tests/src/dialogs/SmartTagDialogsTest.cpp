// The smart rating and text tags' settings dialogs: the star layout, clicks on the stars, the
// commands built by OK and nothing by Cancel, the path-name rule, and the tags' edit operation.
#include <gtest/gtest.h>

#include "resources/ResourceIds.h"
#include "src/dialogs/SmartRatingTagDlg.h"
#include "src/dialogs/SmartTagDialogs.h"
#include "src/dialogs/SmartTextTagDlg.h"
#include "src/document/Cmd.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTextTag.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/controls/ScriptedDialog.h"

#include <vector>

namespace {

// Covers the settings dialogs of the rating and text tags, from the pure star layout up to the
// hook a tag uses to open its dialog. The dialog tests set a tag, act on the open window in a step
// and let the scripted press end it. OK leaves a command that changes the tag when it is run,
// while Cancel leaves none, so the tag's own values show whether anything was applied too early.
// The last test replaces the global dialog runner and has to put it back.
const bool g_qt = TestSupport::UseQtHost();

// One layout example: the area, the expected side of the square stars, and each star's left edge
// counted from the area's left edge.
struct StarCase {
    CRect area;
    int side;
    std::vector<int> offsets;
};

TEST(SmartRatingTagDlgTest, StarsFillTheAreaAsTheHeightAllows)
{
    // The side is the smaller of the height and a fifth of the width, and the rest is spread
    // evenly. Area 260 by 40: side 40, step (260 - 40) / 4 = 55. Area 300 by 80: 300 / 5 = 60 is
    // less than 80, so the stars touch. Area 103 wide: side 20, step 20.75, so the offsets 20.75,
    // 41.5 and 62.25 round to 21, 42 and 62.
    const StarCase cases[] = {
        {CRect(10, 20, 270, 60), 40, {0, 55, 110, 165, 220}},
        {CRect(0, 0, 300, 80), 60, {0, 60, 120, 180, 240}},
        {CRect(0, 0, 103, 200), 20, {0, 21, 42, 62, 83}},
    };
    for (const StarCase& c : cases) {
        const std::vector<CRect> stars = SmartRatingTagDlg::StarRectsIn(c.area);
        ASSERT_EQ(stars.size(), 5u);
        for (std::size_t i = 0; i < stars.size(); ++i) {
            EXPECT_EQ(stars[i].left - c.area.left, c.offsets[i]) << "star " << i << " of area " << c.area.Width();
            EXPECT_EQ(stars[i].top, c.area.top);
            EXPECT_EQ(stars[i].Width(), c.side);
            EXPECT_EQ(stars[i].Height(), c.side);
        }
    }
}

using RatingDialog = ScriptedDialog<SmartRatingTagDlg>;
using TextDialog = ScriptedDialog<SmartTextTagDlg>;

CString Text(CWnd& dialog, int id)
{
    CString text;
    dialog.GetDlgItem(id)->GetWindowText(text);
    return text;
}

// A click where the user makes it: on the star area's window, in its own coordinates.
void ClickStar(RatingDialog& dialog, int index)
{
    // The star rectangles are in the dialog's coordinates, while the mouse message needs those of
    // the star area's window, so the area's corner is subtracted. The index counts from 0: index 2
    // is the third star.
    const CPoint point = dialog.GetStarRects()[static_cast<std::size_t>(index)].CenterPoint() -
                         dialog.GetStarArea().TopLeft();
    ::SendMessage(dialog.GetStarAreaWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

TEST(SmartRatingTagDlgTest, AClickOnAStarSetsTheCountAndOkBuildsTheCommand)
{
    Kernel::CPtr<SmartRatingTag> tag(new SmartRatingTag);
    tag->SetComparison(7); // outside the known modes: opens as "at least"
    tag->SetRating(0);
    RatingDialog dialog(tag.GetPtr());
    CString before, after;
    int mode = -1;
    dialog.step = [&](RatingDialog& d) {
        // Read before the click, so it shows the label built from the tag's rating of 0.
        before = Text(d, IDC_AT_LEAST);
        mode = d.GetMode();
        ClickStar(d, 2);
        // The "exactly" label is read while "at least" is still the chosen mode, so the labels of
        // modes not chosen have to follow the stars too.
        after = Text(d, IDC_EXACTLY);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_EXACTLY, BN_CLICKED), 0);
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(before, CString(u"Show all items with at &least 0 stars"));
    EXPECT_EQ(after, CString(u"Show all items with &exactly 3 stars"));
    EXPECT_EQ(dialog.GetStars(), 3);
    EXPECT_TRUE(dialog.IsInUse());
    ASSERT_NE(dialog.GetCommand(), nullptr);
    EXPECT_EQ(dialog.GetCommand()->CountCommands(), 1);
    dialog.GetCommand()->Do();
    // Mode 2 is "exactly". The tag kept its old comparison and rating until Do ran.
    EXPECT_EQ(tag->GetComparison(), 2);
    EXPECT_EQ(tag->GetRating(), 3);
}

TEST(SmartRatingTagDlgTest, UnratedModeStillCountsClicksAndCancelBuildsNothing)
{
    Kernel::CPtr<SmartRatingTag> tag(new SmartRatingTag);
    tag->SetComparison(3);
    tag->SetRating(4);
    RatingDialog dialog(tag.GetPtr());
    dialog.press = IDCANCEL;
    // The first star gives a count of 1 in the dialog, while the tag keeps its 4 because Cancel
    // built no command.
    dialog.step = [](RatingDialog& d) { ClickStar(d, 0); };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetMode(), 3);
    EXPECT_EQ(dialog.GetStars(), 1);
    EXPECT_EQ(dialog.GetCommand(), nullptr);
    EXPECT_FALSE(dialog.IsInUse());
    EXPECT_EQ(tag->GetRating(), 4);
}

TEST(SmartRatingTagDlgTest, ABackBufferGrowsButNeverShrinks)
{
    Kernel::CPtr<SmartRatingTag> tag(new SmartRatingTag);
    RatingDialog dialog(tag.GetPtr());
    CSize first, grown, shrunk;
    dialog.step = [&](RatingDialog& d) {
        CWnd* group = d.GetDlgItem(IDC_RATING_GROUP);
        CRect rect;
        group->GetWindowRect(&rect);
        // MoveWindow places a child in its parent's client coordinates, so the screen rectangle
        // has to be converted first.
        d.ScreenToClient(&rect);
        auto size = [&d] { return CSize(d.GetBackBuffer()->GetWidth(), d.GetBackBuffer()->GetHeight()); };
        first = size();
        group->MoveWindow(rect.left, rect.top, rect.Width() + 40, rect.Height() + 20);
        // The layout is called directly after moving the group, so the new buffer size can be read
        // at once.
        d.LayoutStars();
        grown = size();
        // Measured from the original rectangle and not from the grown one, so the area is now
        // smaller than at the start. The buffer must still keep the grown size.
        group->MoveWindow(rect.left, rect.top, rect.Width() - 40, rect.Height() - 10);
        d.LayoutStars();
        shrunk = size();
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(grown.cx, first.cx + 40);
    EXPECT_EQ(grown.cy, first.cy + 20);
    EXPECT_EQ(shrunk, grown);
}

TEST(SmartTextTagDlgTest, PathNameDisablesFileNameAndOkSplitsTheWords)
{
    Kernel::CPtr<SmartTextTag> tag(new SmartTextTag);
    // Set beforehand, so that the test can tell a file name option that was merely disabled from
    // one that was switched off.
    tag->SetSearchFileName(TRUE);
    TextDialog dialog(tag.GetPtr());
    BOOL fileNameEnabled = TRUE;
    dialog.step = [&](TextDialog& d) {
        // Three pieces of text give two words: the quotes hold "old car" together and the second
        // "red" is dropped as a duplicate.
        d.GetDlgItem(IDC_TEXT)->SetWindowText(u"red \"old car\" red");
        d.CheckDlgButton(IDC_PATH_NAME, BST_CHECKED);
        // CheckDlgButton sets the mark without notifying the dialog, so the click is sent
        // separately to make it update the other control.
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PATH_NAME, BN_CLICKED), 0);
        fileNameEnabled = d.GetDlgItem(IDC_FILE_NAME)->IsWindowEnabled();
    };
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(fileNameEnabled);
    EXPECT_TRUE(dialog.IsInUse());
    ASSERT_NE(dialog.GetCommand(), nullptr);
    dialog.GetCommand()->Do();
    CStringArray words;
    tag->GetWords(words);
    ASSERT_EQ(words.GetSize(), 2);
    EXPECT_EQ(words[0], CString(u"red"));
    EXPECT_EQ(words[1], CString(u"old car"));
    EXPECT_TRUE(tag->GetSearchPathName());
    EXPECT_TRUE(tag->GetSearchFileName()) << "a disabled file name keeps its value";
}

TEST(SmartTextTagDlgTest, OkWithNoTextIsStillInUseAndCancelIsNot)
{
    for (const UINT press : {static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)}) {
        Kernel::CPtr<SmartTextTag> tag(new SmartTextTag);
        TextDialog dialog(tag.GetPtr());
        dialog.press = press;
        dialog.DoModal();
        EXPECT_EQ(dialog.IsInUse(), press == IDOK ? TRUE : FALSE);
        EXPECT_EQ(dialog.GetCommand() != nullptr, press == IDOK);
    }
}

TEST(SmartTagDialogsTest, TheTagsEditOperationRunsItsDialogOnceInstalled)
{
    Kernel::CPtr<SmartRatingTag> tag(new SmartRatingTag);
    // Both variables start with values EditSettings must overwrite. With no dialog installed it
    // has to give back null and FALSE, and the fake pointer is never used.
    Cmd* command = reinterpret_cast<Cmd*>(1);
    BOOL accepted = TRUE;
    SetSmartTagSettingsDialog(nullptr);
    tag->EditSettings(command, accepted);
    EXPECT_EQ(command, nullptr);
    EXPECT_FALSE(accepted);

    // A scripted copy of the installed dialog runner, which presses OK by itself.
    SetSmartTagSettingsDialog([](SmartTag& smart, Cmd*& built, BOOL& inUse) {
        ScriptedDialog<SmartRatingTagDlg> dialog(static_cast<SmartRatingTag*>(&smart));
        dialog.DoModal();
        built = dialog.GetCommand();
        // The dialog and its hold on the command end with this function, so the caller gets a
        // reference of its own. The test releases it after the check.
        if (built)
            built->AddRef();
        inUse = dialog.IsInUse();
    });
    tag->EditSettings(command, accepted);
    ASSERT_NE(command, nullptr);
    EXPECT_TRUE(accepted);
    command->Release();
    // The runner is global, so it is taken out again to keep it from answering in later tests.
    SetSmartTagSettingsDialog(nullptr);
}

} // namespace
