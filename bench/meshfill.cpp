// The gradient-mesh fill: an 8 x 8 mesh of bowed cubic curves with a colour at every junction,
// rendered over a 6000 x 4000 32-bit target at quality 10, bilinear and bicubic.
#include <benchmark/benchmark.h>

#include <cmath>

#include "src/drawengine/CMemoryBitmap.h"
#include "src/drawengine/CMesh_Fill.h"
#include "src/drawengine/CMesh_Iterator.h"
#include "src/drawengine/CMesh_Node.h"

namespace {

void MakeBowedMesh(CMesh_Fill& fill)
{
    fill.CreateGrid(8, 8);
    CMesh_IteratorAll it(fill.GetNet());
    int index = 0;
    for (it.Reset(); it.GetCurrent() != nullptr; it.Step(true, true), ++index) {
        CMesh_Node* node = it.GetCurrent();
        if (node->IsJunction()) {
            fill.SetNodeColour(node, RGB((index * 37) % 256, (index * 91) % 256, (index * 53) % 256));
            continue;
        }
        // Control points pushed off their straight thirds, so every inner curve bows.
        fill.SetNodePosition(node, node->x + 0.02 * std::sin(index * 1.7), node->y + 0.02 * std::cos(index * 1.3));
    }
}

void MeshFill(benchmark::State& state)
{
    CMesh_Fill fill;
    MakeBowedMesh(fill);
    fill.SetQuality(10);
    fill.SetInterpolation(int(state.range(0)));
    CMemoryBitmap target;
    target.Create(6000, 4000, 32, Kernel::kColourOrderBGR, Kernel::kOriginTopLeft, TRUE, 0);
    for (auto _ : state) {
        fill.Render(target, CRect(0, 0, 6000, 4000), 0);
        benchmark::DoNotOptimize(target.GetBits());
    }
    state.counters["quads"] = double(fill.GetScannedCount());
}
BENCHMARK(MeshFill)->Arg(CMesh_Fill::kBilinear)->Arg(CMesh_Fill::kBicubic)->Unit(benchmark::kMillisecond);

} // namespace
