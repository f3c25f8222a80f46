// The scope of an item command over a mode of the test's own: which items it takes, the
// whole-album, lossy-rotation and unavailable-items questions with the settings that silence
// them, and the availability that enables the command.
#include "src/commandtargets/CommandScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/actions/ActionStateItems.h"
#include "src/controls/AskAgainDlg.h"
#include "src/document/Cmd.h"
#include "src/items/ASyncExecute.h"
#include "src/items/TempAlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "tests/platform/uihost/QtApplication.h"
#include "tests/src/commandtargets/ScopeFixture.h"
#include "tests/src/controls/ScriptedDialog.h"

namespace {

// Set during static initialization, so the Qt host is chosen before any test opens a dialog.
const bool g_qt = TestSupport::UseQtHost();

// A scope whose ask-again boxes are answered by the test: each one is shown for real, its check
// box set as told and closed with the button told.
class ScriptedScope : public CommandScope {
public:
    using CommandScope::CommandScope;

    // One entry for each box that really opened; question tells a yes/no box from a plain notice.
    struct Asked {
        CString caption;
        CString text;
        BOOL question;
    };
    std::vector<Asked> asked;
    // Both are read anew at each Ask, so a test can change them between calls on one scope. IDOK
    // stands for Yes.
    BOOL tick = FALSE;
    UINT press = IDOK;

protected:
    // Runs the real dialog: the step sets the check box that belongs to the kind of box, then
    // press closes it. The show flag is the caller's setting; once it is off no box opens, and the
    // tests expect the answer to be Yes.
    BOOL Ask(UINT captionId, const CString& text, BOOL question, BOOL& show) override
    {
        ScriptedDialog<AskAgainDlg> box(nullptr, LoadResString(captionId), text, question);
        box.step = [this, question](ScriptedDialog<AskAgainDlg>& d) {
            d.CheckDlgButton(question ? IDC_DONT_ASK_AGAIN : IDC_DONT_TELL_AGAIN, tick ? BST_CHECKED : BST_UNCHECKED);
        };
        box.press = press;
        const BOOL yes = box.DoModalWhileShown(show) == IDOK ? TRUE : FALSE;
        // A silenced box has no openings and is not recorded, so the size of asked counts the
        // boxes a user would have seen.
        if (box.openings > 0)
            asked.push_back({box.captionText.IsEmpty() ? LoadResString(captionId) : box.captionText, text, question});
        return yes;
    }
};

class CommandScopeTest : public ScopeFixture {
protected:
    // Hands out the addresses of the fixture's own members, so a scope sees what a test queues
    // after building it. The fixture therefore has to outlive the scope.
    CommandScopeContext Context() { return {&user(), nullptr, &queue, &album}; }

