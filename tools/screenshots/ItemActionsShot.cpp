/*
 * Creates the Email dialog twice and the Send to Mobile dialog once, saving a picture of each and
 * counting those that fail. All three share one settings object, so what is set on it for one
 * dialog reaches the next.
 */
#include "tools/screenshots/ItemActionsShot.h"

#include "src/actions/EmailDlg.h"
#include "src/actions/SendToMobileDlg.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "tools/screenshots/DialogShot.h"

int SaveItemActionDialogs(const std::filesystem::path& folder)
{
    int failures = 0;
    CurrentUser user;
    const LocalMachine machine;
    user.SetEmailOutput(u"/home/user/Documents");
    {
        EmailDlg email(user, machine, TRUE, FALSE, nullptr);
        email.Create(EmailDlg::IDD);
        failures += SaveDialogShot(email, folder, "email.png") ? 0 : 1;
    }
    {
        // Saving into a folder, for JPEG photos only: the conversion is not offered.
        const int output = user.GetEmailOutputType();
        // The output type is set before the dialog is built on these settings, and put back
        // afterwards so that the mobile dialog gets the earlier value.
        user.SetEmailOutputType(1);
        EmailDlg email(user, machine, TRUE, TRUE, nullptr);
        email.Create(EmailDlg::IDD);
        failures += SaveDialogShot(email, folder, "email-folder.png") ? 0 : 1;
        user.SetEmailOutputType(output);
    }
    SendToMobileDlg mobile(user, machine, nullptr);
    mobile.Create(SendToMobileDlg::IDD);
    failures += SaveDialogShot(mobile, folder, "send-to-mobile.png") ? 0 : 1;
    return failures;
}
