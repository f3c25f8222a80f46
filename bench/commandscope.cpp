// Every item-command flag of a mode recomputed after Select All of a large album in which few
// items qualify for most actions, so that each flag walks far before it finds one.
#include "src/actions/ActionState.h"
#include "src/commandtargets/ActionFlagRefresh.h"
#include "src/commandtargets/CommandScope.h"
#include "src/commandtargets/AlbumPhotowellModeCT.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/FileType.h"
#include "src/views/ViewHints.h"
#include "src/views/ViewModes.h"
#include "src/views/photowell/PhotowellModeContentHelper.h"
#include "src/views/photowell/PhotowellModeItem.h"
#include "src/views/photowell/PhotowellModeLayout.h"

#include <benchmark/benchmark.h>

#include <memory>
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

// A photowell showing every item of the album, all of them selected.
class SelectedPhotowell : public PhotowellMode {
public:
    explicit SelectedPhotowell(const std::vector<Kernel::CPtr<AlbumItem>>& album)
    {
        m_layout = new PhotowellModeLayout;
        m_layout->SetMode(this);
        auto* helper = new PhotowellModeContentHelper;
        m_contentHelper = helper;
        helper->Bind(this);
        for (const auto& albumItem : album) {
            auto item = std::make_unique<PhotowellModeItem>();
            item->Init(this, albumItem.GetPtr());
            item->SetIndex(static_cast<int>(m_items.size()));
            m_shownItems.Add(item.get());
            m_items.push_back(std::move(item));
        }
        m_selection.SetItems(m_shownItems);
    }
    ~SelectedPhotowell() override
    {
        m_selection.Clear();
        m_shownItems.RemoveAll();
    }

protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }

private:
    std::vector<std::unique_ptr<PhotowellModeItem>> m_items;
};

// The same through the photowell's own command target, which hands the selection to the scope
// as album items in layout order.
void RecomputeAllFlagsOfAPhotowellAfterSelectAll(benchmark::State& state)
{
    const std::vector<Kernel::CPtr<AlbumItem>> album = MakeAlbum();
    SelectedPhotowell mode(album);
    AlbumPhotowellModeCT target(&mode);
    PhotowellModeItemHint selected(&mode, HintPhotowellSelectionSet);
    for (auto _ : state)
        benchmark::DoNotOptimize(target.OnHint(&selected));
}
BENCHMARK(RecomputeAllFlagsOfAPhotowellAfterSelectAll)->Unit(benchmark::kMillisecond);

} // namespace
