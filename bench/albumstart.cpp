// The program's whole start on an album of 1,000, 100,000 and 1,000,000 photos, timed on the X
// display the way a user sees it: `lumivault ALBUM` started, its main window mapped, then the
// Album view showing the thumbnails of the items on screen, first with no thumbnail cache beside
// the album, then with the cache the first start left. Then F4 is pressed while the rest of the
// thumbnails are built, and the time until most of the window shows the Month view is reported.
// Counters: seconds from the splash closing to the window and to its thumbnails, the program's
// processor time by then and for the switch, and its resident memory per item beyond that of a
// one-item album.
//
// Run on an X server with a window manager, which closes the program on Alt+F4 for the rows
// that keep the cache: tools/with-x-server --window-manager -- build/bin/bench_albumstart (add
// --benchmark_filter='items:1000000/' for the largest album alone). The albums are made once,
// by the add command over folders of small photos, each unlike the others, and kept in the
// temporary folder (making them takes a while); delete them to make them again. Above 100,000
// items the album is a thousand such photos added, then copied as items of their own over hard
// links of the photos, which keeps the disk to that of the thousand photos and the album file.
#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "tests/desktop/PhotoAlbum.h"
#include "tests/desktop/RunningProgram.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace Desktop;

constexpr int kPhotosAFolder = 1000;
constexpr int kMostDistinctPhotos = 100000;

std::filesystem::path StartFolder(int items)
{
    return std::filesystem::temp_directory_path() / ("lumivault-bench-start-" + std::to_string(items));
}

// A small photo whose bars spell its number: the add takes photos whose thumbnails are alike
// for one photo twice, so every photo of an album differs from the others.
QImage NumberedPhoto(int number)
{
    constexpr int bits = 20;
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(qRgb(40 + number % 7 * 30, 90, 160));
    for (int bit = 0; bit < bits; ++bit)
        if ((number >> bit) & 1)
            for (int y = 40; y < 200; ++y)
                for (int x = bit * 16; x < bit * 16 + 12; ++x)
                    image.setPixel(x, y, qRgb(250, 230 - bit * 8, 40 + bit * 10));
    return image;
}

// Folders of kPhotosAFolder photos each.
std::filesystem::path NumberedPhotos(const std::filesystem::path& folder, int items)
{
    const std::filesystem::path photos = folder / "photos";
    for (int i = 0; i < items; ++i) {
        const std::filesystem::path sub = photos / ("f" + std::to_string(i / kPhotosAFolder));
        if (i % kPhotosAFolder == 0)
            std::filesystem::create_directories(sub);
        const std::filesystem::path path = sub / ("photo-" + std::to_string(i) + ".jpg");
        if (!NumberedPhoto(i).save(QString::fromStdString(path.string()), "JPEG", 80))
            return {};
    }
    return photos;
}

// The album of that many items, made by the album sample's add and save the first time.
std::filesystem::path Album(int items)
{
    const std::filesystem::path folder = StartFolder(items);
    const std::filesystem::path album = folder / "Start.lmv";
    if (std::filesystem::exists(folder / "done"))
        return album;
    std::filesystem::remove_all(folder);
    const int copies = items > kMostDistinctPhotos ? items / kPhotosAFolder : 1;
    const std::filesystem::path photos = NumberedPhotos(folder, items / copies);
    if (photos.empty())
        return {};
    std::vector<std::string> arguments{photos.string(), album.string()};
    if (copies > 1)
        arguments.insert(arguments.end(), {"--copies", std::to_string(copies)});
    RunningProgram maker(AlbumSamplePath(), arguments, true);
    const std::optional<std::string> saved =
        maker.Process().WaitForLine(std::regex("^(saved|failed)"), std::chrono::hours(12));
    maker.Process().WaitForExit(60000ms);
    if (saved != std::optional<std::string>("saved " + std::to_string(items)))
        return {};
    std::ofstream(folder / "done") << "";
    return album;
}

// Everything the program keeps beside the album goes, its cache folder too; the photos and the
// mark that the album is made stay.
void RemoveCache(const std::filesystem::path& album)
{
    for (const auto& entry : std::filesystem::directory_iterator(album.parent_path()))
        if (entry.path() != album && entry.path().filename() != "done" && entry.path().filename() != "photos"
            && entry.path().filename() != "copies")
            std::filesystem::remove_all(entry.path());
}

long ResidentKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stol(line.substr(6));
    return 0;
}

struct StartTimes {
    double splashClosed = 0;
    double window = 0;
    double thumbnails = 0;
    // The first picture of the window with photos in several columns: with a cache, the window's
    // first frame; the thumbnails' time waits for the picture to stand still.
    double photos = 0;
    double viewSwitch = 0;
    // The program's processor time (user and system, all threads) by the window and by its
    // thumbnails, and its main thread's on the view switch: these follow the code, where the
    // wall times follow the machine's load too.
    double windowProcessor = 0;
    double thumbnailsProcessor = 0;
    double viewSwitchProcessor = 0;
    long residentKilobytes = 0;
};

bool IsFrame(const WindowInfo& window)
{
    return window.type == "NORMAL" && TitleEndsWith(" - Lumivault")(window);
}

// The processor time the process has taken so far, in clock ticks; of its main thread alone when
// asked, which leaves out the loader threads building thumbnails meanwhile.
long ProcessorTicks(pid_t pid, bool mainThread = false)
{
    const std::string process = "/proc/" + std::to_string(pid);
    std::ifstream stat(mainThread ? process + "/task/" + std::to_string(pid) + "/stat" : process + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15)
            ticks += std::stol(field);
    return ticks;
}

double ProcessorSeconds(pid_t pid, bool mainThread = false)
{
    return double(ProcessorTicks(pid, mainThread)) / double(sysconf(_SC_CLK_TCK));
}

// Waits until the program takes almost no processor time any more: its thumbnails are made.
// A program that never settles is given up on after a while, so one run cannot hang the rest.
void WaitUntilIdle(pid_t pid, std::chrono::seconds longest = 120s)
{
    const Clock::time_point until = Clock::now() + longest;
    for (long before = ProcessorTicks(pid); Clock::now() < until;) {
        std::this_thread::sleep_for(2s);
        const long now = ProcessorTicks(pid);
        if (now - before < 10)
            return;
        before = now;
    }
}

// The share of the pixels two pictures of the window differ in; all of them when their sizes do.
double DifferingShare(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 1.0;
    const QImage first = a.convertToFormat(QImage::Format_RGB32);
    const QImage second = b.convertToFormat(QImage::Format_RGB32);
    long differing = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* one = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* other = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x)
            differing += one[x] != other[x] ? 1 : 0;
    }
    return double(differing) / (double(a.width()) * a.height());
}

// What follows the first paint: the program is stopped, a key switches the view first, or the
// program is left to make every thumbnail and closed with Alt+F4, which keeps its cache.
enum class After { Stop, SwitchView, KeepCache };

