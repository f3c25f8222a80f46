/*
 * Tests the shared HTTP layer and its helpers: retries, login, body parts, endpoints, boundaries,
 * digests and parameter sorting. Most tests script a server, point a bare request at it, call
 * Perform and compare the result with what the server recorded. Two levels of repetition matter
 * throughout: a request has a number of attempts, and within an attempt a call may be made again
 * if the connection drops unanswered. Checks on the number of connections show that some refusals
 * happen before the network is touched at all.
 */
#include "src/actions/upload/CStringPairVectorSort.h"
#include "src/actions/upload/HttpEndpoint.h"
#include "src/actions/upload/HttpRequest.h"
#include "src/actions/upload/HttpRequestFileData.h"
#include "src/actions/upload/HttpRequestStringData.h"
#include "src/actions/upload/MD5.h"

#include "platform/core/Guid.h"

#include "tests/src/actions/upload/UploadFixture.h"
#include "tests/support/TestCertificates.h"

#include <chrono>
#include <set>

namespace {

using TestSupport::RecordedRequest;
using TestSupport::ScriptedHttpServer;
using TestSupport::ScriptedReply;

// A request of the layer alone, to the given server.
class PlainRequest : public HttpRequest {
public:
    // Sets just what a call needs: the server, the path with its query, and the number of
    // attempts. An empty server text leaves the request without a destination, which one test
    // uses.
    explicit PlainRequest(const std::string& server, int attempts = 10)
    {
        m_server = CString::FromUtf8(server);
        m_object = u"/plain?x=1";
        m_attempts = attempts;
    }
    using HttpRequest::AddStringPart;
};

// A body part of the given size that remembers every range it was asked for.
class RecordingData : public HttpRequestData {
public:
    // The part keeps no bytes of its own. It claims a size and makes up the content when read, so
    // a test can choose sizes right at a slice boundary.
    RecordingData(std::uint64_t size, char fill) : m_size(size), m_fill(fill) {}
    BOOL Open() override { return TRUE; }
    BOOL Close() override { return TRUE; }
    std::uint64_t GetSize() override { return m_size; }
    BOOL ReadRange(std::uint64_t first, std::uint64_t last, std::vector<char>& buffer) override
    {
        // Both ends of a range are included, hence the added one: 0 to 65535 is a read of 65536
        // bytes.
        m_reads.push_back(last - first + 1);
        buffer.assign(static_cast<size_t>(last - first + 1), m_fill);
        // Remembers where the bytes were stored. The set stays at one address only while the
        // caller hands in the same buffer and it does not have to grow.
        m_buffers.insert(buffer.data());
        return TRUE;
    }

