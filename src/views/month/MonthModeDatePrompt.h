#pragma once
// The prompt for the year, or the year and month, that a calendar view moves to. The program
// installs its dialog at start-up; without one the prompt is cancelled, so nothing waits on a
// window that cannot show (tests, embedded views).
#include "platform/core/WinTypes.h"

#include <functional>

class CWnd;

// Gets the year and month (1-12) shown first; TRUE with the user's choice in them.
using MonthModeDateAsker = std::function<BOOL(CWnd* parent, BOOL yearOnly, int& year, int& month)>;

// Installs the asker and gives back the previous one; an empty asker cancels.
MonthModeDateAsker SetMonthModeDateAsker(MonthModeDateAsker asker);
// FALSE, leaving year and month alone, when the prompt was cancelled.
BOOL AskMonthModeDate(CWnd* parent, BOOL yearOnly, int& year, int& month);
