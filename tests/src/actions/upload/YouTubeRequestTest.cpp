/*
 * Checks the video service's login and upload requests, first through their building blocks
 * (keywords, MIME types, the XML entry) and then as whole requests against a scripted server. A
 * request is built from machine settings that point at that server, Perform runs it, and the test
 * reads back what arrived. Uploads that must be refused are judged by the number of connections,
 * which has to stay at zero.
 */
#include "src/actions/upload/YouTubeFileUploadRequest.h"
#include "src/actions/upload/YouTubeLoginRequest.h"

#include "tests/src/actions/upload/UploadFixture.h"

#include <libxml/parser.h>
#include <libxml/xpath.h>

#include <filesystem>
#include <fstream>

namespace {

using TestSupport::RecordedRequest;
using TestSupport::ScriptedHttpServer;

// Keeps the values that do not matter to a test in one place; the tests vary the settings, file,
// name and keywords. The user name holds a plus and an @ on purpose, as both must be encoded in
// the request's path.
class YouTubeRequestTest : public UploadFixture {
protected:
    // A movie upload with the given keywords and name, to server.
    static std::unique_ptr<YouTubeFileUploadRequest> Upload(const LocalMachine& machine, const CString& file,
                                                            const CString& namePath,
                                                            const std::vector<CString>& keywords = {u"a"})
    {
        return std::make_unique<YouTubeFileUploadRequest>(machine, file, namePath, u"tom+jerry@example.org",
                                                          u"token-1", u"Title", u"About", u"Film", keywords);
    }
};

TEST_F(YouTubeRequestTest, KeywordsJoinWithABlankBeforeEachComma)
{
    // An empty list is refused, not joined to an empty text, so the expected text counts only
    // where joined is TRUE.
    struct Case {
        std::vector<CString> keywords;
        BOOL joined;
        const char16_t* text;
    };
    const Case cases[] = {
        {{u"a", u"b", u"c"}, TRUE, u"a ,b ,c"},
        {{u"alone"}, TRUE, u"alone"},
        {{}, FALSE, u""},
    };
    for (const Case& each : cases) {
        CString joined;
        EXPECT_EQ(YouTubeFileUploadRequest::JoinKeywords(each.keywords, joined), each.joined);
        if (each.joined) {
            EXPECT_EQ(joined, CString(each.text));
        }
    }
}

TEST_F(YouTubeRequestTest, MimeTypesFollowTheExtensionInAnyCase)
{
    // The names vary in case and in having a folder or none; an unknown extension and a missing
    // one must both be refused.
    struct Case {
        const char16_t* name;
        const char16_t* type; // empty: none
    };
    const Case cases[] = {
        {u"/v/clip.MOV", u"video/quicktime"}, {u"/v/clip.mov", u"video/quicktime"}, {u"clip.qt", u"video/quicktime"},
        {u"clip.wmx", u"video/x-ms-wmx.h"},   {u"clip.mp4", u"video/mp4"},          {u"clip.MPG", u"video/mpeg"},
        {u"clip.avi", u"video/x-msvideo"},    {u"clip.wm", u"video/x-ms-wm"},       {u"clip.txt", u""},
        {u"clip", u""},
    };
    for (const Case& each : cases) {
        CString type;
        // An empty expected type begins with the terminating zero, so the comparison gives false
        // and the call is expected to fail. The check below then wants the output left empty as
        // well.
        EXPECT_EQ(YouTubeFileUploadRequest::GetMimeType(each.name, type), *each.type != 0) << CString(each.name);
        EXPECT_EQ(type, CString(each.type));
    }
}

TEST_F(YouTubeRequestTest, TheEntryIsWellFormedXmlCarryingTheTitleInUtf8)
{
    // No lines are added below "Upload", so the entry is built from the format the settings supply
    // by themselves.
    const auto machine = Machine("");
    CString entry;
    // The title and description hold characters with a meaning in XML, and the title a letter
    // outside ASCII, so missing escaping or a wrong encoding would break the parse or change the
    // text.
    ASSERT_TRUE(YouTubeFileUploadRequest::BuildEntry(machine->GetYouTubeUploadXmlFormat(), u"Tom & <Jerry> in Zürich",
                                                     u"\"quoted\"", u"Film", {u"a", u"b"}, entry));
    const std::string bytes = entry.ToUtf8();
    // Parsed from memory with network access barred and libxml's own messages silenced; a
    // malformed entry gives a null document, which the assertion below reports with the bytes.
    xmlDocPtr document = xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), "entry.xml", "UTF-8",
                                       XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    ASSERT_NE(document, nullptr) << bytes;
    xmlXPathContextPtr context = xmlXPathNewContext(document);
    // The text of the one element with the given local name, whatever its namespace prefix, so
    // "title" finds media:title. None or several matches give an empty string, which makes a
    // duplicated element fail the comparison. The content is a copy from libxml and has to be
    // freed here.
    const auto text = [&](const std::string& name) {
        const std::string path = "//*[local-name()='" + name + "']";
        xmlXPathObjectPtr found = xmlXPathEvalExpression(BAD_CAST path.c_str(), context);
        std::string value;
        if (found != nullptr && found->nodesetval != nullptr && found->nodesetval->nodeNr == 1) {
            xmlChar* content = xmlNodeGetContent(found->nodesetval->nodeTab[0]);
            value = reinterpret_cast<const char*>(content);
            xmlFree(content);
        }
        xmlXPathFreeObject(found);
        return value;
    };
    // The parser has undone the escaping, so getting the original text back shows it was escaped
    // exactly once. The two bytes C3 BC are the letter ü in UTF-8.
    EXPECT_EQ(text("title"), "Tom & <Jerry> in Z\xC3\xBCrich");
    EXPECT_EQ(text("description"), "\"quoted\"");
    EXPECT_EQ(text("keywords"), "a ,b");
    // The context refers to the document, so it is freed first.
    xmlXPathFreeContext(context);
    xmlFreeDoc(document);

