// One paint of the folder tree over 5,000 expanded folder rows (50 years of 100 events, three
// photos each), the photo counts of every drawn row included, with the Folder view current.
// Expected within 16 ms, one frame.
#include "bench/PhotowellBench.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/folder/FolderMode.h"

#include <string>
#include <vector>

namespace {

// Returns no item watcher, so the mode runs without one while the scene is measured.
class QuietFolderMode : public FolderMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

struct FolderScene {
    FolderScene()
    {
        // Must come before SetMode(256) below, which picks the mode by this number. The cast gives
        // the lambda the base class pointer as its return type.
        SetModeConstructor(256, [] { return static_cast<AlbumViewMode*>(new QuietFolderMode); });
        frame.CreateEx(0, AfxRegisterWndClass(0), u"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 1200, 1080,
                       nullptr, nullptr);
        document.AddView(&view);
        view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{0, 0, 900, 1080}, &frame, 0xE900);
        CPtrArray items;
        for (int i = 0; i < 15000; ++i) {
            AlbumItemStatus* status = nullptr;
            AlbumItem* item = PhotowellBench::NewItem(i, status);
            // Three consecutive photos share an event and 100 events share a year: i = 301 gives
            // event 100, so folder 2001/event 0, and the last, i = 14999, gives 2049/event 99.
            const int event = i / 3;
            status->SetPath(CString::FromUtf8("/bench/photos/" + std::to_string(2000 + event / 100) + "/event " +
                                              std::to_string(event % 100) + "/" + std::to_string(i) + ".jpeg"));
            items.Add(item);
        }
        document.AppendItems(items);
        view.SetMode(256);
        tree.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{900, 0, 1200, 1080}, &frame, FolderTreeCtrl::ControlId);
        // The tree is filled from the folder mode, so the items must be in the document and the
        // mode set before this call.
        tree.PopulateFromFolderMode();
        // Walks the tree with its own stack instead of recursion. Rows come off in no useful
        // order, which does not matter because each is only flagged.
        std::vector<FolderTreeCtrlItem*> rows(tree.GetRootItems().begin(), tree.GetRootItems().end());
        while (!rows.empty()) {
            FolderTreeCtrlItem* row = rows.back();
            rows.pop_back();
            // Opened by flag and laid out once: each Expand lays out the whole tree again.
            row->MarkExpanded();
            for (int i = 0; i < row->GetChildCount(); ++i)
                rows.push_back(row->GetChild(i));
        }
        tree.RecalcLayout();
    }

    // Members are destroyed in reverse order, so the tree, the view and the frame go before the
    // document they work on.
    LumivaultDoc document;
    CWnd frame;
    PhotowellBench::ScreenView view;
    FolderTreeCtrl tree;
};

void FolderTreePaint(benchmark::State& state)
{
    // The scene is fetched before the loop, so building it is not part of the measured time.
    FolderScene& scene = PhotowellBench::SharedScene<FolderScene>();
    CRect client;
    scene.tree.GetClientRect(&client);
    for (auto _ : state)
        scene.tree.PaintInto(client);
    // Counted from the tree itself once timing is over, so the output shows how many rows the
    // paint really had and how many were open.
    std::vector<FolderTreeCtrlItem*> rows;
    for (FolderTreeCtrlItem* root : scene.tree.GetRootItems()) {
        rows.push_back(root);
        root->CollectDescendants(rows);
    }
    state.counters["rows"] = static_cast<double>(rows.size());
    state.counters["expanded"] = scene.tree.GetExpandedCount();
}
BENCHMARK(FolderTreePaint)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return PhotowellBench::RunInQtHost(argc, argv);
}
