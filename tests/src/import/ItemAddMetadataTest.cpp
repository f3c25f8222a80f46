// The metadata an add copies from its files into the new items, and the tags its keywords become.
#include "src/import/CmdItemAdd.h"

#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/metadata/MetaDataCollection.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/src/import/ItemAddFixture.h"

#include <algorithm>

using namespace ImageMetaData;

namespace {

// What a fixture file carries; empty texts and a rating of 0 are not written.
struct FileMetaData {
    // The texts must not be null: AddText reads the first character to see whether there is
    // anything to write.
    const char16_t* iptcCopyright;
    const char16_t* exifCopyright;
    const char16_t* xmpNotes;
    const char16_t* iptcCaption;
    std::vector<const char16_t*> iptcKeywords;
    std::vector<const char16_t*> xmpTags;
    int rating;
    const char16_t* title;
};

// Record appears in no parameter, so callers have to name both types. A failing ASSERT leaves only
// this function, and the caller carries on with the next value.
template <class Data, class Record>
void AddText(Data& data, const char16_t* key, const char16_t* text)
{
    if (!*text)
        return;
    Record record;
    ASSERT_EQ(1, record.CreateEmpty(CString(key)));
    record.GetDatum()->SetValue(CString(text));
    ASSERT_EQ(1, data.AddRecord(record));
}

// Each of the three blocks is taken from the collection, changed and set back; the file gets the
// values only with the Save at the end.
void WriteMetaData(const CString& path, const FileMetaData& values)
{
    MetaDataCollection collection;
    collection.Create(path);
    XmpMetaData xmp = collection.GetXmpMetaData();
    xmp.SetNotes(values.xmpNotes);
    xmp.SetTitle(values.title);
    std::vector<CString> tags(values.xmpTags.begin(), values.xmpTags.end());
    xmp.SetTags(tags);
    xmp.SetRating(values.rating);
    collection.SetXmpMetaData(xmp);
    ExifMetaData exif = collection.GetExifMetaData();
    AddText<ExifMetaData, ExifRecord>(exif, u"Exif.Image.Copyright", values.exifCopyright);
    collection.SetExifMetaData(exif);
    IptcMetaData iptc = collection.GetIptcMetaData();
    AddText<IptcMetaData, IptcRecord>(iptc, u"Iptc.Application2.Copyright", values.iptcCopyright);
    AddText<IptcMetaData, IptcRecord>(iptc, u"Iptc.Application2.Caption", values.iptcCaption);
    // Every keyword becomes a record of its own under the same key.
    for (const char16_t* keyword : values.iptcKeywords)
        AddText<IptcMetaData, IptcRecord>(iptc, u"Iptc.Application2.Keywords", keyword);
    collection.SetIptcMetaData(iptc);
    collection.Save(path);
}

std::vector<CString> TagNames(AlbumItem* item)
{
    std::vector<CString> names;
    for (int i = 0; i < item->GetTagCount(); ++i)
        names.push_back(item->GetTagAt(i)->GetName());
    // Compare distinguishes case and puts capitals first, so expected lists must be written in
    // that order: Beach, Sun, beach.
    std::sort(names.begin(), names.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
    return names;
}

// The runner is a plain function, so its calls are recorded in globals. They outlive a test, which
// therefore has to reset the counter before it counts.
int g_tagDialogRuns = 0;
ItemKeywordLists g_lastKeywords;

BOOL CountingTagDialog(const ItemKeywordLists& keywords, BOOL, ImportTagMapping& mapping)
{
    ++g_tagDialogRuns;
    g_lastKeywords = keywords;
    (void)mapping;
    return FALSE; // Cancel: no keyword becomes a tag
}

class ItemAddMetadataTest : public ItemAddTest {
protected:
    // In the destructor the runner is removed even when a failed ASSERT ends a test early.
    ~ItemAddMetadataTest() override { SetAttachedTagsRunner(nullptr); }

    // Finds an item by its exact path, so no test depends on the album's order. The result is null
    // when no item has the path.
    AlbumItem* ItemOf(const CString& path)
    {
        for (int i = 0; i < doc.GetItemCount(); ++i)
            if (doc.GetItemAt(i)->GetStatus()->GetFileName(FALSE) == path)
                return doc.GetItemAt(i);
        return nullptr;
    }
    // When this returns, the items are loaded and the completion tick has run. The fixture keeps
    // its reference, so the returned add stays valid until the end of the test.
    QuietAdd* AddAll(const CStringArray& paths)
    {
        QuietAdd* add = MakeAdd(paths);
        Execute(add);
        Finish(add);
        return add;
    }
};

} // namespace

TEST_F(ItemAddMetadataTest, FieldsComeFromTheirSourcesInOrderOfPrecedence)
{
    struct Case {
        FileMetaData file;
        const char16_t* copyright;
        const char16_t* notes;
        int rating;
        std::vector<CString> tags;
    } cases[] = {
        // IPTC copyright wins over EXIF; XMP notes over the IPTC caption; a rating of 7 is 5;
        // a keyword in IPTC and XMP is one tag, and letter case makes two.
        {{u"Iptc owner", u"Exif owner", u"Xmp notes", u"Iptc caption", {u"Beach", u"Sun"}, {u"Beach", u"beach"}, 7,
          u"Title one"},
         u"Iptc owner", u"Xmp notes", 5, {u"Beach", u"Sun", u"beach"}},
        // Only EXIF copyright and only the caption: those are used; no rating sets none.
        {{u"", u"Exif only", u"", u"Caption only", {}, {}, 0, u""}, u"Exif only", u"Caption only", 0, {}},
        // Nothing at all leaves the fields empty.
        {{u"", u"", u"", u"", {}, {}, 0, u""}, u"", u"", 0, {}},
    };
    CStringArray paths;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Widths of 20, 21 and 22 give each file a picture of its own, so none is a copy of
        // another.
        paths.Add(Jpeg("m" + std::to_string(i) + ".jpg", 20 + static_cast<int>(i), 10));
        WriteMetaData(paths[static_cast<INT_PTR>(i)], cases[i].file);
    }
    const int tagsBefore = doc.GetTopLevelTagCount();
    QuietAdd* add = AddAll(paths);
    ASSERT_EQ(doc.GetItemCount(), 3);
    // Only the first file has keywords. Its four entries hold three different names, Beach, Sun
    // and beach, hence three new tags.
    EXPECT_EQ(doc.GetTopLevelTagCount(), tagsBefore + 3);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        AlbumItem* item = ItemOf(paths[static_cast<INT_PTR>(i)]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetCopyright(), CString(cases[i].copyright));
        // An item without notes or rating may have no object for them at all, so a null pointer is
        // compared as an empty text here and as 0 below.
        EXPECT_EQ(item->GetNotes() ? item->GetNotes()->GetText() : CString(), CString(cases[i].notes));
        EXPECT_EQ(item->GetRating() && item->GetRating()->HasRating() ? item->GetRating()->GetValue() : 0, cases[i].rating);
        EXPECT_EQ(TagNames(item), cases[i].tags);
    }
    EXPECT_EQ(ItemOf(paths[0])->GetTitle(), CString(u"Title one"));
    // The tags were made as new top-level tags, together with the values undone with the add.
    EXPECT_GT(add->GetSubCommandCount(), 0);

    // One undo must take away the items and also the three tags made for them; redo then has to
    // bring back both, along with the tag assignments and copied values.
    ASSERT_EQ(UndoCommand(Undo(), Redo()), 0u);
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.GetTopLevelTagCount(), tagsBefore);
    ASSERT_EQ(RedoCommand(Redo(), Undo()), 0u);
    // Looked up again by path, so the check does not rely on redo bringing back the same object as
    // before the undo.
    AlbumItem* first = ItemOf(paths[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TagNames(first), cases[0].tags);
    EXPECT_EQ(first->GetCopyright(), CString(u"Iptc owner"));
}

