/*
 * Parses, builds, edits, saves and reloads small XML documents through XmlDomDocument, and
 * compares the node tree, the written text and the parse errors with exact expected values. A test
 * starts from a literal, a file or an empty document, walks the tree through node handles, and
 * turns CString results into UTF-8 so that they compare with plain literals. Tests that touch the
 * disk write into a TestFolder made for that test. Each test makes its own documents, so none
 * relies on another having run.
 */
#include "platform/xml/XmlDom.h"

#include "tests/support/TestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

std::string Utf8(const CString& text)
{
    return text.ToUtf8();
}

// Returns the document even when loading failed, because gtest's fatal ASSERT macros need a
// function returning void. The failure is recorded with the parser's reason, and the caller
// carries on with whatever the document then holds.
XmlDomDocumentPtr Parse(const char* text)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    EXPECT_TRUE(document->LoadXml(CString(text))) << Utf8(document->parseError().reason);
    return document;
}

// Sibling links agree with the child list.
void ExpectConsistentSiblings(const XmlDomNodePtr& parent)
{
    XmlDomNodeListPtr children = parent->childNodes();
    for (long i = 0; i < children->length(); ++i) {
        // Handles are compared with one another here, so two handles to one node must be equal
        // however each was reached.
        EXPECT_EQ(children->item(i)->parentNode(), parent);
        EXPECT_EQ(children->item(i)->previousSibling(), i > 0 ? children->item(i - 1) : nullptr) << i;
        // For the last child, i + 1 is one past the end. The check relies on item giving null
        // there, as nextSibling must after the last child.
        EXPECT_EQ(children->item(i)->nextSibling(), children->item(i + 1)) << i;
    }
}

std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps \r\n as two characters on platforms whose text mode would fold them, and
    // the byte comparison after save depends on that. A file that can't be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The line breaks and indentation between these elements are the white space the parser is
// expected to drop. The one text with other characters is inside rdf:li, and it holds an entity so
// that decoding is covered too.
const char kPacket[] =
    "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "    <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
    "      <dc:title>\n"
    "        <rdf:Alt><rdf:li xml:lang=\"x-default\">Harbour &amp; boats</rdf:li></rdf:Alt>\n"
    "      </dc:title>\n"
    "    </rdf:Description>\n"
    "  </rdf:RDF>\n"
    "</x:xmpmeta>\n"
    "<?xpacket end=\"w\"?>";