    std::vector<std::uint64_t> m_reads;
    std::set<const void*> m_buffers;

private:
    std::uint64_t m_size;
    char m_fill;
};

class HttpRequestTest : public UploadFixture {};

TEST_F(HttpRequestTest, FailedStatusesAreRetriedUntilASuccessOrTheAttemptsRunOut)
{
    struct Case {
        std::vector<ScriptedReply> script;
        int attempts;
        BOOL result;
        size_t requests;
        DWORD status;
    };
    const std::vector<ScriptedReply> nineFailures(9, ScriptedReply{500, "busy"});
    std::vector<ScriptedReply> tenth = nineFailures;
    tenth.push_back({200, "done"});
    // The tenth reply is the success, so ten attempts reach it and nine end on the last 500. A 204
    // counts as success although it has no body. The single 404 answers three attempts, since the
    // server repeats its last reply once the script is used up.
    const Case cases[] = {
        {tenth, 10, TRUE, 10, 200},
        {tenth, 9, FALSE, 9, 500},
        {{{204, ""}}, 10, TRUE, 1, 204},
        {{{404, "missing"}}, 3, FALSE, 3, 404},
    };
    for (const Case& each : cases) {
        ScriptedHttpServer server(each.script);
        PlainRequest request(server.Server(), each.attempts);
        EXPECT_EQ(request.Perform(), each.result) << each.status;
        EXPECT_EQ(server.Requests().size(), each.requests);
        EXPECT_EQ(request.GetStatusCode(), each.status);
    }
}

TEST_F(HttpRequestTest, AConnectionDroppedUnansweredIsCalledAgainUpToTheCallTriesOfAnAttempt)
{
    struct Case {
        std::vector<ScriptedReply> script;
        int attempts;
        int callTries;
        BOOL result;
        size_t requests;
    };
    // Status 0 in the script makes the server close the connection without a reply.
    const ScriptedReply dropped{0, ""};
    const ScriptedReply done{200, "done"};
    // With four tries an attempt survives two drops, and the third call succeeds. Four drops use
    // up a single attempt; given a second one, the fifth call is its first and succeeds. An
    // answered 500 is not called again within its attempt, so the last case stops after one
    // request.
    const Case cases[] = {
        {{dropped, dropped, done}, 1, 4, TRUE, 3},
        {{dropped, dropped, dropped, dropped, done}, 1, 4, FALSE, 4},
        {{dropped, dropped, dropped, dropped, done}, 2, 4, TRUE, 5},
        {{dropped, done}, 1, 1, FALSE, 1},
        {{{500, "busy"}, done}, 1, 4, FALSE, 1},
    };
    for (const Case& each : cases) {
        ScriptedHttpServer server(each.script);
        PlainRequest request(server.Server(), each.attempts);
        request.m_callTries = each.callTries;
        request.AddStringPart(u"body");
        EXPECT_EQ(request.Perform(), each.result) << each.requests;
        const std::vector<RecordedRequest> requests = server.Requests();
        EXPECT_EQ(requests.size(), each.requests);
        // A repeated call must send the body from its start again, so the parts have to be
        // readable more than once.
        for (const RecordedRequest& sent : requests)
            EXPECT_EQ(sent.body, "body");
    }
}

TEST_F(HttpRequestTest, AChallengeIsAnsweredOnceWithTheSameHeaders)
{
    ScriptedHttpServer server({{401, "who"}, {200, "ok"}});
    PlainRequest request(server.Server());
    // The text is a finished header line and brings its own line end.
    request.m_headers = u"X-Lumivault-Test: one\r\n";
    request.m_userName = u"user";
    request.m_password = u"secret";
    request.AddStringPart(u"body");
    EXPECT_TRUE(request.Perform());
    const std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    // The credentials are held back until the server asks for them.
    EXPECT_EQ(requests[0].HeaderCount("Authorization"), 0);
    // The Basic scheme joins name and password with a colon and encodes the result in Base64.
    EXPECT_EQ(requests[1].Header("Authorization"), "Basic dXNlcjpzZWNyZXQ=");
    for (const RecordedRequest& each : requests) {
        EXPECT_EQ(each.line, "POST /plain?x=1 HTTP/1.1");
        EXPECT_EQ(each.Header("User-Agent"), "Lumivault");
        EXPECT_EQ(each.Header("Accept"), "*/*");
        // Answering the challenge sends the request again, and the extra header must not be added
        // a second time.
        EXPECT_EQ(each.HeaderCount("X-Lumivault-Test"), 1);
        EXPECT_EQ(each.body, "body");
    }
}

TEST_F(HttpRequestTest, WithoutCredentialsAChallengeSendsNone)
{
    // With no user name there is nothing to answer the 401 with. It counts as a failed attempt,
    // and the next one gets the 200.
    ScriptedHttpServer server({{401, "who"}, {200, "ok"}});
    PlainRequest request(server.Server());
    EXPECT_TRUE(request.Perform());
    for (const RecordedRequest& each : server.Requests())
        EXPECT_EQ(each.HeaderCount("Authorization"), 0);
}

TEST_F(HttpRequestTest, ABodyAboveTheSizeLimitOpensNoConnection)
{
    // The limit is inclusive: a body of four bytes passes with a limit of 4 and is refused with 3.
    // The refusal comes before connecting, so the server counts no connection.
    for (const std::uint64_t limit : {std::uint64_t{4}, std::uint64_t{3}}) {
        ScriptedHttpServer server({{200, "ok"}});
        PlainRequest request(server.Server());
        request.AddStringPart(u"four");
        request.m_sizeLimit = limit;
        request.m_sizeLimitOn = TRUE;
        EXPECT_EQ(request.Perform(), limit == 4 ? TRUE : FALSE);
        EXPECT_EQ(server.Connections(), limit == 4 ? 1 : 0);
    }
}

TEST_F(HttpRequestTest, PartsGoOutInSlicesOfSixtyFourKibibytesThroughOneBuffer)
{
    ScriptedHttpServer server({{200, "ok"}});
    PlainRequest request(server.Server());
    // Three sizes around the slice: an exact multiple must not lead to an empty fourth read, one
    // byte over needs a second read of a single byte, and an empty part is not read at all.
    Kernel::CPtr<RecordingData> exact(new RecordingData(3 * 65536, 'a'));
    Kernel::CPtr<RecordingData> oneOver(new RecordingData(65537, 'b'));
    Kernel::CPtr<RecordingData> empty(new RecordingData(0, 'c'));
    request.m_parts = {exact, oneOver, empty};
    EXPECT_TRUE(request.Perform());
    EXPECT_EQ(exact->m_reads, (std::vector<std::uint64_t>{65536, 65536, 65536}));
    EXPECT_EQ(oneOver->m_reads, (std::vector<std::uint64_t>{65536, 1}));
    EXPECT_TRUE(empty->m_reads.empty());
    std::set<const void*> buffers = exact->m_buffers;
    buffers.insert(oneOver->m_buffers.begin(), oneOver->m_buffers.end());
    // The addresses from both parts fall together into one, so the slices went through one buffer
    // instead of a new one for each part.
    EXPECT_EQ(buffers.size(), 1u);
    const std::vector<RecordedRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].body, std::string(3 * 65536, 'a') + std::string(65537, 'b'));
    // The sum of the parts, 3 * 65536 + 65537, is announced as a length in advance.
    EXPECT_EQ(requests[0].Header("Content-Length"), std::to_string(4 * 65536 + 1));
}

