/*
 * Runs the signed album service requests against a scripted HTTP server and checks both
 * directions, the fields sent and the values read from the reply. A test scripts the replies
 * first, takes its settings from that server through MachineFor, performs the request and then
 * reads what the server recorded. The signature is worked out again from the received fields, so a
 * field lost, altered or wrongly escaped on the way breaks the comparison. Token requests are
 * signed with the application's secret, album and upload requests with the secret of the session.
 */
#include "src/actions/upload/FacebookAuthenticateRequest.h"
#include "src/actions/upload/FacebookCreateAlbumRequest.h"
#include "src/actions/upload/FacebookCreateSessionRequest.h"
#include "src/actions/upload/FacebookFileUploadRequest.h"
#include "src/actions/upload/FacebookGetAlbumsRequest.h"

#include "tests/src/actions/upload/UploadFixture.h"

namespace {

using TestSupport::RecordedRequest;
using TestSupport::ScriptedHttpServer;

// Adds to the upload fixture an independent signature and access to the one request a test
// expects.
class FacebookRequestTest : public UploadFixture {
protected:
    // The signature the service computes itself: the sorted "key=value" pairs but sig, then the secret.
    static std::string ServerSignature(FormPairs pairs, const std::string& secret)
    {
        // With a=1, b=2 and the secret s, the digest is taken over "a=1b=2s": nothing separates
        // the pairs. The pairs come by value, so sorting them here leaves the caller's received
        // order alone. Callers may pass the whole form, as sig is skipped in the loop.
        std::string text;
        std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& pair : pairs) {
            if (pair.first != "sig")
                text += pair.first + "=" + pair.second;
        }
        return Md5Hex(text + secret);
    }

    // A helper that returns a value cannot use the fatal ASSERT macros. It notes the wrong count
    // and hands back an empty record, so the caller's comparisons fail instead of front() being
    // called on an empty vector.
    static RecordedRequest Only(const ScriptedHttpServer& server)
    {
        const std::vector<RecordedRequest> requests = server.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? RecordedRequest() : requests.front();
    }
};

TEST_F(FacebookRequestTest, TheTokenRequestIsSignedOverItsSortedParameters)
{
    // The line breaks and blanks around the token belong to the reply's layout and must be
    // trimmed, or the exact comparison below fails.
    ScriptedHttpServer server({{200, "<auth_createToken_response>\n  3e0b5ed9400aaf1774ed432bcb8c04f5 \n"
                                     "</auth_createToken_response>"}});
    const auto machine = MachineFor(server);
    FacebookAuthenticateRequest request(*machine);
    ASSERT_TRUE(request.Perform());
    EXPECT_EQ(request.m_authToken, CString(u"3e0b5ed9400aaf1774ed432bcb8c04f5"));
    const RecordedRequest sent = Only(server);
    EXPECT_EQ(sent.line, "POST /restserver.php HTTP/1.1");
    EXPECT_EQ(sent.Header("Content-type"), "application/x-www-form-urlencoded");
    const FormPairs body = ParseForm(sent.body);
    // Keys keeps the order of arrival: the parameters sorted by name, then sig, which can only be
    // added once the others are known.
    EXPECT_EQ(Keys(body), (std::vector<std::string>{"api_key", "call_id", "method", "v", "sig"}));
    EXPECT_EQ(Value(body, "api_key"), FacebookKey);
    EXPECT_EQ(Value(body, "method"), "facebook.auth.createToken");
    EXPECT_EQ(Value(body, "v"), "1.0");
    EXPECT_EQ(Value(body, "sig"), ServerSignature(body, FacebookSecret));
}

TEST_F(FacebookRequestTest, AnAlbumNameArrivesIntactAndSignedOverThePlainName)
{
    ScriptedHttpServer server({{200, "<aid> 1234 </aid><link>https://photos.example/a/1234</link>"}});
    const auto machine = MachineFor(server);
    // Each sign in this name means something in a form body: a raw & would start a new field and a
    // raw + would be read as a blank. The name has to be escaped for sending but signed as typed,
    // which is why the decoded body is what ServerSignature gets here.
    FacebookCreateAlbumRequest request(*machine, u"session-key", u"session-secret", u"a&b=c+d%e");
    ASSERT_TRUE(request.Perform());
    EXPECT_EQ(request.m_albumId, CString(u"1234"));
    EXPECT_EQ(request.m_albumLink, CString(u"https://photos.example/a/1234"));
    const FormPairs body = ParseForm(Only(server).body);
    EXPECT_EQ(Value(body, "name"), "a&b=c+d%e");
    EXPECT_EQ(Value(body, "session_key"), "session-key");
    EXPECT_EQ(Value(body, "sig"), ServerSignature(body, "session-secret"));
}