    ASyncExecute queue;
    // The whole album, kept apart from mode.displayed so that a test can tell which of the two an
    // action draws from.
    CPtrArray album;
};

TEST_F(CommandScopeTest, TheWholeAlbumQuestionIsAskedOnlyWithoutASelectionUntilSilenced)
{
    auto a = PhotoFile("a.jpg");
    auto b = PhotoFile("b.jpg");
    mode.displayed = Array({a.GetPtr(), b.GetPtr()});
    ScriptedScope scope(mode, Context());

    mode.selected = Array({b.GetPtr()});
    EXPECT_TRUE(scope.ConfirmAction(ActionDeleteFromAlbum, CommandScope::QuestionStyleYesNo, TRUE));
    // The default press would give Yes in any case, so only the empty list proves that nothing was
    // asked.
    EXPECT_TRUE(scope.asked.empty()) << "a selection is never the whole album";

    mode.selected.RemoveAll();
    // IDCANCEL plays the No button and stays set to the end of the test. A TRUE after the
    // silencing can therefore not come from a pressed button.
    scope.press = IDCANCEL;
    EXPECT_FALSE(scope.ConfirmAction(ActionDeleteFromAlbum, CommandScope::QuestionStyleYesNo, TRUE));
    ASSERT_EQ(scope.asked.size(), 1u);
    EXPECT_EQ(scope.asked[0].caption, u"All Displayed Photos");
    EXPECT_EQ(scope.asked[0].text, LoadResString(595));
    EXPECT_TRUE(scope.asked[0].text.Find(u"Are you sure you want to delete all the displayed photos?\n\nPress") == 0);
    EXPECT_TRUE(user().GetFullAlbumDeleteWarning()) << "No without the box keeps asking";

    scope.tick = TRUE;
    // The check box counts even when the answer is No: this call is refused, yet the setting goes
    // off for the next ones.
    EXPECT_FALSE(scope.ConfirmAction(ActionDeleteFromAlbum, CommandScope::QuestionStyleYesNo, TRUE));
    EXPECT_FALSE(user().GetFullAlbumDeleteWarning());
    EXPECT_TRUE(scope.ConfirmAction(ActionDeleteFromAlbum, CommandScope::QuestionStyleYesNo, TRUE))
        << "once silenced the command goes on as if Yes";
    EXPECT_TRUE(scope.ConfirmAction(ActionDeleteWithFiles, CommandScope::QuestionStyleYesNo, TRUE))
        << "both deletions share their setting";
    // The two boxes are the plain No and the No with the box ticked; neither silenced call adds
    // one.
    EXPECT_EQ(scope.asked.size(), 2u);

    // An empty view and an action without a question ask nothing; neither does a single-item
    // action, whose handler does not ask for the whole album.
    mode.displayed.RemoveAll();
    EXPECT_TRUE(scope.ConfirmAction(ActionRotate, CommandScope::QuestionStyleYesNo, TRUE));
    mode.displayed = Array({a.GetPtr()});
    EXPECT_TRUE(scope.ConfirmAction(ActionTimeZone, CommandScope::QuestionStyleYesNo, TRUE));
    // The last argument says whether to ask about the whole album, and it is worked out here from
    // the action's own SkipsFullAlbumWarning.
    EXPECT_TRUE(scope.ConfirmAction(ActionFixPhotoStudio, CommandScope::QuestionStyleYesNo,
                                    ActionState(ActionFixPhotoStudio).SkipsFullAlbumWarning() ? FALSE : TRUE));
    EXPECT_EQ(scope.asked.size(), 2u);
}

// A photo of the size and file code given, shown with the transform given; its file carries
// the orientation given.
Kernel::CPtr<AlbumItem> TurnedPhoto(CSize size, int code, const O2DLtGeneral& shown, int fileOrientation = 1)
{
    Kernel::CPtr<AlbumItem> item = ItemFixtures::MadeItem(AlbumItemKind::Photo, code);
    item->GetStatus()->SetPixelSize(size);
    item->ApplyOrientation(fileOrientation);
    // Set last, so that the transform stands as given whatever ApplyOrientation does to it.
    item->SetDisplayTransform(shown);
    return item;
}

TEST_F(CommandScopeTest, ALossyRotationIsNeededForAJpegWhoseTurnToWriteCutsItsPartialBlocks)
{
    // Each transform is two rows of three numbers, the third of each row being the shift. So right
    // takes (x, y) to (-y, x), left to (y, -x), half to (-x, -y) and mirror to (-x, y).
    const O2DLtGeneral none, right(0, -1, 0, 1, 0, 0), left(0, 1, 0, -1, 0, 0), half(-1, 0, 0, 0, -1, 0),
        mirror(-1, 0, 0, 0, 1, 0), twice(2, 0, 0, 0, 2, 0);
    // Measured in blocks of 16 pixels, 800 x 600 is 50 by 37.5, 1600 x 1200 is 100 by 75, and 808
    // x 1200 is 50.5 by 75. All these sides divide by 8, so a check with 8-pixel blocks would find
    // nothing partial and fail the cases below.
    const CSize partial(800, 600), whole(1600, 1200), partialWide(808, 1200);
    // The orientation is the Exif value: 1 is upright and 6 is a quarter turn clockwise, the same
    // turn as right. With 6 in the file and right shown, a sync has nothing left to write, while
    // an e-mailed copy still needs the turn.
    struct Case {
        const char* name;
        CSize size;
        int code;
        O2DLtGeneral shown;
        int fileOrientation;
        int actionId;
        BOOL expected;
    } cases[] = {
        {"right, partial, sync", partial, FileInfoCode::Jpeg, right, 1, ActionSyncPhotos, TRUE},
        {"left, partial, sync", partial, FileInfoCode::Jpeg, left, 1, ActionSyncPhotos, TRUE},
        {"half, partial, sync", partial, FileInfoCode::Jpeg, half, 1, ActionSyncPhotos, TRUE},
        {"mirror, partial, sync", partial, FileInfoCode::Jpeg, mirror, 1, ActionSyncPhotos, TRUE},
        {"right, partial columns only", partialWide, FileInfoCode::Jpeg, right, 1, ActionSyncPhotos, TRUE},
        {"progressive", partial, FileInfoCode::JpegProgressive, right, 1, ActionSyncPhotos, TRUE},
        {"scaled, whole blocks", whole, FileInfoCode::Jpeg, twice, 1, ActionSyncPhotos, TRUE},
        {"right, whole blocks", whole, FileInfoCode::Jpeg, right, 1, ActionSyncPhotos, FALSE},
        {"mirror, whole blocks", whole, FileInfoCode::Jpeg, mirror, 1, ActionSyncPhotos, FALSE},
        {"no turn", partial, FileInfoCode::Jpeg, none, 1, ActionSyncPhotos, FALSE},
        {"not a JPEG", partial, FileInfoCode::Png, right, 1, ActionSyncPhotos, FALSE},
        // The file already carries the turn: nothing to write back, but a copy still turns it.
        {"turn in the file, sync", partial, FileInfoCode::Jpeg, right, 6, ActionSyncPhotos, FALSE},
        {"turn in the file, e-mail", partial, FileInfoCode::Jpeg, right, 6, ActionSendByEmail, TRUE},
        {"right, partial, e-mail", partial, FileInfoCode::Jpeg, right, 1, ActionSendByEmail, TRUE},
        // A turn itself only changes how the album shows the photo.
        {"right, partial, the turn", partial, FileInfoCode::Jpeg, right, 1, ActionRotate, FALSE},
        {"right, partial, delete", partial, FileInfoCode::Jpeg, right, 1, ActionDeleteFromAlbum, FALSE},
    };
    ScriptedScope scope(mode, Context());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = TurnedPhoto(c.size, c.code, c.shown, c.fileOrientation);
        // A turned JPEG of whole blocks, which on its own never calls for a lossy rotation.
        auto aligned = TurnedPhoto(whole, FileInfoCode::Jpeg, right);
        // Shown among others, or chosen; an unchosen photo does not count once there is a choice.
        mode.selected.RemoveAll();
        // The item under test stands second, so the check has to look past the first photo.
        mode.displayed = Array({aligned.GetPtr(), item.GetPtr()});
        EXPECT_EQ(scope.NeedsLossyRotation(ActionState(c.actionId)), c.expected) << "shown";
        mode.selected = Array({item.GetPtr()});
        EXPECT_EQ(scope.NeedsLossyRotation(ActionState(c.actionId)), c.expected) << "chosen";
        // The item is still displayed here, but with a selection only the chosen photo may count.
        mode.selected = Array({aligned.GetPtr()});
        EXPECT_FALSE(scope.NeedsLossyRotation(ActionState(c.actionId))) << "another chosen";
    }
    // The lists hold bare pointers and the photos of the last round ended with the loop body, so
    // both are emptied before anything can read them.
    mode.selected.RemoveAll();
    mode.displayed.RemoveAll();
}

