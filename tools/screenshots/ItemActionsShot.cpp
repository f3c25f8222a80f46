#include "tools/screenshots/ItemActionsShot.h"

#include <cstdio>

#include "platform/uihost/host/QtHost.h"
#include "src/actions/EmailDlg.h"
#include "src/actions/SendToMobileDlg.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

namespace {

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

int SaveItemActionDialogs(const std::filesystem::path& folder)
{
    int failures = 0;
    CurrentUser user;
    const LocalMachine machine;
    user.SetEmailOutput(u"/home/user/Documents");
    {
        EmailDlg email(user, machine, TRUE, FALSE, nullptr);
        email.Create(EmailDlg::IDD);
        failures += Save(email, folder, "email.png") ? 0 : 1;
    }
    {
        // Saving into a folder, for JPEG photos only: the conversion is not offered.
        const int output = user.GetEmailOutputType();
        user.SetEmailOutputType(1);
        EmailDlg email(user, machine, TRUE, TRUE, nullptr);
        email.Create(EmailDlg::IDD);
        failures += Save(email, folder, "email-folder.png") ? 0 : 1;
        user.SetEmailOutputType(output);
    }
    SendToMobileDlg mobile(user, machine, nullptr);
    mobile.Create(SendToMobileDlg::IDD);
    failures += Save(mobile, folder, "send-to-mobile.png") ? 0 : 1;
    return failures;
}
