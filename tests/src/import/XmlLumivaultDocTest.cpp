/*
 * Feeds small XML catalogues to XmlLumivaultDoc and compares the tag tree and photo list it builds
 * with short text renderings. The two describe helpers flatten a loaded document into strings, so
 * a row of the read table needs only the XML and two expected texts. The save tests go the other
 * way: they build album tags and items in memory, write them with SaveCatalogue and load the file
 * again. The last groups turn catalogue tags into album tags, through ImportTags or
 * ReadCatalogueItemsAndTags, which treat nameless tags differently.
 */
#include "src/import/XmlLumivaultDoc.h"

#include "outside/kernel/RefCount.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/SmartRatingTag.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TagRef = Kernel::CPtr<AlbumItemTag>;
using ItemRef = Kernel::CPtr<AlbumItem>;

// The renderings are built in UTF-8 so that they compare directly with the narrow literals in the
// tables.
std::string Utf8(const CString& text)
{
    return text.ToUtf8();
}

// The tree in pre-order as "name#id" with one '>' a level of depth.
std::string DescribeTree(const XmlLumivaultDoc& doc)
{
    const XmlTagHierarchy* hierarchy = doc.GetTagHierarchy();
    // A document without a hierarchy gives "-", while a hierarchy without tags gives an empty
    // string, so a test can tell the two apart.
    if (!hierarchy)
        return "-";
    std::string out;
    // An explicit stack takes the place of recursion. Entries are pushed last to first, so the
    // first one is popped first: with the roots People (holding Ann) and Places, the pops run
    // People, Ann, Places.
    std::vector<const XmlTag*> pending;
    for (int i = hierarchy->GetRootCount(); i-- > 0;)
        pending.push_back(hierarchy->GetRoot(i));
    while (!pending.empty()) {
        const XmlTag* tag = pending.back();
        pending.pop_back();
        if (!out.empty())
            out += ' ';
        // Depth 0 adds no mark, so a root reads "A#1" and a tag two levels down ">>Kid#4".
        out += std::string(static_cast<std::size_t>(tag->GetDepth()), '>') + Utf8(tag->GetName()) + "#" +
               std::to_string(tag->GetID());
        // The children land on top of the siblings still waiting, so a whole branch is printed
        // before the next sibling.
        for (int i = tag->GetChildCount(); i-- > 0;)
            pending.push_back(tag->GetChild(i));
    }
    return out;
}

// Each photo as "path rating [comments] {tag#id ...}".
std::string DescribePhotos(const XmlLumivaultDoc& doc)
{
    std::string out;
    for (int i = 0; i < doc.GetItemCount(); ++i) {
        const XmlAlbumItem* item = doc.GetItem(i);
        if (!out.empty())
            out += " | ";
        // A photo without a Path leaves this first part empty, which is why one row of the table
        // expects a text that starts with a space.
        out += Utf8(item->GetPath()) + " " + std::to_string(item->GetRating());
        // An absent Comments attribute and an empty one look the same here; the save test searches
        // the raw file to tell them apart.
        if (!item->GetComments().IsEmpty())
            out += " [" + Utf8(item->GetComments()) + "]";
        out += " {";
        for (int t = 0; t < item->GetTagCount(); ++t)
            out += (t ? " " : "") + Utf8(item->GetTag(t)->GetName()) + "#" + std::to_string(item->GetTag(t)->GetID());
        out += "}";
    }
    return out;
}