TEST_F(CommandScopeTest, TheLossyRotationQuestionIsAskedBeforeSuchAWriteUntilSilenced)
{
    auto partial = TurnedPhoto(CSize(800, 600), FileInfoCode::Jpeg, O2DLtGeneral(0, -1, 0, 1, 0, 0));
    auto whole = TurnedPhoto(CSize(1600, 1200), FileInfoCode::Jpeg, O2DLtGeneral(0, -1, 0, 1, 0, 0));
    ScriptedScope scope(mode, Context());
    mode.displayed = Array({partial.GetPtr(), whole.GetPtr()});

    // Something stays selected throughout this test, which rules out the whole-album question:
    // every box in asked is the one about rotation.
    mode.selected = Array({whole.GetPtr()});
    EXPECT_TRUE(scope.ConfirmAction(ActionSyncPhotos, CommandScope::QuestionStyleYesNo, TRUE));
    EXPECT_TRUE(scope.asked.empty()) << "a photo of whole blocks turns without loss";

    mode.selected = Array({partial.GetPtr()});
    scope.press = IDCANCEL;
    EXPECT_FALSE(scope.ConfirmAction(ActionSyncPhotos, CommandScope::QuestionStyleYesNo, TRUE));
    ASSERT_EQ(scope.asked.size(), 1u);
    EXPECT_EQ(scope.asked[0].caption, u"Lossless Photo Rotation");
    EXPECT_EQ(scope.asked[0].text,
              u"Lossless rotation of JPEG photos is only possible when they are certain sizes. "
              u"Any photo that can not be losslessly rotated will have a backup created. Continue?");
    EXPECT_TRUE(scope.asked[0].question);
    EXPECT_TRUE(user().GetLosslessJpgDimWarning()) << "No without the box keeps asking";

    scope.press = IDOK;
    EXPECT_TRUE(scope.ConfirmAction(ActionSyncPhotos, CommandScope::QuestionStyleYesNo, TRUE));
    // Here the box is ticked along with Yes, the counterpart of the whole-album test, which ticks
    // it with No.
    scope.tick = TRUE;
    EXPECT_TRUE(scope.ConfirmAction(ActionSyncPhotos, CommandScope::QuestionStyleYesNo, TRUE));
    EXPECT_FALSE(user().GetLosslessJpgDimWarning());
    // The three are the No, the Yes and the Yes with the tick.
    ASSERT_EQ(scope.asked.size(), 3u);
    // Pressing No from here on would give FALSE if a box still opened, so TRUE proves that none
    // did.
    scope.press = IDCANCEL;
    EXPECT_TRUE(scope.ConfirmAction(ActionSyncPhotos, CommandScope::QuestionStyleYesNo, TRUE))
        << "once silenced the write goes on as if Yes";
    EXPECT_EQ(scope.asked.size(), 3u);
}