TEST(XmlDomTest, WhiteSpaceOnlyTextIsDroppedAndNamesSplit)
{
    XmlDomDocumentPtr document = Parse(kPacket);
    XmlDomNodeListPtr top = document->childNodes();
    // The two instructions and the root element make three; the line breaks between them do not
    // count as nodes.
    ASSERT_EQ(top->length(), 3);
    EXPECT_EQ(top->item(0)->nodeType(), NODE_PROCESSING_INSTRUCTION);
    EXPECT_EQ(Utf8(top->item(0)->nodeName()), "xpacket");
    // An instruction's value is what follows its target, so the name xpacket is not part of it.
    EXPECT_EQ(Utf8(top->item(2)->nodeValue()), "end=\"w\"");

    XmlDomNodePtr meta = document->documentElement();
    ASSERT_TRUE(meta);
    EXPECT_EQ(meta, top->item(1));
    // One child and not three: the white space on either side of rdf:RDF is gone. The firstChild
    // chains below would land on text nodes if it were kept.
    ASSERT_EQ(meta->childNodes()->length(), 1);
    XmlDomNodePtr rdf = meta->firstChild();
    EXPECT_EQ(Utf8(rdf->nodeTypeString()), "element");
    EXPECT_EQ(Utf8(rdf->baseName()), "RDF");
    EXPECT_EQ(Utf8(rdf->prefix()), "rdf");
    EXPECT_EQ(Utf8(rdf->namespaceURI()), "http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    XmlDomNodePtr title = rdf->firstChild()->firstChild();
    EXPECT_EQ(Utf8(title->nodeName()), "dc:title");
    EXPECT_EQ(Utf8(title->namespaceURI()), "http://purl.org/dc/elements/1.1/");
    ASSERT_EQ(title->childNodes()->length(), 1);
    // text() reaches through rdf:Alt and rdf:li to the text beneath, with &amp; already decoded
    // and no indentation added.
    EXPECT_EQ(Utf8(title->text()), "Harbour & boats");
    // The three steps are rdf:Alt, rdf:li and the text node, so two parents up from the text is
    // rdf:Alt again.
    XmlDomNodePtr text = title->firstChild()->firstChild()->firstChild();
    EXPECT_EQ(Utf8(text->nodeTypeString()), "text");
    EXPECT_EQ(Utf8(text->nodeName()), "#text");
    EXPECT_EQ(text->parentNode()->parentNode(), title->firstChild());
    EXPECT_EQ(text->ownerDocument(), document);
}

TEST(XmlDomTest, NamespaceDeclarationsAreAttributesInDocumentOrder)
{
    XmlDomDocumentPtr document = Parse("<r><d b=\"1\" xmlns:dc=\"urn:dc\" a=\"2\" xmlns=\"urn:default\"/></r>");
    XmlDomNodePtr element = document->documentElement()->firstChild();
    XmlDomNamedNodeMapPtr attributes = element->attributes();
    ASSERT_TRUE(attributes);
    // Declarations and plain attributes are interleaved, so a tree that kept the two kinds apart
    // and listed one after the other would fail here.
    const char* names[] = {"b", "xmlns:dc", "a", "xmlns"};
    ASSERT_EQ(attributes->length(), 4);
    for (long i = 0; i < 4; ++i) {
        EXPECT_EQ(Utf8(attributes->item(i)->nodeName()), names[i]);
        EXPECT_EQ(attributes->item(i)->nodeType(), NODE_ATTRIBUTE);
    }
    // With four attributes, index 4 is one past the end and gives null.
    EXPECT_FALSE(attributes->item(4));
    EXPECT_EQ(Utf8(attributes->getNamedItem(CString(u"xmlns:dc"))->text()), "urn:dc");
    EXPECT_EQ(Utf8(attributes->getNamedItem(CString(u"xmlns:dc"))->baseName()), "dc");
    EXPECT_EQ(Utf8(element->namespaceURI()), "urn:default");
    // Item 0 is b. A default namespace applies to elements without a prefix but not to attributes,
    // so b has none although its element is in urn:default.
    EXPECT_EQ(Utf8(attributes->item(0)->namespaceURI()), "");
    EXPECT_EQ(Utf8(element->xml()), "<d b=\"1\" xmlns:dc=\"urn:dc\" a=\"2\" xmlns=\"urn:default\"/>");
    // The r element has no attributes yet still gives a map. Null is kept for nodes that can't
    // have attributes, such as the document and a text node.
    EXPECT_TRUE(document->firstChild()->attributes());
    EXPECT_EQ(document->attributes(), nullptr);
    EXPECT_EQ(document->createTextNode(CString(u"t"))->attributes(), nullptr);
}

TEST(XmlDomTest, BuiltDocumentSerialisesAttributesInTheOrderSet)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    ASSERT_TRUE(document->appendChild(document->createProcessingInstruction(CString(u"xpacket"), CString(u"begin=\"\""))));
    XmlDomNodePtr meta = document->createElement(CString(u"x:xmpmeta"));
    ASSERT_TRUE(document->appendChild(meta));
    ASSERT_TRUE(meta->setAttribute(CString(u"xmlns:x"), CString(u"adobe:ns:meta/")));
    XmlDomNodePtr description = document->createNode(NODE_ELEMENT, CString(u"rdf:Description"), CString());
    ASSERT_TRUE(meta->appendChild(description));
    ASSERT_TRUE(description->setAttribute(CString(u"rdf:about"), CString(u"")));
    ASSERT_TRUE(description->setAttribute(CString(u"xmlns:dc"), CString(u"urn:dc")));
    // Setting rdf:about a second time replaces its value but keeps its place, so it is still
    // written before xmlns:dc.
    ASSERT_TRUE(description->setAttribute(CString(u"rdf:about"), CString(u"a\"<&>\t\n\r")));
    XmlDomNodePtr rating = document->createElement(CString(u"xmp:Rating"));
    ASSERT_TRUE(description->appendChild(rating));
    ASSERT_TRUE(rating->put_text(CString(u"4")));
    // The second put_text replaces the text of the first, which leaves one text child and not two.
    ASSERT_TRUE(rating->put_text(CString(u"5 < 6 & \r")));
    ASSERT_EQ(rating->childNodes()->length(), 1);
    XmlDomNodePtr comment = document->createNode(NODE_COMMENT, CString(u"ignored"), CString());
    // XML allows neither a double hyphen inside a comment nor a hyphen right before its end. The
    // writer puts a space after each such hyphen, so a--b- comes out as a- -b- followed by a
    // space.
    ASSERT_TRUE(comment->put_text(CString(u"a--b-")));
    ASSERT_TRUE(description->insertBefore(comment, rating));

    // Top-level nodes each end with \r\n, and nothing is added between nested elements. In the
    // attribute, tab, line feed and carriage return become character references, because a parser
    // would turn the bare characters into spaces. In text the carriage return is escaped for a
    // like reason: a parser would read it as a line feed.
    const std::string expected =
        "<?xpacket begin=\"\"?>\r\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\"><rdf:Description rdf:about=\"a&quot;&lt;&amp;&gt;&#9;&#10;&#13;\" "
        "xmlns:dc=\"urn:dc\"><!--a- -b- --><xmp:Rating>5 &lt; 6 &amp; &#13;</xmp:Rating></rdf:Description>"
        "</x:xmpmeta>\r\n";
    EXPECT_EQ(Utf8(document->xml()), expected);

    // What was written reads back to the same text.
    XmlDomDocumentPtr again = Parse(expected.c_str());
    // Writing the reloaded tree must give the same string again. The text uses the prefixes rdf
    // and xmp without declaring them, so this also needs the parser to accept undeclared prefixes.
    EXPECT_EQ(Utf8(again->xml()), expected);
    CString about;
    ASSERT_TRUE(again->documentElement()->firstChild()->getAttribute(CString(u"rdf:about"), about));
    EXPECT_EQ(Utf8(about), "a\"<&>\t\n\r");
}

