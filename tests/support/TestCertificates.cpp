/*
 * Makes a two-level certificate chain in memory with OpenSSL and writes it out as PEM. Make
 * generates both keys, builds and signs the authority with its own key, then builds the server
 * certificate with the authority as issuer and signs it with the authority's key. Extensions go in
 * before each signing because the signature covers them. The authority's private key is not
 * written, so it is gone once Make returns.
 */
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace TestSupport {

namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using Certificate = std::unique_ptr<X509, decltype(&X509_free)>;

bool AddExtension(X509* certificate, X509* issuer, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    if (extension == nullptr)
        return false;
    // X509_add_ext appends a copy (-1 means at the end), so the extension is freed whether or not
    // it was added.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for key, named name, issued by issuer (itself when issuer is null); the caller
// signs it once its extensions are in.
Certificate MakeCertificate(EVP_PKEY* key, const char* name, X509* issuer, long serial)
{
    Certificate certificate(X509_new(), &X509_free);
    // The version field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), serial);
    // Valid from an hour ago until a day from now, so a slightly late clock still accepts it.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 86400);
    X509_set_pubkey(certificate.get(), key);
    // This points into the certificate, so adding the entry edits it in place and there is nothing
    // to free. The name must be complete before it is copied as the issuer of a self-issued
    // certificate.
    X509_NAME* subject = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), issuer != nullptr ? X509_get_subject_name(issuer) : subject);
    return certificate;
}

bool WriteCertificate(const std::filesystem::path& path, X509* certificate)
{
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    const bool written = PEM_write_X509(file, certificate) == 1;
    std::fclose(file);
    return written;
}

} // namespace

bool TestCertificates::Make(const std::filesystem::path& folder, const std::string& ipAddress, TestCertificates& out)
{
    Key authorityKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    Key serverKey(EVP_EC_gen("P-256"), &EVP_PKEY_free);
    if (!authorityKey || !serverKey)
        return false;
    Certificate authority = MakeCertificate(authorityKey.get(), "Test Authority", nullptr, 1);
    if (!AddExtension(authority.get(), authority.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(authority.get(), authority.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        X509_sign(authority.get(), authorityKey.get(), EVP_sha256()) == 0)
        return false;
    Certificate server = MakeCertificate(serverKey.get(), ipAddress.c_str(), authority.get(), 2);
    const std::string alternative = "IP:" + ipAddress;
    if (!AddExtension(server.get(), authority.get(), NID_subject_alt_name, alternative.c_str()) ||
        !AddExtension(server.get(), authority.get(), NID_basic_constraints, "CA:FALSE") ||
        X509_sign(server.get(), authorityKey.get(), EVP_sha256()) == 0)
        return false;
    // The paths are set before any file is written; only a true result means that all three files
    // are there.
    out.authorityFile = folder / "authority.pem";
    out.certificateFile = folder / "server.pem";
    out.keyFile = folder / "server-key.pem";
    FILE* keyFile = std::fopen(out.keyFile.c_str(), "w");
    if (keyFile == nullptr)
        return false;
    // With no cipher given the key is written unencrypted, so loading it needs no passphrase.
    const bool keyWritten = PEM_write_PrivateKey(keyFile, serverKey.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1;
    std::fclose(keyFile);
    return keyWritten && WriteCertificate(out.authorityFile, authority.get()) &&
           WriteCertificate(out.certificateFile, server.get());
}

} // namespace TestSupport
