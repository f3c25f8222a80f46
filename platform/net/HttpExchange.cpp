/*
 * Carries out one HTTP request on the calling thread through a libcurl easy handle made for that
 * call. Run sets the handle's options from the request and blocks in curl_easy_perform, while
 * PullBody feeds the body out and CollectHeader and CollectBody append to the reply's strings. The
 * handle and the header list sit in owning pointers, so each return path frees them. Calls share
 * nothing but libcurl's global initialisation.
 */
#include "platform/net/HttpExchange.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace {

// libcurl's global state is made once, before the first exchange of any thread.
void InitialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t PullBody(char* buffer, size_t size, size_t count, void* user)
{
    // Abort becomes libcurl's own abort code, which makes curl_easy_perform fail; a count of zero
    // passes through unchanged and ends the body.
    const size_t given = static_cast<HttpBodySource*>(user)->Pull(buffer, size * count);
    return given == HttpBodySource::Abort ? CURL_READFUNC_ABORT : given;
}

size_t CollectBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<std::string*>(user)->append(data, size * count);
    // Any count other than the one given would make libcurl fail the transfer.
    return size * count;
}

// Keeps the header lines of the last reply only: an interim "100 Continue" is dropped.
size_t CollectHeader(char* data, size_t size, size_t count, void* user)
{
    auto* headers = static_cast<std::string*>(user);
    const std::string_view line(data, size * count);
    // A status line opens a new header block: after "HTTP/1.1 100 Continue" and then "HTTP/1.1 200
    // OK", only the second block is left.
    if (line.starts_with("HTTP/"))
        headers->clear();
    headers->append(line);
    return size * count;
}

using HeaderList = std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)>;

// The header block's lines, and an empty Expect so that a body goes out without waiting.
HeaderList HeaderLines(const std::string& block)
{
    curl_slist* list = nullptr;
    size_t start = 0;
    while (start < block.size()) {
        size_t end = block.find("\r\n", start);
        if (end == std::string::npos)
            end = block.size();
        // Empty lines are skipped. libcurl copies the text it is given, so the temporary string
        // may die here.
        if (end > start)
            list = curl_slist_append(list, block.substr(start, end - start).c_str());
        // When the last line has no CR LF, end is the block's size and this step ends the loop.
        start = end + 2;
    }
    list = curl_slist_append(list, "Expect:");
    return HeaderList(list, &curl_slist_free_all);
}

} // namespace

bool HttpExchange::Run(const HttpExchangeRequest& request, HttpExchangeReply& reply)
{
    // The callbacks append, so a reply object used before must be emptied first.
    reply = HttpExchangeReply();
    InitialiseOnce();
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        return false;
    CURL* handle = curl.get();
    // libcurl keeps only a pointer to this list, so it has to live until curl_easy_perform has
    // returned.
    const HeaderList headers = HeaderLines(request.headers);
    curl_easy_setopt(handle, CURLOPT_URL, request.url.c_str());
    if (!request.agent.empty())
        curl_easy_setopt(handle, CURLOPT_USERAGENT, request.agent.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caBundle = request.limits.caBundle.ToUtf8();
    if (!caBundle.empty())
        curl_easy_setopt(handle, CURLOPT_CAINFO, caBundle.c_str());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, request.limits.connectSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, request.limits.lowSpeedBytes);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, request.limits.lowSpeedSeconds);
    // Keeps libcurl from using signals for its time-outs, which would not suit a program with
    // several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HTTPHEADER, headers.get());
    const std::string userName = request.userName.ToUtf8();
    const std::string password = request.password.ToUtf8();
    if (!userName.empty() || !password.empty()) {
        curl_easy_setopt(handle, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(handle, CURLOPT_USERNAME, userName.c_str());
        curl_easy_setopt(handle, CURLOPT_PASSWORD, password.c_str());
    }
    if (request.get) {
        curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(handle, CURLOPT_POST, 1L);
        // Without a body source the announced length is zero, whatever the request says.
        const std::uint64_t length = request.body != nullptr ? request.length : 0;
        curl_easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(length));
        if (request.body != nullptr) {
            curl_easy_setopt(handle, CURLOPT_READFUNCTION, &PullBody);
            curl_easy_setopt(handle, CURLOPT_READDATA, request.body);
        } else {
            // An explicit empty body keeps libcurl from falling back to its default read callback,
            // which reads standard input.
            curl_easy_setopt(handle, CURLOPT_POSTFIELDS, "");
        }
    }
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &reply.headers);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CollectBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &reply.body);
    const CURLcode result = curl_easy_perform(handle);
    if (result != CURLE_OK) {
        // Only these three results ask for a retry; a refused connection or a time-out leaves the
        // flag false.
        reply.retryAsked = result == CURLE_GOT_NOTHING || result == CURLE_SEND_ERROR || result == CURLE_RECV_ERROR;
        return false;
    }
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &reply.status);
    reply.answered = reply.status != 0;
    return reply.answered;
}