TEST_F(HttpRequestTest, AFilePartIsSentWholeAndAMissingFileIsRefused)
{
    // 70000 bytes take two slices, and the factor 7 brings up every byte value, zero included.
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7);
    Kernel::CPtr<HttpRequestFileData> file(new HttpRequestFileData);
    ASSERT_TRUE(file->Set(File("photo.jpg", bytes)));
    EXPECT_EQ(file->GetSize(), bytes.size());
    ScriptedHttpServer server({{200, "ok"}});
    PlainRequest request(server.Server());
    request.m_parts = {file};
    EXPECT_TRUE(request.Perform());
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].body, bytes);

    // Set reports the missing file at once, and the part then has size 0, so a caller can stop
    // before sending.
    Kernel::CPtr<HttpRequestFileData> missing(new HttpRequestFileData);
    EXPECT_FALSE(missing->Set(File("photo.jpg", "x") + u".gone"));
    EXPECT_EQ(missing->GetSize(), 0u);
}

TEST_F(HttpRequestTest, ValidRangesLieWithinThePart)
{
    Kernel::CPtr<HttpRequestStringData> part(new HttpRequestStringData);
    part->Set(u"0123456789");
    struct Case {
        std::uint64_t first, last;
        BOOL valid;
    };
    // The part has ten bytes and both ends count, so 9 is the highest valid end. A range of one
    // byte is valid, one that runs backwards is not. ReadRange makes the same check itself, so a
    // bad range is refused there too.
    for (const Case& each : {Case{0, 9, TRUE}, Case{5, 5, TRUE}, Case{5, 4, FALSE}, Case{0, 10, FALSE},
                             Case{10, 10, FALSE}}) {
        EXPECT_EQ(part->IsValidRange(each.first, each.last), each.valid) << each.first << "-" << each.last;
        std::vector<char> buffer;
        EXPECT_EQ(part->ReadRange(each.first, each.last, buffer), each.valid);
    }
    std::vector<char> buffer;
    ASSERT_TRUE(part->ReadRange(3, 5, buffer));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "345");
}

