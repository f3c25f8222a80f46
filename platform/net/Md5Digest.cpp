/*
 * Computes the MD5 digest of a byte string in one pass through OpenSSL's EVP interface; without a
 * context the result is sixteen zero bytes.
 */
#include "platform/net/Md5Digest.h"

#include <openssl/evp.h>

#include <memory>

std::array<std::uint8_t, 16> Md5Digest::Of(std::string_view bytes)
{
    std::array<std::uint8_t, 16> digest{};
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned int length = 0;
    if (context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1 &&
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) == 1)
        EVP_DigestFinal_ex(context.get(), digest.data(), &length);
    return digest;
}
