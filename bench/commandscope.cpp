// Every item-command flag of a mode recomputed after Select All of a large album in which few
// items qualify for most actions, so that each flag walks far before it finds one.
#include "src/actions/ActionState.h"
#include "src/commandtargets/ActionFlagRefresh.h"
#include "src/commandtargets/CommandScope.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/FileType.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModes.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCount = 100000;

class AllSelected : public ActionScopeSource {
public:
    void GetSelectedItems(CPtrArray& out) const override { out.Copy(items); }
    void GetDisplayedItems(CPtrArray& out) const override { out.Copy(items); }
    AlbumItem* GetCurrentItem() const override { return nullptr; }
    CPtrArray items;
};

// Sound clips, with a photo every ten thousand items.
std::vector<Kernel::CPtr<AlbumItem>> MakeAlbum()
{
    std::vector<Kernel::CPtr<AlbumItem>> album;
    for (int i = 0; i < kCount; ++i) {
        Kernel::CPtr<AlbumItem> item(new AlbumItem);
        AlbumItemStatus* status = item->CreateStatus();
        const bool photo = i % 10000 == 9999;
        status->SetKind(photo ? AlbumItemKind::Photo : AlbumItemKind::Audio);
        status->SetFileInfoCode(photo ? FileInfoCode::Jpeg : 0);
        CString path;
        path.Format(u"/home/user/Pictures/%d/%05d.%s", i % 300, i, photo ? u"jpg" : u"wav");
        status->SetPath(path);
        album.push_back(item);
    }
    return album;
}

void RecomputeAllFlagsAfterSelectAll(benchmark::State& state)
{
    const std::vector<Kernel::CPtr<AlbumItem>> album = MakeAlbum();
    AllSelected mode;
    for (const auto& item : album)
        mode.items.Add(item.GetPtr());
    CommandScope scope(mode, {});
    PhotowellMode own;
    ActionFlagRefresh refresh(scope, &own);
    const PhotowellModeItemHint selected(&own, HintPhotowellSelectionSet);
    for (auto _ : state)
        benchmark::DoNotOptimize(refresh.OnHint(selected));
}
BENCHMARK(RecomputeAllFlagsAfterSelectAll)->Unit(benchmark::kMillisecond);

} // namespace
