/*
 * Creates each feature dialog modelessly over one local CurrentUser, saves its picture and
 * destroys its window. The settings are changed between dialogs to bring out their different
 * forms, so the order of the steps matters. Fixed dates keep what is shown the same from run to
 * run.
 */
#include "tools/screenshots/FeatureDialogsShot.h"

#include <cstdio>

#include "platform/uihost/controls/DateTimeCtrl.h"
#include "platform/uihost/host/QtHost.h"
#include "src/dialogs/DesktopWallpaperDlg.h"
#include "src/dialogs/MonthModeDateBannerDlg.h"
#include "src/dialogs/PreferencesDlg.h"
#include "src/dialogs/TimeZoneDlg.h"
#include "src/settings/CurrentUser.h"

namespace {

// Also destroys the dialog's window, whether or not the picture was saved, so a dialog cannot be
// photographed twice without a new Create.
bool Save(CWnd& dialog, const std::filesystem::path& folder, const char* name)
{
    if (!dialog.IsWindowVisible())
        dialog.ShowWindow(SW_SHOWNOACTIVATE);
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(dialog.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    dialog.DestroyWindow();
    return saved;
}

} // namespace

int SaveFeatureDialogs(const std::filesystem::path& folder)
{
    int failures = 0;
    CurrentUser user;
    user.SetDeleteFolderWarning(FALSE); // one silenced warning, so Show All is offered
    user.SetTimeZoneRelative(0);
    user.SetTimeZoneRelativeAdd(1);
    // Zero days, 5 hours, 30 minutes and no seconds.
    user.SetTimeZoneRelativeDate(COleDateTimeSpan(0, 5, 30, 0));
    user.SetTimeZoneSpecificDate(COleDateTime(2005, 3, 1, 14, 30, 0));

    PreferencesDlg preferences(user, nullptr, nullptr);
    preferences.Create(PreferencesDlg::IDD);
    failures += Save(preferences, folder, "preferences.png") ? 0 : 1;

    TimeZoneDlg relative(user, 0);
    relative.Create(TimeZoneDlg::IDD);
    failures += Save(relative, folder, "time-zone.png") ? 0 : 1;
    // The first picture was taken with 0. The setting changes before the second dialog is
    // constructed, which then shows the specific date set above.
    user.SetTimeZoneRelative(1);
    TimeZoneDlg specific(user, 3);
    specific.Create(TimeZoneDlg::IDD);
    failures += Save(specific, folder, "time-zone-specific.png") ? 0 : 1;

    // FALSE gives the form with a year and a month; TRUE, used below, the form with a year alone,
    // so no month is set there.
    MonthModeDateBannerDlg month(FALSE);
    month.m_year = 2005;
    month.m_month = 2;
    month.Create(MonthModeDateBannerDlg::IDD);
    failures += Save(month, folder, "jump-to-year-and-month.png") ? 0 : 1;
    MonthModeDateBannerDlg year(TRUE);
    year.m_year = 2005;
    year.Create(MonthModeDateBannerDlg::IDD);
    failures += Save(year, folder, "jump-to-year.png") ? 0 : 1;

    DesktopWallpaperDlg wallpaper(user);
    wallpaper.Create(DesktopWallpaperDlg::IDD);
    failures += Save(wallpaper, folder, "desktop-wallpaper.png") ? 0 : 1;
    return failures;
}
