/*
 * Opens the icon dialog without a modal loop on a new document, hands it a photo file, picks a
 * tool and saves the window as a PNG. Messages are pumped between the steps, as nothing else runs
 * a loop for the dialog here. The result is a failure count, 0 or 1.
 */
#include "tools/screenshots/TagIconShot.h"
#include "tools/screenshots/AlbumViewShot.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "platform/uihost/host/QtHost.h"
#include "src/dialogs/AlbumItemTagIconDlg.h"
#include "src/document/LumivaultDoc.h"

int SaveTagIconDialog(const std::filesystem::path& folder)
{
    LumivaultDoc document;
    document.OnNewDocument();
    AlbumItemTagIconDlg dialog(nullptr, TRUE);
    if (!dialog.Create(AlbumItemTagIconDlg::IDD))
        return 1;
    dialog.ShowWindow(SW_SHOWNOACTIVATE);
    dialog.SetFilePath(CString((FixturePhotoFolder() / "dsc_09827.jpg").u16string().c_str()));
    dialog.SelectSource(TagIconSourceFile);
    PumpUntil([&] { return !dialog.IsLoading(); }, std::chrono::seconds(10));
    // The crop tool, with its handles, as after a click on its button.
    dialog.SelectTool(2);
    // The condition never holds, so this pumps messages for the whole 200 ms before the window is
    // painted and captured.
    PumpUntil([] { return false; }, std::chrono::milliseconds(200));
    dialog.UpdateWindow();
    const std::string path = (folder / "choose-icon.png").string();
    const bool saved = SaveWindowImage(dialog.m_hWnd, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    dialog.DestroyWindow();
    return saved ? 0 : 1;
}
