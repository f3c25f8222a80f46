#pragma once
// The main of the benchmarks that need windows: the benchmarks run inside the Qt host, with what
// a benchmark file sets up before them (false ends the run with 1) and tidies after them.
#include <QApplication>

#include "platform/uihost/host/QtHost.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>

namespace BenchHost {

// With offscreen the windows are drawn off the screen unless QT_QPA_PLATFORM names a platform.
inline int Run(int argc, char** argv, bool offscreen, const std::function<bool()>& before = {},
               const std::function<void()>& after = {})
{
    if (offscreen)
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    InstallQtHost();
    if (before && !before()) {
        RemoveQtHost();
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (after)
        after();
    RemoveQtHost();
    return 0;
}

} // namespace BenchHost
