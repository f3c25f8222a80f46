/*
 * Holds one asker for the whole process and runs it on copies of the caller's values, copying them
 * back only after a confirmed choice.
 */
#include "src/views/month/MonthModeDatePrompt.h"

#include <utility>

namespace {

MonthModeDateAsker& Asker()
{
    // Made on first use, so installing an asker works even during static initialisation.
    static MonthModeDateAsker asker;
    return asker;
}

} // namespace

MonthModeDateAsker SetMonthModeDateAsker(MonthModeDateAsker asker)
{
    return std::exchange(Asker(), std::move(asker));
}

BOOL AskMonthModeDate(CWnd* parent, BOOL yearOnly, int& year, int& month)
{
    if (!Asker())
        return FALSE;
    int chosenYear = year;
    int chosenMonth = month;
    if (!Asker()(parent, yearOnly, chosenYear, chosenMonth))
        return FALSE;
    year = chosenYear;
    month = chosenMonth;
    return TRUE;
}
