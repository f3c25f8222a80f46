// The photowell's item commands in the real main frame: ratings from the number keys as one undo
// step, and the time zone's shifts and absolute dates within the allowed range.
#include "tests/src/commandtargets/PhotowellCTFixture.h"

#include "platform/uihost/host/Input.h"
#include "src/dialogs/TimeZoneDlg.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItemParts.h"
#include "src/items/AlbumItemStatus.h"
#include "src/settings/CurrentUser.h"

namespace PhotowellCT {
namespace {

using ItemsTest = Fixture;

// Sends keys and commands to a target with scripted answers, then reads the outcome from the album
// items and the undo stack. Show builds the album and hands back the target; its answer fields
// have to be set before the command that reads them, and its records tell afterwards what was
// asked or run. Ratings are read through a helper that gives 0 both for an item without a rating
// object and for one whose rating is empty, so unrated and cleared photos compare alike. The last
// test needs no frame: it fills user settings, builds the dialog from them and converts that.
int RatingOf(AlbumItem* item)
{
    const AlbumItemRating* rating = item->GetRating();
    return rating != nullptr && rating->HasRating() ? rating->GetValue() : 0;
}

TEST_F(ItemsTest, ANumberKeyRatesEverySelectedPhotoInOneUndoStep)
{
    ScriptedCT* target = Show({"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg", "f.jpg"});
    ASSERT_NE(target, nullptr);
    Select({0, 1, 2, 3, 4});
    // The key as the frame's accelerators take it from the view.
    auto press = [this](UINT key) {
        // The message is built by hand and given straight to the frame, so no message loop has to
        // run. A TRUE result means the accelerators took the key.
        MSG msg{View()->m_hWnd, WM_KEYDOWN, key, 0};
        EXPECT_TRUE(m_frame->TranslateMainAccelerator(&msg));
    };
    press('3');
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RatingOf(Item(i)), 3) << i;
    // The sixth photo was left out of the selection, so a command that rated the whole album would
    // show here.
    EXPECT_EQ(RatingOf(Item(5)), 0);
    // Five photos changed but the count is 1: the step belongs to the key press, not to each item.
    EXPECT_EQ(Undo().GetCount(), 1);
    EXPECT_TRUE(target->asked.empty());

    press('0');
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RatingOf(Item(i)), 0) << i;
    EXPECT_EQ(Undo().GetCount(), 2);
    // The numeric pad's digits have key codes of their own, apart from '0' to '9', so they need
    // their own check.
    press(VK_NUMPAD0 + 1);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RatingOf(Item(i)), 1) << i;
    // Three steps are on the stack, for ratings 3, 0 and 1. The first Undo goes from 1 back to
    // cleared, the second from cleared back to 3.
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(RatingOf(Item(i)), 3) << i;

    // Without a selection the whole album is asked about first; No rates nothing.
    Select({});
    target->answer = FALSE;
    press('5');
    ASSERT_EQ(target->asked.size(), 1u);
    EXPECT_EQ(target->asked[0].text, LoadResString(236));
    // Item 5 has not been rated so far, so it would reveal a rating given in spite of the No.
    EXPECT_EQ(RatingOf(Item(5)), 0);
    target->answer = TRUE;
    Command(ID_RATING_5);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(RatingOf(Item(i)), 5) << i;
}

TEST_F(ItemsTest, FixLinksRunsItsDialogWhateverIsSelected)
{
    ScriptedCT* target = Show({"a.jpg"});
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(StateOf(ID_FILE_FIX_LINKS).enabled);
    Command(ID_FILE_FIX_LINKS);
    // The target counts its repair runs, so this shows that the command got through with nothing
    // selected, and the next line that it left no undo step.
    EXPECT_EQ(target->repairs, 1);
    EXPECT_EQ(Undo().GetCount(), 0);
}

