/*
 * Tests the commands that change a smart tag's settings, and the lookups that find such tags in
 * the album. A command holds both the new and the old settings, so stepping back and forward on
 * the view history swaps them in the tag. One shared routine runs each command, steps it back and
 * forward, and checks the tag, the modified flag, the hints and the reference count; the tests
 * supply only the expectations.
 */
#include "src/tags/SmartTagCommands.h"

#include "src/document/CmdStack.h"
#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

namespace {

class SmartTagCommandsTest : public ::testing::Test {
protected:
    // Runs the command as the builders do: on the view history, then Back and Forward.
    void RunBackAndForward(Cmd* command, const std::function<void()>& expectNew,
                           const std::function<void()>& expectOld, int hintId, AlbumItemTag* tag)
    {
        CmdStack& back = *doc.GetViewHistoryStack();
        CmdStack& forward = *doc.GetViewHistoryStack(TRUE);
        // The tags live on the test's stack: a reference of the test's own keeps the commands'
        // release from deleting them when the stacks let go.
        tag->AddRef();
        // The command is handed over here and the test never deletes it. It may be used below only
        // until the stacks are emptied.
        ExecuteCommand(command, back, forward);
        expectNew();
        EXPECT_EQ(doc.IsModified(), command->GetModifiesDocument());
        // Cleared after the first run, so that the check further down catches a Back or Forward
        // that marks the document again.
        doc.SetModifiedFlag(FALSE);
        EXPECT_TRUE(StepViewBack(back, forward));
        expectOld();
        EXPECT_TRUE(StepViewForward(forward, back));
        expectNew();
        EXPECT_FALSE(doc.IsModified()) << "only the first run marks the album";
        EXPECT_EQ(doc.hints.size(), 3u);
        const int steps[] = {HintStepDo, HintStepUndo, HintStepRedo};
        // The size check above does not stop the test on failure, so the loop guards its own index
        // against a shorter log.
        for (std::size_t i = 0; i < 3 && i < doc.hints.size(); ++i) {
            const HintRecord& hint = doc.hints[i];
            EXPECT_EQ(hint.id, hintId);
            EXPECT_EQ(hint.step, steps[i]);
            EXPECT_EQ(hint.receivers, 24);
            EXPECT_EQ(hint.modeMask, 65458);
            EXPECT_EQ(hint.tags.GetSize(), 1);
            EXPECT_EQ(hint.tags.GetSize() > 0 ? hint.tags[0] : nullptr, tag);
        }
        // A command may sit on either stack, so both are emptied before the count is read. The one
        // reference left is the test's own, as a tag starts without any.
        back.RemoveAll();
        forward.RemoveAll();
        EXPECT_EQ(tag->GetRefCount(), 1) << "the command let its tag go";
    }

