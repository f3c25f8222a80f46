#pragma once
// The upload requests' test ground: machine settings the test writes (the services' hosts pointing
// at a scripted server of its own, test keys), and readers of what the server received.
#include "src/settings/LocalMachine.h"

#include "tests/src/settings/SettingsFixture.h"
#include "tests/support/ScriptedHttpServer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

using FormPairs = std::vector<std::pair<std::string, std::string>>;

// One part of a multipart body: its header lines and its content.
struct BodyPart {
    std::string headers;
    std::string content;
};

class UploadFixture : public SettingsFixture {
protected:
    // The machine settings with the given lines below "Upload" (each a whole "name"=type:value line).
    std::unique_ptr<LocalMachine> Machine(const std::string& uploadLines);
    // Settings that send every service to server, with the test's keys.
    std::unique_ptr<LocalMachine> MachineFor(const TestSupport::ScriptedHttpServer& server,
                                             const std::string& moreLines = "");

    // A file of the test's folder holding bytes; its path as the requests take it.
    CString File(const std::string& name, const std::string& bytes) const;

    static std::string Md5Hex(const std::string& text);
    static std::string FormDecode(const std::string& text);
    // "a=1&b=2" as its decoded pairs in order.
    static FormPairs ParseForm(const std::string& text);
    static std::vector<std::string> Keys(const FormPairs& pairs);
    static std::string Value(const FormPairs& pairs, const std::string& key);
    // The parts between the boundaries of a multipart body (its boundary read from the header).
    static std::vector<BodyPart> Parts(const TestSupport::RecordedRequest& request);
    // The name="..." of a part's Content-Disposition.
    static std::string PartName(const BodyPart& part);

    static constexpr const char* FacebookKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* FacebookSecret = "fedcba9876543210fedcba9876543210";
    static constexpr const char* FlickrKey = "00112233445566778899aabbccddeeff";
    static constexpr const char* FlickrSecret = "a1b2c3d4e5f60718";
};