    CString none;
    // Three slots cannot take the four values of an entry (title, description, category and
    // keywords), so such a format is refused. The next line refuses an entry without keywords
    // though its format is good.
    EXPECT_FALSE(YouTubeFileUploadRequest::BuildEntry(u"<e>%s %s %s</e>", u"t", u"d", u"c", {u"a"}, none));
    EXPECT_FALSE(YouTubeFileUploadRequest::BuildEntry(machine->GetYouTubeUploadXmlFormat(), u"t", u"d", u"c", {}, none));
}

TEST_F(YouTubeRequestTest, TheLoginSendsItsFieldsInTheBodyAndReadsTheTokenLine)
{
    // The name before the token is accepted with a capital or a small letter. The line ends in a
    // blank and a carriage return, which must not become part of the token: "tok-123 \r\n" is read
    // as tok-123.
    for (const char* marker : {"Auth=", "auth="}) {
        ScriptedHttpServer server({{200, std::string("SID=abc\nLSID=def\n") + marker + "tok-123 \r\n"}});
        const auto machine = MachineFor(server);
        YouTubeLoginRequest request(*machine, u"tom+jerry@example.org", u"p&ss w=rd");
        ASSERT_TRUE(request.Perform()) << marker;
        EXPECT_EQ(request.m_authToken, CString(u"tok-123"));
        const RecordedRequest sent = server.Requests().at(0);
        EXPECT_EQ(sent.line, "POST /youtube/accounts/ClientLogin HTTP/1.1");
        // The password may travel in the body only, as a request line is easily logged along the
        // way.
        EXPECT_EQ(sent.line.find("Passwd"), std::string::npos);
        const FormPairs body = ParseForm(sent.body);
        EXPECT_EQ(Keys(body), (std::vector<std::string>{"Email", "Passwd", "service", "source"}));
        // A bare plus would decode to a blank, so its survival shows it was sent encoded. The same
        // holds for the & and = in the password, which would otherwise split the field.
        EXPECT_EQ(Value(body, "Email"), "tom+jerry@example.org");
        EXPECT_EQ(Value(body, "Passwd"), "p&ss w=rd");
        EXPECT_EQ(Value(body, "service"), "youtube");
        EXPECT_EQ(Value(body, "source"), "Lumivault");
    }
    // Both replies come with status 200, so the verdict rests on the body: one has no token line,
    // the other has one without a line end, which is not accepted as complete.
    for (const char* reply : {"Error=BadAuthentication\n", "Auth=unended"}) {
        ScriptedHttpServer server({{200, reply}});
        const auto machine = MachineFor(server);
        YouTubeLoginRequest request(*machine, u"u", u"p");
        EXPECT_FALSE(request.Perform()) << reply;
    }
}