// The first add has no keywords and must not call the runner at all. The second has keywords in
// both IPTC and XMP and must call it once, with one merged list for its one item.
TEST_F(ItemAddMetadataTest, TheTagDialogSeesSortedKeywordListsAndOnlyWhenThereAreKeywords)
{
    SetAttachedTagsRunner(CountingTagDialog);
    g_tagDialogRuns = 0;
    const CString plain = Jpeg("plain.jpg", 11, 11);
    AddAll([&] { CStringArray p; p.Add(plain); return p; }());
    EXPECT_EQ(g_tagDialogRuns, 0);

    const CString tagged = Jpeg("tagged.jpg", 12, 12);
    WriteMetaData(tagged, {u"", u"", u"", u"", {u"sun", u"Beach"}, {u"Beach", u"Zoo"}, 0, u""});
    AddAll([&] { CStringArray p; p.Add(tagged); return p; }());
    ASSERT_EQ(g_tagDialogRuns, 1);
    ASSERT_EQ(g_lastKeywords.size(), 1u);
    std::vector<CString> words(g_lastKeywords[0].begin(), g_lastKeywords[0].end());
    // The four keywords become three, as Beach is in both blocks. The order is case-sensitive:
    // ignoring case would put sun before Zoo.
    EXPECT_EQ(words, (std::vector<CString>{u"Beach", u"Zoo", u"sun"}));
    EXPECT_TRUE(TagNames(ItemOf(tagged)).empty()); // cancelled: nothing attached
}

// The list is replaced by tags plus ancestors only if some tag turns up more than once among them;
// otherwise it is left as it was.
TEST(CmdItemAddTagAncestors, TheListGrowsOnlyWhenAncestorsRepeat)
{
    auto* parent = new AlbumItemTag;
    // The test holds a reference to the parent alone. The children are handed to it by AddChild
    // and are not released here.
    parent->AddRef();
    auto* child = new AlbumItemTag;
    auto* other = new AlbumItemTag;
    parent->AddChild(child);
    parent->AddChild(other);

    CPtrArray alone;
    alone.Add(child);
    CmdItemAdd::AddTagAncestors(alone);
    EXPECT_EQ(alone.GetSize(), 1); // child and parent, nothing repeated: the list stays

    // Each sibling brings the same parent, so the four entries other, parent, child, parent
    // contain a repeat and the list grows to the three different tags.
    CPtrArray siblings;
    siblings.Add(other);
    siblings.Add(child);
    CmdItemAdd::AddTagAncestors(siblings);
    std::vector<void*> expected{parent, child, other};
    // The result is compared as it comes, so it must be in ascending order of address. The
    // expected list is sorted likewise, because the addresses differ from run to run.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(std::vector<void*>(siblings.begin(), siblings.end()), expected);
    parent->Release();
}