TEST(XmlDomTest, CharactersXmlDoesNotAllowAreLeftOutWhenWriting)
{
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    XmlDomNodePtr root = document->createElement(CString(u"r"));
    document->appendChild(root);
    // 0xD800 is followed by c and 0xDC00 has no high surrogate before it, so both are dropped, as
    // are 0x01 and 0xFFFE. 0xD83D and 0xDE00 form a pair and stay: 0x10000 + 0x3D * 0x400 + 0x200
    // = 0x1F600. The final 0 ends the string.
    const char16_t bad[] = {u'a', 0x01, u'b', 0xD800, u'c', 0xFFFE, u'd', 0xDC00, 0xD83D, 0xDE00, 0};
    root->setAttribute(CString(u"v"), CString(bad));
    root->appendChild(document->createTextNode(CString(bad)));
    root->appendChild(document->createCDATASection(CString(u"x]]>y")));
    // The characters ]]> would close a CDATA section, so the writer ends the first section after
    // ]] and opens a second one that starts with >. Read back, the two sections join into x]]>y.
    const std::u16string expected = u"<r v=\"abcd\U0001F600\">abcd\U0001F600<![CDATA[x]]]]><![CDATA[>y]]></r>";
    EXPECT_EQ(root->xml().Str(), expected);
    XmlDomDocumentPtr again = XmlDomDocument::Create();
    ASSERT_TRUE(again->LoadXml(root->xml()));
    EXPECT_EQ(again->documentElement()->text().Str(), u"abcd\U0001F600x]]>y");
    // Here ?> would end the instruction early, so a space is put between the two characters.
    EXPECT_EQ(document->createProcessingInstruction(CString(u"p"), CString(u"a?>b"))->xml().Str(), u"<?p a? >b?>");
}