TEST_F(HttpRequestTest, TheReplyTextIsUtf8CutAtAZeroByte)
{
    // The explicit length carries the zero byte into the string; built from the literal alone, it
    // would end there. The reply text stops at that byte, and the two bytes of the umlaut become
    // one character.
    ScriptedHttpServer server({{200, std::string("Z\xC3\xBCrich\0rest", 11)}});
    PlainRequest request(server.Server());
    EXPECT_TRUE(request.Perform());
    EXPECT_EQ(request.GetReplyText(), CString(u"Zürich"));
    EXPECT_NE(request.GetReplyHeaders().Find(u"HTTP/1.1 200"), -1);
}

TEST_F(HttpRequestTest, EndpointsAreHttpsExceptOnLoopbackAndMalformedServersAreRefused)
{
    struct Case {
        const char16_t* server;
        const char* url; // empty: refused
    };
    const Case cases[] = {
        {u"api.example.org", "https://api.example.org:443/x"},
        {u"api.example.org:8443", "https://api.example.org:8443/x"},
        {u"127.0.0.1:8080", "http://127.0.0.1:8080/x"},
        {u"localhost", "http://localhost:443/x"},
        {u"[::1]:81", "http://[::1]:81/x"},
        {u"127.0.0.2:81", "https://127.0.0.2:81/x"},
        {u"", ""},
        {u"host/path", ""},
        {u"host:0", ""},
        {u"host:65536", ""},
        {u"host:", ""},
        {u"user@host", ""},
        {u"[::1", ""},
    };
    for (const Case& each : cases) {
        HttpEndpoint endpoint;
        const BOOL parsed = endpoint.Parse(each.server, 443);
        EXPECT_EQ(parsed, *each.url != 0) << CString(each.server);
        if (parsed) {
            // Url puts the slash before the object if it is missing.
            EXPECT_EQ(endpoint.Url(u"x"), each.url);
        }
    }
}

