#pragma once
// ShortDatePartOrder: the order of the day, month and year parts of short dates (0 day, 1 month,
// 2 year), taken from the user locale's short-date format; day, month, year when that format does
// not name exactly three parts.
#include "platform/core/CString.h"

#include <array>

using DatePartOrder = std::array<int, 3>;

enum DatePart { DatePartDay = 0, DatePartMonth = 1, DatePartYear = 2 };

// The order a short-date format gives, or day, month, year.
DatePartOrder ParseShortDatePartOrder(const CString& format);
// Read from the locale on first use.
const DatePartOrder& ShortDatePartOrder();
// For a locale read again, and for tests.
void SetShortDatePartOrder(const DatePartOrder& order);
