/*
 * Derives the part order from the locale's short-date format and holds it in one static object.
 * Stored fills that object on its first call, and SetShortDatePartOrder overwrites it in place, so
 * a reference from ShortDatePartOrder shows later changes too.
 */
#include "src/base/ShortDatePartOrder.h"

#include "platform/core/Locale.h"

namespace {

DatePartOrder ReadLocaleOrder()
{
    TCHAR format[80] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, format, 80) == 0)
        return {DatePartDay, DatePartMonth, DatePartYear};
    return ParseShortDatePartOrder(CString(format));
}

DatePartOrder& Stored()
{
    static DatePartOrder order = ReadLocaleOrder();
    return order;
}

} // namespace

DatePartOrder ParseShortDatePartOrder(const CString& format)
{
    CString lower = format;
    // Formats write the month as "M"; in lower case "M/d/yyyy" gives 1, 0, 2.
    lower.MakeLower();
    DatePartOrder order{};
    int found = 0;
    TCHAR previous = 0;
    for (int i = 0; i < lower.GetLength(); ++i) {
        const TCHAR letter = lower[i];
        const int part = letter == 'd' ? DatePartDay : letter == 'm' ? DatePartMonth : letter == 'y' ? DatePartYear : -1;
        // A run of one letter ("dd", "yyyy") names its part once.
        if (part >= 0 && letter != previous) {
            // order has three slots, so a fourth run must leave before the write below.
            if (found == 3)
                return {DatePartDay, DatePartMonth, DatePartYear};
            order[found++] = part;
        }
        previous = letter;
    }
    if (found != 3)
        return {DatePartDay, DatePartMonth, DatePartYear};
    return order;
}

const DatePartOrder& ShortDatePartOrder()
{
    return Stored();
}

void SetShortDatePartOrder(const DatePartOrder& order)
{
    Stored() = order;
}
