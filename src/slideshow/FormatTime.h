#pragma once
// The text of a time in seconds: hours, two-digit minutes and seconds with the given number of
// decimals ("0:01:05.25"); with negative decimals the seconds keep up to seven significant
// digits. A negative time is written with a leading "-".
#include "platform/core/CString.h"

CString FormatTime(double seconds, int decimals);
