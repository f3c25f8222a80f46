/*
 * Copies four fixture photos into a temp folder, lists them in a revert history and captures the
 * manager dialog over them. The dialog is modeless, so the code pumps messages itself until the
 * dialog's commands have finished, then saves the window and destroys it. The copies stay on disk
 * until the dialog and document are gone.
 */
#include "tools/screenshots/RevertHistoryShot.h"
#include "tools/screenshots/AlbumViewShot.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/uihost/host/QtHost.h"
#include "src/dialogs/RevertHistoryDlg.h"
#include "src/document/Cmd.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/RevertHistory.h"

int SaveRevertHistoryManager(const std::filesystem::path& folder)
{
    // The kept copies live in a folder of their own, beside nothing of the user's.
    std::error_code error;
    const std::filesystem::path kept = std::filesystem::temp_directory_path() / "lumivault-revert-shot";
    std::filesystem::remove_all(kept, error);
    std::filesystem::create_directories(kept, error);
    RevertHistory history;
    int number = 1;
    for (const char* name : {"Bush-dog.jpg", "Bloated-Hero.jpg", "dsc_09827.jpg", "DSCN0614_small.jpg"}) {
        // Different photos get names of one series, "Bush-dog 1_BAK_.jpg" to "Bush-dog
        // 4_BAK_.jpg", so they read as copies of a single photo.
        const std::filesystem::path copy = kept / ("Bush-dog " + std::to_string(number++) + "_BAK_.jpg");
        std::filesystem::copy_file(FixturePhotoFolder() / name, copy, error);
        history.AddPath(CString(copy.u16string().c_str()), FALSE);
    }

    // Stays 1 if the dialog can't be created, so that case counts as a failed picture.
    int failures = 1;
    {
        LumivaultDoc document;
        RevertHistoryDlg dialog(history);
        if (dialog.Create(RevertHistoryDlg::IDD)) {
            dialog.ShowWindow(SW_SHOWNOACTIVATE);
            // Loaded, refreshed, and the last progress shown.
            PumpUntil(
                [&] {
                    const auto& commands = dialog.GetCommands();
                    // Waiting for two commands matters: with just the first one finished, the
                    // second might not have been queued yet.
                    return commands.size() >= 2 && !commands.back()->IsRunning() && dialog.GetQueuedStatusCount() == 0;
                },
                std::chrono::seconds(10));
            // A plain 300 ms of pumping, as the condition never holds, for paints still pending.
            PumpUntil([] { return false; }, std::chrono::milliseconds(300));
            dialog.UpdateWindow();
            const std::string path = (folder / "revert-history-manager.png").string();
            const bool saved = SaveWindowImage(dialog.m_hWnd, path.c_str()) != FALSE;
            std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
            failures = saved ? 0 : 1;
            dialog.DestroyWindow();
        }
    }
    std::filesystem::remove_all(kept, error);
    return failures;
}
