// The tag tree beside the Date view over an album made in memory, for the desktop suite. A hint
// observer stands in for the tag pane's target: it rebuilds the rows when the tag forest changes.
// It reports on the standard output:
//   "row <name> <x> <y> <width> <height>"   each shown row's name on the screen, once up
//   "parent <tag> <parent or ->"            a tag's parent, after every re-parenting
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/HintReceiver.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/tags/AlbumItemTag.h"
#include "src/tags/TagHints.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/timeline/TimelineMode.h"
#include "tests/support/AddedItems.h"

namespace {

// The frame posts this to itself as the last step of start-up, so the rows are measured from the
// message loop, once the tree is built.
constexpr UINT WmReportRows = WM_APP;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    // A stream that goes to a pipe is normally buffered in blocks. Without the flush, a test
    // waiting for a line might see nothing until the program exits.
    std::fflush(stdout);
}

// The Date view, the photowell the tag tree works with, without the watcher of files.
class SampleMode : public TimelineMode {
protected:
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

// A plain function, because SetModeConstructor takes its address.
AlbumViewMode* MakeSampleMode()
{
    return new SampleMode;
}

// The frame serves the document in two roles: as hint frame it names itself the one observer, and
// as receiver it then gets the hints in OnBroadcast.
class SampleFrame : public CWnd, public HintFrame, public HintReceiver {
public:
    LumivaultView* view = nullptr;
    std::unique_ptr<AlbumItemTagCtrl> tree;
    // Plain pointers in the order the tags were added, places before beach; both reports follow
    // that order.
    std::vector<AlbumItemTag*> tags;

    void GetHintPanes(std::vector<HintReceiver*>&) override {}
    void GetHintObservers(std::vector<HintReceiver*>& observers) override { observers.push_back(this); }
    HintReceiver* GetHintContextBar() override { return nullptr; }
    void OnBroadcast(UINT, Hint* hint) override
    {
        // The document has this frame before the tree exists, so a hint that arrives during
        // start-up must be dropped here.
        if (hint->GetHintId() != HintTagReParent || !tree)
            return;
        // Rebuilding comes before reporting, so whoever reads a "parent" line finds the rows
        // already rebuilt. One hint reports each tag: after beach is dropped on places the lines
        // are "parent places -" and "parent beach places".
        tree->Rebuild();
        for (AlbumItemTag* tag : tags)
            Report("parent " + tag->GetName().ToUtf8() + " " +
                   (tag->GetParent() != nullptr ? tag->GetParent()->GetName().ToUtf8() : std::string("-")));
    }

protected:
    LRESULT OnReportRows(WPARAM, LPARAM)
    {
        for (AlbumItemTag* tag : tags) {
            AlbumItemTagCtrlItem* row = tree->FindNode(tag);
            if (row == nullptr)
                continue;
            CRect name = tree->GetNameRect(row);
            const CRect place = tree->GetClientRowRect(row);
            // The name's rectangle is relative to its row, so it is moved by the row's origin
            // before the change to screen coordinates. A name at (30, 2) in a row at (0, 20) lies
            // at (30, 22) in the tree.
            name.OffsetRect(place.left, place.top);
            tree->ClientToScreen(&name);
            Report("row " + tag->GetName().ToUtf8() + " " + std::to_string(name.left) + " " + std::to_string(name.top) +
                   " " + std::to_string(name.Width()) + " " + std::to_string(name.Height()));
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CWnd)
ON_MESSAGE(WmReportRows, OnReportRows)
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        CPtrArray items;
        for (int i = 0; i < 4; ++i)
            items.Add(TestSupport::MakeAddedItem(i));
        m_document->AppendItems(items);
        // Must precede the view's SetMode below, or the view would not get the sample's mode.
        SetModeConstructor(ViewModeId::Timeline, &MakeSampleMode);
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Tag Tree Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 700, 400, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        m_document->SetHintFrame(frame);
        for (const char16_t* name : {u"places", u"beach"}) {
            Kernel::CPtr<AlbumItemTag> tag(new AlbumItemTag);
            tag->Init(nullptr, name, nullptr);
            m_document->AddTopLevelTag(tag.GetPtr());
            frame->tags.push_back(tag.GetPtr());
        }
        frame->view = new LumivaultView;
        m_document->AddView(frame->view);
        if (!frame->view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL, RECT{260, 0, 680, 360}, frame,
                                 0xE900))
            return FALSE;
        frame->view->SetMode(ViewModeId::Timeline);
        frame->tree = std::make_unique<AlbumItemTagCtrl>();
        // The tree ends at x = 250 and the view starts at 260, so neither covers the other's mouse
        // input.
        if (!frame->tree->Create(AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 250, 360},
                                 frame, 272))
            return FALSE;
        frame->tree->SetDisplayMode(TagCtrlDisplayChecks);
        frame->tree->BuildTree();
        frame->PostMessage(WmReportRows);
        return TRUE;
    }
    int ExitInstance() override
    {
        // Null when start-up failed before the frame became the main window. The cast holds
        // because InitInstance stores nothing but a SampleFrame there.
        if (auto* frame = static_cast<SampleFrame*>(m_pMainWnd)) {
            // The document lives until the application object is destroyed, so it lets go of the
            // frame first; the tree then goes while the document and its tags still exist.
            m_document->SetHintFrame(nullptr);
            frame->tree.reset();
        }
        return CWinApp::ExitInstance();
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    // The application object must exist before AfxWinMain, which finds it through the framework
    // and takes no reference to it.
    SampleApp app;
    return AfxWinMain(argc, argv);
}
