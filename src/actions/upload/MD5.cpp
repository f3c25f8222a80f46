/*
 * Writes each byte of the digest as two digits, high half first: 0x3A becomes "3a", and 16 bytes
 * become 32 characters.
 */
#include "src/actions/upload/MD5.h"

#include "platform/net/Md5Digest.h"

CString MD5::HexDigest(const CString& text)
{
    static constexpr char16_t Digits[] = u"0123456789abcdef";
    CString hex;
    for (const std::uint8_t byte : Md5Digest::Of(text.ToUtf8())) {
        hex.AppendChar(Digits[byte >> 4]);
        hex.AppendChar(Digits[byte & 0x0F]);
    }
    return hex;
}
