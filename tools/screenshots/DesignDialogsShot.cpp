/*
 * Swaps the user's stored calendar date for a fixed one while the dialog is built and
 * photographed, then puts the old date back.
 */
#include "tools/screenshots/DesignDialogsShot.h"

#include "src/design/wizard/CalendarStartDateDlg.h"
#include "src/settings/CurrentUser.h"
#include "tools/screenshots/DialogShot.h"

int SaveDesignDialogs(const std::filesystem::path& folder)
{
    CurrentUser user;
    const COleDateTime stored = user.GetCalendarDate();
    // Set before the dialog is built from the same user.
    user.SetCalendarDate(COleDateTime(2026, 3, 1, 0, 0, 0));
    CalendarStartDateDlg dialog(user, 2026);
    dialog.Create(CalendarStartDateDlg::IDD);
    const int failures = SaveDialogShot(dialog, folder, "calendar-properties.png") ? 0 : 1;
    user.SetCalendarDate(stored);
    return failures;
}
