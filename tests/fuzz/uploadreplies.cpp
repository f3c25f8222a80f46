// Arbitrary bytes as a web service's reply to each of the upload clients' requests: a server of
// the process's own on a loopback address answers with them, and the request reads its values
// out of the reply as it does from the service. The first byte chooses the request.
#include "ScratchFile.h"
#include "src/actions/upload/FacebookAuthenticateRequest.h"
#include "src/actions/upload/FacebookCreateAlbumRequest.h"
#include "src/actions/upload/FacebookCreateSessionRequest.h"
#include "src/actions/upload/FacebookFileUploadRequest.h"
#include "src/actions/upload/FacebookGetAlbumsRequest.h"
#include "src/actions/upload/FlickrAuthenticateRequest.h"
#include "src/actions/upload/FlickrFileUploadRequest.h"
#include "src/actions/upload/FlickrFrobRequest.h"
#include "src/actions/upload/YouTubeLoginRequest.h"
#include "src/settings/LocalMachine.h"
#include "tests/support/ScriptedHttpServer.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

// The services' replies are a few kilobytes; a list of albums a few dozen.
constexpr std::size_t LargestInput = 1u << 16;

const LocalMachine& Machine()
{
    static const LocalMachine* machine = new LocalMachine;
    return *machine;
}

const CString& Photo()
{
    static const std::uint8_t Jpeg[] = {0xFF, 0xD8, 0xFF, 0xD9};
    static const CString path = FuzzScratch::WriteScratchFile("photo.jpg", Jpeg, sizeof Jpeg);
    return path;
}

using MakeRequest = std::function<std::unique_ptr<HttpRequest>()>;

const MakeRequest Requests[] = {
    [] { return std::make_unique<FacebookAuthenticateRequest>(Machine()); },
    [] { return std::make_unique<FacebookCreateSessionRequest>(Machine(), u"token"); },
    [] { return std::make_unique<FacebookGetAlbumsRequest>(Machine(), CString(u"1234"), u"key", u"secret"); },
    [] {
        return std::make_unique<FacebookGetAlbumsRequest>(Machine(), std::vector<CString>{u"1", u"2"}, u"key",
                                                          u"secret");
    },
    [] { return std::make_unique<FacebookCreateAlbumRequest>(Machine(), u"key", u"secret", u"Holidays"); },
    [] {
        return std::make_unique<FacebookFileUploadRequest>(Machine(), Photo(), u"photo.jpg", u"key", u"secret",
                                                           FacebookAlbumChoice{TRUE, u"1"});
    },
    [] { return std::make_unique<FlickrFrobRequest>(Machine()); },
    [] { return std::make_unique<FlickrAuthenticateRequest>(Machine(), u"frob"); },
    [] { return std::make_unique<FlickrFileUploadRequest>(Machine(), Photo(), u"photo.jpg", u"token"); },
    [] { return std::make_unique<YouTubeLoginRequest>(Machine(), u"someone@example.org", u"password"); },
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > LargestInput)
        return 0;
    const std::size_t count = sizeof Requests / sizeof Requests[0];
    static TestSupport::ScriptedHttpServer* server = new TestSupport::ScriptedHttpServer({});
    std::unique_ptr<HttpRequest> request = Requests[data[0] % count]();
    server->Rescript({{200, std::string(reinterpret_cast<const char*>(data) + 1, size - 1)}});
    request->m_server = CString::FromUtf8(server->Server());
    request->m_attempts = 1;
    request->Perform();
    return 0;
}
