// The context tools bar's item kind over a large album without photos: with nothing selected it
// walks every shown item, since only a photo ends the walk early.
#include "src/document/LumivaultDoc.h"
#include "src/frame/ContextControlBar.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/photowell/PhotowellMode.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class QuietPhotowell : public PhotowellMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// The bar without its window, reading the kind from the given mode.
class ModeBar : public ContextControlBar {
public:
    explicit ModeBar(PhotowellMode* mode) : ContextControlBar(95), m_mode(mode) {}

protected:
    PhotowellMode* GetKindMode() const override { return m_mode; }

private:
    PhotowellMode* m_mode;
};

// An album of videos and audio files, alternately.
LumivaultDoc& Album(int count)
{
    static LumivaultDoc document;
    if (document.GetItemCount() == count)
        return document;
    CPtrArray items;
    for (int i = 0; i < count; ++i) {
        auto* item = new AlbumItem;
        GUID id{};
        id.Data1 = static_cast<DWORD>(i + 1);
        item->SetID(id);
        item->SetAlbumPosition(i);
        item->CreateStatus()->SetKind(i % 2 == 0 ? AlbumItemKind::Video : AlbumItemKind::Audio);
        items.Add(item);
    }
    document.AppendItems(items);
    return document;
}

void UpdateItemKind(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Album(count);
    auto mode = std::make_unique<QuietPhotowell>();
    mode->Attach(nullptr);
    mode->Activate();
    ModeBar bar(mode.get());
    for (auto _ : state) {
        bar.UpdateItemKind();
        benchmark::DoNotOptimize(bar.GetItemKind());
    }
    state.counters["items"] = mode->GetItemCount();
}
BENCHMARK(UpdateItemKind)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
