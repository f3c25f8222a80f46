// "More Search Options": the date and file pages loading from their tags, the enable rules, the
// min and max corrections, the sizes in kilobytes, the refused entries, and what OK and Cancel
// leave for the caller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/dialogs/SmartOtherTagDlg.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartTagCommands.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/tags/TestRecordHost.h"
#include "tests/support/ScriptedModal.h"

namespace {

// Works the two-page search options sheet, dates on page 0 and file attributes on page 1, as a
// user would and then checks the tags behind it. The fixture puts one file tag and one date tag
// into a test album and answers message boxes by itself, keeping their texts. Each test sets the
// tags, runs a list of steps against the open sheet and closes it with OK or Cancel. The pages
// build commands instead of changing the tags, so a test has to run a command before it can see a
// new value in a tag.
const bool g_qt = TestSupport::UseQtHost();

class ScriptedOtherSheet : public TestSupport::ScriptedModal<SmartOtherTagDlg, ScriptedOtherSheet> {
public:
    // Looks on the active page, so a control of the other page is not found until SetActivePage
    // has switched to it. That is why the file tests begin with a step of their own for the
    // switch.
    HWND Item(int id) { return ::GetDlgItem(GetActivePage()->m_hWnd, id); }
    void Type(int id, int value) { ::SetWindowText(Item(id), CString::FromUtf8(std::to_string(value))); }
    // Reads the edit as an unsigned number. No success flag is asked for, so an empty or
    // non-numeric text also comes back as 0.
    int Value(int id) { return static_cast<int>(::GetDlgItemInt(GetActivePage()->m_hWnd, id, nullptr, FALSE)); }
    void Click(int id) { ::SendMessage(Item(id), BM_CLICK, 0, 0); }
    // The edit loses the focus, as when the user tabs away from it.
    void Leave(int id)
    {
        // Sends the notification the page would get from the edit, without moving the real focus,
        // so the correction has finished when the call returns.
        GetActivePage()->SendMessage(WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(Item(id)));
    }
    bool Enabled(int id) { return ::IsWindowEnabled(Item(id)) != FALSE; }
    // The OK and Cancel buttons belong to the sheet and not to a page. The click is posted, so the
    // running step returns before the sheet handles it and perhaps closes.
    void Press(int id) { ::PostMessage(::GetDlgItem(m_hWnd, id), BM_CLICK, 0, 0); }
};

class SmartOtherTagDlgTest : public ::testing::Test {
protected:
    SmartOtherTagDlgTest()
    {
        m_file = new SmartFileTag;
        m_date = new SmartDateTag;
        // The tags are handed to the album; m_file and m_date are plain pointers that this fixture
        // never releases.
        m_album.AddTopLevelTag(m_file);
        m_album.AddTopLevelTag(m_date);
        // The answer function is global and captures this fixture, so the destructor has to take
        // it out again before `messages` is gone.
        SetMessageBoxAnswer([this](const CString& text, const CString&, UINT) {
            messages.push_back(text.ToUtf8());
            return IDOK;
        });
    }
    ~SmartOtherTagDlgTest() override { SetMessageBoxAnswer(nullptr); }

    static constexpr int Size = SmartFileTagDlg::SizeAttribute;
    const SmartFileTagDlg::AttributeControls& SizeControls() const { return SmartFileTagDlg::Controls[Size]; }

