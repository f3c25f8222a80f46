/*
 * Shows six upload dialogs one after another against a scripted server and saves a picture of
 * each. The registry settings are switched to a test copy and the desktop opener is replaced
 * before the first dialog is built; both are put back once the last one is gone. Between those
 * points each dialog is created and handed to Save, which shows, captures and destroys its window.
 * Failures are only counted, so one bad picture does not stop the others.
 */
#include "tools/screenshots/UploadDialogsShot.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/Shell.h"
#include "src/actions/upload/FacebookAlbumDlg.h"
#include "src/actions/upload/FacebookLoginDlg.h"
#include "src/actions/upload/FlickrSizeDlg.h"
#include "src/actions/upload/UploadAlbumNameDlg.h"
#include "src/actions/upload/YouTubeBaseLoginDlg.h"
#include "src/actions/upload/YouTubeUploadDetailsDlg.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "tests/support/ScriptedHttpServer.h"
#include "tests/support/TestFolder.h"

namespace {

// Destroys the dialog's window whatever the outcome, so the caller must not use that window
// afterwards, and no two of the dialogs are on screen together.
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

// The installed machine settings with the photo service sent to the scripted server.
void UseServer(const TestSupport::TestFolder& hives, const TestSupport::ScriptedHttpServer& server)
{
    Registry::HiveFiles files = Registry::DefaultHiveFiles();
    std::ifstream installed(files.machine);
    const std::string machine((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
    const std::string host = server.Server();
    // The installed text is kept whole and a section is appended that points both server entries
    // at the same host. The result is written to the test folder, so the installed file itself is
    // not changed.
    files.machine = hives.Write("machine.reg", machine + "[Software\\Orvel\\Lumivault\\6.0\\Upload]\n\"Facebook Server\"=sz:\"" +
                                                   host + "\"\n\"Facebook Login Server\"=sz:\"" + host + "\"\n");
    files.machineOverride.clear();
    // The new file set takes effect by the reload, and the application registry is initialised
    // again after it. The same pair of calls, with the default files, ends SaveUploadDialogs.
    Registry::Reload(files);
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
}

} // namespace

int SaveUploadDialogs(const std::filesystem::path& folder)
{
    int failures = 0;
    const TestSupport::TestFolder hives;
    TestSupport::ScriptedHttpServer server(
        {{200, "<auth_createToken_response>tok</auth_createToken_response>"
               "<album><aid>1</aid><name>Summer 2008</name><link>l1</link></album>"
               "<album><aid>2</aid><name>Family</name><link>l2</link></album>"
               "<album><aid>3</aid><name>Garden</name><link>l3</link></album>"}});
    UseServer(hives, server);
    // Keeps a dialog from opening a page in a real browser: the replacement reports success and
    // does nothing.
    SetDesktopOpener([](const CString&) { return TRUE; });
    {
        // The inner block makes the settings objects and dialogs go out of scope before the
        // registry is switched back. They are built after UseServer, so they start out with the
        // scripted host in place.
        CurrentUser user;
        const LocalMachine machine;
        YouTubeUploadDetailsDlg details(user, machine, u"/home/user/Holiday 2008.lva", nullptr);
        details.Create(YouTubeUploadDetailsDlg::IDD);
        failures += Save(details, folder, "youtube-details.png") ? 0 : 1;

        FacebookAlbumDlg album(nullptr, user, machine, u"77", u"key", u"secret");
        album.Create(FacebookAlbumDlg::IDD);
        failures += Save(album, folder, "facebook-album.png") ? 0 : 1;

        FlickrSizeDlg size(user, machine, nullptr);
        size.Create(FlickrSizeDlg::IDD);
        failures += Save(size, folder, "flickr-size.png") ? 0 : 1;

        UploadAlbumNameDlg name(nullptr);
        name.Create(UploadAlbumNameDlg::IDD);
        failures += Save(name, folder, "upload-album-name.png") ? 0 : 1;

        YouTubeBaseLoginDlg youTube(user, machine);
        youTube.Create(YouTubeBaseLoginDlg::IDD);
        failures += Save(youTube, folder, "youtube-login.png") ? 0 : 1;

        FacebookLoginDlg facebook(user, machine, CTypedPtrArray<CPtrArray, AlbumItem*>(), nullptr, nullptr, nullptr);
        facebook.Create(FacebookLoginDlg::IDD);
        failures += Save(facebook, folder, "facebook-login.png") ? 0 : 1;
    }
    SetDesktopOpener(nullptr);
    Registry::Reload(Registry::DefaultHiveFiles());
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    return failures;
}