TEST(XmlDomTest, MalformedInputGivesAnErrorWithALine)
{
    struct Case {
        const char* text;
        long line;
    } cases[] = {
        {"<a><b></a>", 1},
        {"<a>\n\n<b x='1' x='2'/></a>", 3},
        {"", 0},
        {"just text", 1},
        {"<a/><b/>", 1},
        {"<a>&undefined;</a>", 1},
        {"<a>\n<!DOCTYPE x></a>", 2},
    };
    for (const Case& c : cases) {
        XmlDomDocumentPtr document = XmlDomDocument::Create();
        EXPECT_FALSE(document->LoadXml(CString(c.text))) << c.text;
        EXPECT_NE(document->parseError().errorCode, 0) << c.text;
        EXPECT_FALSE(document->parseError().reason.IsEmpty()) << c.text;
        EXPECT_EQ(document->parseError().line, c.line) << c.text;
        // A failed load leaves the document empty: elements read before the error, such as the
        // first a of <a/><b/>, must not remain.
        EXPECT_FALSE(document->documentElement()) << c.text;
        EXPECT_FALSE(document->hasChildNodes()) << c.text;
    }
}

TEST(XmlDomTest, ExternalEntitiesAndDtdsAreNotLoaded)
{
    TestSupport::TestFolder folder;
    const auto secret = folder.Write("secret.txt", "TOPSECRET");
    // The DTD declares an entity whose content would be the other file, so the text can show up
    // only if both files are opened.
    const auto dtd = folder.Write("evil.dtd", "<!ENTITY leak SYSTEM \"file://" + secret.string() + "\">");
    const std::string external = "<?xml version=\"1.0\"?>\n<!DOCTYPE x SYSTEM \"file://" + dtd.string()
        + "\">\n<x>[&leak;][&xxe;]</x>";
    // This one needs no outer DTD for xxe, which is declared inside the document. The parameter
    // entity p would pull in the DTD file, and with it the declaration of leak.
    const std::string internal = "<!DOCTYPE x [<!ENTITY xxe SYSTEM \"file://" + secret.string()
        + "\"><!ENTITY % p SYSTEM \"file://" + dtd.string() + "\"> %p;]>\n<x>[&xxe;][&leak;]</x>";
    const std::string passwd = "<!DOCTYPE x SYSTEM \"file:///etc/passwd\">\n<x>&xxe;</x>";
    for (const std::string& text : {external, internal, passwd}) {
        XmlDomDocumentPtr document = XmlDomDocument::Create();
        const auto path = folder.Write("doc.xml", text);
        // Either result is accepted. What counts is that the content of the named files appears
        // neither in the written XML nor in the text.
        const bool loaded = document->Load(CString(path.string().c_str()));
        const std::string xml = Utf8(document->xml());
        EXPECT_EQ(xml.find("TOPSECRET"), std::string::npos) << text;
        // On a Unix system /etc/passwd normally has a line starting with root:, which makes it a
        // marker for that file's content.
        EXPECT_EQ(xml.find("root:"), std::string::npos) << text;
        if (loaded) {
            EXPECT_EQ(Utf8(document->documentElement()->text()).find("SECRET"), std::string::npos);
        }
    }
    // A document type alone is no reason to refuse a document; an entity it would define is.
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    // The character reference &#38; and the entity &amp; both read as an ampersand, so both are
    // written as &amp;. The document type itself is not written back.
    ASSERT_TRUE(document->LoadXml(CString(u"<!DOCTYPE x SYSTEM \"file:///etc/passwd\"><x a=\"&#38;&amp;\">ok</x>")));
    EXPECT_EQ(Utf8(document->xml()), "<x a=\"&amp;&amp;\">ok</x>\r\n");
    EXPECT_FALSE(document->LoadXml(CString(passwd.c_str())));
    // The message names the entity, which shows that the load failed for the missing definition
    // and not for the DOCTYPE.
    EXPECT_EQ(Utf8(document->parseError().reason), "Entity 'xxe' not defined");
}