class XmlCatalogueTest : public ::testing::Test {
protected:
    // Load takes a path, so the XML has to go through a file. The default name is the same on each
    // call; a test that wants two separate files passes a name, as the refused tests do with
    // good.xml.
    CString Write(const std::string& xml, const std::string& name = "catalogue.xml")
    {
        return CString::FromUtf8(folder.Write(name, xml).string());
    }
    // Names a file without creating it, for save targets and for files that must be absent.
    CString PathFor(const std::string& name) { return CString::FromUtf8((folder / name).string()); }
    static std::string Read(const CString& path)
    {
        // Binary mode keeps the bytes exactly as they were saved. If the file can't be opened the
        // result is an empty string, which fails the searches that expect some text but passes
        // those that expect none.
        std::ifstream in(path.ToUtf8(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TestSupport::TestFolder folder;
};

// One row of the read table; tree and photos must match the two renderings character for
// character.
struct ReadCase {
    // GoogleTest makes this a part of the test's name, so it must be unique in its table and hold
    // only ASCII letters, digits and underscores.
    const char* name;
    const char* xml;
    const char* tree;
    const char* photos;
};

class XmlCatalogueReadTest : public XmlCatalogueTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(XmlCatalogueReadTest, ReadsWhatTheRulesSay)
{
    XmlLumivaultDoc doc;
    ASSERT_TRUE(doc.Load(Write(GetParam().xml)));
    // A tag's first attribute is its name and its second its id, whatever they are called. Id='3'
    // Name='Sea' therefore gives a tag named 3 whose id is 0, because "Sea" holds no number, while
    // ' -7x' is read as -7. A Tag without attributes is dropped along with the tags inside it.
    EXPECT_EQ(DescribeTree(doc), GetParam().tree);
    // Photo attributes go by name instead. Ratings are parsed like C integers and then clamped to
    // 0 to 6: '  +5 stars' gives 5, 'abc' gives 0, 9 gives 6 and -2 gives 0. A reference that
    // matches no tag in both name and id is left out without failing the load.
    EXPECT_EQ(DescribePhotos(doc), GetParam().photos);
}

// Several rows fix the order of reading. References are resolved when the photo is read, so a
// photo ahead of the hierarchy gets no tags. When a second hierarchy replaces the first, photos
// read before it keep the old tags (Old#1) and later ones find only the new (New#1). Where two
// tags share a name and id, the first in tree order is taken.
INSTANTIATE_TEST_SUITE_P(
    Rules, XmlCatalogueReadTest,
    ::testing::Values(
        ReadCase{"NestedTagsAndResolvedReferences",
                 "<PhotoAlbum><TagHierarchy><Tag Name='People' Id='1'><Tag Name='Ann' Id='2'/></Tag>"
                 "<Tag Name='Places' Id='3'/></TagHierarchy>"
                 "<Photo Path='/p/a.jpg' Rating='4' Comments='Beach'><Tags><Tag Name='Ann' Id='2'/>"
                 "<Tag Name='Places' Id='3'/></Tags></Photo><Photo Path='/p/b.jpg'/></PhotoAlbum>",
                 "People#1 >Ann#2 Places#3", "/p/a.jpg 4 [Beach] {Ann#2 Places#3} | /p/b.jpg 0 {}"},
        ReadCase{"AttributesOfATagAreTakenByPosition",
                 "<PhotoAlbum><TagHierarchy><Tag Id='3' Name='Sea'/><Tag Label='Sky' Number=' -7x'/>"
                 "</TagHierarchy><Photo Path='p'><Tags><Tag Id='3' Name='Sea'/><Tag Name='Sky' Id='-7'/></Tags>"
                 "</Photo></PhotoAlbum>",
                 "3#0 Sky#-7", "p 0 {3#0 Sky#-7}"},
        ReadCase{"ATagWithOneAttributeHasIdZero",
                 "<a><TagHierarchy><Tag Name='Solo'/></TagHierarchy><Photo><Tags><Tag Name='Solo'/></Tags></Photo></a>",
                 "Solo#0", " 0 {Solo#0}"},
        ReadCase{"PhotoAttributesByNameInAnyOrder",
                 "<x><Photo Extra='1' Comments='c' Rating='2' Path='q'/></x>", "-", "q 2 [c] {}"},
        ReadCase{"RatingsAreClampedAndParsedAsCIntegers",
                 "<x><Photo Path='a' Rating='9'/><Photo Path='b' Rating='-2'/><Photo Path='c' Rating='abc'/>"
                 "<Photo Path='d' Rating='  +5 stars'/><Photo Path='e' Rating='99999999999999'/></x>",
                 "-", "a 6 {} | b 0 {} | c 0 {} | d 5 {} | e 6 {}"},
        ReadCase{"PhotosBeforeTheHierarchyGetNoTags",
                 "<PhotoAlbum><Photo Path='early'><Tags><Tag Name='A' Id='1'/></Tags></Photo>"
                 "<TagHierarchy><Tag Name='A' Id='1'/></TagHierarchy>"
                 "<Photo Path='late'><Tags><Tag Name='A' Id='1'/></Tags></Photo></PhotoAlbum>",
                 "A#1", "early 0 {} | late 0 {A#1}"},
        ReadCase{"AReferenceNeedsBothNameAndIdAndCase",
                 "<r><TagHierarchy><Tag Name='A' Id='1'/></TagHierarchy><Photo Path='p'><Tags>"
                 "<Tag Name='A' Id='2'/><Tag Name='a' Id='1'/><Tag Name='B' Id='1'/><Tag/><Other Name='A' Id='1'/>"
                 "</Tags></Photo></r>",
                 "A#1", "p 0 {}"},
        ReadCase{"AReferenceFindsTheFirstEqualTagInTreeOrder",
                 "<r><TagHierarchy><Tag Name='P' Id='0'><Tag Name='D' Id='5'/></Tag><Tag Name='D' Id='5'/>"
                 "</TagHierarchy><Photo Path='p'><Tags><Tag Name='D' Id='5'/></Tags></Photo></r>",
                 "P#0 >D#5 D#5", "p 0 {D#5}"},
        ReadCase{"ALaterHierarchyReplacesTheEarlierOne",
                 "<r><TagHierarchy><Tag Name='Old' Id='1'/></TagHierarchy><Photo Path='one'><Tags>"
                 "<Tag Name='Old' Id='1'/></Tags></Photo><TagHierarchy><Tag Name='New' Id='1'/></TagHierarchy>"
                 "<Photo Path='two'><Tags><Tag Name='Old' Id='1'/><Tag Name='New' Id='1'/></Tags></Photo></r>",
                 "New#1", "one 0 {Old#1} | two 0 {New#1}"},
        ReadCase{"UnknownElementsAndAttributelessTagsAreSkippedWithTheirSubtrees",
                 "<r><TagHierarchy><Tag><Tag Name='Lost' Id='1'/></Tag><Group><Tag Name='Hidden' Id='2'/></Group>"
                 "<Tag Name='Kept' Id='3'>text<!--c--><Photo Path='inside'/></Tag></TagHierarchy></r>",
                 "Kept#3", ""},
        ReadCase{"PhotosAreFoundAtAnyDepthButNotInsideAPhoto",
                 "<a><b><c><Photo Path='deep'><Photo Path='nested'/><Extra><Tags/></Extra></Photo></c></b></a>",
                 "-", "deep 0 {}"},
        ReadCase{"ElementsMatchByLocalName",
                 "<n:PhotoAlbum xmlns:n='urn:x'><n:TagHierarchy><n:Tag Name='T' Id='1'/></n:TagHierarchy>"
                 "<n:Photo Path='p'><n:Tags><n:Tag Name='T' Id='1'/></n:Tags></n:Photo><photo Path='lower'/>"
                 "</n:PhotoAlbum>",
                 "T#1", "p 0 {T#1}"}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Builds one chain of tags: Nested(2) has t0 holding t1, so the deepest tag is at depth levels -
// 1. The photo after the chain shows that reading goes on once all of it is closed.
std::string Nested(int levels)
{
    std::string xml = "<PhotoAlbum><TagHierarchy>";
    for (int i = 0; i < levels; ++i)
        xml += "<Tag Name='t" + std::to_string(i) + "' Id='" + std::to_string(i) + "'>";
    for (int i = 0; i < levels; ++i)
        xml += "</Tag>";
    return xml + "</TagHierarchy><Photo Path='p'/></PhotoAlbum>";
}

// Roots, each with that many children.
std::string ManyTags(int roots, int children)
{
    std::string xml = "<PhotoAlbum><TagHierarchy>";
    for (int r = 0; r < roots; ++r) {
        // Roots count as tags too, so the total is roots * (children + 1): ManyTags(2, 3) holds 8
        // tags. Names and ids repeat on purpose, as the limits are about how many tags there are
        // and not whether they differ.
        xml += "<Tag Name='r' Id='0'>";
        for (int i = 0; i < children; ++i)
            xml += "<Tag Name='t' Id='1'/>";
        xml += "</Tag>";
    }
    return xml + "</TagHierarchy></PhotoAlbum>";
}

// Nests plain elements that are not tags, so the limits on tags can't be what stops the load.
std::string DeepElements(int levels)
{
    std::string xml;
    for (int i = 0; i < levels; ++i)
        xml += "<e>";
    xml += "<Photo Path='p'/>";
    for (int i = 0; i < levels; ++i)
        xml += "</e>";
    return xml;
}

TEST_F(XmlCatalogueTest, TagsUpToTheLimitsAreRead)
{
    XmlLumivaultDoc doc;
    ASSERT_TRUE(doc.Load(Write(Nested(XmlLumivaultDoc::MaxTagDepth))));
    ASSERT_NE(doc.GetTagHierarchy(), nullptr);
    // Depth counts from 0, so a chain of MaxTagDepth tags ends at MaxTagDepth - 1.
    EXPECT_EQ(doc.GetTagHierarchy()->GetMaxDepth(), XmlLumivaultDoc::MaxTagDepth - 1);
    EXPECT_EQ(doc.GetItemCount(), 1);

    // A root with MaxSiblingTags - 1 children makes MaxSiblingTags tags, so this many roots reach
    // MaxTags exactly, provided it is a multiple of MaxSiblingTags. With limits of 1000 and 100
    // that would be 10 roots of 99 children.
    constexpr int roots = XmlLumivaultDoc::MaxTags / XmlLumivaultDoc::MaxSiblingTags;
    // The document still holds the first catalogue here, so the counts below also show that Load
    // replaces the contents and doesn't add to them.
    ASSERT_TRUE(doc.Load(Write(ManyTags(roots, XmlLumivaultDoc::MaxSiblingTags - 1))));
    EXPECT_EQ(doc.GetTagHierarchy()->GetRootCount(), roots);
    EXPECT_EQ(doc.GetTagHierarchy()->GetRoot(0)->GetChildCount(), XmlLumivaultDoc::MaxSiblingTags - 1);
}

struct RefusedCase {
    const char* name;
    // Owns its text, because rows such as Nested(...) hand over a temporary that a const char*
    // would outlive.
    std::string bytes;
};

class XmlCatalogueRefusedTest : public XmlCatalogueTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(XmlCatalogueRefusedTest, IsRefusedAndLeavesTheCatalogueEmpty)
{
    XmlLumivaultDoc doc;
    // A good catalogue goes in first. Without it the empty results below would also be met by a
    // document that had never held anything.
    ASSERT_TRUE(doc.Load(Write("<r><TagHierarchy><Tag Name='A' Id='1'/></TagHierarchy><Photo Path='x'/></r>",
                               "good.xml")));
    EXPECT_FALSE(doc.Load(Write(GetParam().bytes)));
    // Nothing read before the error may remain either: the truncated row has a complete start of
    // tag A ahead of the break.
    EXPECT_EQ(doc.GetItemCount(), 0);
    EXPECT_EQ(doc.GetTagHierarchy(), nullptr);
}

// The depth and sibling rows go one past their limit. TooManyTags keeps each list of children at
// MaxSiblingTags, so that the total is what goes over: each root adds one tag beyond its share.
// The nested entities come to only 1920 characters (10, then 80, then 640, three times), so the
// refusal must not depend on memory running short.
INSTANTIATE_TEST_SUITE_P(
    Damaged, XmlCatalogueRefusedTest,
    ::testing::Values(RefusedCase{"Empty", ""}, RefusedCase{"NotXml", "PK\x03\x04 binary"},
                      RefusedCase{"Truncated", "<PhotoAlbum><TagHierarchy><Tag Name='A' Id='1'><Photo"},
                      RefusedCase{"TagsTooDeep", Nested(XmlLumivaultDoc::MaxTagDepth + 1)},
                      RefusedCase{"TooManyRoots", ManyTags(XmlLumivaultDoc::MaxSiblingTags + 1, 0)},
                      RefusedCase{"TooManyChildren", ManyTags(1, XmlLumivaultDoc::MaxSiblingTags + 1)},
                      RefusedCase{"TooManyTags", ManyTags(XmlLumivaultDoc::MaxTags / XmlLumivaultDoc::MaxSiblingTags,
                                                          XmlLumivaultDoc::MaxSiblingTags)},
                      RefusedCase{"ElementsTooDeep", DeepElements(5000)},
                      RefusedCase{"ExternalEntity", "<!DOCTYPE r [<!ENTITY e SYSTEM 'file:///etc/hostname'>]>"
                                                    "<r><Photo Path='&e;'/></r>"},
                      RefusedCase{"EntityBomb",
                                  "<!DOCTYPE r [<!ENTITY a 'aaaaaaaaaa'><!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;'>"
                                  "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;'>]><r><Photo Path='&c;&c;&c;'/></r>"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

TEST_F(XmlCatalogueTest, AMissingFileIsRefused)
{
    XmlLumivaultDoc doc;
    EXPECT_FALSE(doc.Load(PathFor("absent.xml")));
}

// An album's tags and items to write: two named branches, a smart tag and the tag of
// untagged items among the roots, and three items.
class XmlCatalogueSaveTest : public XmlCatalogueTest {
protected:
    XmlCatalogueSaveTest()
    {
        // The order of the roots below decides the numbers in the saved file, so a root added or
        // moved here changes the ids that the tests expect.
        unassigned = new UnassignedAlbumItemTag;
        unassigned->Init(nullptr, u"Unassigned", nullptr);
        people = Tag(u"People");
        ann = Tag(u"Ann", people.GetPtr());
        bob = Tag(u"Bob", people.GetPtr());
        // The returned reference is dropped at once; Kid stays alive because its parent Bob holds
        // it.
        Tag(u"Kid", bob.GetPtr());
        smart = new SmartRatingTag;
        smart->Init(nullptr, u"Best", nullptr);
        // The writer leaves out this whole branch but still spends number 6 on it, which is why
        // Places comes out as 7.
        Tag(u"Under smart", smart.GetPtr());
        places = Tag(u"Places");
        paris = Tag(u"Paris", places.GetPtr());
        // A CPtrArray stores bare pointers and takes no reference, so the TagRef members are what
        // keeps the roots alive.
        for (AlbumItemTag* root : {unassigned.GetPtr(), people.GetPtr(), smart.GetPtr(), places.GetPtr()})
            roots.Add(root);

        ItemRef rated = Item(u"/photos/rated & <odd> \"name\".jpg");
        rated->CreateRating()->SetRating(4);
        // The value counts only with this flag: the plain item below has a value of 3 without it
        // and is written with rating 0.
        rated->GetRating()->SetHasRating(TRUE);
        rated->CreateNotes()->SetText(u"Beach, 'sun' & <sea>");
        CPtrArray tags;
        tags.Add(ann.GetPtr());
        tags.Add(paris.GetPtr());
        // The smart tag is missing from the saved tree, so this gives the rated item one reference
        // that finds nothing on reading.
        tags.Add(smart.GetPtr());
        rated->AttachTags(tags);
        ItemRef plain = Item(u"/photos/plain.jpg");
        plain->CreateRating()->SetRating(3);  // a value without the rated flag
        ItemRef emptyNotes = Item(u"/photos/empty notes.jpg");
        emptyNotes->CreateNotes();
        for (const ItemRef& item : {rated, plain, emptyNotes})
            items.push_back(item);
        // The vector owns the items, and itemList only borrows the pointers in the form that
        // SaveCatalogue takes.
        for (const ItemRef& item : items)
            itemList.Add(item.GetPtr());
    }

    // Callers keep the result for a root, as there is no parent to hold it.
    static TagRef Tag(const char16_t* name, AlbumItemTag* parent = nullptr)
    {
        TagRef tag(new AlbumItemTag);
        tag->Init(parent, name, nullptr);
        return tag;
    }
    static ItemRef Item(const char16_t* path)
    {
        ItemRef item(new AlbumItem);
        // Made before the path is set, since a file's name is kept with the item's status.
        item->CreateStatus();
        item->SetFilePath(path);
        return item;
    }

    // Members are destroyed in reverse order, so the arrays of bare pointers below go before the
    // tags they point at.
    TagRef unassigned, people, ann, bob, smart, places, paris;
    CPtrArray roots;
    std::vector<ItemRef> items;
    CPtrArray itemList;
};

TEST_F(XmlCatalogueSaveTest, WrittenCatalogueReadsBack)
{
    const CString path = PathFor("album.xml");
    // Writing and reading use separate documents, so nothing left over from the save can show up
    // as loaded.
    XmlLumivaultDoc writer;
    ASSERT_TRUE(writer.SaveCatalogue(path, itemList, roots));

    XmlLumivaultDoc doc;
    ASSERT_TRUE(doc.Load(path));
    // Numbered in pre-order over every root: Unassigned 0, People 1, Ann 2, Bob 3, Kid 4,
    // Best 5, Under smart 6, Places 7, Paris 8.
    EXPECT_EQ(DescribeTree(doc), "People#1 >Ann#2 >Bob#3 >>Kid#4 Places#7 >Paris#8");
    ASSERT_EQ(doc.GetItemCount(), 3);
    const XmlAlbumItem* rated = doc.GetItem(0);
    EXPECT_EQ(rated->GetPath(), CString(u"/photos/rated & <odd> \"name\".jpg"));
    EXPECT_EQ(rated->GetRating(), 4);
    EXPECT_EQ(rated->GetComments(), CString(u"Beach, 'sun' & <sea>"));
    // Looking the tags up by name keeps the test independent of the order in which the writer puts
    // them.
    std::map<std::string, const XmlTag*> byName;
    for (int t = 0; t < rated->GetTagCount(); ++t)
        byName[Utf8(rated->GetTag(t)->GetName())] = rated->GetTag(t);
    ASSERT_EQ(byName.size(), 2u) << "the smart tag is written but refers to nothing in the tree";
    // Indexing a std::map inserts a null pointer for a missing name and the next lines dereference
    // the result, so both names are checked first.
    ASSERT_TRUE(byName.count("Ann") && byName.count("Paris"));
    EXPECT_EQ(byName["Ann"]->GetParent()->GetName(), CString(u"People"));
    // Four roots were saved but the untagged and smart ones are left out, so Places is root 1 when
    // read back.
    EXPECT_EQ(byName["Paris"]->GetParent(), doc.GetTagHierarchy()->GetRoot(1));
    // Cuts off the first photo, whose tags may come in either order, and compares the other two as
    // text. The count of three above guarantees that the separator is found.
    EXPECT_EQ(DescribePhotos(doc).substr(DescribePhotos(doc).find(" | ")),
              " | /photos/plain.jpg 0 {} | /photos/empty notes.jpg 0 {}");

    const std::string text = Read(path);
    EXPECT_EQ(text.find("Unassigned"), std::string::npos);
    EXPECT_EQ(text.find("Under smart"), std::string::npos);
    EXPECT_NE(text.find("Name=\"Best\" Id=\"5\""), std::string::npos) << "an item's smart tag keeps its number";
    // Equal first and last positions mean one occurrence at most; the tags read back above prove
    // that there is one.
    EXPECT_EQ(text.find("<Tags"), text.rfind("<Tags")) << "only the tagged item has a Tags element";
    EXPECT_NE(text.find("Path=\"/photos/empty notes.jpg\" Rating=\"0\" Comments=\"\""), std::string::npos)
        << "a notes object is written even when empty";
    EXPECT_NE(text.find("Path=\"/photos/plain.jpg\" Rating=\"0\"/>"), std::string::npos)
        << "no notes object, no Comments";
}

TEST_F(XmlCatalogueSaveTest, AFailedSaveReportsFailure)
{
    XmlLumivaultDoc writer;
    // Saving doesn't create missing parent folders, so the call has to return FALSE.
    EXPECT_FALSE(writer.SaveCatalogue(PathFor("missing/folder/album.xml"), itemList, roots));
}

TEST_F(XmlCatalogueTest, CopiesShareTags)
{
    // On the heap, so that the original can be destroyed while its copy is still in use.
    auto doc = std::make_unique<XmlLumivaultDoc>();
    ASSERT_TRUE(doc->Load(Write("<r><TagHierarchy><Tag Name='A' Id='1'><Tag Name='B' Id='2'/></Tag></TagHierarchy>"
                                "<Photo Path='p' Rating='3' Comments='c'><Tags><Tag Name='B' Id='2'/></Tags></Photo></r>")));
    XmlTag* a = doc->GetTagHierarchy()->GetRoot(0);
    XmlTag* b = a->GetChild(0);
    // Only differences from these starting counts are checked, so the test needn't know how many
    // references a loaded document holds.
    const long aRefs = a->GetRefCount();
    const long bRefs = b->GetRefCount();

    XmlLumivaultDoc copy(*doc);
    EXPECT_EQ(copy.GetTagHierarchy()->GetRoot(0), a);
    EXPECT_EQ(copy.GetItem(0)->GetTag(0), b);
    // Photos are duplicated, while the tags they refer to are shared by both documents.
    EXPECT_NE(copy.GetItem(0), doc->GetItem(0));
    EXPECT_EQ(a->GetRefCount(), aRefs + 1);
    // B gains one reference, from the copied photo. The copied tree adds none, because it shares A
    // and with it A's list of children.
    EXPECT_EQ(b->GetRefCount(), bRefs + 1);

    XmlTag shallow(*a);
    EXPECT_EQ(shallow.GetChild(0), b);
    EXPECT_EQ(shallow.GetName(), CString(u"A"));
    // Copying a tag copies its list of children and takes a reference on each, so B goes from one
    // extra to two.
    EXPECT_EQ(b->GetRefCount(), bRefs + 2);

    doc.reset();
    EXPECT_EQ(DescribeTree(copy), "A#1 >B#2");
    EXPECT_EQ(DescribePhotos(copy), "p 3 [c] {B#2}");
    // The last document lets go of its tags here, so the bare pointer to A must not be used any
    // more.
    copy.Clear();
    EXPECT_EQ(shallow.GetChild(0)->GetName(), CString(u"B")) << "the shallow copy still holds B";
}

TEST(XmlTagHierarchyTest, RootsMustHaveNoParentAndDepthsFollowTheTree)
{
    XmlTagHierarchy hierarchy;
    // Zero is also the answer for a hierarchy with nothing but roots, so it doesn't show that the
    // hierarchy is empty.
    EXPECT_EQ(hierarchy.GetMaxDepth(), 0);
    Kernel::CPtr<XmlTag> a(new XmlTag), b(new XmlTag), c(new XmlTag), d(new XmlTag);
    a->Init(nullptr, u"a", 1);
    b->Init(a.GetPtr(), u"b", 2);
    c->Init(b.GetPtr(), u"c", 3);
    d->Init(nullptr, u"d", 4);
    EXPECT_TRUE(hierarchy.AddRoot(a.GetPtr()));
    // b hangs below a, so it is turned away and the count stays at two after d is added.
    EXPECT_FALSE(hierarchy.AddRoot(b.GetPtr()));
    EXPECT_TRUE(hierarchy.AddRoot(d.GetPtr()));
    EXPECT_EQ(hierarchy.GetRootCount(), 2);
    EXPECT_EQ(c->GetDepth(), 2);
    EXPECT_EQ(hierarchy.GetMaxDepth(), 2);
    CPtrArray level;
    hierarchy.GetTagsAtDepth(level, 0);
    // The array isn't cleared between calls: depth 0 puts in a and d, then depth 2 adds c after
    // them.
    hierarchy.GetTagsAtDepth(level, 2);
    ASSERT_EQ(level.GetSize(), 3);
    EXPECT_EQ(level[0], a.GetPtr());
    EXPECT_EQ(level[1], d.GetPtr());
    EXPECT_EQ(level[2], c.GetPtr());
    EXPECT_EQ(hierarchy.FindTag(u"c", 3), c.GetPtr());
    EXPECT_EQ(hierarchy.FindTag(u"c", 2), nullptr);
    // a has one child, so index 1 is past the end and gives null.
    EXPECT_EQ(a->GetChild(1), nullptr);
}

// The open album as ImportTags sees it.
class XmlImportTagsTest : public XmlCatalogueTest {
protected:
    XmlImportTagsTest()
    {
        AlbumItemTag* people = Add(u"People", nullptr);
        Add(u"Ann", people);
    }
    AlbumItemTag* Add(const char16_t* name, AlbumItemTag* parent)
    {
        TagRef tag(new AlbumItemTag);
        tag->Init(parent, name, nullptr);
        // Only a tag without a parent is handed to the album; the others are reached through their
        // parent.
        if (!parent)
            album.AddTopLevelTag(tag.GetPtr());
        // The local reference ends with this return, so by now the album or the parent must be
        // holding the tag.
        return tag.GetPtr();
    }
    // The album's tree below its ordinary top-level tags, as DescribeTree writes a catalogue's.
    std::string AlbumTree()
    {
        std::string out;
        CPtrArray all;
        album.GetAllTags(all);
        for (void* entry : all) {
            auto* tag = static_cast<AlbumItemTag*>(entry);
            // A top-level tag has no ancestor to ask for and stands for itself. Smart and
            // untagged-item tags are then left out together with everything below them.
            const AlbumItemTag* top = tag->GetParent() ? tag->GetTopLevelAncestor() : tag;
            if (top->IsSmart() || top->IsUnassigned())
                continue;
            CPtrArray ancestors;
            tag->GetAncestors(ancestors);
            // The number of ancestors serves as the depth: Kit, under Cat under People, has two
            // and prints as ">>Kit".
            out += (out.empty() ? "" : " ") + std::string(static_cast<std::size_t>(ancestors.GetSize()), '>') +
                   Utf8(tag->GetName());
        }
        return out;
    }

    // ImportTags gets no album argument and still adds its tags to this one, so the album must
    // exist before a test calls it.
    LumivaultDoc album;
};

TEST_F(XmlImportTagsTest, CreatesMissingTagsDepthByDepth)
{
    XmlLumivaultDoc doc;
    ASSERT_TRUE(doc.Load(Write(
        "<r><TagHierarchy>"
        "<Tag Name='People' Id='1'><Tag Name='Ann' Id='2'/><Tag Name='Cat' Id='3'><Tag Name='Kit' Id='4'/></Tag></Tag>"
        "<Tag Name='Dup' Id='5'><Tag Name='FromFirst' Id='6'/></Tag>"
        "<Tag Name='Dup' Id='7'><Tag Name='FromLast' Id='8'/></Tag>"
        "</TagHierarchy></r>")));
    const int undoBefore = album.GetUndoStack()->GetCount();
    XmlTagIdMap map;
    ASSERT_TRUE(doc.ImportTags(map));

    // Both Dup entries end up as one album tag, which receives the children of each.
    EXPECT_EQ(AlbumTree(), "Dup >FromFirst >FromLast People >Ann >Cat >>Kit") << "the album sorts its tags by name";
    std::map<std::string, int> ids;
    // The map promises no order, so its pairs go into a sorted std::map by name before they are
    // compared.
    POSITION position = map.GetStartPosition();
    while (position) {
        AlbumItemTag* tag = nullptr;
        int id = 0;
        map.GetNextAssoc(position, tag, id);
        ids[Utf8(tag->GetName())] = id;
    }
    EXPECT_EQ(ids, (std::map<std::string, int>{
                       {"Cat", 3}, {"Kit", 4}, {"Dup", 7}, {"FromFirst", 6}, {"FromLast", 8}}))
        << "of equal names the last stays; existing tags are not created again";
    EXPECT_EQ(album.GetUndoStack()->GetCount(), undoBefore) << "the adds are not undoable steps";
    EXPECT_TRUE(album.IsModified());

    XmlTagIdMap again;
    // FALSE means here that no tag was added, not that the import went wrong.
    EXPECT_FALSE(doc.ImportTags(again)) << "a second import finds every tag present";
    EXPECT_EQ(again.GetCount(), 0);
}

TEST_F(XmlImportTagsTest, ATagWhoseParentTheAlbumLacksGoesToTheTopLevel)
{
    XmlLumivaultDoc doc;
    ASSERT_TRUE(doc.Load(Write("<r><TagHierarchy><Tag Name='' Id='1'><Tag Name='Loose' Id='2'/></Tag>"
                               "<Tag Name='People' Id='3'><Tag Name='Ann' Id='4'/></Tag></TagHierarchy></r>")));
    XmlTagIdMap map;
    ASSERT_TRUE(doc.ImportTags(map));
    EXPECT_EQ(AlbumTree(), "Loose People >Ann") << "the nameless tag makes no album tag";
    // Only Loose was created; People and Ann were in the album already, and the map lists just the
    // new tags.
    EXPECT_EQ(map.GetCount(), 1);
}

TEST_F(XmlImportTagsTest, NothingToImportWithoutAHierarchyOrRoots)
{
    XmlTagIdMap map;
    XmlLumivaultDoc none;
    EXPECT_FALSE(none.ImportTags(map));
    XmlLumivaultDoc empty;
    // An empty TagHierarchy element does create a hierarchy, but without roots there is still
    // nothing to import.
    ASSERT_TRUE(empty.Load(Write("<r><TagHierarchy/><Photo Path='p'/></r>")));
    ASSERT_NE(empty.GetTagHierarchy(), nullptr);
    EXPECT_FALSE(empty.ImportTags(map));
    EXPECT_EQ(AlbumTree(), "People >Ann");
}

TEST_F(XmlCatalogueTest, CatalogueBecomesAlbumItemsAndTags)
{
    const CString path = Write(
        "<PhotoAlbum><TagHierarchy><Tag Name='People' Id='1'><Tag Name='Ann' Id='2'/></Tag>"
        "<Tag Name='' Id='3'><Tag Name='Lost' Id='4'/></Tag></TagHierarchy>"
        "<Photo Path='/p/a.jpg' Rating='6' Comments='note'><Tags><Tag Name='Ann' Id='2'/><Tag Name='Lost' Id='4'/>"
        "</Tags></Photo><Photo Path='/p/b.jpg' Rating='0'/></PhotoAlbum>");
    CPtrArray items, tags;
    ASSERT_TRUE(ReadCatalogueItemsAndTags(path, items, tags));
    // ImportTags moves the child of a nameless tag to the top level, whereas this route drops the
    // whole branch. The photo's reference to Lost is dropped with it, which leaves Ann as its only
    // tag.
    ASSERT_EQ(tags.GetSize(), 1) << "a nameless tag's branch makes no album tags";
    auto* people = static_cast<AlbumItemTag*>(tags[0]);
    EXPECT_EQ(people->GetName(), CString(u"People"));
    ASSERT_EQ(people->GetChildCount(), 1);
    AlbumItemTag* ann = people->GetChild(0);
    EXPECT_EQ(ann->GetName(), CString(u"Ann"));

    ASSERT_EQ(items.GetSize(), 2);
    auto* a = static_cast<AlbumItem*>(items[0]);
    auto* b = static_cast<AlbumItem*>(items[1]);
    EXPECT_EQ(a->GetStatus()->GetFileName(), CString(u"/p/a.jpg"));
    ASSERT_NE(a->GetRating(), nullptr);
    EXPECT_TRUE(a->GetRating()->HasRating());
    // A catalogue rating may be 6, but the album item ends up with 5.
    EXPECT_EQ(a->GetRating()->GetValue(), 5);
    ASSERT_NE(a->GetNotes(), nullptr);
    EXPECT_EQ(a->GetNotes()->GetText(), CString(u"note"));
    ASSERT_EQ(a->GetTagCount(), 1);
    EXPECT_EQ(a->GetTagAt(0), ann);
    EXPECT_EQ(b->GetStatus()->GetFileName(), CString(u"/p/b.jpg"));
    EXPECT_TRUE(b->GetRating() == nullptr || !b->GetRating()->HasRating());
    EXPECT_EQ(b->GetNotes(), nullptr);

    // The caller owns one reference to each entry and has to give it back. Only root tags are in
    // the array, so Ann gets no Release of her own.
    for (void* item : items)
        static_cast<AlbumItem*>(item)->Release();
    for (void* tag : tags)
        static_cast<AlbumItemTag*>(tag)->Release();

    CPtrArray none, noTags;
    EXPECT_FALSE(ReadCatalogueItemsAndTags(Write("<broken", "bad.xml"), none, noTags));
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_EQ(noTags.GetSize(), 0);
}

} // namespace
