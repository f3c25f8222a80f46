/*
 * Makes random GUIDs and converts GUIDs to and from their braced text. CreateGuid and
 * GuidFromString both collect 16 bytes in text order and pass them to GuidFromBytes, which alone
 * maps bytes to fields.
 */
#include "platform/core/Guid.h"

#include <sys/random.h>

#include <cerrno>
#include <random>

namespace {

void FillRandom(BYTE* bytes, std::size_t count)
{
    std::size_t done = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal; the loop then
    // asks for the rest.
    while (done < count) {
        const ssize_t got = getrandom(bytes + done, count - done, 0);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
        } else if (got < 0 && errno != EINTR) {
            // Any other error fills the remaining bytes from std::random_device, which also ends
            // the outer loop.
            std::random_device device;
            for (; done < count; ++done)
                bytes[done] = static_cast<BYTE>(device());
        }
    }
}

int HexValue(char16_t ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'a' && ch <= u'f')
        return ch - u'a' + 10;
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return -1;
}

// The GUID whose text form lists these bytes in order.
GUID GuidFromBytes(const BYTE (&bytes)[16])
{
    GUID guid;
    // Most significant byte first on any machine: 12 34 56 78 becomes 0x12345678.
    guid.Data1 = (DWORD{bytes[0]} << 24) | (DWORD{bytes[1]} << 16) | (DWORD{bytes[2]} << 8) | bytes[3];
    guid.Data2 = static_cast<WORD>((bytes[4] << 8) | bytes[5]);
    guid.Data3 = static_cast<WORD>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i)
        guid.Data4[i] = bytes[8 + i];
    return guid;
}

} // namespace

GUID CreateGuid()
{
    BYTE bytes[16];
    FillRandom(bytes, sizeof bytes);
    // Byte 6 is the high byte of Data3; its upper four bits hold the version, so 0xAB becomes
    // 0x4B.
    bytes[6] = static_cast<BYTE>((bytes[6] & 0x0F) | 0x40);
    // The top two bits become binary 10, the standard variant: 0xFF becomes 0xBF.
    bytes[8] = static_cast<BYTE>((bytes[8] & 0x3F) | 0x80);
    return GuidFromBytes(bytes);
}

CString GuidToString(REFGUID guid)
{
    return FormatString(u"{%08lX-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2, guid.Data3,
                        guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
                        guid.Data4[6], guid.Data4[7]);
}

bool GuidFromString(LPCTSTR text, GUID& guid)
{
    guid = GUID_NULL;
    constexpr std::u16string_view pattern = u"{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    if (!text)
        return false;
    const std::u16string_view view(text);
    // Equal lengths keep view[i] in range in the loop below.
    if (view.size() != pattern.size())
        return false;
    BYTE bytes[16] = {};
    int nibble = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'X') {
            if (view[i] != pattern[i])
                return false;
            continue;
        }
        const int value = HexValue(view[i]);
        if (value < 0)
            return false;
        // The high digit comes first: A then 5 gives 0x0A, then 0xA5.
        bytes[nibble / 2] = static_cast<BYTE>((bytes[nibble / 2] << 4) | value);
        ++nibble;
    }
    guid = GuidFromBytes(bytes);
    return true;
}
