/*
 * Runs XmlLoader over small XML files written to a test folder and compares the elements it
 * visits, in order, with the document. A recording subclass wraps each visited element in a node
 * of its own and keeps it, so the tests can look at the walk and the nodes once Load has returned.
 * The last test is separate and only sets and reads back the app name.
 */
#include "outside/burn/BurnProject.h"
#include "outside/burn/XmlLoader.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps every element it is shown, and stops at a name when asked to.
class RecordingLoader : public XmlLoader {
public:
    std::vector<std::unique_ptr<XmlLoaderNode>> nodes;
    std::string stopAt;

protected:
    // The base visit comes first and can end the walk with nothing recorded. The element is stored
    // before the answer goes back, so the one that stops the walk is in the list too.
    BOOL VisitNode(const XmlDomNodePtr& node) override
    {
        if (!XmlLoader::VisitNode(node))
            return FALSE;
        auto loaded = std::make_unique<XmlLoaderNode>();
        EXPECT_TRUE(loaded->Create(node));
        // Compared before the move below, which leaves loaded null. An empty stopAt never matches,
        // since an XML element has a name.
        const bool stop = loaded->GetNodeName().ToUtf8() == stopAt;
        nodes.push_back(std::move(loaded));
        return stop ? FALSE : TRUE;
    }
};

std::string Names(const RecordingLoader& loader)
{
    std::string names;
    for (const auto& node : loader.nodes)
        names += (names.empty() ? "" : " ") + node->GetNodeName().ToUtf8();
    return names;
}

const char kImage[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!-- a tile pyramid -->\n"
    "<Image TileSize=\"256\" Overlap=\"1\" Format=\"jpg\" xmlns=\"http://schemas.example/deepzoom/2008\">\n"
    "  <Size Width=\"4000\" Height=\"3000\"/>\n"
    "  text<?pi data?><a><b/><c><d/></c></a><!--x--><e/>\n"
    "</Image>\n";

TEST(XmlLoaderTest, VisitsEveryElementOnceInDocumentOrder)
{
    TestSupport::TestFolder folder;
    const auto path = folder.Write("image.xml", kImage);
    RecordingLoader loader;
    ASSERT_TRUE(loader.Load(CString(path.string().c_str())));
    EXPECT_EQ(Names(loader), "Image Size a b c d e");

    // The nodes stay usable after the loader is done with the file.
    CString width;
    ASSERT_TRUE(loader.nodes[1]->GetNode()->getAttribute(CString(u"Width"), width));
    EXPECT_EQ(width.ToUtf8(), "4000");
}

TEST(XmlLoaderTest, AFalseVisitEndsTheWalkAndBadFilesFail)
{
    TestSupport::TestFolder folder;
    RecordingLoader loader;
    loader.stopAt = "c";
    EXPECT_FALSE(loader.Load(CString(folder.Write("image.xml", kImage).string().c_str())));
    // FALSE ends the whole walk and not just the branch: d inside c is missing, and so is e, which
    // follows a.
    EXPECT_EQ(Names(loader), "Image Size a b c");

    RecordingLoader other;
    EXPECT_FALSE(other.Load(CString(folder.Write("bad.xml", "<Image><Size></Image>").string().c_str())));
    EXPECT_FALSE(other.Load(CString((folder.Path() / "missing.xml").string().c_str())));
    // Image and Size open correctly in bad.xml, yet neither was visited before the mismatched end
    // tag failed the load.
    EXPECT_TRUE(other.nodes.empty());

    XmlLoaderNode node;
    EXPECT_FALSE(node.Create(nullptr));
    EXPECT_TRUE(node.GetNodeName().IsEmpty());
}

TEST(XmlLoaderTest, AppNameIsKept)
{
    BurnProject::SetAppName(CString(u"Lumivault"));
    EXPECT_EQ(BurnProject::GetAppName().ToUtf8(), "Lumivault");
}

} // namespace