TEST_F(CommandScopeTest, UnavailableItemsAreAskedAboutOrNoticedUntilSilenced)
{
    ScriptedScope scope(mode, Context());
    // In each case usable is the number of items left to work on and skipped the number refused;
    // goesOn is the result expected from the scope.
    struct Case {
        INT_PTR usable;
        int skipped;
        BOOL tick;
        BOOL goesOn;
        const char16_t* text; // null: nothing shown
    };
    // The cases share one user setting and must keep their order, as the tick in the fourth
    // silences the fifth. A question goes on because press stays IDOK, whereas a notice with no
    // usable item returns FALSE even though it is closed with that same button.
    const Case cases[] = {
        {4, 0, FALSE, TRUE, nullptr},
        {4, 2, FALSE, TRUE, u"2 photo(s) are unavailable or read only. Do you wish to continue?"},
        {0, 3, FALSE, FALSE, u"3 photo(s) are unavailable or read only."},
        {0, 3, TRUE, FALSE, u"3 photo(s) are unavailable or read only."},
        // Silenced: nothing more is shown, and the handler ends for want of items.
        {0, 3, FALSE, TRUE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skipped);
        // The scope serves all the cases, so the boxes of the case before are dropped to let each
        // count start at zero.
        scope.asked.clear();
        scope.tick = c.tick;
        EXPECT_EQ(scope.WarnUnavailableItems(c.usable, c.skipped), c.goesOn);
        ASSERT_EQ(scope.asked.size(), c.text != nullptr ? 1u : 0u);
        if (c.text != nullptr) {
            EXPECT_EQ(scope.asked[0].caption, u"Photos Unavailable");
            EXPECT_EQ(scope.asked[0].text, c.text);
            EXPECT_EQ(scope.asked[0].question, c.usable > 0 ? TRUE : FALSE) << "a notice when none is left";
        }
    }
    EXPECT_FALSE(user().GetThoroughCheckWarning());
}

