/*
 * Asks a server for the latest version with one blocking HTTP GET and compares dotted version
 * numbers. Ask builds the address, gathers the body through Collect, cuts out its first line and
 * accepts it only if IsVersion does. The same check is what lets IsLater split a version into
 * numbers without handling errors, so text from elsewhere needs to pass IsVersion before it is
 * compared.
 */
#include "outside/update/UpdateServer.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr long ConnectSeconds = 5;
// Bounds the whole request, connecting and redirects included, so this is also about the longest a
// caller waits.
constexpr long TransferSeconds = 15;
constexpr long MaxRedirects = 3;
constexpr int MaxVersionParts = 4;
// Nine digits reach at most 999999999, which fits a 32-bit long, so Parts cannot overflow on a
// version that passed IsVersion.
constexpr int MaxPartDigits = 9;

// Collects the answer, refusing one longer than a version can be.
size_t Collect(char* data, size_t size, size_t count, void* user)
{
    auto* answer = static_cast<std::string*>(user);
    const size_t bytes = size * count;
    // libcurl may deliver the body in several pieces, so the limit is tested against the sum so
    // far; exactly MaxAnswerBytes is still accepted.
    if (answer->size() + bytes > UpdateServer::MaxAnswerBytes)
        return 0; // ends the transfer with a write error
    answer->append(data, bytes);
    return bytes;
}

// Splits "6.0.2" into 6, 0 and 2. It checks nothing: the text must hold only digits and dots, with
// parts short enough for a long.
std::vector<long> Parts(const CString& version)
{
    std::vector<long> parts;
    long part = 0;
    for (int i = 0; i < version.GetLength(); ++i) {
        if (version[i] == u'.') {
            parts.push_back(part);
            part = 0;
        } else {
            part = part * 10 + (version[i] - u'0');
        }
    }
    parts.push_back(part);
    return parts;
}

std::string Escaped(CURL* curl, const CString& text)
{
    const std::string utf8 = text.ToUtf8();
    // The escaped text is libcurl's allocation and has to go back through curl_free. A failed
    // escape yields an empty string, so the parameter is sent without a value.
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(curl, utf8.c_str(), static_cast<int>(utf8.size())), &curl_free);
    return escaped ? std::string(escaped.get()) : std::string();
}

// The first line of the answer, without its line end and surrounding blanks.
CString FirstLine(const std::string& answer)
{
    std::string line = answer.substr(0, answer.find_first_of("\r\n"));
    const size_t first = line.find_first_not_of(" \t");
    const size_t last = line.find_last_not_of(" \t");
    // "6.0.2 \r\nnotes" gives "6.0.2". A blank first line gives an empty string, which IsVersion
    // then refuses.
    return first == std::string::npos ? CString() : CString::FromUtf8(line.substr(first, last - first + 1));
}

} // namespace

UpdateServer::UpdateServer(const CString& endpoint) : m_endpoint(endpoint) {}

bool UpdateServer::IsVersion(const CString& text)
{
    int parts = 1;
    int digits = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c == u'.') {
            // The digit count belongs to the part just ended, so ".5" and "6..0" fail here, while
            // "6." and an empty text fail at the final return.
            if (digits == 0 || ++parts > MaxVersionParts)
                return false;
            digits = 0;
        } else if (c >= u'0' && c <= u'9') {
            if (++digits > MaxPartDigits)
                return false;
        } else {
            return false;
        }
    }
    return digits > 0;
}

bool UpdateServer::IsLater(const CString& later, const CString& earlier)
{
    std::vector<long> a = Parts(later);
    std::vector<long> b = Parts(earlier);
    a.resize(std::max(a.size(), b.size()), 0);
    b.resize(a.size(), 0);
    // Vectors compare element by element as numbers, so 6.0.10 is later than 6.0.9. The zero
    // padding makes 6.1 and 6.1.0 equal; without it the longer one would count as later.
    return a > b;
}

UpdateAnswer UpdateServer::Ask(const CString& product, const CString& version) const
{
    UpdateAnswer result;
    // The outcome still has its initial value, NoServer.
    if (m_endpoint.IsEmpty())
        return result;
    // Set ahead of the transfer so that each early return below reports a failure to reach the
    // server unless it says otherwise.
    result.outcome = UpdateAnswer::Unreachable;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        result.problem = u"the transfer could not start";
        return result;
    }
    const std::string endpoint = m_endpoint.ToUtf8();
    // An endpoint that already carries a query is extended with "&" instead of starting a second
    // one.
    const std::string url = endpoint + (endpoint.find('?') == std::string::npos ? "?" : "&") +
                            "product=" + Escaped(curl.get(), product) + "&version=" + Escaped(curl.get(), version);
    std::string answer;
    char error[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    // Only the web's own schemes, also after a redirect: the address is a setting, not a command.
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, MaxRedirects);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, ConnectSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, TransferSeconds);
    // Keeps libcurl from using signals for its timeouts, which would be unsuitable in a program
    // with several threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // An HTTP status of 400 or more becomes a transfer error, so an error page is never parsed as
    // a version.
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, error);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &answer);
    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_WRITE_ERROR) { // the server spoke, at more length than a version takes
        result.outcome = UpdateAnswer::Unreadable;
        return result;
    }
    if (code != CURLE_OK) {
        // libcurl does not fill the buffer for every error; the general text for the code stands
        // in when it is empty.
        result.problem = CString::FromUtf8(error[0] != 0 ? error : curl_easy_strerror(code));
        return result;
    }
    const CString latest = FirstLine(answer);
    if (!IsVersion(latest)) {
        result.outcome = UpdateAnswer::Unreadable;
        return result;
    }
    result.outcome = UpdateAnswer::Found;
    result.latest = latest;
    return result;
}
