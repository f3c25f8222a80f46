#pragma once
// DrawRowsInParallel: hands the rows of a large picture to several threads in disjoint runs; a
// small picture stays on the calling thread, where starting threads would cost more than they
// save (the views draw many small pictures as they paint).
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace RowsInParallel {

// Each thread draws at least this many pixels (times the work of one pixel).
constexpr long long kPixelsPerThread = 1 << 18;
// Rows are handed out in multiples of this, the band a turned picture is drawn in.
constexpr int kRowGranule = 32;

} // namespace RowsInParallel

// Calls drawRows(first, last) over rows 0 .. height - 1 in disjoint runs, on several threads for
// a large picture (a wallpaper, a print, a full-screen photo, a crop of a whole photo) or a small
// one whose pixels each take much work (a thumbnail averaged from a whole photo).
template <typename DrawRows>
void DrawRowsInParallel(int width, int height, DrawRows&& drawRows, long long workPerPixel = 1)
{
    using RowsInParallel::kPixelsPerThread;
    using RowsInParallel::kRowGranule;
    const long long cores = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    const long long pixels = static_cast<long long>(width) * height * std::max(1LL, workPerPixel);
    const int threads = static_cast<int>(
        std::min({cores, pixels / kPixelsPerThread, static_cast<long long>(height + kRowGranule - 1) / kRowGranule}));
    if (threads <= 1) {
        drawRows(0, height);
        return;
    }
    const int granules = (height + kRowGranule - 1) / kRowGranule;
    std::vector<std::thread> workers;
    workers.reserve(threads - 1);
    auto runFor = [&](int t) {
        const int first = std::min(height, granules * t / threads * kRowGranule);
        const int last = std::min(height, granules * (t + 1) / threads * kRowGranule);
        if (first < last)
            drawRows(first, last);
    };
    try {
        for (int t = 1; t < threads; ++t)
            workers.emplace_back(runFor, t);
    } catch (const std::system_error&) {
        // No more threads to be had: this thread draws what was not handed out.
        for (int t = static_cast<int>(workers.size()) + 1; t < threads; ++t)
            runFor(t);
    }
    runFor(0);
    for (std::thread& worker : workers)
        worker.join();
}
