/*
 * Checks the requests of the second photo service, from the permission code through the token to
 * the upload, against a scripted server. The first two carry their parameters in the query of the
 * request line, the upload in a multipart body. Signatures differ from the album service's: the
 * secret comes first, and keys and values follow one another without even an equals sign. The
 * values read from one reply are what a caller passes on to the next request.
 */
#include "src/actions/upload/FlickrAuthenticateRequest.h"
#include "src/actions/upload/FlickrFileUploadRequest.h"
#include "src/actions/upload/FlickrFrobRequest.h"

#include "tests/src/actions/upload/UploadFixture.h"

namespace {

using TestSupport::RecordedRequest;
using TestSupport::ScriptedHttpServer;

class FlickrRequestTest : public UploadFixture {
protected:
    // The query of a request line "POST /services/rest/?a=1 HTTP/1.1".
    static FormPairs Query(const RecordedRequest& request)
    {
        // In "POST /r?a=1 HTTP/1.1" the question mark is at 7 and the last blank at 11, so three
        // characters from 8 are taken: "a=1". Without a question mark, npos + 1 wraps to 0 and the
        // text starts at the method.
        const size_t start = request.line.find('?') + 1;
        return ParseForm(request.line.substr(start, request.line.rfind(' ') - start));
    }
};

TEST_F(FlickrRequestTest, TheFrobRequestSignsTheSecretAndItsPairsWithoutSeparators)
{
    // The marker is in capitals and its value on a line of its own: markers are found in either
    // case and the value is trimmed.
    ScriptedHttpServer server({{200, "<rsp stat=\"ok\"><FROB>\n 72157-frob \n</FROB></rsp>"}});
    const auto machine = MachineFor(server);
    FlickrFrobRequest request(*machine);
    ASSERT_TRUE(request.Perform());
    EXPECT_EQ(request.m_frob, CString(u"72157-frob"));
    const std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].line.substr(0, 26), "POST /services/rest/?api_k");
    // The parameters are in the query alone; the POST carries no body.
    EXPECT_EQ(requests[0].bodyLength, 0u);
    const FormPairs query = Query(requests[0]);
    EXPECT_EQ(Keys(query), (std::vector<std::string>{"api_key", "method", "api_sig"}));
    EXPECT_EQ(Value(query, "api_sig"),
              Md5Hex(std::string(FlickrSecret) + "api_key" + FlickrKey + "method" + "flickr.auth.getFrob"));
}

TEST_F(FlickrRequestTest, TheTokenRequestCarriesTheFrobAndReadsTheTrimmedToken)
{
    ScriptedHttpServer server({{200, "<auth><token>\r\n  45-token\t</token></auth>"}});
    const auto machine = MachineFor(server);
    FlickrAuthenticateRequest request(*machine, u"72157-frob");
    ASSERT_TRUE(request.Perform());
    EXPECT_EQ(request.m_authToken, CString(u"45-token"));
    const FormPairs query = Query(server.Requests().at(0));
    EXPECT_EQ(Keys(query), (std::vector<std::string>{"api_key", "frob", "method", "api_sig"}));
    EXPECT_EQ(Value(query, "frob"), "72157-frob");
}

TEST_F(FlickrRequestTest, AReplyWithoutItsMarkerFails)
{
    // The first reply lacks the marker altogether, the second has no end for its value. Both come
    // with status 200, so the failure is found in the text.
    for (const char* reply : {"<rsp stat=\"fail\"><err code=\"1\"/></rsp>", "<frob>unended"}) {
        ScriptedHttpServer server({{200, reply}});
        const auto machine = MachineFor(server);
        FlickrFrobRequest request(*machine);
        EXPECT_FALSE(request.Perform()) << reply;
    }
}

TEST_F(FlickrRequestTest, AnUploadSendsTokenKeyAndSignatureThenTheFileByteForByte)
{
    // As 31 is odd, the pattern runs through all 256 byte values, zero and line ends included,
    // before it repeats. A text conversion or a cut at a zero byte would show.
    std::string photo(200000, '\0');
    for (size_t i = 0; i < photo.size(); ++i)
        photo[i] = static_cast<char>(i * 31 + 5);
    const CString file = File("prepared.jpeg", photo);
    struct Case {
        const char* fieldSetting; // empty: the default
        const char* disposition;
    };
    // The default field name is sent in quotes, but a name from the settings is put in as it
    // stands, without them.
    const Case cases[] = {
        {"", "Content-Disposition: form-data; name=\"photo\"; filename=\"IMG_1.jpeg\"\r\n"},
        {"\"Flickr Upload Field Name\"=sz:\"picture\"\n",
         "Content-Disposition: form-data; name=picture; filename=\"IMG_1.jpeg\"\r\n"},
    };
    for (const Case& each : cases) {
        ScriptedHttpServer server({{200, "<rsp stat=\"ok\"><photoid>1234</photoid></rsp>"}});
        const auto machine = MachineFor(server, each.fieldSetting);
        FlickrFileUploadRequest request(*machine, file, u"/photos/IMG_1.JPG", u"45-token");
        ASSERT_TRUE(request.Perform());
        EXPECT_EQ(request.m_photoId, CString(u"1234"));
        const RecordedRequest sent = server.Requests().at(0);
        EXPECT_EQ(sent.line, "POST /services/upload/ HTTP/1.1");
        const std::vector<BodyPart> parts = Parts(sent);
        ASSERT_EQ(parts.size(), 4u);
        EXPECT_EQ(PartName(parts[0]), "auth_token");
        EXPECT_EQ(parts[0].content, "45-token");
        EXPECT_EQ(PartName(parts[1]), "api_key");
        EXPECT_EQ(parts[1].content, FlickrKey);
        EXPECT_EQ(PartName(parts[2]), "api_sig");
        // The signature takes its pairs sorted, api_key before auth_token, although the parts go
        // out the other way round.
        EXPECT_EQ(parts[2].content, Md5Hex(std::string(FlickrSecret) + "api_key" + FlickrKey + "auth_token45-token"));
        EXPECT_EQ(parts[3].headers, std::string(each.disposition) + "Content-Type: image/jpg\r\n");
        // Compared inside EXPECT_TRUE so that a mismatch does not print 200000 bytes.
        EXPECT_TRUE(parts[3].content == photo);
    }
}

TEST_F(FlickrRequestTest, TheAuthorisationPageQueryIsSignedWithTheFrobAndPermission)
{
    // Nothing is performed here; the server only supplies settings for the signer.
    ScriptedHttpServer server({{200, ""}});
    const auto machine = MachineFor(server);
    FlickrFrobRequest signer(*machine);
    CString query;
    CString signature;
    // The pairs go in with perms first and come out sorted, joined by api_key and closed by
    // api_sig.
    ASSERT_TRUE(signer.BuildSignedQuery(query, signer.GetApplicationSecret(),
                                        {{u"perms", u"write"}, {u"frob", u"72157-frob"}}, signature));
    const FormPairs pairs = ParseForm(query.ToUtf8());
    EXPECT_EQ(Keys(pairs), (std::vector<std::string>{"api_key", "frob", "perms", "api_sig"}));
    EXPECT_EQ(signature.ToUtf8(),
              Md5Hex(std::string(FlickrSecret) + "api_key" + FlickrKey + "frob72157-frobpermswrite"));
}

} // namespace