std::optional<StartTimes> TimeStart(const std::filesystem::path& album, int items, After after)
{
    StartTimes times;
    const Clock::time_point start = Clock::now();
    auto since = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    RunningProgram program(ProgramPath(), {album.string()});
    std::optional<WindowInfo> frame;
    bool splashSeen = false;
    while (!frame && since() < 600) {
        const std::vector<WindowInfo> windows = ListWindows(program.Pid());
        bool other = false;
        for (const WindowInfo& window : windows) {
            if (IsFrame(window))
                frame = window;
            else
                other = true;
        }
        splashSeen = splashSeen || other;
        if (splashSeen && !other && times.splashClosed == 0)
            times.splashClosed = since();
        if (!frame)
            std::this_thread::sleep_for(5ms);
    }
    if (!frame)
        return std::nullopt;
    times.window = since();
    times.windowProcessor = ProcessorSeconds(program.Pid());
    if (times.splashClosed == 0)
        times.splashClosed = times.window;
    QImage last;
    // A one-item album shows too little to count columns by: its program is left to settle.
    if (items < 3) {
        WaitUntilIdle(program.Pid(), 20s);
        last = Grab(frame->client);
    }
    while (items >= 3 && since() < 600) {
        const std::optional<WindowInfo> now = ReadWindow(frame->id);
        const QImage image = Grab(now ? now->client : frame->client);
        // The visible thumbnails are there once several columns show photos and the picture stands still.
        const bool photos = CountPhotoColumns(image) >= std::min(items, 3);
        if (photos && times.photos == 0)
            times.photos = since();
        if (photos && image == last)
            break;
        last = image;
    }
    times.thumbnails = since();
    times.thumbnailsProcessor = ProcessorSeconds(program.Pid());
    times.residentKilobytes = ResidentKilobytes(program.Pid());
    if (after == After::KeepCache && Activate(*frame)) {
        WaitUntilIdle(program.Pid());
        PressKeys({"alt+F4"});
        program.Process().WaitForExit(600s);
    }
    if (after == After::SwitchView && Activate(*frame)) {
        const Clock::time_point pressed = Clock::now();
        const double processorBefore = ProcessorSeconds(program.Pid(), true);
        PressKeys({"F4"});
        // The Month view has come once most of the window differs from the Album view: a
        // thumbnail arriving or a button lighting changes only a little of it.
        // A grab that shows the Month view proves it was on screen when the grab was asked for:
        // the time stops there, not after the picture was read back and compared.
        Clock::time_point shown = pressed + 10s;
        while (Clock::now() - pressed < 10s) {
            const std::optional<WindowInfo> now = ReadWindow(frame->id);
            const Clock::time_point asked = Clock::now();
            if (DifferingShare(Grab(now ? now->client : frame->client), last) > 0.25) {
                shown = asked;
                break;
            }
        }
        times.viewSwitch = std::chrono::duration<double>(shown - pressed).count();
        times.viewSwitchProcessor = ProcessorSeconds(program.Pid(), true) - processorBefore;
    }
    return times;
}

long g_baseKilobytes = 0;

void BM_StartOnAlbum(benchmark::State& state)
{
    const int items = static_cast<int>(state.range(0));
    const bool cached = state.range(1) != 0;
    const std::filesystem::path album = Album(items);
    if (album.empty()) {
        state.SkipWithError("the album could not be made");
        return;
    }
    if (g_baseKilobytes == 0) {
        const std::filesystem::path one = Album(1);
        const std::optional<StartTimes> base = one.empty() ? std::nullopt : TimeStart(one, 1, After::Stop);
        g_baseKilobytes = base ? base->residentKilobytes : 0;
    }
    RemoveCache(album);
    if (cached && !TimeStart(album, items, After::KeepCache)) {
        state.SkipWithError("the first start did not show the window");
        return;
    }
    StartTimes total;
    for (auto _ : state) {
        if (!cached)
            RemoveCache(album);
        const std::optional<StartTimes> times = TimeStart(album, items, After::SwitchView);
        if (!times) {
            state.SkipWithError("the main window did not show");
            return;
        }
        state.SetIterationTime(times->thumbnails);
        total.window += times->window - times->splashClosed;
        total.thumbnails += times->thumbnails - times->splashClosed;
        total.photos += times->photos - times->splashClosed;
        total.viewSwitch += times->viewSwitch;
        total.windowProcessor += times->windowProcessor;
        total.thumbnailsProcessor += times->thumbnailsProcessor;
        total.viewSwitchProcessor += times->viewSwitchProcessor;
        total.residentKilobytes = std::max(total.residentKilobytes, times->residentKilobytes);
    }
    const double runs = double(state.iterations());
    state.counters["window_after_splash_s"] = total.window / runs;
    state.counters["thumbnails_after_splash_s"] = total.thumbnails / runs;
    state.counters["photos_after_splash_s"] = total.photos / runs;
    state.counters["view_switch_s"] = total.viewSwitch / runs;
    state.counters["window_cpu_s"] = total.windowProcessor / runs;
    state.counters["thumbnails_cpu_s"] = total.thumbnailsProcessor / runs;
    state.counters["view_switch_main_cpu_s"] = total.viewSwitchProcessor / runs;
    state.counters["resident_MB"] = double(total.residentKilobytes) / 1024.0;
    state.counters["bytes_per_item"] = double(total.residentKilobytes - g_baseKilobytes) * 1024.0 / items;
}

BENCHMARK(BM_StartOnAlbum)
    ->ArgNames({"items", "cached"})
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