TEST_F(YouTubeRequestTest, AnUploadSendsTheEntryThenTheMovieWithEncodedNames)
{
    const std::string movie(100000, 'm');
    const CString file = File("movie.mov", movie);
    ScriptedHttpServer server({{201, "<entry/>"}});
    const auto machine = MachineFor(server);
    // The name given here is separate from the file that is read. Only its part after the last
    // slash is sent, and it carries quotes and a line break to try the encoding.
    const auto request = Upload(*machine, file, u"/v/Our \"trip\"\r\nX-Evil: 1.MOV");
    ASSERT_TRUE(request->Perform());
    const RecordedRequest sent = server.Requests().at(0);
    EXPECT_EQ(sent.line, "POST /feeds/api/users/tom%2Bjerry%40example.org/uploads HTTP/1.1");
    EXPECT_EQ(sent.Header("Authorization"), "GoogleLogin auth=token-1");
    EXPECT_EQ(sent.Header("X-GData-Client"), "client-id");
    EXPECT_EQ(sent.Header("X-GData-Key"), "key=dev-key");
    // A blank becomes %20, a quote %22, the line break %0D%0A and the colon %3A. The name thus
    // stays within one header line, and the check below finds no header made from its second half.
    EXPECT_EQ(sent.Header("Slug"), "Our%20%22trip%22%0D%0AX-Evil%3A%201.MOV");
    EXPECT_EQ(sent.HeaderCount("X-Evil"), 0);
    const std::vector<BodyPart> parts = Parts(sent);
    // Must hold before the parts are indexed: the XML entry comes first, the movie second.
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].headers, "Content-Type: application/atom+xml; charset=UTF-8\r\n");
    EXPECT_NE(parts[0].content.find("<media:title type=\"plain\">Title</media:title>"), std::string::npos);
    EXPECT_EQ(parts[1].headers, "Content-Type: video/quicktime\r\nContent-Transfer-Encoding: binary\r\n");
    // Compared inside EXPECT_TRUE so that a failure does not print 100000 bytes.
    EXPECT_TRUE(parts[1].content == movie);
}

TEST_F(YouTubeRequestTest, AnUploadMakesAtMostTwoAttemptsWhateverTheSetting)
{
    const CString file = File("movie.mp4", "movie");
    ScriptedHttpServer server({{500, "busy"}});
    // The setting asks for five attempts, yet the server must see two: the limit in the request
    // wins over a higher setting. Each attempt is answered with status 500, so neither ends the
    // upload early.
    const auto machine = MachineFor(server, "\"Max YouTube Upload Attempts\"=dword:5\n");
    EXPECT_FALSE(Upload(*machine, file, file)->Perform());
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(YouTubeRequestTest, UploadsThatCannotBeBuiltOpenNoConnection)
{
    const CString movie = File("movie.mp4", "movie");
    const CString text = File("notes.txt", "text");
    struct Case {
        const char* name;
        std::string settings;
        CString file;
        std::vector<CString> keywords;
    };
    // The servlet path needs exactly one slot, for the user name; none and two are both refused.
    // The settings column is empty where the file or the keywords are the subject.
    const Case cases[] = {
        {"no keywords", "", movie, {}},
        {"no MIME type", "", text, {u"a"}},
        {"two slots in the servlet", "\"YouTube Upload Servlet\"=sz:\"/feeds/%s/%s\"\n", movie, {u"a"}},
        {"no slot in the servlet", "\"YouTube Upload Servlet\"=sz:\"/feeds\"\n", movie, {u"a"}},
        {"three slots in the entry", "\"YouTube Upload Xml Format\"=sz:\"<e>%s%s%s</e>\"\n", movie, {u"a"}},
        {"a missing file", "", movie + u".gone", {u"a"}},
    };
    for (const Case& each : cases) {
        // The server would accept an upload with status 201, so a failure here has to come from
        // the request itself, before it connects.
        ScriptedHttpServer server({{201, ""}});
        const auto machine = MachineFor(server, each.settings);
        EXPECT_FALSE(Upload(*machine, each.file, each.file, each.keywords)->Perform()) << each.name;
        EXPECT_EQ(server.Connections(), 0) << each.name;
    }
}

TEST_F(YouTubeRequestTest, ABodyAboveOneGibibyteIsRefusedBeforeAnyConnection)
{
    const std::filesystem::path path = m_folder / "large.mp4";
    std::ofstream(path).close();
    // The movie alone is exactly BodyLimit bytes long, so the entry and the boundaries around it
    // take the body past the limit. The file has to exist before it can be resized, hence the
    // empty one made and closed above.
    std::filesystem::resize_file(path, YouTubeFileUploadRequest::BodyLimit); // sparse: takes no disk
    ScriptedHttpServer server({{201, ""}});
    const auto machine = MachineFor(server);
    const CString file = CString::FromUtf8(path.string());
    EXPECT_FALSE(Upload(*machine, file, file)->Perform());
    EXPECT_EQ(server.Connections(), 0);
}

} // namespace
