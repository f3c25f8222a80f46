// A new album's smart tags and their place after every plain tag, also in older files.
#include "src/document/LumivaultDoc.h"

#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartDateTag.h"
#include "src/tags/SmartFileTag.h"
#include "src/tags/SmartImportSessionTag.h"
#include "src/tags/SmartMediaTypeTag.h"
#include "src/tags/SmartRatingTag.h"
#include "src/tags/SmartTextTag.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A document whose tag list a test may rearrange before saving.
class ArrangeableDoc : public LumivaultDoc {
public:
    using LumivaultDoc::TopLevelTagList;
};

// Copies the names out as text, so the list stays usable after the document is gone.
std::vector<std::string> TopLevelNames(LumivaultDoc& doc)
{
    std::vector<std::string> names;
    for (int i = 0; i < doc.GetTopLevelTagCount(); ++i)
        names.push_back(doc.GetTopLevelTag(i)->GetName().ToUtf8());
    return names;
}

// The local reference covers the time until the document has the tag and is dropped afterwards, so
// the returned pointer is good only while the document holds on to it.
AlbumItemTag* AddPlainTag(LumivaultDoc& doc, const CString& name)
{
    auto* tag = new AlbumItemTag;
    tag->AddRef();
    tag->Init(nullptr, name, nullptr);
    doc.AddTopLevelTag(tag);
    tag->Release();
    return tag;
}

TEST(DefaultTagsTest, NewAlbumEndsWithTheSixSmartTagsInOrder)
{
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const int n = doc.GetTopLevelTagCount();
    // Seven is the least possible: the unassigned tag at index 0 and the six smart ones.
    ASSERT_GE(n, 7);
    EXPECT_TRUE(doc.GetTopLevelTag(0)->IsUnassigned());
    // Covers the plain tags between the unassigned one and the smart block; with exactly seven
    // tags the loop does not run.
    for (int i = 1; i < n - 6; ++i)
        EXPECT_FALSE(doc.GetTopLevelTag(i)->IsSmart()) << i;
    const std::vector<std::string> expected = {"Text", "Rating", "Photo", "File Type", "Date", "History"};
    for (int i = 0; i < 6; ++i) {
        AlbumItemTag* tag = doc.GetTopLevelTag(n - 6 + i);
        EXPECT_TRUE(tag->IsSmart()) << i;
        EXPECT_EQ(tag->GetParent(), nullptr);
        EXPECT_EQ(tag->GetName().ToUtf8(), expected[static_cast<size_t>(i)]);
    }
    // A tag could carry the right name and still be of the wrong class, so the classes are checked
    // too, counted from the end because the number of plain tags is not fixed.
    EXPECT_NE(dynamic_cast<SmartTextTag*>(doc.GetTopLevelTag(n - 6)), nullptr);
    EXPECT_NE(dynamic_cast<SmartRatingTag*>(doc.GetTopLevelTag(n - 5)), nullptr);
    EXPECT_NE(dynamic_cast<SmartFileTag*>(doc.GetTopLevelTag(n - 4)), nullptr);
    EXPECT_NE(dynamic_cast<SmartMediaTypeTag*>(doc.GetTopLevelTag(n - 3)), nullptr);
    EXPECT_NE(dynamic_cast<SmartDateTag*>(doc.GetTopLevelTag(n - 2)), nullptr);
    EXPECT_NE(dynamic_cast<SmartImportSessionTag*>(doc.GetTopLevelTag(n - 1)), nullptr);
    CPtrArray smart;
    // The return value is compared with the count of all top-level tags, while the array receives
    // only the smart ones.
    EXPECT_EQ(doc.GetSmartTags(smart), n);
    EXPECT_EQ(smart.GetSize(), 6);
    // A second new album builds them again rather than adding more.
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.GetTopLevelTagCount(), n);
}

TEST(DefaultTagsTest, NewPlainTagGoesBeforeTheSmartTags)
{
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AlbumItemTag* tag = AddPlainTag(doc, u"Zzz last by name");
    int index = -1;
    ASSERT_TRUE(doc.FindTopLevelTagIndex(tag, index));
    // The smart tags fill the last six places, so the last plain tag is at the count minus 7: with
    // 12 tags that is index 5.
    EXPECT_EQ(index, doc.GetTopLevelTagCount() - 7);
}

// Files before schema 4 may hold smart tags between plain ones; loading moves them to the end
// in their stored order and keeps the plain tags' order.
TEST(DefaultTagsTest, OldFileWithSmartTagsBetweenPlainTagsLoadsThemLast)
{
    TestSupport::TestFolder folder;
    const CString path = CString::FromUtf8((folder / "old.lmv").string());
    // Declared outside the block because it is compared after the saving document is gone.
    std::vector<std::string> stored;
    {
        ArrangeableDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        doc.SetTagSortOrder(2);
        AddPlainTag(doc, u"Alpha");
        AddPlainTag(doc, u"Beta");
        // A reference to the document's own list, so the moves below change what is saved and
        // bypass AddTopLevelTag, which would keep plain tags before the smart ones.
        auto& list = doc.TopLevelTagList();
        // Move "Date" (smart) to index 1 and "Text" (smart) just before "Beta".
        const auto move = [&](const char* name, int to) {
            for (int i = 0; i < list.GetSize(); ++i)
                if (list[i]->GetName() == CString::FromUtf8(name)) {
                    AlbumItemTag* tag = list[i];
                    list.RemoveAt(i);
                    // The target index counts in the list after the removal. "Text" stands behind
                    // "Beta", so taking it out does not shift "Beta", and it lands right before
                    // it.
                    list.InsertAt(to, tag);
                    return;
                }
            FAIL() << name;
        };
        move("Date", 1);
        // Looked up after "Date" has moved, since putting it at index 1 pushes "Beta" one place
        // on.
        int beta = -1;
        for (int i = 0; i < list.GetSize(); ++i)
            if (list[i]->GetName() == CString(u"Beta"))
                beta = i;
        move("Text", beta);
        stored = TopLevelNames(doc);
        // Schema 3 makes this one of the older files whose tags are put in order on loading.
        doc.SetStoreSchemaOverride(3);
        ASSERT_TRUE(doc.DoSave(path, TRUE)) << doc.GetLastError().ToUtf8();
    }
    std::vector<std::string> plain, smart;
    for (const std::string& name : stored) {
        // The split goes by name alone, so it holds only while no plain tag has one of these
        // names; the count of six below would catch that.
        const bool isSmart = name == "Text" || name == "Rating" || name == "Photo" || name == "File Type" ||
                             name == "Date" || name == "History";
        (isSmart ? smart : plain).push_back(name);
    }
    ASSERT_EQ(smart.size(), 6u);
    // Shows that the move took effect: in a new album "Date" is the fifth smart tag, not the
    // first.
    EXPECT_EQ(smart.front(), "Date");
    std::vector<std::string> expected = plain;
    expected.insert(expected.end(), smart.begin(), smart.end());
    LumivaultDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument(path)) << doc.GetLastError().ToUtf8();
    EXPECT_EQ(TopLevelNames(doc), expected);
    // The order in memory now differs from the one in the file, so the document counts as changed
    // right after opening.
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