TEST_F(CommandScopeTest, WhenEveryChosenItemIsUnavailableTheNoticeShowsAndNothingIsKept)
{
    auto a = PhotoFile("a.jpg");
    auto b = PhotoFile("b.jpg");
    // The photos are real files on disk; removing them after the items were made is what leaves
    // the items unavailable.
    for (auto* item : {a.GetPtr(), b.GetPtr()})
        std::filesystem::remove(FileSystem::NativePath(PathOf(*item)));
    mode.selected = Array({a.GetPtr(), b.GetPtr()});
    ScriptedScope scope(mode, Context());
    ActionStateItems items;
    scope.CollectActionItems(ActionState(ActionMoveToFolder), items);
    EXPECT_EQ(items.GetCount(), 0);
    EXPECT_EQ(items.GetRefused(), 2);
    // With 0 items kept and 2 refused this is the notice and not the question, so the command
    // stops.
    EXPECT_FALSE(scope.WarnUnavailableItems(items.GetCount(), items.GetRefused()));
    ASSERT_EQ(scope.asked.size(), 1u);
    EXPECT_EQ(scope.asked[0].text, u"2 photo(s) are unavailable or read only.");
}

TEST_F(CommandScopeTest, ItemsOnAMissingDiscAreOfferedForResolvingAndSkippedWhileUnresolved)
{
    // The path leads to no file, and the status names the disc that the photo is on.
    auto onDisc = ItemFixtures::MadeItem(AlbumItemKind::Photo, FileInfoCode::Jpeg, u"/media/nodisc/photo.jpg");
    onDisc->GetStatus()->SetCDLabel(u"HOLIDAY");
    auto here = PhotoFile("here.jpg");
    mode.selected = Array({onDisc.GetPtr(), here.GetPtr()});
    ScriptedScope scope(mode, Context());
    // This test sets no disc resolver, so a Yes finds nothing either: in both rounds here.jpg
    // alone is kept and one item counts as refused.
    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer);
        std::vector<std::string> asked;
        // The handler refers to locals of this round, so it has to be removed before they end.
        // That is done ahead of the checks, because a failing ASSERT leaves the test at once.
        SetMessageBoxAnswer([&](const CString& text, const CString& caption, UINT type) {
            asked.push_back(caption.ToUtf8() + ": " + text.ToUtf8() + ((type & MB_YESNO) != 0 ? " (yes/no)" : ""));
            return answer;
        });
        ActionStateItems items;
        scope.CollectActionItems(ActionState(ActionOpen), items);
        SetMessageBoxAnswer(nullptr);
        // Comparing the whole list also proves that the box came up just once.
        EXPECT_EQ(asked, std::vector<std::string>{"CD Import: Some of the items chosen for this operation are "
                                                  "unavailable.\nWould you like to resolve the issues? (yes/no)"});
        ASSERT_EQ(items.GetCount(), 1);
        EXPECT_EQ(items.GetItems()[0], here.GetPtr());
        EXPECT_EQ(items.GetRefused(), 1);
        EXPECT_TRUE(items.GetLinkPaths().empty());
    }
}

