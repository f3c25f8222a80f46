/*
 * Turns the date format of the user's C library locale into a Windows-style pattern, which
 * GetLocaleInfo measures and copies out under the Win32 buffer rules.
 */
#include "platform/core/Locale.h"

#include "platform/core/CString.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>

CString ShortDatePatternFromFormat(const char* format)
{
    CString pattern;
    for (const char* p = format; p != nullptr && *p != 0; ++p) {
        if (*p != '%') {
            // Going through unsigned char keeps a byte above 0x7F from being sign-extended into a
            // 0xFFxx code unit.
            pattern += static_cast<char16_t>(static_cast<unsigned char>(*p));
            continue;
        }
        ++p;
        while (*p == '-' || *p == '_' || *p == '0' || *p == 'E' || *p == 'O')
            ++p; // padding flags and alternative forms
        switch (*p) {
        case 'd': case 'e': pattern += u"dd"; break;
        case 'm': pattern += u"MM"; break;
        case 'y': pattern += u"yy"; break;
        case 'Y': case 'C': pattern += u"yyyy"; break;
        case 'D': pattern += u"MM/dd/yy"; break;
        case 'F': pattern += u"yyyy-MM-dd"; break;
        case '%': pattern += u"%"; break;
        // A format that ends in a lone '%' stops here, before the loop's ++p could step past the
        // terminator.
        case 0: return pattern;
        default: break;
        }
    }
    return pattern;
}

int GetLocaleInfo(LCID, LCTYPE type, LPTSTR buffer, int maxCount)
{
    if (type != LOCALE_SSHORTDATE || maxCount < 0)
        return 0;
    // The user's own setting, read without changing the process's locale.
    locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        user = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
        return 0;
    const CString pattern = ShortDatePatternFromFormat(nl_langinfo_l(D_FMT, user));
    // The string from nl_langinfo_l belongs to the locale, so the locale is freed only once the
    // pattern is built.
    freelocale(user);
    const int needed = pattern.GetLength() + 1;
    // "MM/dd/yyyy" needs 11 with its null. The size query comes before the null test, so buffer
    // may be null for it.
    if (maxCount == 0)
        return needed;
    if (buffer == nullptr || needed > maxCount)
        return 0;
    std::copy_n(pattern.GetString(), pattern.GetLength(), buffer);
    buffer[pattern.GetLength()] = 0;
    return needed;
}
