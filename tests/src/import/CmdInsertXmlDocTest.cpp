// The catalogue add: the catalogue's photos become items with its ratings, tags and notes.
#include "src/import/CmdInsertXmlDoc.h"

#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "tests/src/import/ItemAddFixture.h"

#include <algorithm>

namespace {

class QuietInsert : public CmdInsertXmlDoc {
public:
    using CmdInsertXmlDoc::CmdInsertXmlDoc;
    // Only the loader is replaced. It is tied to this command through its first argument, and all
    // the other steps are those of CmdInsertXmlDoc.
    CmdItemAddLoader* CreateLoader() override { return new QuietLoader(this, nullptr, 0); }
};

class InsertXmlDocTest : public ItemAddTest {
protected:
    // The pointer returned carries no reference for the caller. Tests rely on the parent given to
    // Init, or on the document for a top-level tag, to keep the tag alive once the local CPtr is
    // gone.
    AlbumItemTag* AddTag(const char16_t* name, AlbumItemTag* parent)
    {
        Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
        tag->Init(parent, name, nullptr);
        if (!parent)
            doc.AddTopLevelTag(tag.GetPtr());
        return tag.GetPtr();
    }

    // The text goes through a file on disk, as Load takes a path. A failed load is recorded, but
    // the catalogue is still returned and the test goes on.
    XmlLumivaultDoc Catalogue(const std::string& xml)
    {
        XmlLumivaultDoc catalogue;
        EXPECT_TRUE(catalogue.Load(Write("catalogue.xml", xml)));
        return catalogue;
    }

    QuietInsert* MakeInsert(const XmlLumivaultDoc& catalogue)
    {
        ImportSessionInfo info;
        info.SetSource(ItemFixtures::PathOf(folder.Path()), ImportSourceCopied);
        auto* insert = new QuietInsert(IDS_INSERT_XML_DOCUMENT, TRUE, catalogue, info);
        // This reference belongs to the fixture. It keeps the command usable after the undo stack
        // has let go of it, and the destructor gives it back.
        insert->AddRef();
        inserts.push_back(insert);
        return insert;
    }

    // Finds the item whose path equals the given one exactly, or returns null, so callers check
    // the result before they use it.
    AlbumItem* ItemAt(const CString& path)
    {
        for (int i = 0; i < doc.GetItemCount(); ++i)
            if (doc.GetItemAt(i)->GetStatus()->GetFileName(FALSE) == path)
                return doc.GetItemAt(i);
        return nullptr;
    }

    // The item's tags as "parent/name" in the order they were attached.
    static std::vector<std::string> TagNames(AlbumItem* item)
    {
        CPtrArray tags;
        item->GetTags(tags);
        std::vector<std::string> names;
        for (void* entry : tags) {
            auto* tag = static_cast<AlbumItemTag*>(entry);
            // Only the direct parent is put in front: Ann below People gives "People/Ann", and a
            // top-level tag gives its bare name.
            names.push_back((tag->GetParent() ? tag->GetParent()->GetName().ToUtf8() + "/" : "") + tag->GetName().ToUtf8());
        }
        // Sorted names can be compared with a fixed list whatever order the tags come in.
        std::sort(names.begin(), names.end());
        return names;
    }

    ~InsertXmlDocTest() override
    {
        // The stack drops its references first, while the fixture still holds its own, so no
        // command is destroyed in the middle of the clearing.
        Undo().RemoveAll();
        for (QuietInsert* insert : inserts)
            insert->Release();
    }

    std::vector<QuietInsert*> inserts;
};

TEST_F(InsertXmlDocTest, NewItemsTakeTheCatalogueRatingsTagsAndNotesAndUndoRemovesThem)
{
    AlbumItemTag* people = AddTag(u"People", nullptr);
    AlbumItemTag* ann = AddTag(u"Ann", people);
    const CString rated = Jpeg("rated.jpg", 20, 10);
    const CString plain = Jpeg("plain.jpg", 24, 12);
    const CString missing = ItemFixtures::PathOf(folder / "missing.jpg");
    // The album already has People/Ann but no Places, the first photo lists Ann twice, the second
    // has rating 0, and the third points to a file that was not written. Each of these is checked
    // below.
    const XmlLumivaultDoc catalogue = Catalogue(
        "<PhotoAlbum><TagHierarchy><Tag Name='People' Id='1'><Tag Name='Ann' Id='2'/></Tag>"
        "<Tag Name='Places' Id='3'/></TagHierarchy>"
        "<Photo Path='" + rated.ToUtf8() + "' Rating='4' Comments='Beach'><Tags><Tag Name='Ann' Id='2'/>"
        "<Tag Name='Places' Id='3'/><Tag Name='Ann' Id='2'/></Tags></Photo>"
        "<Photo Path='" + plain.ToUtf8() + "' Rating='0'/>"
        "<Photo Path='" + missing.ToUtf8() + "' Rating='2' Comments='gone'/></PhotoAlbum>");

    QuietInsert* insert = MakeInsert(catalogue);
    Execute(insert);
    Finish(insert);

    // Three entries but only two files: the entry of the absent file makes no item, although it
    // has a rating and a comment.
    ASSERT_EQ(doc.GetItemCount(), 2);
    AlbumItem* first = ItemAt(rated);
    AlbumItem* second = ItemAt(plain);
    ASSERT_TRUE(first && second);
    ASSERT_TRUE(first->GetRating() && first->GetRating()->HasRating());
    EXPECT_EQ(first->GetRating()->GetValue(), 4);
    ASSERT_TRUE(first->GetNotes());
    EXPECT_EQ(first->GetNotes()->GetText(), CString(u"Beach"));
    EXPECT_EQ(TagNames(first), (std::vector<std::string>{"People/Ann", "Places"}));
    CPtrArray tags;
    // The names alone could not tell the album's own Ann from a new tag of the same name and
    // parent, so the pointers are counted.
    first->GetTags(tags);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), static_cast<void*>(ann)), 1) << "the existing tag, once";
    EXPECT_TRUE(!second->GetRating() || !second->GetRating()->HasRating()) << "rating 0 is no rating";
    EXPECT_TRUE(TagNames(second).empty());
    EXPECT_EQ(Undo().GetCount(), 1) << "the ratings, tags and notes are not steps of their own";

    EXPECT_EQ(UndoCommand(Undo(), Redo()), 0u);
    EXPECT_EQ(doc.GetItemCount(), 0);
}