TEST_F(FacebookRequestTest, TheSessionValuesAreReadBeforeTheirClosingMarkers)
{
    // Three values are taken from one reply, and the break and blanks around key-1 must not become
    // part of the key.
    ScriptedHttpServer server({{200, "<session_key>\n key-1 </session_key><uid>77</uid><secret>s-2</secret>"}});
    const auto machine = MachineFor(server);
    FacebookCreateSessionRequest request(*machine, u"token");
    ASSERT_TRUE(request.Perform());
    EXPECT_EQ(request.m_sessionKey, CString(u"key-1"));
    EXPECT_EQ(request.m_sessionSecret, CString(u"s-2"));
    EXPECT_EQ(request.m_userId, CString(u"77"));
    EXPECT_EQ(Value(ParseForm(Only(server).body), "auth_token"), "token");
}

TEST_F(FacebookRequestTest, RepliesWithoutTheirMarkersOrValueEndsFailTheParse)
{
    struct Case {
        const char* reply;
        bool created;
    };
    // The id is given only when the whole reply can be read. "<aid>12</aid>" holds a complete id
    // but no link, so Perform fails and m_albumId stays empty; a link without its closing marker
    // ends the same way. A caller can thus take a filled id as a sign of success.
    const Case cases[] = {
        {"<aid>12</aid><link>l</link>", true},
        {"<error_response/>", false},
        {"<aid>12</aid>", false},
        {"<aid>12</aid><link>unended", false},
        {"<aid>12", false},
    };
    for (const Case& each : cases) {
        ScriptedHttpServer server({{200, each.reply}});
        const auto machine = MachineFor(server);
        FacebookCreateAlbumRequest request(*machine, u"k", u"s", u"name");
        EXPECT_EQ(request.Perform(), each.created ? TRUE : FALSE) << each.reply;
        EXPECT_EQ(request.m_albumId.IsEmpty(), !each.created) << each.reply;
    }
    // A closing marker alone does not make a value, even with text standing in front of it.
    ScriptedHttpServer noOpening({{200, "token</auth_createToken_response>"}});
    const auto machine = MachineFor(noOpening);
    FacebookAuthenticateRequest token(*machine);
    EXPECT_FALSE(token.Perform());
    EXPECT_TRUE(token.m_authToken.IsEmpty());
}

TEST_F(FacebookRequestTest, AnAlbumListKeepsTheAlbumsReadBeforeOneWithoutALink)
{
    // The ids differ in case on purpose: a2 is later looked up as A2.
    const std::string album = "<album><aid>A1</aid><name>One</name><link>l1</link></album>"
                              "<album><aid>a2</aid><name>Two</name><link>l2</link></album>";
    struct Case {
        std::string reply;
        BOOL result;
        int count;
    };
    // The third album has no link, so the result is FALSE while the two read before it stay
    // available. A reply without albums is FALSE as well, so a caller has to look at the count to
    // tell a broken list from an empty one.
    const Case cases[] = {
        {album, TRUE, 2},
        {album + "<album><aid>a3</aid><name>Three</name></album>", FALSE, 2},
        {"<albums_getAlbums_response/>", FALSE, 0},
    };
    for (const Case& each : cases) {
        ScriptedHttpServer server({{200, each.reply}});
        const auto machine = MachineFor(server);
        // The CString selects the constructor that asks by user id; the vector further down
        // selects the one that asks by album ids.
        FacebookGetAlbumsRequest request(*machine, CString(u"77"), u"k", u"s");
        EXPECT_EQ(request.Perform(), each.result) << each.reply;
        EXPECT_EQ(request.GetAlbumCount(), each.count);
        EXPECT_EQ(Value(ParseForm(Only(server).body), "uid"), "77");
    }
    ScriptedHttpServer server({{200, album}});
    const auto machine = MachineFor(server);
    FacebookGetAlbumsRequest request(*machine, std::vector<CString>{u"A1", u"a2"}, u"k", u"s");
    ASSERT_TRUE(request.Perform());
    // Several ids travel in one field, joined by commas and in the order given.
    EXPECT_EQ(Value(ParseForm(Only(server).body), "aids"), "A1,a2");
    FacebookAlbum found;
    // Ids are compared without regard to case, so A2 finds the record a2.
    ASSERT_TRUE(request.FindAlbum(u"A2", found));
    EXPECT_EQ(found.name, CString(u"Two"));
    EXPECT_EQ(found.link, CString(u"l2"));
    // With two albums the valid indexes are 0 and 1. The count itself and a negative index are
    // refused, not read out of range.
    EXPECT_FALSE(request.GetAlbum(2, found));
    EXPECT_FALSE(request.GetAlbum(-1, found));
    ASSERT_TRUE(request.GetAlbum(0, found));
    EXPECT_EQ(found.albumId, CString(u"A1"));
}