    TestRecordHost host;
    HintLogDoc doc;
};

TEST_F(SmartTagCommandsTest, DateCommandRestoresEveryCategoryAndTheEnabledFlags)
{
    SmartDateTag tag;
    tag.SetPeriod(Modified, PeriodWeeks, 3);
    // The array has an entry for every category, and the command applies them all. Modified keeps
    // the default entry here, so running the command also replaces its three weeks.
    std::array<SmartDateSettings, 4> settings{};
    settings[Taken].unit = PeriodMonths;
    settings[Taken].count = 2;
    settings[Taken].enabled = TRUE;
    settings[Added].range = DateRange(COleDateTime(2009, 1, 1, 0, 0, 0), COleDateTime(2009, 1, 2, 0, 0, 0));
    settings[Added].useRange = 1;
    settings[Added].enabled = TRUE;
    auto* command = new CmdItemDateTag(333, TRUE, &tag, settings);
    RunBackAndForward(
        command,
        [&] {
            EXPECT_TRUE(tag.IsEnabled(Taken));
            EXPECT_TRUE(tag.IsEnabled(Added));
            EXPECT_EQ(tag.GetEffectiveRange(Added).GetTo(), COleDateTime(2009, 1, 2, 23, 59, 59));
            int unit = 0, count = 0;
            tag.GetPeriod(Modified, unit, count);
            // 14 is the default count, taken from the untouched entry and not from the tag's
            // earlier setting.
            EXPECT_EQ(count, 14);
        },
        [&] {
            // No category was enabled before the command ran, so going back must clear both flags
            // for the tag to be empty again.
            EXPECT_TRUE(tag.IsEmpty());
            EXPECT_EQ(tag.GetUseRange(Added), 0);
            int unit = 0, count = 0;
            tag.GetPeriod(Modified, unit, count);
            EXPECT_EQ(unit, PeriodWeeks);
            EXPECT_EQ(count, 3);
        },
        HintDateTag, &tag);
}

TEST_F(SmartTagCommandsTest, FileCommandStepsBetweenRanges)
{
    SmartFileTag tag;
    // The command replaces all five ranges at once. This height bound is therefore opened by the
    // default range on the way forward and must return on the way back.
    tag.SetHeightRange(Range(1, 5, 0, 0, 1));
    const Range width(1, 10, 1, 20, 0);
    RunBackAndForward(
        new CmdItemFileTag(330, TRUE, &tag, width, Range(), Range(), Range(), Range(0, 0, 1, 99, 1)),
        [&] {
            EXPECT_EQ(tag.GetWidthRange(), width);
            EXPECT_EQ(tag.GetHeightRange(), Range());
            EXPECT_EQ(tag.GetFileSizeRange(), Range(0, 0, 1, 99, 1));
        },
        [&] {
            EXPECT_EQ(tag.GetWidthRange(), Range());
            EXPECT_EQ(tag.GetHeightRange(), Range(1, 5, 0, 0, 1));
        },
        HintFileTag, &tag);
}

TEST_F(SmartTagCommandsTest, RatingCommandStepsBetweenValues)
{
    SmartRatingTag tag;
    // The tag is left as constructed, so the state expected after Back, at least 3, is its
    // default.
    RunBackAndForward(
        new CmdItemRatingTag(328, TRUE, &tag, Unrated, 1),
        [&] { EXPECT_EQ(std::pair(tag.GetComparison(), tag.GetRating()), std::pair(int(Unrated), 1)); },
        [&] { EXPECT_EQ(std::pair(tag.GetComparison(), tag.GetRating()), std::pair(int(AtLeast), 3)); },
        HintRatingTag, &tag);
}

TEST_F(SmartTagCommandsTest, ImportSessionCommandKeepsTheListSorted)
{
    SmartImportSessionTag tag;
    CArray<GUID> ids;
    GUID a{}, b{};
    // Added as 9, then 2; the tag must hand them out with 2 in front.
    a.Data1 = 9;
    b.Data1 = 2;
    ids.Add(a);
    ids.Add(b);
    RunBackAndForward(
        new CmdItemImportSessionTag(443, FALSE, &tag, ids),
        [&] {
            CArray<GUID> held;
            tag.GetSessionIds(held);
            // A failed ASSERT leaves only this lambda, so the shared routine goes on with its
            // remaining steps.
            ASSERT_EQ(held.GetSize(), 2);
            EXPECT_EQ(held[0].Data1, 2u);
        },
        [&] { EXPECT_TRUE(tag.IsEmpty()); }, HintImportSessionTag, &tag);
    AlbumItem item;
    // The last step was Forward, so the tag still holds both sessions; the item is refused for
    // having no session, not because the tag is empty.
    EXPECT_FALSE(tag.Matches(&item)) << "an item without an import session never matches";
}

TEST_F(SmartTagCommandsTest, MediaTypeCommandKeepsItsTypesAlive)
{
    SmartMediaTypeTag tag;
    CArray<int> ids;
    GetAudioTypeIds(ids);
    CPtrArray oldTypes, newTypes;
    CreateFileTypesFromIds(ids, oldTypes);
    tag.SetFileTypes(oldTypes);
    CArray<int> oldCodes;
    tag.GetFormatCodes(oldCodes);
    GetVideoTypeIds(ids);
    CreateFileTypesFromIds(ids, newTypes);
    auto* first = static_cast<FileType*>(oldTypes[0]);
    // This extra reference lets the test read the count safely after the lists, the tag and the
    // command have each released the type.
    first->AddRef();
    auto* command = new CmdItemMediaTypeTag(330, TRUE, &tag, newTypes);
    // The lists give up their references before the command runs. From here the old types live
    // through the tag and the command, and the new ones only because the command took its
    // references when it was constructed.
    for (CPtrArray* list : {&oldTypes, &newTypes}) {
        for (void* type : *list)
            static_cast<FileType*>(type)->Release();
    }
    RunBackAndForward(
        command,
        [&] {
            CPtrArray held;
            tag.GetFileTypes(held);
            ASSERT_EQ(held.GetSize(), 4);
            EXPECT_EQ(static_cast<FileType*>(held[0])->GetTypeNumber(), 13);
            // The tag holds the video types at this point, so the two references are the test's
            // and the command's.
            EXPECT_EQ(first->GetRefCount(), 2) << "the command keeps an old type alive";
        },
        [&] {
            CPtrArray held;
            tag.GetFileTypes(held);
            ASSERT_EQ(held.GetSize(), 4);
            // Compares pointers: Back must return the very same object, not a new one of the same
            // type number.
            EXPECT_EQ(held[0], first) << "the old types live on in the command";
            CArray<int> codes;
            tag.GetFormatCodes(codes);
            EXPECT_EQ(std::vector<int>(codes.GetData(), codes.GetData() + codes.GetSize()),
                      std::vector<int>(oldCodes.GetData(), oldCodes.GetData() + oldCodes.GetSize()));
        },
        HintMediaTypeTag, &tag);
    // The tag ended on the new types and the command went with the stacks, which leaves just the
    // test's reference to release.
    EXPECT_EQ(first->GetRefCount(), 1) << "the command let the old types go";
    first->Release();
}

TEST_F(SmartTagCommandsTest, TextCommandRestoresTextAndWordsApart)
{
    SmartTextTag tag;
    SmartTextSettings settings;
    settings.searchText = u"Car car Car";
    // With case respected, the repeated Car is dropped and car stays, giving two words, while the
    // search text keeps all three. The tag stores text and words separately, so both need
    // restoring.
    SplitSearchWords(settings.searchText, TRUE, settings.words);
    settings.searchTags = TRUE;
    settings.caseSensitive = TRUE;
    RunBackAndForward(
        new CmdItemTextTag(329, TRUE, &tag, settings),
        [&] {
            CStringArray words;
            tag.GetWords(words);
            EXPECT_EQ(words.GetSize(), 2);
            EXPECT_EQ(tag.GetSearchText(), CString(u"Car car Car"));
            EXPECT_TRUE(tag.GetSearchTags());
            EXPECT_TRUE(tag.GetCaseSensitive());
        },
        [&] {
            CStringArray words;
            tag.GetWords(words);
            // The words must be emptied along with the text; restoring only the text would leave
            // the tag with a stale word list.
            EXPECT_EQ(words.GetSize(), 0);
            EXPECT_TRUE(tag.GetSearchText().IsEmpty());
            EXPECT_FALSE(tag.GetSearchTags());
        },
        HintTextTag, &tag);
}

TEST_F(SmartTagCommandsTest, LookupsFindTheAlbumsSmartTags)
{
    TestRecordHost album;
    EXPECT_EQ(FindSmartDateTag(), nullptr);
    auto* date = new SmartDateTag;
    auto* text = new SmartTextTag;
    auto* plain = new AlbumItemTag;
    // The casts give the list a single element type, which the loop needs to deduce it. The plain
    // tag goes in first, so a lookup that took the first tag it met would fail.
    for (AlbumItemTag* tag : {static_cast<AlbumItemTag*>(plain), static_cast<AlbumItemTag*>(text),
                              static_cast<AlbumItemTag*>(date)})
        album.AddTopLevelTag(tag);
    EXPECT_EQ(FindSmartDateTag(), date);
    EXPECT_EQ(FindSmartTextTag(), text);
    // Other smart tags are present, so a null result shows that the lookup goes by the exact kind
    // of tag.
    EXPECT_EQ(FindSmartRatingTag(), nullptr);
    EXPECT_TRUE(date->IsSmart());
    EXPECT_TRUE(date->IsDynamic());
}

} // namespace