TEST_F(InsertXmlDocTest, EntriesAreFoundByTheirExactPath)
{
    const CString photo = Jpeg("Photo.jpg", 20, 10);
    const XmlLumivaultDoc catalogue = Catalogue("<PhotoAlbum><Photo Path='" + photo.ToUtf8() +
                                                "' Rating='1'/><Photo Path='" + photo.ToUtf8() +
                                                "' Rating='5'/></PhotoAlbum>");
    QuietInsert* insert = MakeInsert(catalogue);
    struct Case {
        CString path;
        int rating; // 0: no entry
    };
    const Case cases[] = {
        {photo, 1}, // the first of two entries of one path
        {ItemFixtures::PathOf(folder / "photo.jpg"), 0},
        {ItemFixtures::PathOf(folder / "Photo.jpg "), 0},
    };
    for (const Case& c : cases) {
        // The command is not executed here. FindCatalogueItem is asked directly with an item that
        // is in no album and has little more than a path.
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->CreateStatus();
        item->SetFilePath(c.path);
        XmlAlbumItem* entry = insert->FindCatalogueItem(item);
        // A missing entry is turned into 0, which neither catalogue entry uses as its rating, so 0
        // can only mean that nothing was found.
        EXPECT_EQ(entry ? entry->GetRating() : 0, c.rating) << c.path.ToUtf8();
    }
}

TEST_F(InsertXmlDocTest, TheLinkedAlbumTagOfTheNameAndDepthWins)
{
    // The order of these calls matters. Friends is added before People, so Friends/Ann is the
    // first match in the album, and People/Ann can win only through a link.
    AlbumItemTag* friends = AddTag(u"Friends", nullptr);
    AlbumItemTag* friendAnn = AddTag(u"Ann", friends);
    AlbumItemTag* people = AddTag(u"People", nullptr);
    AlbumItemTag* peopleAnn = AddTag(u"Ann", people);
    AlbumItemTag* topAnn = AddTag(u"Ann", nullptr);
    const XmlLumivaultDoc catalogue = Catalogue(
        "<PhotoAlbum><TagHierarchy><Tag Name='People' Id='1'><Tag Name='Ann' Id='2'/><Tag Name='ann' Id='4'/>"
        "<Tag Name='Zed' Id='5'/></Tag><Tag Name='Ann' Id='3'/></TagHierarchy></PhotoAlbum>");
    QuietInsert* insert = MakeInsert(catalogue);
    // The tags are looked up in the catalogue the command holds, not in the local one, so the
    // pointers passed to FindAlbumTag belong to the command's own tree.
    const XmlTagHierarchy* tree = insert->GetCatalogue().GetTagHierarchy();
    ASSERT_TRUE(tree);
    XmlTag* catalogueAnn = tree->FindTag(u"Ann", 2);
    XmlTag* catalogueLower = tree->FindTag(u"ann", 4);
    XmlTag* catalogueZed = tree->FindTag(u"Zed", 5);
    XmlTag* catalogueTop = tree->FindTag(u"Ann", 3);

    XmlTagIdMap none, linked, other;
    // A link leads from an album tag to the Id of a catalogue tag. Id 2 is the Ann below People,
    // while 9 is an Id that no tag of this catalogue has.
    linked.SetAt(peopleAnn, 2);
    other.SetAt(peopleAnn, 9);
    struct Case {
        const char* what;
        XmlTag* tag;
        const XmlTagIdMap* map;
        AlbumItemTag* expected;
    };
    // Depth counts as well as the name: the top-level Ann, Id 3, skips both Anns on the second
    // level and finds topAnn, even with a link present for People/Ann.
    const Case cases[] = {
        {"no link: the first in the album's order", catalogueAnn, &none, friendAnn},
        {"the linked one", catalogueAnn, &linked, peopleAnn},
        {"a link to another catalogue tag", catalogueAnn, &other, friendAnn},
        {"a top-level tag finds the top-level one", catalogueTop, &linked, topAnn},
        {"names compare with their case", catalogueLower, &none, nullptr},
        {"no album tag of the name", catalogueZed, &none, nullptr},
    };
    for (const Case& c : cases) {
        // Two cases expect null, so a tag missing from the catalogue could otherwise pass for a
        // correct answer.
        ASSERT_TRUE(c.tag) << c.what;
        EXPECT_EQ(insert->FindAlbumTag(c.tag, *c.map), c.expected) << c.what;
    }
}

} // namespace