TEST_F(ItemsTest, TheTimeZoneShiftsOrSetsTheChosenDateWithinTheAllowedRangeAsOneStep)
{
    const COleDateTime highest(9999, 12, 31, 23, 59, 59);
    const COleDateTime lowest(1970, 1, 1, 0, 0, 0);
    const COleDateTime taken(2010, 6, 15, 10, 30, 0);
    using Choice = AlbumPhotowellModeCT::TimeZoneChoice;
    auto shift = [](int kind, BOOL add, int days, int hours, int minutes) {
        Choice choice;
        choice.dateKind = kind;
        choice.add = add;
        choice.days = days;
        choice.hours = hours;
        choice.minutes = minutes;
        return choice;
    };
    auto absolute = [](int kind, const COleDateTime& date) {
        Choice choice;
        choice.dateKind = kind;
        choice.absolute = TRUE;
        choice.date = date;
        return choice;
    };
    const struct {
        const char* what;
        int kind;
        COleDateTime before;
        Choice choice;
        COleDateTime after;
    } cases[] = {
        {"+1 day at the highest date stays there", 0, highest, shift(0, TRUE, 1, 0, 0), highest},
        {"-1 day at the lowest date stays there", 1, lowest, shift(1, FALSE, 1, 0, 0), lowest},
        {"a shift of days, hours and minutes", 0, taken, shift(0, TRUE, 1, 2, 3), COleDateTime(2010, 6, 16, 12, 33, 0)},
        {"an earlier photo time", 1, taken, shift(1, FALSE, 0, 11, 0), COleDateTime(2010, 6, 14, 23, 30, 0)},
        {"an absolute date changes date and time", 0, taken, absolute(0, COleDateTime(2001, 2, 3, 4, 5, 6)),
         COleDateTime(2001, 2, 3, 4, 5, 6)},
        {"an absolute date past the range is clamped", 1, taken, absolute(1, COleDateTime(1901, 1, 1, 0, 0, 0)),
         lowest},
    };
    ScriptedCT* target = Show({"a.jpg", "b.jpg"});
    ASSERT_NE(target, nullptr);
    Broadcast(HintDocumentOpened);
    Select({0, 1});
    for (const auto& c : cases) {
        // The start date is written straight to the item, before the steps are counted, so the
        // Undo below has exactly this value to bring back.
        for (int i : {0, 1})
            Item(i)->GetStatus()->SetLocalDate(c.kind, c.before);
        target->timeZone = c.choice;
        const int steps = Undo().GetCount();
        Command(ID_PHOTO_TIME_ZONE);
        for (int i : {0, 1})
            EXPECT_EQ(Item(i)->GetStatus()->GetLocalDate(c.kind).Format(), c.after.Format()) << c.what;
        EXPECT_EQ(Undo().GetCount(), steps + 1) << c.what;
        Command(ID_EDIT_UNDO);
        for (int i : {0, 1})
            EXPECT_EQ(Item(i)->GetStatus()->GetLocalDate(c.kind).Format(), c.before.Format())
                << c.what << ": one Undo restores date and time";
    }
    EXPECT_TRUE(target->asked.empty()) << "the time zone asks nothing first";

    // The dialog starts on the kind the view sorts by; cancelled, it changes nothing.
    target->timeZone.reset();
    // Sorting by rating names no date, so the dialog is expected to start on kind 0 there.
    for (const auto& [key, kind] : std::vector<std::pair<UINT, int>>{
             {ID_SORT_FILE_MODIFIED_TIME, 3}, {ID_SORT_ALBUM_TIME, 1}, {ID_SORT_RATING, 0}}) {
        Command(key);
        // Counted after the sort command, so only the cancelled dialog is measured.
        const int steps = Undo().GetCount();
        Command(ID_PHOTO_TIME_ZONE);
        EXPECT_EQ(target->timeZoneStart, kind) << key;
        EXPECT_EQ(Undo().GetCount(), steps);
    }
}

} // namespace
} // namespace PhotowellCT

namespace {

// What the Time Zone dialog holds becomes the target's choice: its kind, form, direction, span and
// the day of its date at the time of its time.
TEST(TimeZoneChoiceTest, TheDialogsValuesBecomeTheChoice)
{
    CurrentUser user;
    const struct {
        int mode;
        int add;
        COleDateTimeSpan span;
        int kind;
    } cases[] = {
        {0, 1, COleDateTimeSpan(2, 3, 4, 0), 2},
        {1, 0, COleDateTimeSpan(0, 23, 59, 0), 7},
    };
    for (const auto& c : cases) {
        // The settings go in before the dialog is built from them, and the dialog is not run.
        user.SetTimeZoneRelative(c.mode);
        user.SetTimeZoneRelativeAdd(c.add);
        user.SetTimeZoneRelativeDate(c.span);
        user.SetTimeZoneSpecificDate(COleDateTime(2005, 3, 1, 14, 30, 0));
        const TimeZoneDlg dialog(user, c.kind);
        const AlbumPhotowellModeCT::TimeZoneChoice choice = AlbumPhotowellModeCT::ChoiceOf(dialog);
        // Kind 7 is expected to come out as 0, while kind 2 is kept.
        EXPECT_EQ(choice.dateKind, c.kind == 7 ? 0 : c.kind);
        EXPECT_EQ(choice.absolute != FALSE, c.mode == 1);
        EXPECT_EQ(choice.add != FALSE, c.add == 1);
        // Span and date are both carried over whatever the mode: the absolute case still yields 23
        // hours and 59 minutes, and the relative one still yields the specific date.
        EXPECT_EQ(choice.days, c.span.GetDays());
        EXPECT_EQ(choice.hours, c.span.GetHours());
        EXPECT_EQ(choice.minutes, c.span.GetMinutes());
        EXPECT_EQ(choice.date, COleDateTime(2005, 3, 1, 14, 30, 0));
    }
}

} // namespace
