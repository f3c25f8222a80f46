// A photo upload of a 1 GiB (sparse) file to a loopback server, through the request the upload
// action makes: how long it takes and how far the resident size grows while the file streams out
// in its 64 KiB slices. It fails when it takes over 5 s or grows by more than 4 MiB.
#include "src/actions/upload/FlickrFileUploadRequest.h"
#include "src/settings/LocalMachine.h"

#include "outside/common/AppRegistry.h"
#include "platform/registry/Registry.h"
#include "tests/support/ScriptedHttpServer.h"
#include "tests/support/TestFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::uintmax_t FileBytes = std::uintmax_t{1} << 30;
constexpr double MaxSeconds = 5;
constexpr double MaxGrowthMiB = 4;

// A value of /proc/self/status in kibibytes ("VmRSS", "VmHWM").
long StatusKiB(const std::string& name)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(name + ":", 0) == 0)
            return std::stol(line.substr(name.size() + 1));
    }
    return 0;
}

// Starts the peak resident size again from the present one.
void ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void UploadOfOneGibibyte(benchmark::State& state)
{
    TestSupport::TestFolder folder;
    const std::filesystem::path file = folder / "large.jpg";
    std::ofstream(file).close();
    std::filesystem::resize_file(file, FileBytes);
    TestSupport::ScriptedHttpServerOptions options;
    options.keepBodies = false;
    TestSupport::ScriptedHttpServer server({{200, "<photoid>1</photoid>"}}, options);
    folder.Write("machine.reg", "LumivaultRegistry 1\n[Software\\Orvel\\Lumivault\\6.0\\Upload]\n\"Flickr Server\"=sz:\"" +
                                    server.Server() + "\"\n");
    Registry::Reload({folder / "user.reg", folder / "classes.reg", folder / "machine.reg", {}});
    OCAppRegistry::Instance()->InitInstance(u"Software\\Orvel", u"Software\\Orvel\\Common", u"Lumivault", u"6.0",
                                            u"Misc");
    const LocalMachine machine;
    const CString path = CString::FromUtf8(file.string());
    double worstSeconds = 0;
    double worstGrowthMiB = 0;
    for (auto _ : state) {
        const long before = StatusKiB("VmRSS");
        ResetPeak();
        const auto start = std::chrono::steady_clock::now();
        FlickrFileUploadRequest request(machine, path, path, u"token");
        if (!request.Perform()) {
            state.SkipWithError("the upload failed");
            break;
        }
        worstSeconds = std::max(worstSeconds, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        worstGrowthMiB = std::max(worstGrowthMiB, (StatusKiB("VmHWM") - before) / 1024.0);
    }
    state.counters["seconds"] = worstSeconds;
    state.counters["rss_growth_MiB"] = worstGrowthMiB;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileBytes));
    if (worstSeconds > MaxSeconds || worstGrowthMiB > MaxGrowthMiB)
        state.SkipWithError("over 5 s or over 4 MiB of growth");
    Registry::Reload(Registry::DefaultHiveFiles());
}
BENCHMARK(UploadOfOneGibibyte)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