TEST_F(FacebookRequestTest, AnUploadSendsItsSignedFieldsThenThePhoto)
{
    // At more than 100000 bytes the photo is larger than one 65536 byte slice, so it has to be put
    // together again from two.
    const std::string photo = std::string("\xFF\xD8\xFF\xE0", 4) + std::string(100000, 'p');
    const CString file = File("prepared.jpeg", photo);
    struct Case {
        FacebookAlbumChoice album;
        std::vector<std::string> fields;
    };
    // Both choices hold the id 99, but only the one with the flag set may send it. The flag
    // decides, not the presence of an id, and aid then takes its place before the signature.
    const Case cases[] = {
        {{FALSE, u"99"}, {"session_key", "method", "v", "api_key", "call_id", "sig"}},
        {{TRUE, u"99"}, {"session_key", "method", "v", "aid", "api_key", "call_id", "sig"}},
    };
    for (const Case& each : cases) {
        ScriptedHttpServer server({{200, "<photos_upload_response><aid> 99 </aid></photos_upload_response>"}});
        const auto machine = MachineFor(server);
        // The name sent is the last part of the path with the extension of the prepared file, so
        // y.tif turns into y.jpeg. Quotes and line breaks are written as %22, %0D and %0A: a raw
        // quote would end the file name early, and a raw line break would begin another header
        // line.
        FacebookFileUploadRequest request(*machine, file, u"/album/Holiday \"best\"\r\nX: y.tif", u"k", u"s",
                                          each.album);
        ASSERT_TRUE(request.Perform());
        EXPECT_EQ(request.m_albumId, CString(u"99"));
        const std::vector<BodyPart> parts = Parts(Only(server));
        // One part more than the text fields, for the photo. The check is fatal because the loop
        // below indexes the parts.
        ASSERT_EQ(parts.size(), each.fields.size() + 1);
        FormPairs fields;
        for (size_t i = 0; i < each.fields.size(); ++i) {
            EXPECT_EQ(PartName(parts[i]), each.fields[i]);
            fields.emplace_back(PartName(parts[i]), parts[i].content);
        }
        // Only the text fields enter the signature; the photo is left out of it.
        EXPECT_EQ(Value(fields, "sig"), ServerSignature(fields, "s"));
        const BodyPart& image = parts.back();
        EXPECT_NE(image.headers.find("filename=\"Holiday %22best%22%0D%0AX: y.jpeg\"\r\n"), std::string::npos)
            << image.headers;
        EXPECT_NE(image.headers.find("Content-Type: image/jpg\r\n"), std::string::npos);
        EXPECT_EQ(image.content, photo);
    }
}

