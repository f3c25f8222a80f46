// Restores through the Restore dialog's OK: a set of 50,000 small photos onto a tree where each
// is already back (the aim: at most 3 s, file status only), and a set of 500 photos of 3 MB into
// an empty tree beside "cp -r" of the same set (the aim: at most 1.3 times as long). The sets and
// trees are written at run time into a temporary folder and removed afterwards.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

#include "bench/QtHostMain.h"
#include "platform/core/DriveList.h"
#include "platform/core/FileSystem.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/RestoreDlg.h"
#include "src/document/DocManager.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "tests/support/BackupDrive.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch()
{
    static const fs::path path = fs::temp_directory_path() / ("lumivault-bench-restore-" + std::to_string(::getpid()));
    return path;
}

CString PathOf(const fs::path& path)
{
    return FileSystem::FromNative(path.string());
}

// A set in <scratch>/<name>/backup/set of `count` photos of `bytes` each, destined for
// <scratch>/<name>/photos; its album file is a plain stand-in, which the restore does not open.
struct RestoreCase {
    RestoreCase(const std::string& name, int count, size_t bytes) : base(Scratch() / name)
    {
        const fs::path set = base / "backup" / "set";
        fs::create_directories(set / "items" / "0");
        ArchiveHistory history;
        ArchiveSession session;
        session.SetMethod(ArchiveMethodFull);
        session.SetAlbumPath(PathOf(base / "album" / "Restored.lmv"));
        std::string content(bytes, '\0');
        for (size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>((i * 2654435761u) >> 13);
        for (int i = 0; i < count; ++i) {
            const std::string name = "IMG_" + std::to_string(i) + ".JPG";
            const fs::path photo = base / "photos" / std::to_string(i / 1000) / name;
            session.GetAlbumItemPaths().Add(PathOf(photo));
            session.AddStoredFile(PathOf(photo), 0, CString::FromUtf8(name));
            content[0] = static_cast<char>(i);
            std::ofstream(set / "items" / "0" / name, std::ios::binary) << content;
            photos.push_back(photo);
        }
        WriteArchiveCatalogue(PathOf(set / "Archive.dat"), history, session);
        DWORD one = 1;
        ArchiveInfoFile(PathOf(set / "Disc.dat"), FALSE, one);
        ArchiveInfoFile(PathOf(set / "Final.dat"), FALSE, one);
        std::ofstream(set / "Restored.lmv") << "album";
    }
    void UseDrive() const { TestSupport::InstallBackupDrive(base, base / "backup"); }
    void RemoveRestored(bool photosToo) const
    {
        std::error_code error;
        fs::remove_all(base / "album", error);
        if (photosToo)
            fs::remove_all(base / "photos", error);
    }

    fs::path base;
    std::vector<fs::path> photos;
};

// OK pressed on the first set as soon as the dialog shows.
class PressedOK : public RestoreDlg {
public:
    using RestoreDlg::RestoreDlg;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = RestoreDlg::OnInitDialog();
        PostMessage(WM_COMMAND, IDOK);
        return result;
    }
};

void RunRestore(benchmark::State& state, const RestoreCase& restore, bool keepPhotos)
{
    restore.UseDrive();
    CurrentUser user;
    LumivaultDoc document;
    document.SetSettings(nullptr, &user);
    document.OnNewDocument();
    LumivaultDocManager documents(document, user, nullptr, nullptr);
    for (auto _ : state) {
        PressedOK dialog(&documents);
        dialog.DoModal();
        state.PauseTiming();
        const bool finished = fs::exists(restore.photos.back()) && fs::exists(restore.base / "album" / "Restored.lmv");
        restore.RemoveRestored(!keepPhotos);
        state.ResumeTiming();
        // The timer may be neither paused nor resumed once the run is skipped.
        if (!finished) {
            state.SkipWithError(("the restore into " + restore.base.string() + " did not finish").c_str());
            break;
        }
    }
    ArchiveDrivePickerListBox::SetDriveRoots(Drives::DriveRoots());
}

void RestoreOntoATreeThatHasEveryPhoto(benchmark::State& state)
{
    static const RestoreCase restore("present", 50000, 64);
    for (const fs::path& photo : restore.photos) {
        fs::create_directories(photo.parent_path());
        std::ofstream(photo, std::ios::binary) << std::string(64, 'x');
    }
    RunRestore(state, restore, true);
}
BENCHMARK(RestoreOntoATreeThatHasEveryPhoto)->Unit(benchmark::kMillisecond)->Iterations(3);

const RestoreCase& LargePhotos()
{
    static const RestoreCase restore("large", 500, 3u << 20);
    return restore;
}

void CopySetWithCp(benchmark::State& state)
{
    const RestoreCase& restore = LargePhotos();
    for (auto _ : state) {
        const fs::path target = restore.base / "cp";
        const std::string command = "cp -r '" + (restore.base / "backup" / "set").string() + "' '" + target.string() + "'";
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cp failed");
            break;
        }
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
    }
}
BENCHMARK(CopySetWithCp)->Unit(benchmark::kMillisecond)->Iterations(3);

void RestoreLargePhotosIntoAnEmptyTree(benchmark::State& state)
{
    RunRestore(state, LargePhotos(), false);
}
BENCHMARK(RestoreLargePhotosIntoAnEmptyTree)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(
        argc, argv, true,
        [] {
            SetMessageBoxAnswer([](const CString&, const CString&, UINT) { return IDOK; });
            return true;
        },
        [] {
            SetMessageBoxAnswer(nullptr);
            std::error_code error;
            fs::remove_all(Scratch(), error);
        });
}