TEST(XmlDomTest, FileLoadKeepsTheDeclarationAndSaveReplacesTheFile)
{
    TestSupport::TestFolder folder;
    // Latin-1 bytes: the declaration decides how the file is read.
    const auto path = folder.Write("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<a>caf\xE9</a>\n");
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    ASSERT_TRUE(document->Load(CString(path.string().c_str())));
    // The declaration counts as a child of the document, named xml and placed before the root
    // element.
    ASSERT_EQ(document->childNodes()->length(), 2);
    EXPECT_EQ(Utf8(document->firstChild()->nodeName()), "xml");
    EXPECT_EQ(Utf8(document->firstChild()->nodeValue()), "version=\"1.0\" encoding=\"ISO-8859-1\"");
    EXPECT_EQ(document->documentElement()->text().Str(), u"caf\u00e9");

    ASSERT_TRUE(document->save(CString(path.string().c_str())));
    // Saving drops the encoding from the declaration and writes UTF-8, so the single byte E9
    // becomes C3 A9. Keeping ISO-8859-1 there would make the next load read those two bytes as two
    // characters.
    EXPECT_EQ(ReadFile(path), "<?xml version=\"1.0\"?>\r\n<a>caf\xC3\xA9</a>\r\n");
    // The saved file must be the folder's only entry, so save may not leave a temporary file
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    XmlDomDocumentPtr again = XmlDomDocument::Create();
    ASSERT_TRUE(again->Load(CString(path.string().c_str())));
    EXPECT_EQ(again->documentElement()->text().Str(), u"caf\u00e9");

    EXPECT_FALSE(document->save(CString((folder.Path() / "missing" / "x.xml").string().c_str())));
    EXPECT_FALSE(again->Load(CString((folder.Path() / "missing.xml").string().c_str())));
    EXPECT_FALSE(again->Load(CString(folder.Path().string().c_str())));
    // This is the error of the load just above, where the path names a folder and not a file.
    EXPECT_NE(again->parseError().errorCode, 0);
}

TEST(XmlDomTest, TreeEditingFollowsTheDomRules)
{
    XmlDomDocumentPtr document = Parse("<r><a/><b/><c/></r>");
    XmlDomNodePtr root = document->documentElement();
    XmlDomNodePtr a = root->firstChild();
    XmlDomNodePtr c = root->lastChild();
    EXPECT_EQ(Utf8(a->nextSibling()->nodeName()), "b");
    EXPECT_EQ(c->previousSibling(), a->nextSibling());
    EXPECT_FALSE(a->previousSibling());
    EXPECT_FALSE(c->nextSibling());

    // Moving a node takes it from its old place.
    ASSERT_EQ(root->insertBefore(c, a), c);
    EXPECT_EQ(Utf8(root->xml()), "<r><c/><a/><b/></r>");
    ExpectConsistentSiblings(root);
    // No cycles, no second document element, no foreign nodes.
    EXPECT_FALSE(a->appendChild(root));
    // A node can't be its own child either, just as root can't go under its descendant a.
    EXPECT_FALSE(a->appendChild(a));
    EXPECT_FALSE(document->appendChild(document->createElement(CString(u"second"))));
    EXPECT_FALSE(document->appendChild(document->createTextNode(CString(u"t"))));
    XmlDomDocumentPtr other = XmlDomDocument::Create();
    EXPECT_FALSE(root->appendChild(other->createElement(CString(u"x"))));
    EXPECT_FALSE(document->createElement(CString(u"1bad")));
    EXPECT_FALSE(document->createElement(CString(u"a b")));
    EXPECT_FALSE(root->setAttribute(CString(u""), CString(u"v")));
    // The refused appends must leave a as it was, without children.
    EXPECT_FALSE(a->firstChild());

    // The copy is taken before the edits below, so it keeps c, a and b while root loses a and c.
    XmlDomNodePtr clone = root->cloneNode(true);
    // The new node comes first and the one to replace second; the return value is the node taken
    // out, which then has no parent.
    ASSERT_EQ(root->replaceChild(document->createElement(CString(u"z")), a), a);
    EXPECT_FALSE(a->parentNode());
    EXPECT_EQ(root->removeChild(c), c);
    // c has left the tree by now, so removing it again gives null.
    EXPECT_FALSE(root->removeChild(c));
    EXPECT_EQ(Utf8(root->xml()), "<r><z/><b/></r>");
    ExpectConsistentSiblings(root);
    ExpectConsistentSiblings(clone);
    EXPECT_EQ(Utf8(clone->xml()), "<r><c/><a/><b/></r>");
    EXPECT_FALSE(clone->parentNode());
    // The document can hold just one element, yet replacing works because the old root leaves as
    // the clone comes in.
    ASSERT_EQ(document->replaceChild(clone, root), root);
    EXPECT_EQ(document->documentElement(), clone);

    // Removing children one by one from the front, as callers do.
    while (clone->hasChildNodes())
        ASSERT_TRUE(clone->removeChild(clone->childNodes()->item(0)));
    EXPECT_EQ(Utf8(document->xml()), "<r/>\r\n");

    // Handles keep the document and its detached nodes alive.
    XmlDomNodePtr detached = c;
    // After these resets the test holds no handle to this document itself, only to nodes such as a
    // and c that have left the tree. ownerDocument can still answer only if a node handle keeps
    // its document alive.
    document.reset();
    root.reset();
    clone.reset();
    EXPECT_EQ(Utf8(detached->nodeName()), "c");
    EXPECT_TRUE(detached->ownerDocument());
}

