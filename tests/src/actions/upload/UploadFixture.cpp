/*
 * Writes the settings that point a test's machine at a scripted server, and takes recorded
 * requests apart for checking. MachineFor composes the setting lines and hands them to Machine,
 * which stores them before creating the machine. On the reading side, ParseForm turns form text
 * into pairs for Keys and Value, while Parts splits a multipart body into pieces whose names
 * PartName reads.
 */
#include "tests/src/actions/upload/UploadFixture.h"

#include <openssl/evp.h>

#include <cstdio>

// The hive is written first, so the settings are in place when the LocalMachine is constructed.
// The lines land directly under the Upload key.
std::unique_ptr<LocalMachine> UploadFixture::Machine(const std::string& uploadLines)
{
    WriteMachineHive(MachineKey("Upload") + uploadLines);
    return std::make_unique<LocalMachine>();
}

// Every service's server setting gets the same host, so one scripted server can stand in for
// whichever service the test uses. Extra lines go last and need the same form, a quoted name, =sz:
// and a quoted value, ending in a newline.
std::unique_ptr<LocalMachine> UploadFixture::MachineFor(const TestSupport::ScriptedHttpServer& server,
                                                        const std::string& moreLines)
{
    const std::string host = server.Server();
    return Machine("\"Facebook Server\"=sz:\"" + host + "\"\n\"Flickr Server\"=sz:\"" + host +
                   "\"\n\"YouTube Ticket Server\"=sz:\"" + host + "\"\n\"YouTube Upload Server\"=sz:\"" + host +
                   "\"\n\"Facebook Application Key\"=sz:\"" + FacebookKey + "\"\n\"Facebook Application Secret\"=sz:\"" +
                   FacebookSecret + "\"\n\"Flickr Application Key\"=sz:\"" + FlickrKey +
                   "\"\n\"Flickr Application Secret\"=sz:\"" + FlickrSecret +
                   "\"\n\"YouTube Developer Key\"=sz:\"dev-key\"\n\"YouTube Client ID\"=sz:\"client-id\"\n" + moreLines);
}

CString UploadFixture::File(const std::string& name, const std::string& bytes) const
{
    return CString::FromUtf8(m_folder.Write(name, bytes).string());
}

std::string UploadFixture::Md5Hex(const std::string& text)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    // Room for two hex digits and the closing zero. The format pads, so a byte of 10 gives 0a and
    // the text keeps two digits per byte.
    char two[3];
    for (unsigned int i = 0; i < length; ++i) {
        std::snprintf(two, sizeof(two), "%02x", digest[i]);
        hex += two;
    }
    return hex;
}

// Turns a+b%26c into "a b&c". A percent sign without two characters after it is kept as it stands;
// the two characters must be hex digits, as std::stoi throws when it finds none.
std::string UploadFixture::FormDecode(const std::string& text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+')
            decoded += ' ';
        else if (text[i] == '%' && i + 2 < text.size()) {
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else
            decoded += text[i];
    }
    return decoded;
}

// Splits before decoding, so an encoded & or = stays inside its value: a=1&b=x%3Dy&c gives (a, 1),
// (b, x=y) and (c, empty). Order and duplicates are kept, and empty text gives no pairs.
FormPairs UploadFixture::ParseForm(const std::string& text)
{
    FormPairs pairs;
    size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find('&', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string pair = text.substr(start, end - start);
        const size_t equals = pair.find('=');
        pairs.emplace_back(FormDecode(pair.substr(0, equals)),
                           equals == std::string::npos ? std::string() : FormDecode(pair.substr(equals + 1)));
        // At the last pair end is the text's size, so start moves past it and the loop ends.
        start = end + 1;
    }
    return pairs;
}

std::vector<std::string> UploadFixture::Keys(const FormPairs& pairs)
{
    std::vector<std::string> keys;
    for (const auto& pair : pairs)
        keys.push_back(pair.first);
    return keys;
}

// Returns the first match. A missing key looks the same as an empty value; Keys tells them apart.
std::string UploadFixture::Value(const FormPairs& pairs, const std::string& key)
{
    for (const auto& pair : pairs) {
        if (pair.first == key)
            return pair.second;
    }
    return {};
}

std::vector<BodyPart> UploadFixture::Parts(const TestSupport::RecordedRequest& request)
{
    const std::string type = request.Header("Content-Type");
    // Skips the nine characters of boundary= and takes the rest of the header, so the boundary has
    // to be its last parameter.
    std::string boundary = type.substr(type.find("boundary=") + 9);
    if (!boundary.empty() && boundary.front() == '"')
        boundary = boundary.substr(1, boundary.size() - 2);
    const std::string delimiter = "--" + boundary;
    std::vector<BodyPart> parts;
    size_t at = request.body.find(delimiter);
    while (at != std::string::npos) {
        const size_t start = at + delimiter.size();
        // Two dashes right after the delimiter mark the end of the body.
        if (request.body.compare(start, 2, "--") == 0)
            break;
        // The line break before a delimiter belongs to the delimiter. Leaving it out of the
        // content is what makes byte-for-byte comparisons possible.
        const size_t next = request.body.find("\r\n" + delimiter, start);
        const std::string whole = request.body.substr(start + 2, next - start - 2);
        const size_t headEnd = whole.find("\r\n\r\n");
        // The headers keep the line break of their last line; the content starts after the blank
        // line.
        parts.push_back({whole.substr(0, headEnd + 2), whole.substr(headEnd + 4)});
        // Steps over the line break, so at points to the next delimiter's dashes.
        at = next == std::string::npos ? next : next + 2;
    }
    return parts;
}

// Reads up to the closing quote of the first name=" in the headers, which is six characters long;
// without one the result is empty.
std::string UploadFixture::PartName(const BodyPart& part)
{
    const size_t at = part.headers.find("name=\"");
    if (at == std::string::npos)
        return {};
    return part.headers.substr(at + 6, part.headers.find('"', at + 6) - at - 6);
}