TEST_F(CommandScopeTest, TheCandidatesComeFromTheCurrentItemTheSelectionTheViewOrTheAlbum)
{
    // The video is displayed, and in one case selected, but is expected in no result: it shows
    // that items which do not qualify are passed over.
    auto video = ItemFixtures::MadeItem(AlbumItemKind::Video, 241, u"/nowhere/a.mov");
    auto a = PhotoFile("a.jpg");
    auto b = PhotoFile("b.jpg");
    auto c = PhotoFile("c.jpg");
    mode.displayed = Array({video.GetPtr(), a.GetPtr(), b.GetPtr(), c.GetPtr()});
    // The reverse of the displayed order and without the video, so the order of a result reveals
    // its source: c, b, a can only be the album, as in the backup case.
    album = Array({c.GetPtr(), b.GetPtr(), a.GetPtr()});
    ScriptedScope scope(mode, Context());
    struct Case {
        int action;
        std::vector<AlbumItem*> selected;
        // The current item decides for the single-item action, which takes c although b comes
        // first in the selection. The copy action with a as the current item still takes the whole
        // selection, c and a.
        AlbumItem* current;
        std::vector<AlbumItem*> expected;
    };
    const Case cases[] = {
        // A single-item action keeps the first qualifying item of many.
        {ActionFixPhotoStudio, {video.GetPtr(), b.GetPtr(), c.GetPtr()}, nullptr, {b.GetPtr()}},
        {ActionFixPhotoStudio, {b.GetPtr(), c.GetPtr()}, c.GetPtr(), {c.GetPtr()}},
        {ActionCopyToFolder, {c.GetPtr(), a.GetPtr()}, a.GetPtr(), {c.GetPtr(), a.GetPtr()}},
        {ActionCopyToFolder, {}, nullptr, {a.GetPtr(), b.GetPtr(), c.GetPtr()}},
        {ActionBackup, {a.GetPtr()}, nullptr, {c.GetPtr(), b.GetPtr(), a.GetPtr()}},
        // Full screen from one selected photo shows every displayed one.
        {ActionFullScreen, {b.GetPtr()}, nullptr, {a.GetPtr(), b.GetPtr(), c.GetPtr()}},
        {ActionFullScreen, {b.GetPtr(), c.GetPtr()}, nullptr, {b.GetPtr(), c.GetPtr()}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.action);
        mode.selected.RemoveAll();
        for (AlbumItem* item : each.selected)
            mode.selected.Add(item);
        mode.current = each.current;
        ActionStateItems items;
        scope.CollectActionItems(ActionState(each.action), items);
        std::vector<AlbumItem*> got;
        for (INT_PTR i = 0; i < items.GetCount(); ++i)
            got.push_back(static_cast<AlbumItem*>(items.GetItems()[i]));
        EXPECT_EQ(got, each.expected);
    }
    // The remembered project item stands for the selection until it is cleared.
    mode.current = nullptr;
    mode.selected = Array({a.GetPtr()});
    // The selection holds a while the project item is c, so the result tells which of the two was
    // used.
    scope.SetProjectItem(c.GetPtr());
    ActionStateItems items;
    scope.CollectActionItems(ActionState(ActionCopyToFolder), items);
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_EQ(items.GetItems()[0], c.GetPtr());
    scope.ClearProjectItem();
    // Collects into the same object a second time: a count of 1 shows that the earlier result is
    // replaced, not added to.
    scope.CollectActionItems(ActionState(ActionCopyToFolder), items);
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_EQ(items.GetItems()[0], a.GetPtr());
}

TEST_F(CommandScopeTest, AvailabilityFollowsTheScopeAndTheQueuedActions)
{
    auto video = ItemFixtures::MadeItem(AlbumItemKind::Video, 241, u"/nowhere/a.mov");
    auto a = PhotoFile("a.jpg");
    mode.displayed = Array({video.GetPtr(), a.GetPtr()});
    ScriptedScope scope(mode, Context());
    // One qualifying photo beside the video is enough to make the action available.
    EXPECT_TRUE(scope.IsActionAvailable(ActionState(ActionAutoContrast)));
    mode.selected = Array({video.GetPtr()});
    EXPECT_FALSE(scope.IsActionAvailable(ActionState(ActionAutoContrast))) << "the selection, not the view";
    mode.selected.RemoveAll();

    // An action queued keeps its kin off until it ends.
    for (int action : {ActionWallpaper, ActionFullScreen, ActionRotate})
        ASSERT_TRUE(scope.IsActionAvailable(ActionState(action))) << action;
    Kernel::CPtr<Cmd> running(new Cmd(0, FALSE));
    // The request joins the queue through its constructor, so the pointer is not kept here. A
    // waiting full screen blocks full screen but not wallpaper, and once wallpaper is queued as
    // well, a rotation is still offered: what counts is the kind of action, not that something is
    // waiting.
    new ExecuteRequest(&queue, running.GetPtr(), ActionFullScreen);
    EXPECT_FALSE(scope.IsActionAvailable(ActionState(ActionFullScreen)));
    EXPECT_TRUE(scope.IsActionAvailable(ActionState(ActionWallpaper)));
    new ExecuteRequest(&queue, running.GetPtr(), ActionWallpaper);
    EXPECT_FALSE(scope.IsActionAvailable(ActionState(ActionWallpaper)));
    EXPECT_TRUE(scope.IsActionAvailable(ActionState(ActionRotate)));
    // Without the outside programs their actions are never offered.
    EXPECT_FALSE(scope.IsActionAvailable(ActionState(ActionEditInOutsideEditor)));
    EXPECT_FALSE(scope.IsActionAvailable(ActionState(ActionPanorama)));
}

} // namespace

