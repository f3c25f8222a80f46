// The tag tree's rebuild over a large album: 2,000 tags (200 top-level tags with nine children
// each) and 100,000 items carrying two tags each; every row counts its items and measures its
// name. Expected well under 300 ms.
#include "bench/PhotowellBench.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/timeline/TimelineMode.h"

#include <string>
#include <vector>

namespace {

// Timeline mode that hands back a null item watcher, so the scene's view runs the timeline's code
// without one.
class QuietTimeline : public TimelineMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

struct TagScene {
    TagScene()
    {
        // Registered before SetMode(16) below, so that the view's mode 16 is made as a
        // QuietTimeline.
        SetModeConstructor(16, [] { return static_cast<AlbumViewMode*>(new QuietTimeline); });
        frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 600,
                       nullptr, nullptr);
        document.AddView(&view);
        view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 500, 600}, &frame, 0xE900);
        view.SetMode(16);
        std::vector<AlbumItemTag*> tags;
        // Each root is followed by its nine children, so tags[root * 10] is a top-level tag. Child
        // numbers run on across roots: root 1 starts at "Person 9", and the last is "Person 1799".
        for (int root = 0; root < 200; ++root) {
            Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
            tag->Init(nullptr, CString::FromUtf8("Place " + std::to_string(root)), nullptr);
            document.AddTopLevelTag(tag.GetPtr());
            tags.push_back(tag.GetPtr());
            for (int child = 0; child < 9; ++child) {
                Kernel::CPtr<AlbumItemTag> leaf(new AlbumItemTag);
                leaf->Init(tag.GetPtr(), CString::FromUtf8("Person " + std::to_string(root * 9 + child)), nullptr);
                tags.push_back(leaf.GetPtr());
            }
        }
        CPtrArray items;
        for (int i = 0; i < 100000; ++i) {
            AlbumItemStatus* status = nullptr;
            AlbumItem* item = PhotowellBench::NewItem(i, status);
            CPtrArray carried;
            carried.Add(tags[static_cast<size_t>(i) % tags.size()]);
            // The two tags of an item always differ: their indexes are 6 * i + 3 apart, an odd
            // number, which the even 2,000 cannot divide. Item 0 carries tags 0 and 3, item 1 tags
            // 1 and 10. As 7 shares no factor with 2,000, both picks spread evenly and each tag
            // ends up on 100 items.
            carried.Add(tags[static_cast<size_t>(i * 7 + 3) % tags.size()]);
            item->AttachTags(carried);
            items.Add(item);
        }
        document.AppendItems(items);
        tree.Create(AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, RECT{500, 0, 800, 600}, &frame, 272);
        tree.SetDisplayMode(TagCtrlDisplayChecks);
        tree.BuildTree();
        // Opens every tenth root, so the rebuild is measured with both open and closed branches.
        for (int i = 0; i < tree.GetRootCount(); i += 10)
            tree.Expand(tree.GetRoot(i));
    }

    // Members are destroyed in reverse order: the tree and the view go before the frame and the
    // document they were attached to.
    LumivaultDoc document;
    CWnd frame;
    PhotowellBench::ScreenView view;
    AlbumItemTagCtrl tree;
};

void TagTreeRebuild(benchmark::State& state)
{
    TagScene& scene = PhotowellBench::SharedScene<TagScene>();
    for (auto _ : state) {
        scene.tree.Rebuild();
        benchmark::DoNotOptimize(scene.tree.GetRootCount());
    }
    // Collected after the timed loop, so the counters add nothing to the measured time.
    CPtrArray rows;
    scene.tree.CollectItems(FALSE, rows);
    state.counters["rows"] = static_cast<double>(rows.GetSize());
    state.counters["expanded"] = scene.tree.GetExpandedCount();
}
BENCHMARK(TagTreeRebuild)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
