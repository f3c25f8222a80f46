/*
 * Pins down how search text becomes words and how a SmartTextTag uses them. SplitSearchWords and
 * JoinSearchWords are checked as plain functions; the tag then gets its word lists straight
 * through SetWords and is matched first against bare strings, then against an album item whose
 * notes, path, title and tags are searched by switch. The last tests cover the hint ids that
 * affect the tag and whether its settings survive being stored and read back.
 */
#include "src/tags/SmartTextTag.h"

#include "tests/src/tags/SmartTagFixtures.h"

#include <gtest/gtest.h>

namespace {

// Copying into a vector lets EXPECT_EQ compare whole lists, order and duplicates included; an
// empty array gives an empty vector.
std::vector<CString> Words(const CStringArray& words)
{
    return std::vector<CString>(words.GetData(), words.GetData() + words.GetSize());
}

CStringArray WordArray(std::initializer_list<const char16_t*> words)
{
    CStringArray out;
    for (const char16_t* word : words)
        out.Add(word);
    return out;
}

struct SplitCase {
    const char16_t* text;
    BOOL unique;
    std::vector<CString> words;
};

class SplitSearchWordsTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSearchWordsTest, BlanksSplitAndQuotesKeepPhrases)
{
    CStringArray words;
    SplitSearchWords(GetParam().text, GetParam().unique, words);
    EXPECT_EQ(Words(words), GetParam().words);
}

// Two blanks in a row add no empty word, but a closed pair of quotes with nothing inside does. A
// quote without a partner stays in the word at the start of the text, yet in ab"cd it splits the
// word and vanishes. Unique compares with case, so "Car car Car" keeps Car and car. A leading tab
// is dropped, while a tab inside a word does not split it.
INSTANTIATE_TEST_SUITE_P(
    Texts, SplitSearchWordsTest,
    ::testing::Values(SplitCase{u"red \"old car\"  blue", FALSE, {u"red", u"old car", u"blue"}},
                      SplitCase{u"\"open", FALSE, {u"\"open"}}, SplitCase{u"\"\"", FALSE, {u""}},
                      SplitCase{u"Car car Car", TRUE, {u"Car", u"car"}},
                      SplitCase{u"Car car Car", FALSE, {u"Car", u"car", u"Car"}},
                      SplitCase{u"\ta\tb c", FALSE, {u"a\tb", u"c"}}, SplitCase{u"   ", FALSE, {}},
                      SplitCase{u"ab\"cd", FALSE, {u"ab", u"cd"}}));

TEST(SmartTextTagTest, JoinQuotesWordsWithBlanks)
{
    EXPECT_EQ(JoinSearchWords(WordArray({u"red", u"old car", u"blue"})), CString(u"red \"old car\" blue"));
}

struct MatchCase {
    // The list only points at its words. They live as long as the cases array that is
    // brace-initialised below, so the loop there can read them.
    std::initializer_list<const char16_t*> words;
    BOOL allWords;
    BOOL caseSensitive;
    const char16_t* text;
    BOOL matches;
};

TEST(SmartTextTagTest, MatchTextFindsWordsAsSubstrings)
{
    // With two words and allWords set, both must occur but in any order. The empty word shows the
    // two modes apart: it never counts as a hit when one word is enough, yet it does not stop a
    // match when all are required.
    const MatchCase cases[] = {
        {{u"car"}, FALSE, FALSE, u"Scary night", TRUE},
        {{u"Car"}, FALSE, TRUE, u"Scary night", FALSE},
        {{u"red", u"blue"}, TRUE, FALSE, u"blue then red", TRUE},
        {{u"red", u"blue"}, TRUE, FALSE, u"red only", FALSE},
        {{u""}, FALSE, FALSE, u"anything", FALSE},
        {{u""}, TRUE, FALSE, u"anything", TRUE},
        {{u"a"}, FALSE, FALSE, u"", FALSE},
    };
    for (const MatchCase& c : cases) {
        SmartTextTag tag;
        tag.SetWords(WordArray(c.words));
        tag.SetAllWords(c.allWords);
        tag.SetCaseSensitive(c.caseSensitive);
        EXPECT_EQ(tag.MatchText(c.text), c.matches) << CString(c.text).GetLength();
    }
}