TEST_F(FacebookRequestTest, AnUploadAnsweredWithErrorCodeOneCountsAsDone)
{
    const CString file = File("a.jpg", "jpeg");
    struct Case {
        const char* reply;
        BOOL uploaded;
    };
    // The service can answer with status 200 and still report an error. Code 1 is taken as an
    // upload that went through, code 2 as a failure. Neither reply names an album, so m_albumId
    // stays empty even where Perform returns TRUE.
    for (const Case& each : {Case{"<error_code>1</error_code>", TRUE}, Case{"<error_code>2</error_code>", FALSE}}) {
        ScriptedHttpServer server({{200, each.reply}});
        const auto machine = MachineFor(server);
        FacebookFileUploadRequest request(*machine, file, file, u"k", u"s", {});
        EXPECT_EQ(request.Perform(), each.uploaded) << each.reply;
        EXPECT_TRUE(request.m_albumId.IsEmpty());
    }
}

TEST_F(FacebookRequestTest, AnUploadOfAMissingFileOpensNoConnection)
{
    // The script holds a reply that would count as success, so the failure must come from the
    // missing file, before a connection is made.
    ScriptedHttpServer server({{200, "<aid>1</aid>"}});
    const auto machine = MachineFor(server);
    FacebookFileUploadRequest request(*machine, File("a.jpg", "x") + u".gone", u"a.jpg", u"k", u"s", {});
    EXPECT_FALSE(request.Perform());
    EXPECT_EQ(server.Connections(), 0);
}

// Requests made one straight after another, within a tick of the clock, still carry growing ids.
TEST_F(FacebookRequestTest, EachRequestCarriesACallIdAboveTheOneBefore)
{
    const CString file = File("a.jpg", "jpeg");
    ScriptedHttpServer server({{200, "<auth_createToken_response>t</auth_createToken_response>"},
                               {200, "<aid>1</aid><link>l</link>"},
                               {200, "<photos_upload_response><aid>1</aid></photos_upload_response>"},
                               {200, "<auth_createToken_response>t</auth_createToken_response>"},
                               {200, "<aid>2</aid><link>l</link>"}});
    const auto machine = MachineFor(server);
    // Token, album and upload requests are mixed so that the growing ids are shown across the
    // kinds of request, not just within one. They are performed in the order they are built.
    FacebookAuthenticateRequest first(*machine);
    FacebookCreateAlbumRequest second(*machine, u"k", u"s", u"one");
    FacebookFileUploadRequest third(*machine, file, file, u"k", u"s", {});
    FacebookAuthenticateRequest fourth(*machine);
    FacebookCreateAlbumRequest fifth(*machine, u"k", u"s", u"two");
    for (HttpRequest* request : std::vector<HttpRequest*>{&first, &second, &third, &fourth, &fifth}) {
        ASSERT_TRUE(request->Perform());
    }
    const std::vector<RecordedRequest> sent = server.Requests();
    ASSERT_EQ(sent.size(), 5u);
    std::vector<unsigned long long> ids;
    for (size_t i = 0; i < sent.size(); ++i) {
        FormPairs fields;
        // The third request is the upload. Its fields are parts of a multipart body, while the
        // others send a plain form.
        if (i == 2) {
            const std::vector<BodyPart> parts = Parts(sent[i]);
            // Adding to the index instead of subtracting from the size keeps the loop from
            // wrapping round when there are no parts.
            for (size_t part = 0; part + 1 < parts.size(); ++part) // the photo comes last
                fields.emplace_back(PartName(parts[part]), parts[part].content);
        } else {
            fields = ParseForm(sent[i].body);
        }
        // stoull throws on a missing or non-numeric id, which fails the test at once.
        ids.push_back(std::stoull(Value(fields, "call_id")));
        // Positions 0 and 3 are the token requests, which have no session yet and so use the
        // application's secret.
        EXPECT_EQ(Value(fields, "sig"), ServerSignature(fields, i == 0 || i == 3 ? FacebookSecret : "s")) << i;
    }
    // The growth has to be strict: two equal ids fail as well.
    for (size_t i = 1; i < ids.size(); ++i) {
        EXPECT_GT(ids[i], ids[i - 1]) << "request " << i;
    }
}

TEST_F(FacebookRequestTest, WithoutAServerSettingNothingIsSent)
{
    // These settings are made without a server, so Perform has nowhere to send to and must report
    // failure.
    const auto machine = Machine("");
    FacebookAuthenticateRequest request(*machine);
    EXPECT_FALSE(request.Perform());
}

} // namespace
