/*
 * Checks three settings helpers that do not depend on one another: the grouping of files whose
 * names clash, the place of a key in a sorted list, and the reading of an XML file into a flat
 * list of nodes. The map remembers what it was given, so its cases must run in their order on one
 * object. The search and the loader are given their whole input in one call.
 */
#include "src/settings/ExtMap.h"
#include "src/settings/XmlNodeLoader.h"
#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ExtMap, EqualNamesGoToSuccessiveGroups)
{
    ExtMap map;
    const struct {
        const char16_t* path;
        int group;
        const char16_t* name;
    } cases[] = {
        {u"/a/IMG_1.JPG", 0, u"IMG_1.JPG"},
        {u"/b/img_1.jpg", 1, u"img_1.jpg"},
        {u"/c/IMG_2.JPG", 0, u"IMG_2.JPG"},
        {u"/d/Img_1.Jpg", 2, u"Img_1.Jpg"},
        {u"/e/img_2.jpg", 1, u"img_2.jpg"},
        {u"plain", 0, u"plain"},
    };
    // The group is the number of equal names added before, with case and folder ignored: Img_1.Jpg
    // is the third of its name and gets 2. The name itself comes back in its own case.
    for (const auto& c : cases) {
        int group = -1;
        CString name;
        map.Add(c.path, group, name);
        EXPECT_EQ(group, c.group) << CString(c.path).ToUtf8();
        EXPECT_EQ(name, CString(c.name));
    }
    EXPECT_EQ(map.GetGroupCount(), 3);
}

TEST(CStringVectorInsertionSearch, GivesWhereAKeyBelongs)
{
    const std::vector<CString> group = {u"b", u"d", u"f"};
    // A key that is present gives its own index; "e" falls between "d" at 1 and "f" at 2 and gives
    // 2.
    const std::pair<const char16_t*, int> cases[] = {{u"d", 1}, {u"e", 2}, {u"a", 0}, {u"g", 3}};
    for (const auto& [key, expected] : cases) {
        int index = -1;
        EXPECT_TRUE(CStringVectorInsertionSearch().Search(TRUE, group, key, index));
        EXPECT_EQ(index, expected) << CString(key).ToUtf8();
    }
    int index = -1;
    CStringVectorInsertionSearch().Search(TRUE, {}, u"x", index);
    EXPECT_EQ(index, 0);
}

TEST(XmlNodeLoader, ListsEveryElementAndFindsNamesInAnyCase)
{
    TestSupport::TestFolder scratch;
    const auto path = scratch.Write("descriptor.xml", "<Root><IMAGE Format=\"jpg\"><Size/></IMAGE><size/></Root>");
    XmlNodeLoader loader;
    ASSERT_TRUE(loader.Load(CString::FromUtf8(path.string())));
    std::vector<XmlLoaderNode*> nodes;
    loader.GetNodes(nodes);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0]->GetNodeName(), CString(u"Root"));
    XmlLoaderNode* image = loader.FindNode(u"image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetNodeName(), CString(u"IMAGE"));
    // Nodes are listed in document order, Root, IMAGE, Size, size, so index 2 is the one inside
    // IMAGE.
    EXPECT_EQ(loader.FindNode(u"SIZE"), nodes[2]) << "the first of that name";
    EXPECT_EQ(loader.FindNode(u"missing"), nullptr);

    XmlNodeLoader broken;
    EXPECT_FALSE(broken.Load(CString::FromUtf8(scratch.Write("broken.xml", "<a><b></a>").string())));
}
