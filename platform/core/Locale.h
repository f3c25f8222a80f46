#pragma once
// The user's locale as the program reads it: the short-date pattern, in the letters d, M and y.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

using LCID = DWORD;
using LCTYPE = DWORD;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCTYPE LOCALE_SSHORTDATE = 0x001F;

// Copies the value with its terminating null and gives its length with the null; 0 when the
// value is unknown or does not fit (with maxCount 0 only the length needed).
int GetLocaleInfo(LCID locale, LCTYPE type, LPTSTR buffer, int maxCount);

// A C library date format ("%m/%d/%Y") as a short-date pattern ("MM/dd/yyyy").
CString ShortDatePatternFromFormat(const char* format);