TEST(SmartTextTagTest, FieldsAreSearchedAsSelected)
{
    // Declared first so that it is destroyed last and is still the record host while the item and
    // the tags go away.
    TestRecordHost host;
    AlbumItemTag red, car;
    // The test's own references, so detaching does not delete tags that live on its stack.
    red.AddRef();
    car.AddRef();
    red.Init(nullptr, u"red", nullptr);
    car.Init(nullptr, u"car", nullptr);
    auto item = MakeStatusItem();
    item->GetStatus()->SetPath(u"/photos/holiday/beach.jpg");
    item->CreateNotes()->SetText(u"sunset");
    item->SetTitle(u"Lighthouse");
    SmartTextTag tag;
    tag.SetWords(WordArray({u"holiday"}));
    EXPECT_TRUE(tag.Matches(item.get()) == FALSE) << "comments only, and the notes do not hold it";
    tag.SetSearchFileName(TRUE);
    EXPECT_FALSE(tag.Matches(item.get())) << "the file title leaves the folders out";
    tag.SetWords(WordArray({u"beach"}));
    EXPECT_TRUE(tag.Matches(item.get()));
    tag.SetWords(WordArray({u"holiday"}));
    // Only the folder part of the path holds "holiday", so this match must come from the path
    // switch.
    tag.SetSearchPathName(TRUE);
    EXPECT_TRUE(tag.Matches(item.get()));
    tag.SetWords(WordArray({u"lighthouse"}));
    EXPECT_FALSE(tag.Matches(item.get()));
    tag.SetSearchMetadata(TRUE);
    EXPECT_TRUE(tag.Matches(item.get()));

    CPtrArray tags;
    tags.Add(&red);
    tags.Add(&car);
    item->AttachTags(tags);
    tag.SetWords(WordArray({u"red car"}));
    EXPECT_FALSE(tag.Matches(item.get()));
    tag.SetSearchTags(TRUE);
    // The order of the tags on the item is read back instead of assumed, because the joined names
    // are either "red car" or "car red".
    const bool redFirst = item->GetTagAt(0) == &red;
    EXPECT_EQ(tag.Matches(item.get()), redFirst ? TRUE : FALSE) << "a phrase may run across two tag names";
    // Each phrase spans the seam between the names: "d c" lies in "red car" and "r r" in "car
    // red". The match therefore needs exactly one blank between them.
    tag.SetWords(WordArray({redFirst ? u"d c" : u"r r"}));
    EXPECT_TRUE(tag.Matches(item.get()));
    item->DetachTags(tags);

    for (auto setter : {&SmartTextTag::SetSearchComments, &SmartTextTag::SetSearchFileName,
                        &SmartTextTag::SetSearchPathName, &SmartTextTag::SetSearchMetadata,
                        &SmartTextTag::SetSearchTags})
        (tag.*setter)(FALSE);
    tag.SetWords(WordArray({u"nothing like it"}));
    EXPECT_TRUE(tag.IsEmpty());
    EXPECT_TRUE(tag.Matches(item.get())) << "no field searched keeps every item";
}

TEST(SmartTextTagTest, TagChangesRefilter)
{
    SmartTextTag tag;
    // The affected ids are not one plain range: 301 lies between 300 and 302 and must leave the
    // tag alone.
    for (int id : {300, 302, 303, 304, 305, 318, 334, 338, 339, 343, 347, 348, 349, 351})
        EXPECT_TRUE(tag.IsAffectedByHint(id)) << id;
    for (int id : {301, 316, 350, 355})
        EXPECT_FALSE(tag.IsAffectedByHint(id)) << id;
}

TEST(SmartTextTagTest, SettingsRoundTrip)
{
    TestRecordHost host;
    SmartTextTag tag;
    tag.Init(nullptr, u"Text", nullptr);
    tag.SetSearchText(u"Car car");
    tag.SetWords(WordArray({u"Car", u"car"}));
    tag.SetAllWords(TRUE);
    tag.SetSearchTags(TRUE);
    // Comments are searched by default and tags are not, so flipping both shows that the values
    // were stored and not just set again by a new tag.
    tag.SetSearchComments(FALSE);
    tag.SetSearchSlideShowDisc(TRUE);
    tag.SetCaseSensitive(TRUE);
    auto copy = Held(StoredCopy(tag));
    ASSERT_TRUE(copy);
    CStringArray words;
    copy->GetWords(words);
    EXPECT_EQ(Words(words), (std::vector<CString>{u"Car", u"car"}));
    EXPECT_EQ(copy->GetSearchText(), CString(u"Car car"));
    EXPECT_TRUE(copy->GetAllWords());
    EXPECT_TRUE(copy->GetSearchTags());
    EXPECT_FALSE(copy->GetSearchComments());
    EXPECT_TRUE(copy->GetSearchSlideShowDisc());
    EXPECT_TRUE(copy->GetCaseSensitive());
}

} // namespace
