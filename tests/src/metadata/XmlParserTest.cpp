/*
 * Walks a small XMP document with a parser that records each visited node, then checks what the
 * node wrappers read from it and change in it. Parsing comes first in these tests, since the
 * wrappers stand for nodes of the parsed document. The remaining tests cover which paths and texts
 * are accepted, the formatting of a packet, and the creation of temporary files on disk.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "src/metadata/TempFileName.h"
#include "src/metadata/XmlParser.h"
#include "tests/src/metadata/MetaDataFixtures.h"
#include "tests/support/TestFolder.h"

using namespace ImageMetaData;

namespace {

// Collects the wrappers of the nodes a walk visits.
class RecordingParser : public XmlParser {
public:
    // Filled in step with nodes: the same index in both gives a wrapper and the document node it
    // stands for.
    std::vector<XmlNode*> visited;
    std::vector<XmlDomNodePtr> nodes;

protected:
    // Records the node before handing it to the base class, whose result is passed on unchanged.
    int VisitNode(const XmlDomNodePtr& node) override
    {
        visited.push_back(GetNode(node));
        nodes.push_back(node);
        return XmlParser::VisitNode(node);
    }
};

// The line breaks and indents between the elements are there on purpose: the walk must not report
// them as text nodes. The tests look at prefixes and names, so the namespaces can be bound to
// short made-up values.
const std::string Rating = "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n  <rdf:Description rdf:about=\"\" "
                           "xmlns:rdf=\"r\" xmlns:xmp=\"x\">\n    <xmp:Rating>3</xmp:Rating>\n"
                           "    <dc:title xmlns:dc=\"d\">T</dc:title>\n  </rdf:Description>\n</x:xmpmeta>";

} // namespace

TEST(XmlParser, WalksElementsAndTextWithoutWhiteSpace)
{
    RecordingParser parser;
    ASSERT_EQ(1, parser.Parse(Rating.data(), static_cast<int>(Rating.size())));
    // Each entry is type, prefix and name. A text node has no prefix and gives its text as its
    // name, hence "text::3".
    std::vector<std::string> seen;
    for (XmlNode* node : parser.visited)
        seen.push_back(node->GetNodeNameType().ToUtf8() + ":" + node->GetNodePrefix().ToUtf8() + ":"
                       + node->GetNodeName().ToUtf8());
    EXPECT_EQ((std::vector<std::string>{"element:x:xmpmeta", "element:rdf:Description", "element:xmp:Rating",
                                        "text::3", "element:dc:title", "text::T"}),
              seen);
    XmlNode* description = parser.visited[1];
    std::vector<CString> names, values;
    description->GetAtts(names, values);
    // Namespace declarations count as attributes here and come in document order: rdf:about,
    // xmlns:rdf, xmlns:xmp.
    ASSERT_EQ(3u, names.size());
    EXPECT_EQ(CString(u"rdf:about"), names[0]);
    EXPECT_EQ(CString(u"xmlns:rdf"), names[1]);
    CString value;
    EXPECT_EQ(1, description->GetAttValue(CString(u"xmlns:xmp"), value));
    EXPECT_EQ(CString(u"x"), value);
    // Attribute names are compared with their case, and a name that is not found gives 0.
    EXPECT_EQ(0, description->GetAttValue(CString(u"RDF:ABOUT"), value));
    // Asking again for the same document node gives the very same wrapper, so pointers can be
    // compared.
    EXPECT_EQ(parser.visited[1], parser.GetNode(parser.nodes[1]));
}

TEST(XmlNode, EditsTheDocument)
{
    RecordingParser parser;
    ASSERT_EQ(1, parser.Parse(Rating.data(), static_cast<int>(Rating.size())));
    XmlNode* rating = parser.visited[2];
    // On an element that holds text, SetNodeName replaces the text and not the tag: the element
    // stays Rating, and its one child now reads 5.
    EXPECT_EQ(1, rating->SetNodeName(CString(u"5")));
    EXPECT_EQ(CString(u"Rating"), rating->GetNodeName());
    ASSERT_EQ(1, rating->GetNumChildren());
    XmlNode child;
    ASSERT_EQ(1, child.Create(rating->GetChildFromIndex(0)));
    EXPECT_EQ(CString(u"5"), child.GetNodeName());
    // An index past the last child, or below zero, gives null.
    EXPECT_EQ(nullptr, rating->GetChildFromIndex(1));
    EXPECT_EQ(nullptr, rating->GetChildFromIndex(-1));

    XmlNode* description = parser.visited[1];
    // The name is passed with its prefix, while GetNodeName gives back only the part after the
    // colon.
    EXPECT_EQ(1, description->AddChildNodeFront(CString(u"xmp:First"), NODE_ELEMENT));
    XmlNode first;
    first.Create(description->GetChildFromIndex(0));
    EXPECT_EQ(CString(u"First"), first.GetNodeName());
    // The document declares no album prefix, yet the attribute can be set and found under its full
    // name.
    EXPECT_EQ(1, description->SetAttribute(CString(u"album:Notes"), CString(u"n")));
    CString value;
    EXPECT_EQ(1, description->GetAttValue(CString(u"album:Notes"), value));
    EXPECT_EQ(1, description->GetAttribute(CString(u"album:Notes"), value));
    EXPECT_EQ(0, description->GetAttribute(CString(u"album:Missing"), value));
    EXPECT_EQ(1, description->DeleteChildNodes());
    EXPECT_EQ(0, description->GetNumChildren());
    // A wrapper that was never attached to a node refuses the edit with 0.
    XmlNode empty;
    EXPECT_EQ(0, empty.AddChildNodeFront(CString(u"a"), NODE_ELEMENT));
}

TEST(XmlParser, PathsMustBeXmlFiles)
{
    TestSupport::TestFolder folder;
    // Both files hold the same text, so only the extension decides: .XML is taken whatever its
    // case, .xmp is refused.
    const auto upper = folder.Write("packet.XML", Rating);
    const auto sidecar = folder.Write("photo.xmp", Rating);
    RecordingParser parser;
    EXPECT_EQ(1, parser.Parse(MetaDataTest::Wide(upper)));
    EXPECT_FALSE(parser.visited.empty());
    RecordingParser other;
    EXPECT_EQ(0, other.Parse(MetaDataTest::Wide(sidecar)));
    EXPECT_EQ(0, other.Parse("<broken", 7));
    std::vector<char> out;
    // Format works from the text it is given, even on a parser whose earlier parses both failed.
    EXPECT_EQ(1, other.Format(Rating.data(), static_cast<int>(Rating.size()), out));
    EXPECT_NE(std::string::npos, std::string(out.begin(), out.end()).find("<xmp:Rating>3</xmp:Rating>"));
}

TEST(TempFileName, MakesPrivateExclusiveFiles)
{
    const CString first = TempFileName::MakeTempFileName(CString(u"xmlx"));
    // The first file still exists at this point, so the second call has to find another name.
    const CString second = TempFileName::MakeTempFileName(CString(u"xmlx"));
    ASSERT_FALSE(first.IsEmpty());
    EXPECT_FALSE(first == second);
    const std::filesystem::path path(first.ToUtf8());
    EXPECT_EQ("{4108AC7F-0ED4-4835-AC70-01A11F669377}", path.parent_path().filename().string());
    EXPECT_EQ(".xmlx", path.extension().string());
    EXPECT_EQ(0u, path.filename().string().find("xml"));
    EXPECT_TRUE(std::filesystem::exists(path));
    const auto permissions = std::filesystem::status(path.parent_path()).permissions();
    // Masks out the owner's bits: group and others must have no access at all to the folder.
    EXPECT_EQ(std::filesystem::perms::none, permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all));
    // The files are really created, and nothing but the caller removes them.
    std::filesystem::remove(path);
    std::filesystem::remove(second.ToUtf8());
}