    TestRecordHost m_album;
    SmartFileTag* m_file;
    SmartDateTag* m_date;
    std::vector<std::string> messages;
};

TEST_F(SmartOtherTagDlgTest, TheSizeIsEnteredInKilobytesAndStoredInBytesInclusive)
{
    // The arguments are the lower bound's flag and value, then the upper bound's flag and value.
    // Here there is a minimum of 1500 bytes and no maximum.
    m_file->SetFileSizeRange(Range(1, 1500, 0, 0, 1));
    SmartFileTagDlg loaded(m_file);
    // Whole-number division: 1500 / 1024 is 1, and the remaining 476 bytes are not shown.
    EXPECT_EQ(loaded.m_min[Size], 1) << "1500 bytes read back as whole kilobytes";

    ScriptedOtherSheet sheet;
    sheet.steps = {
        [](ScriptedOtherSheet& s) { s.SetActivePage(1); },
        [this](ScriptedOtherSheet& s) {
            // The range has no upper bound, so the maximum's check box starts clear and one click
            // turns it on.
            s.Click(SizeControls().maxCheck);
            s.Type(SizeControls().minEdit, 1);
            s.Type(SizeControls().maxEdit, 2);
            s.Press(IDOK);
        },
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);
    ASSERT_NE(sheet.GetFilePage()->GetCommand(), nullptr);
    EXPECT_TRUE(sheet.GetFilePage()->IsInUse());
    sheet.GetFilePage()->GetCommand()->Do();
    // The entries 1 and 2 come back as 1 * 1024 and 2 * 1024 bytes, and both ends count as inside
    // the range.
    EXPECT_EQ(m_file->GetFileSizeRange(), Range(1, 1024, 1, 2048, 1));
    EXPECT_TRUE(m_file->GetFileSizeRange().Contains(1024));
    EXPECT_TRUE(m_file->GetFileSizeRange().Contains(2048));
    EXPECT_TRUE(messages.empty());
}

TEST_F(SmartOtherTagDlgTest, AValueAbove32767IsRefusedWithTheRangeMessageAndTheSheetStays)
{
    // The upper bound is already on, so the maximum can be typed without a click on its check box.
    m_file->SetFileSizeRange(Range(0, 0, 1, 4096, 1));
    ScriptedOtherSheet sheet;
    int shown = -1;
    sheet.steps = {
        [](ScriptedOtherSheet& s) { s.SetActivePage(1); },
        [this](ScriptedOtherSheet& s) {
            // One above the largest accepted entry; the next step types exactly 32767.
            s.Type(SizeControls().maxEdit, 32768);
            s.Press(IDOK);
        },
        [&](ScriptedOtherSheet& s) {
            // This step can run because the refused OK left the sheet open. The index shows that
            // it is still on the file page.
            shown = s.GetActiveIndex();
            s.Type(SizeControls().maxEdit, 32767);
            s.Press(IDOK);
        },
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(messages, (std::vector<std::string>{"Enter an integer between 0 and 32767."}));
    sheet.GetFilePage()->GetCommand()->Do();
    // 32767 kilobytes are 33553408 bytes, which still fits an int.
    EXPECT_EQ(m_file->GetFileSizeRange().GetUpperBound(), 32767 * 1024);
}

TEST_F(SmartOtherTagDlgTest, LeavingABoundOutOfOrderMovesItOnlyWhenTheOtherSideIsChecked)
{
    m_file->SetWidthRange(Range(1, 100, 1, 200, 1));
    // Same numbers as the width, but with the upper bound off: its 200 is stored and must not
    // limit the minimum.
    m_file->SetHeightRange(Range(1, 100, 0, 200, 1));
    const auto& width = SmartFileTagDlg::Controls[0];
    const auto& height = SmartFileTagDlg::Controls[1];
    ScriptedOtherSheet sheet;
    sheet.steps = {
        [](ScriptedOtherSheet& s) { s.SetActivePage(1); },
        [&](ScriptedOtherSheet& s) {
            s.Type(width.maxEdit, 50);
            s.Leave(width.maxEdit);
            EXPECT_EQ(s.Value(width.maxEdit), 100) << "the max is raised to the min";
            // The maximum is 100 by now, after the correction above, so 300 is lowered to 100 and
            // not to the 200 the tag began with.
            s.Type(width.minEdit, 300);
            s.Leave(width.minEdit);
            EXPECT_EQ(s.Value(width.minEdit), 100) << "the min is lowered to the max";
            s.Type(height.minEdit, 300);
            s.Leave(height.minEdit);
            EXPECT_EQ(s.Value(height.minEdit), 300) << "no max is checked";
            EXPECT_FALSE(s.Enabled(height.maxEdit));
            s.Click(height.maxCheck);
            EXPECT_TRUE(s.Enabled(height.maxEdit));
            s.Press(IDCANCEL);
        },
    };
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(SmartOtherTagDlgTest, CancelBuildsNothingAndAPageNeverShownKeepsItsTagsSettings)
{
    m_file->SetWidthRange(Range(1, 640, 1, 1024, 1));
    m_date->SetEnabled(Added, TRUE);
    m_date->SetPeriod(Added, PeriodWeeks, 3);
    {
        // Each sheet has its own block or scope, so the second one loads afresh from tags that the
        // cancelled one left alone.
        ScriptedOtherSheet sheet;
        sheet.steps = {[](ScriptedOtherSheet& s) { s.Press(IDCANCEL); }};
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(sheet.GetFilePage()->GetCommand(), nullptr);
        EXPECT_EQ(sheet.GetDatePage()->GetCommand(), nullptr);
        EXPECT_FALSE(sheet.GetFilePage()->IsInUse());
        EXPECT_FALSE(sheet.GetDatePage()->IsInUse());
    }
    ScriptedOtherSheet sheet;
    // OK comes without a switch to page 1, so the file page's command has to be built from the
    // values loaded from the tag.
    sheet.steps = {[](ScriptedOtherSheet& s) { s.Press(IDOK); }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    ASSERT_NE(sheet.GetFilePage()->GetCommand(), nullptr);
    ASSERT_NE(sheet.GetDatePage()->GetCommand(), nullptr);
    EXPECT_TRUE(sheet.GetFilePage()->IsInUse());
    EXPECT_TRUE(sheet.GetDatePage()->IsInUse());
    // The tag is changed after the sheet has closed, so finding 640 to 1024 again proves that the
    // command carries the values itself. The date tag gets the same treatment below.
    m_file->SetWidthRange(Range());
    sheet.GetFilePage()->GetCommand()->Do();
    EXPECT_EQ(m_file->GetWidthRange(), Range(1, 640, 1, 1024, 1));
    m_date->SetEnabled(Added, FALSE);
    sheet.GetDatePage()->GetCommand()->Do();
    int unit = -1, count = -1;
    m_date->GetPeriod(Added, unit, count);
    EXPECT_TRUE(m_date->IsEnabled(Added));
    EXPECT_EQ(unit, PeriodWeeks);
    EXPECT_EQ(count, 3);
}

TEST_F(SmartOtherTagDlgTest, TheDatePageEnablesWhatItsCheckBoxAndRadioChoose)
{
    m_date->SetEnabled(Taken, TRUE);
    // Sets the range mode for a date that is itself not enabled, to tell the two conditions apart.
    m_date->SetUseRange(Created, 1);
    const auto& taken = SmartDateTagDlg::Controls[Taken];
    const auto& created = SmartDateTagDlg::Controls[Created];
    ScriptedOtherSheet sheet;
    // The sheet opens on the date page, so no switch is needed first.
    sheet.steps = {[&](ScriptedOtherSheet& s) {
        EXPECT_TRUE(s.Enabled(taken.relative));
        EXPECT_TRUE(s.Enabled(taken.count));
        EXPECT_TRUE(s.Enabled(taken.unit));
        EXPECT_FALSE(s.Enabled(taken.from));
        EXPECT_FALSE(s.Enabled(taken.andLabel));
        // A clear check box keeps everything off, though its values still travel.
        EXPECT_FALSE(s.Enabled(created.between));
        EXPECT_FALSE(s.Enabled(created.to));
        // Turning the date on opens the side its radio button had already chosen: the range fields
        // come on and the count stays off.
        s.Click(created.check);
        EXPECT_TRUE(s.Enabled(created.to));
        EXPECT_FALSE(s.Enabled(created.count));
        s.Click(taken.between);
        EXPECT_FALSE(s.Enabled(taken.count));
        EXPECT_TRUE(s.Enabled(taken.from));
        // Both check boxes are cleared again, which leaves no date in use although OK still builds
        // a command.
        s.Click(taken.check);
        s.Click(created.check);
        s.Press(IDOK);
    }};
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(sheet.GetDatePage()->IsInUse()) << "every date check box is clear";
    EXPECT_NE(sheet.GetDatePage()->GetCommand(), nullptr);
    // The switch to the range mode outlives the clearing of its check box.
    EXPECT_EQ(sheet.GetDatePage()->m_mode[Taken], 1);
}

} // namespace
