// Backups: an archive set of 500 photos of 3 MB written to a folder through the Archive dialog's
// OK, beside "cp -r" of the same photos (the aim: at most 1.3 times as long) and beside "cp -r"
// followed by "sync -f", which, like the backup, ends with the copies on the disk; the catalogue
// "Archive.dat" of an album of 50,000 items with 5 earlier sessions written and read back (at most
// 500 ms); and the dialog's new-or-changed count over those 50,000 items (at most 50 ms). The
// photos are written at run time into a temporary folder and removed afterwards.
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "bench/QtHostMain.h"
#include "platform/core/DriveList.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFileOperation.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/QtHost.h"
#include "resources/ResourceIds.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/controls/ArchiveDrivePickerListBox.h"
#include "src/dialogs/ArchiveDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "tests/support/BackupDrive.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPhotos = 500;
constexpr size_t kPhotoBytes = 3u << 20;
constexpr int kAlbumItems = 50000;
constexpr int kSessions = 5;

fs::path Scratch()
{
    static const fs::path path = fs::temp_directory_path() / ("lumivault-bench-archive-" + std::to_string(::getpid()));
    return path;
}

void RemoveScratch()
{
    std::error_code error;
    fs::remove_all(Scratch(), error);
}

// An album of items with made-up paths (no files), each with its file's date.
std::vector<Kernel::CPtr<AlbumItem>> MadeUpItems(int count)
{
    std::vector<Kernel::CPtr<AlbumItem>> items;
    for (int i = 0; i < count; ++i) {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->CreateStatus()->SetPath(
            CString::FromUtf8("/home/someone/Pictures/" + std::to_string(2000 + i % 20) + "/IMG_" + std::to_string(i) + ".JPG"));
        item->GetStatus()->SetLocalDate(AlbumItemDateFileModified, COleDateTime(2020, 1 + i % 12, 1 + i % 28, 0, 0, 0));
        items.push_back(item);
    }
    return items;
}

// A full backup of the whole album, then incremental ones of every tenth item, a month apart.
void FillHistory(ArchiveHistory& history, const std::vector<Kernel::CPtr<AlbumItem>>& items)
{
    std::vector<const AlbumItem*> all(items.begin(), items.end());
    for (int s = 0; s < kSessions; ++s) {
        auto* session = new ArchiveSession;
        session->SetMethod(s == 0 ? ArchiveMethodFull : ArchiveMethodIncremental);
        session->SetDate(COleDateTime(2020, 1 + 2 * s, 15, 0, 0, 0));
        for (size_t i = 0; i < items.size(); i += s == 0 ? 1 : 10)
            session->AddItem(items[i]);
        session->TakeAlbumSnapshot(all.data(), static_cast<int>(all.size()));
        history.AddSession(session);
    }
}

void CatalogueRoundTrip(benchmark::State& state)
{
    const std::vector<Kernel::CPtr<AlbumItem>> items = MadeUpItems(kAlbumItems);
    ArchiveHistory history;
    FillHistory(history, items);
    ArchiveSession session;
    for (const Kernel::CPtr<AlbumItem>& item : items)
        session.AddItem(item);
    fs::create_directories(Scratch());
    const CString path = FileSystem::FromNative((Scratch() / "Archive.dat").string());
    for (auto _ : state) {
        WriteArchiveCatalogue(path, history, session);
        std::unique_ptr<ArchiveHistory> readHistory;
        std::unique_ptr<ArchiveSession> readSession;
        ReadArchiveCatalogue(path, readHistory, readSession);
        benchmark::DoNotOptimize(readSession->GetItemCount());
    }
    RemoveScratch();
}
BENCHMARK(CatalogueRoundTrip)->Unit(benchmark::kMillisecond);

// The dialog over the album, as the backup action opens it.
struct AlbumWithDialog {
    AlbumWithDialog(const std::vector<Kernel::CPtr<AlbumItem>>& items)
    {
        document.OnNewDocument();
        CPtrArray list;
        for (const Kernel::CPtr<AlbumItem>& item : items)
            list.Add(item.GetPtr());
        document.AppendItems(list);
        FillHistory(*document.GetArchiveHistory(), items);
        dialog = std::make_unique<ArchiveDlg>(list);
    }
    LumivaultDoc document;
    std::unique_ptr<ArchiveDlg> dialog;
};