namespace {

// The resolver takes no argument of the test's own, so the path it reports and the answer it gives
// reach it through these two globals. Both have to be set before the items are collected.
CString g_foundCopy;
int g_resolverAnswer = IDOK;

// Insert CD(s) as the scope sees it: every item is found, as a copy at g_foundCopy.
INT_PTR FindEverything(CPtrArray& use, CPtrArray& copy, CPtrArray& useResults, CPtrArray& copyResults)
{
    // Each list of items is paired with its own results, and every item gets one record, in the
    // same order.
    for (auto [items, results] : {std::pair{&use, &useResults}, std::pair{&copy, &copyResults}}) {
        for (void* item : *items) {
            auto* record = new TempAlbumItem;
            // The results array holds bare pointers and counts no references, so the record's
            // reference is taken by hand before it goes in.
            record->AddRef();
            record->Init(static_cast<AlbumItem*>(item), g_foundCopy, {}, 1, FALSE);
            results->Add(record);
        }
        // Emptying the lists on OK says that nothing is left unfound. On Cancel the items stay but
        // the records have been added all the same, so the scope has to go by the answer and not
        // by the records.
        if (g_resolverAnswer == IDOK)
            items->RemoveAll();
    }
    return g_resolverAnswer;
}

} // namespace

TEST_F(CommandScopeTest, ItemsFoundOnAnInsertedDiscRunWithTheirCopies)
{
    auto onDisc = ItemFixtures::MadeItem(AlbumItemKind::Photo, FileInfoCode::Jpeg, u"/media/nodisc/photo.jpg");
    onDisc->GetStatus()->SetCDLabel(u"HOLIDAY");
    auto here = PhotoFile("here.jpg");
    // The copy is the file of here.jpg, so the path reported for the disc's photo really exists.
    g_foundCopy = PathOf(*here);
    mode.selected = Array({onDisc.GetPtr(), here.GetPtr()});
    ScriptedScope scope(mode, Context());
    CommandScope::SetDiscResolver(&FindEverything);
    // The offer to resolve has to be answered with Yes, or the search for the disc would not be
    // reached.
    SetMessageBoxAnswer([](const CString&, const CString&, UINT) { return IDYES; });
    for (int answer : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(answer);
        g_resolverAnswer = answer;
        ActionStateItems items;
        scope.CollectActionItems(ActionState(ActionOpen), items);
        // The found path may be put in either list, so the two are added up: one path after OK,
        // none after Cancel.
        const size_t paths = items.GetLinkPaths().size() + items.GetNewPaths().size();
        if (answer == IDOK) {
            ASSERT_EQ(items.GetCount(), 2) << "the disc's item is kept";
            EXPECT_EQ(items.GetRefused(), 0);
            ASSERT_EQ(paths, 1u);
            // Taking the front is valid only because exactly one path was asserted just above; if
            // the first list is empty, the second holds it.
            const ActionItemPath& path =
                items.GetLinkPaths().empty() ? items.GetNewPaths().front() : items.GetLinkPaths().front();
            EXPECT_EQ(path.path, g_foundCopy);
            ASSERT_EQ(path.items.GetSize(), 1);
            // The path is tied to the disc's photo alone, although the file it names is also the
            // one behind here.jpg.
            EXPECT_EQ(path.items.GetAt(0), onDisc.GetPtr());
        } else {
            EXPECT_EQ(items.GetCount(), 1) << "a cancelled search leaves the item out";
            EXPECT_EQ(paths, 0u);
        }
    }
    // The message box answer and the resolver are both set globally, so they are cleared to keep
    // them from later tests.
    SetMessageBoxAnswer(nullptr);
    CommandScope::SetDiscResolver(nullptr);
}
