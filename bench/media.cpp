// One 640 x 480 frame of a clip decoded and converted to the window's 32-bit picture; it should
// take at most 5 ms, so a preview never falls behind its clip.
#include <benchmark/benchmark.h>

#include "platform/media/MediaReader.h"
#include "tests/support/TestClips.h"
#include "tests/support/TestFolder.h"

namespace {

void DecodeFrame(benchmark::State& state)
{
    TestSupport::TestFolder folder;
    const std::string path = (folder / "vga.mkv").string();
    if (!WriteTestClip(path, {.width = 640, .height = 480, .framesPerSecond = 25, .frames = 50})) {
        state.SkipWithError("the clip could not be written");
        return;
    }
    Media::MediaReader reader;
    if (!reader.Open(path)) {
        state.SkipWithError("the clip could not be opened");
        return;
    }
    Media::VideoFrame frame;
    Media::AudioBlock audio;
    for (auto _ : state) {
        if (reader.Next(frame, audio) == Media::MediaReader::Result::End) {
            state.PauseTiming();
            reader.Rewind();
            state.ResumeTiming();
            reader.Next(frame, audio);
        }
        benchmark::DoNotOptimize(frame.pixels.data());
    }
}
BENCHMARK(DecodeFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
