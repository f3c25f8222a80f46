#include "src/slideshow/FormatTime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

CString FormatTime(double seconds, int decimals)
{
    const char* sign = seconds < 0 ? "-" : "";
    const double magnitude = std::fabs(seconds);
    // Beyond nine places the count of units would not fit 64 bits.
    const int places = decimals < 0 ? 7 : std::min(decimals, 9);
    const double scale = std::pow(10.0, places);
    // Whole units of the scale, halves rounded up, so 59.995 s at two decimals is 1:00.00.
    const std::int64_t total = static_cast<std::int64_t>(std::floor(magnitude * scale + 0.5));
    const std::int64_t perSecond = static_cast<std::int64_t>(scale);
    const std::int64_t hours = total / (3600 * perSecond);
    const std::int64_t minutes = total / (60 * perSecond) % 60;
    const double rest = static_cast<double>(total % (60 * perSecond)) / scale;
    const char* pad = rest < 10 ? "0" : "";
    char text[96];
    if (decimals < 0)
        std::snprintf(text, sizeof text, "%s%01lld:%02lld:%s%.7g", sign, static_cast<long long>(hours),
                      static_cast<long long>(minutes), pad, rest);
    else
        std::snprintf(text, sizeof text, "%s%01lld:%02lld:%s%.*f", sign, static_cast<long long>(hours),
                      static_cast<long long>(minutes), pad, decimals, rest);
    return CString::FromUtf8(text);
}