TEST_F(HttpRequestTest, ARequestWithoutAServerFailsAtOnce)
{
    PlainRequest request("");
    // The request has ten attempts by default. The bound of one second shows that they are not
    // spent waiting when there is no server.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(request.Perform());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(HttpRequestTest, BoundariesAreNewEveryTimeAndTheClosingDelimiterEndsTheBody)
{
    const CString first = HttpRequest::MakeBoundary();
    const CString second = HttpRequest::MakeBoundary();
    EXPECT_NE(first, second);
    for (const CString& boundary : {first, second}) {
        // Two GUID texts of 38 characters, braces included, stand between two runs of 18
        // asterisks: 18 + 38 + 38 + 18 = 112. The second GUID therefore begins at 56.
        ASSERT_EQ(boundary.GetLength(), 112);
        EXPECT_EQ(boundary.Left(18), CString(u'*', 18));
        EXPECT_EQ(boundary.Right(18), CString(u'*', 18));
        GUID guid;
        EXPECT_TRUE(GuidFromString(boundary.Mid(18, 38), guid));
        EXPECT_TRUE(GuidFromString(boundary.Mid(56, 38), guid));
        // The GUID digits are in capitals; converting them again must change nothing.
        EXPECT_EQ(boundary.Mid(18, 76), CString(boundary.Mid(18, 76)).MakeUpper());
    }
    CString closing;
    EXPECT_TRUE(HttpRequest::MakeClosingDelimiter(u"b", closing));
    // The two dashes after the boundary tell the closing delimiter from one that opens another
    // part.
    EXPECT_EQ(closing, CString(u"\r\n--b--\r\n"));
}

TEST_F(HttpRequestTest, Md5FollowsTheRfcTestSuiteOverUtf8)
{
    struct Case {
        const char16_t* text;
        const char16_t* digest;
    };
    const Case cases[] = {
        {u"", u"d41d8cd98f00b204e9800998ecf8427e"},
        {u"a", u"0cc175b9c0f1b6a831c399e269772661"},
        {u"abc", u"900150983cd24fb0d6963f7d28e17f72"},
        {u"message digest", u"f96b697d7cb7938d525a2f31aaf161d0"},
        {u"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         u"57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Case& each : cases)
        EXPECT_EQ(MD5::HexDigest(each.text), CString(each.digest)) << CString(each.text);
    // The text has to be turned into UTF-8 before it is digested. Hashing the 16-bit units would
    // give a different result, even for plain letters.
    EXPECT_EQ(MD5::HexDigest(u"Zürich"), CString::FromUtf8(Md5Hex("Z\xC3\xBCrich")));
}

TEST_F(HttpRequestTest, ParametersSortByKeyOrdinallyAndKeepTheOrderOfEqualKeys)
{
    // Ordinal order puts capitals before the underscore and the underscore before small letters,
    // so B comes first, far from b. The two entries with key a keep their order, 2 before 4.
    CStringPairVector pairs = {{u"b", u"1"}, {u"a", u"2"}, {u"B", u"3"}, {u"a", u"4"}, {u"_", u"5"}};
    CStringPairVectorSort(TRUE).Sort(TRUE, pairs);
    CString order;
    for (const CStringPair& pair : pairs)
        order += pair.first + pair.second;
    EXPECT_EQ(order, CString(u"B3_5a2a4b1"));
    // FALSE in the constructor turns the order round, so b, the highest key, leads with its value
    // 1.
    CStringPairVectorSort(FALSE).Sort(TRUE, pairs);
    EXPECT_EQ(pairs.front().second, CString(u"1"));
}

TEST_F(HttpRequestTest, TlsIsTrustedOnlyThroughTheConfiguredAuthority)
{
    TestSupport::TestCertificates certificates;
    // The certificate is made for the address the server listens on, so the only difference
    // between the two passes is the authority file.
    ASSERT_TRUE(TestSupport::TestCertificates::Make(m_folder.Path(), "127.0.0.2", certificates));
    TestSupport::ScriptedHttpServerOptions options;
    options.address = "127.0.0.2"; // a loopback address that still takes the https rule
    options.certificateFile = certificates.certificateFile.string();
    options.keyFile = certificates.keyFile.string();
    ScriptedHttpServer server({{200, "secure"}}, options);
    ASSERT_NE(server.Port(), 0);
    // The first pass has no authority for the certificate and must fail; the second names it and
    // gets the reply. With one attempt each, a single recorded request shows that the first pass
    // broke off before sending any.
    for (const bool trusted : {false, true}) {
        PlainRequest request(server.Server(), 1);
        if (trusted)
            request.m_limits.caBundle = CString::FromUtf8(certificates.authorityFile.string());
        EXPECT_EQ(request.Perform(), trusted ? TRUE : FALSE);
        EXPECT_EQ(request.GetReplyText(), trusted ? CString(u"secure") : CString());
    }
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST_F(HttpRequestTest, AServerThatNeverAnswersIsLeftOnceTheLowSpeedLimitRunsOut)
{
    TestSupport::ScriptedHttpServerOptions options;
    // The server takes connections but does not answer, so only the client's own limit can end the
    // call.
    options.silent = true;
    ScriptedHttpServer server({}, options);
    PlainRequest request(server.Server(), 2);
    // One second without progress ends a call. Two attempts therefore take about two seconds, well
    // inside the ten allowed, and open one connection each.
    request.m_limits.lowSpeedSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(request.Perform());
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_EQ(server.Connections(), 2);
}

} // namespace
