/*
 * Pictures the Fix Links dialog over photos that have moved, and two pages of the start-up wizard.
 * The first function sets up its own document and temporary folder, drives the dialog directly and
 * cleans up after itself. The second only starts a timer and returns; its work is done later, from
 * the message loop, once the wizard is on screen. Both report through a failure count, one by
 * return value and the other through a reference.
 */
#include "tools/screenshots/StartupRepairShot.h"
#include "tools/screenshots/AlbumViewShot.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <system_error>

#include <QTimer>

#include "platform/uihost/host/QtHost.h"
#include "src/dialogs/StartupDlg.h"
#include "src/dialogs/RepairDlg.h"
#include "src/dialogs/RepairFile.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"

namespace {

bool SaveShot(HWND window, const std::filesystem::path& folder, const char* name)
{
    const std::string path = (folder / name).string();
    const bool saved = SaveWindowImage(window, path.c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

} // namespace

int SaveFixLinksShot(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::path moved = std::filesystem::temp_directory_path() / "lumivault-fix-links-shot";
    // Leftovers of an interrupted run go first, because copy_file without an overwrite option
    // refuses a target that exists.
    std::filesystem::remove_all(moved, error);
    std::filesystem::create_directories(moved / "Pictures" / "Holiday 2007", error);
    // Stays 1 when the dialog can't be created, so a missing picture counts as a failure.
    int failures = 1;
    {
        LumivaultDoc document;
        g_pAlbumDoc = &document;
        CPtrArray items;
        for (const char* name : {"Bush-dog.jpg", "Bloated-Hero.jpg", "dsc_09827.jpg", "DSCN0614_small.jpg"}) {
            std::filesystem::copy_file(FixturePhotoFolder() / name, moved / "Pictures" / "Holiday 2007" / name, error);
            auto* item = new AlbumItem;
            // The item keeps the old path, while the copy lies under the temporary folder; that
            // gap is what the dialog has to show.
            item->CreateStatus()->SetPath(CString(u"/home/sam/Photos/Holiday/") + CString::FromUtf8(name));
            items.Add(item);
        }
        document.AppendItems(items);
        RepairDlg dialog;
        if (dialog.Create(RepairDlg::IDD)) {
            dialog.SetWindowPos(nullptr, 0, 0, 640, 520, SWP_NOMOVE | SWP_NOZORDER);
            dialog.ShowWindow(SW_SHOWNOACTIVATE);
            // Two rows matched, as a search of the new folder would have them.
            std::vector<RepairFile*> found;
            for (const char* name : {"Bloated-Hero.jpg", "Bush-dog.jpg"}) {
                auto* record = new RepairFile(CString(u"/home/sam/Photos/Holiday/") + CString::FromUtf8(name));
                record->SetNewPath(CString::FromUtf8((moved / "Pictures" / "Holiday 2007" / name).string()));
                found.push_back(record);
            }
            dialog.ApplyResults(found);
            dialog.UpdatePreviews(FALSE);
            PumpUntil([] { return false; }, std::chrono::milliseconds(600));
            dialog.UpdateWindow();
            failures = SaveShot(dialog.m_hWnd, folder, "fix-links.png") ? 0 : 1;
            dialog.DestroyWindow();
        }
        document.ResetContents();
        // The global must not outlive the document, which is destroyed at the end of this block.
        g_pAlbumDoc = nullptr;
    }
    std::filesystem::remove_all(moved, error);
    return failures;
}

void AnswerStartupWizard(const std::filesystem::path& folder, int& failures)
{
    auto* timer = new QTimer;
    timer->setInterval(50);
    // The folder is captured by value, but failures by reference, so the caller's counter must
    // still exist when the timer fires.
    QObject::connect(timer, &QTimer::timeout, [timer, folder, &failures] {
        StartupDlg* wizard = StartupDlg::GetInstance();
        if (wizard == nullptr || wizard->GetSafeHwnd() == nullptr || !wizard->IsWindowVisible())
            return;
        // Stopped before any picture is taken: the PumpUntil below runs the message loop, where a
        // live 50 ms timer would enter this handler again.
        timer->stop();
        timer->deleteLater();
        wizard->UpdateWindow();
        failures += SaveShot(wizard->m_hWnd, folder, "startup-location.png") ? 0 : 1;
        wizard->OnNext();
        wizard->UpdateWindow();
        PumpUntil([] { return false; }, std::chrono::milliseconds(100));
        failures += SaveShot(wizard->m_hWnd, folder, "startup-search.png") ? 0 : 1;
        wizard->EndDialog(IDCANCEL);
    });
    timer->start();
}
