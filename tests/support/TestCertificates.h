#pragma once
// A throwaway certificate authority and a server certificate it signed for one IP address, written
// as PEM files into a folder of the test's: what a TLS test server speaks with and what a client
// must be told to trust.
#include <filesystem>
#include <string>

namespace TestSupport {

struct TestCertificates {
    std::filesystem::path authorityFile;   // the authority's certificate
    std::filesystem::path certificateFile; // the server's certificate
    std::filesystem::path keyFile;         // the server's private key

    // False when OpenSSL could not make or write them.
    static bool Make(const std::filesystem::path& folder, const std::string& ipAddress, TestCertificates& out);
};

} // namespace TestSupport