TEST(XmlDomTest, AttributesAreEditedInPlace)
{
    XmlDomDocumentPtr document = Parse("<r a=\"1\" b=\"2\"/>");
    XmlDomNodePtr root = document->documentElement();
    CString value;
    // Names are case-sensitive, so A does not find a.
    EXPECT_FALSE(root->getAttribute(CString(u"A"), value));
    ASSERT_TRUE(root->setAttribute(CString(u"a"), CString(u"3")));
    ASSERT_TRUE(root->setAttribute(CString(u"c"), CString(u"4")));
    ASSERT_TRUE(root->removeAttribute(CString(u"b")));
    // Removing an attribute that is no longer there reports false.
    EXPECT_FALSE(root->removeAttribute(CString(u"b")));
    // a keeps its first place with the new value, and c goes to the end.
    EXPECT_EQ(Utf8(root->xml()), "<r a=\"3\" c=\"4\"/>");
    XmlDomNodePtr attribute = document->createAttribute(CString(u"d"));
    ASSERT_TRUE(attribute->put_text(CString(u"5")));
    ASSERT_TRUE(root->attributes()->setNamedItem(attribute));
    EXPECT_EQ(Utf8(root->xml()), "<r a=\"3\" c=\"4\" d=\"5\"/>");
    EXPECT_EQ(Utf8(attribute->xml()), "d=\"5\"");
    // The attribute belongs to root by now, but in the DOM an attribute is not a child and so has
    // no parent.
    EXPECT_FALSE(attribute->parentNode());
    EXPECT_FALSE(document->firstChild()->getAttribute(CString(u"zzz"), value));
    XmlDomNodePtr text = document->createTextNode(CString(u"t"));
    // A text node takes neither attributes nor children, and both calls must report that.
    EXPECT_FALSE(text->setAttribute(CString(u"a"), CString(u"1")));
    EXPECT_FALSE(text->appendChild(document->createTextNode(CString(u"u"))));
}

} // namespace

namespace {

TEST(XmlDomTest, OversizedInputIsRefused)
{
    TestSupport::TestFolder folder;
    // A sparse file: refused from its size alone, before anything is read.
    const auto big = folder.Write("big.xml", "<a/>");
    // One byte over the limit is the smallest size that must be refused.
    std::filesystem::resize_file(big, XmlDomDocument::kMaxInputBytes + 1);
    XmlDomDocumentPtr document = XmlDomDocument::Create();
    EXPECT_FALSE(document->Load(CString(big.string().c_str())));
    EXPECT_NE(document->parseError().errorCode, 0);

    std::string many = "<r>";
    // The loop adds as many a elements as the limit allows nodes, and the r around them takes the
    // total past it.
    for (std::size_t i = 0; i < XmlDomDocument::kMaxParsedNodes; ++i)
        many += "<a/>";
    many += "</r>";
    EXPECT_FALSE(document->LoadBytes(many.data(), many.size()));
    // The same document was refused for its size above, so this also shows that the new load
    // replaces the old error.
    EXPECT_EQ(Utf8(document->parseError().reason), "The document holds too many nodes.");
    EXPECT_FALSE(document->hasChildNodes());
}

} // namespace
