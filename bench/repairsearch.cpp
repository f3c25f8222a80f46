// Fix Links' search over a tree of 100,000 files in 10,000 folders for 1,000 missing names,
// spread over the whole tree so that it is walked to its end; it should end within 2 s. The tree
// is made in a temporary folder when the benchmark starts and removed after it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "src/dialogs/RepairThread.h"
#include "tests/support/TestFolder.h"

namespace {

constexpr int TopFolders = 100;
constexpr int FoldersEach = 99; // with the top folders themselves, 10,000 folders
constexpr int FilesEach = 10;

void MakeTree(const std::filesystem::path& root)
{
    int file = 0;
    for (int top = 0; top < TopFolders; ++top) {
        const std::filesystem::path topFolder = root / ("t" + std::to_string(top));
        for (int sub = -1; sub < FoldersEach; ++sub) {
            const std::filesystem::path folder = sub < 0 ? topFolder : topFolder / ("s" + std::to_string(sub));
            std::filesystem::create_directories(folder);
            for (int i = 0; i < FilesEach; ++i)
                std::ofstream(folder / ("IMG_" + std::to_string(file++) + ".JPG")) << 'x';
        }
    }
}

void SearchForMissingNames(benchmark::State& state)
{
    TestSupport::TestFolder folder;
    MakeTree(folder.Path());
    std::vector<RepairFile*> missing;
    // Every hundredth file, from the first folders to the last.
    for (int i = 0; i < 1000; ++i)
        missing.push_back(new RepairFile(CString::FromUtf8("/old/Photos/IMG_" + std::to_string(i * 100 + 99) + ".JPG")));
    const CString root = CString::FromUtf8(folder.Path().string());
    size_t found = 0;
    for (auto _ : state) {
        RepairThread thread;
        thread.Prepare(root, missing);
        thread.Start();
        while (thread.IsRunning())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::vector<RepairFile*> results;
        thread.TakeFoundFiles(results);
        found = results.size();
        for (RepairFile* file : results)
            delete file;
    }
    state.counters["found"] = static_cast<double>(found);
    for (RepairFile* file : missing)
        delete file;
}

BENCHMARK(SearchForMissingNames)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