void NewOrChangedCount(benchmark::State& state)
{
    const std::vector<Kernel::CPtr<AlbumItem>> items = MadeUpItems(kAlbumItems);
    AlbumWithDialog album(items);
    for (auto _ : state) {
        album.dialog->UpdateCounts();
        benchmark::DoNotOptimize(album.dialog->GetChangedCountText().GetLength());
    }
}
BENCHMARK(NewOrChangedCount)->Unit(benchmark::kMillisecond);

// The photos, written once for both copies.
const std::vector<fs::path>& Photos()
{
    static const std::vector<fs::path> photos = [] {
        std::vector<fs::path> written;
        std::string bytes(kPhotoBytes, '\0');
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
        for (int i = 0; i < kPhotos; ++i) {
            const fs::path photo = Scratch() / "photos" / ("IMG_" + std::to_string(i) + ".JPG");
            fs::create_directories(photo.parent_path());
            bytes[0] = static_cast<char>(i);
            std::ofstream(photo, std::ios::binary) << bytes;
            written.push_back(photo);
        }
        return written;
    }();
    return photos;
}

using Clock = std::chrono::steady_clock;

// Seconds per run of "cp -r" and of "cp -r" then "sync -f", kept for the backup's ratio to them.
double g_cpSeconds = 0;
double g_cpSyncSeconds = 0;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// "cp -r" of the photos, and with synced the same copy once it is on the disk, as a finished
// backup is: the floor the disk sets.
void CopyWithCp(benchmark::State& state, bool synced)
{
    Photos();
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const fs::path target = Scratch() / "cp";
        std::string command = "cp -r '" + (Scratch() / "photos").string() + "' '" + target.string() + "'";
        if (synced)
            command += " && sync -f '" + target.string() + "'";
        // The timer may be neither paused nor resumed once the run is skipped.
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("cp failed");
            break;
        }
        seconds += SecondsSince(start);
        ++runs;
        state.PauseTiming();
        fs::remove_all(target);
        state.ResumeTiming();
    }
    if (runs > 0)
        (synced ? g_cpSyncSeconds : g_cpSeconds) = seconds / runs;
}
BENCHMARK_CAPTURE(CopyWithCp, alone, false)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(CopyWithCp, then_sync, true)->Unit(benchmark::kMillisecond)->Iterations(3);

// OK pressed as soon as the dialog shows.
class PressedOK : public ArchiveDlg {
public:
    using ArchiveDlg::ArchiveDlg;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = ArchiveDlg::OnInitDialog();
        PostMessage(WM_COMMAND, IDOK);
        return result;
    }
};

void BackupToFolder(benchmark::State& state)
{
    const fs::path backup = Scratch() / "backup";
    fs::create_directories(backup);
    TestSupport::InstallBackupDrive(Scratch(), backup);
    SetMessageBoxAnswer([](const CString&, const CString&, UINT) { return IDOK; });
    std::ofstream(Scratch() / "album.lmv") << "album";
    LumivaultDoc document;
    document.OnNewDocument();
    document.SetPathName(FileSystem::FromNative((Scratch() / "album.lmv").string()));
    CPtrArray items;
    std::vector<Kernel::CPtr<AlbumItem>> held;
    for (const fs::path& photo : Photos()) {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        item->CreateStatus()->SetPath(FileSystem::FromNative(photo.string()));
        held.push_back(item);
        items.Add(item.GetPtr());
    }
    document.AppendItems(items);
    double seconds = 0;
    int runs = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        document.SetModifiedFlag(FALSE);
        PressedOK dialog(items);
        if (dialog.DoModal() != IDOK) {
            state.SkipWithError(("the backup to " + backup.string() + " failed").c_str());
            break;
        }
        seconds += SecondsSince(start);
        ++runs;
        state.PauseTiming();
        document.GetArchiveHistory()->RemoveAll();
        for (const auto& set : fs::directory_iterator(backup))
            fs::remove_all(set.path());
        state.ResumeTiming();
    }
    SetMessageBoxAnswer(nullptr);
    ArchiveDrivePickerListBox::SetDriveRoots(Drives::DriveRoots());
    // The goal is at most 1.1 x "cp -r" then "sync -f", which ends as durably as the backup.
    if (runs > 0 && g_cpSyncSeconds > 0) {
        const double perRun = seconds / runs;
        state.counters["x_cp_sync"] = perRun / g_cpSyncSeconds;
        if (g_cpSeconds > 0)
            state.counters["x_cp"] = perRun / g_cpSeconds;
    }
}
BENCHMARK(BackupToFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return BenchHost::Run(argc, argv, true, {}, [] { RemoveScratch(); });
}
