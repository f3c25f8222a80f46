// The folder tree beside a Folder view over a folder made on disk, for the desktop suite; it
// reports on its standard output:
//   desktop_foldertree_sample <folder>   shows <folder>/album/holiday (with a sub-folder) collapsed
//   "row <glyph x> <glyph y> <name x> <name y>"  the holiday row's expand glyph and name, on the screen
//   "state expanded=<0|1> editor=<0|1>"          whenever either changes
//   "text <text>"                                  the rename editor's text, whenever it changes
//   "rename <text>"                                the tree asked the frame to rename the folder
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ui/DocView.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/host/Application.h"
#include "platform/uihost/host/SystemInfo.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/LumivaultView.h"
#include "src/views/ViewModeFactory.h"
#include "src/views/folder/FolderMode.h"

namespace {

// Posted by InitInstance and handled by OnReportRow, so the row is measured from the message loop
// rather than during start-up.
constexpr UINT WmReportRow = WM_APP;
constexpr UINT_PTR StateTimer = 1;

// Set by main before the application object exists, then read by both the frame and InitInstance;
// its bytes are taken as UTF-8 whenever a path is built from it.
std::string g_folder;

void Report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    // Standard output is usually block buffered when it goes to a pipe, so without the flush a
    // waiting reader would not see a line until the buffer filled or the process ended.
    std::fflush(stdout);
}

class QuietFolderMode : public FolderMode {
protected:
    // Hands back null in place of a watcher, so this mode supplies no object to follow item
    // changes.
    AlbumItemWatcher* CreateItemWatcher() override { return nullptr; }
};

class SampleFrame : public CWnd {
public:
    LumivaultView* view = nullptr;
    std::unique_ptr<FolderTreeCtrl> tree;
    // The last state line printed. It starts empty, which no state line can equal, so the first
    // timer tick always reports.
    std::string state;
    // The last editor text printed. It is kept when the editor closes, so an editor that opens
    // again with the same text prints no new line.
    std::string text;

    // Looks the row up by path on each call instead of caching the pointer, so no caller holds a
    // row across messages. Callers must expect null.
    FolderTreeCtrlItem* Holiday()
    {
        AlbumItemFolderTree* hierarchy = tree->GetFolderMode()->GetHierarchy();
        const CString path = CString::FromUtf8(g_folder + "/album/holiday");
        return tree->FindItem(hierarchy->FindFolder(hierarchy->GetMyComputer(), path));
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The command only counts while rename details exist, as the new name is read from them.
        // It is passed on to CWnd either way.
        if (LOWORD(wParam) == FolderTreeCtrl::RenameCommandId && tree->GetRenameInfo() != nullptr)
            Report("rename " + tree->GetRenameInfo()->GetName().ToUtf8());
        return CWnd::OnCommand(wParam, lParam);
    }
    LRESULT OnReportRow(WPARAM, LPARAM)
    {
        FolderTreeCtrlItem* row = Holiday();
        // Leaving here also skips SetTimer, so after "no row" no state or text lines follow.
        if (row == nullptr) {
            Report("no row");
            return 0;
        }
        std::vector<FolderTreeCtrlItem*> chain;
        // Walking up from the parent and inserting at the front puts the outermost ancestor first:
        // parents met as album, then folder, end up as folder, album. The row itself is left out,
        // so holiday is not expanded here.
        for (FolderTreeCtrlItem* at = row->GetParent(); at != nullptr; at = at->GetParent())
            chain.insert(chain.begin(), at);
        for (FolderTreeCtrlItem* at : chain)
            tree->Expand(at);
        // Scrolling has to come before measuring, since it can move the row and make the reported
        // points stale.
        tree->EnsureVisible(row);
        tree->UpdateWindow();
        CRect glyph, name;
        tree->GetExpandGlyphRect(row, glyph);
        tree->GetNameRect(row, name);
        // The glyph and name rectangles are offsets within the row, so the row's client position
        // is added to each. With the row at (0, 40) and a glyph centre of (12, 9), the client
        // point is (12, 49), which ClientToScreen then converts.
        const CRect place = tree->LogicalToClient(row->GetRect());
        CPoint glyphAt = glyph.CenterPoint() + place.TopLeft();
        // Aims 10 units in from the left edge of the name, not at its centre, so the point does
        // not depend on how wide the name is.
        CPoint nameAt = CPoint(name.left + 10, name.CenterPoint().y) + place.TopLeft();
        tree->ClientToScreen(&glyphAt);
        tree->ClientToScreen(&nameAt);
        Report("row " + std::to_string(glyphAt.x) + " " + std::to_string(glyphAt.y) + " " + std::to_string(nameAt.x) +
               " " + std::to_string(nameAt.y));
        // Polling starts only after the row line is out, so that line comes before any state line.
        // Changes that come and go between two 50 ms ticks are not reported.
        SetTimer(StateTimer, 50, nullptr);
        return 0;
    }
    void OnTimer(UINT_PTR)
    {
        FolderTreeCtrlItem* row = Holiday();
        // A missing row reads as expanded=0, the same as a collapsed one.
        const std::string now = std::string("state expanded=") + (row != nullptr && row->IsExpanded() ? "1" : "0") +
                                " editor=" + (tree->GetRenameEdit() != nullptr ? "1" : "0");
        if (now != state)
            Report(now);
        state = now;
        if (tree->GetRenameEdit() != nullptr) {
            CString value;
            tree->GetRenameEdit()->GetWindowText(value);
            if (value.ToUtf8() != text)
                Report("text " + value.ToUtf8());
            text = value.ToUtf8();
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SampleFrame, CWnd)
ON_MESSAGE(WmReportRow, OnReportRow)
ON_WM_TIMER()
END_MESSAGE_MAP()

class SampleApp : public CWinApp {
public:
    BOOL InitInstance() override
    {
        m_document = std::make_unique<LumivaultDoc>();
        auto* item = new AlbumItem;
        GUID id{};
        id.Data1 = 1;
        item->SetID(id);
        AlbumItemStatus* status = item->CreateStatus();
        status->SetKind(AlbumItemKind::Photo);
        status->SetPixelSize(CSize(400, 300));
        // The item's path places it in holiday, while its kind and size are set by hand rather
        // than read from the picture.
        status->SetPath(CString::FromUtf8(g_folder + "/album/holiday/a.jpeg"));
        CPtrArray items;
        items.Add(item);
        m_document->AppendItems(items);
        // Registered before SetMode below, so that asking for the Folder mode builds the quiet
        // variant.
        SetModeConstructor(ViewModeId::Folder, [] { return static_cast<AlbumViewMode*>(new QuietFolderMode); });
        auto* frame = new SampleFrame;
        if (!frame->CreateEx(0, AfxRegisterWndClass(0, nullptr, GetSysColorBrush(COLOR_BTNFACE)), u"Folder Tree Sample",
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 520, 420, nullptr, nullptr))
            return FALSE;
        m_pMainWnd = frame;
        frame->view = new LumivaultView;
        m_document->AddView(frame->view);
        // Created without WS_VISIBLE and at a token size: the view is there to run the Folder
        // mode, and only the tree is shown.
        if (!frame->view->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), frame, 0xE900))
            return FALSE;
        frame->view->SetMode(ViewModeId::Folder);
        CRect client;
        frame->GetClientRect(&client);
        frame->tree = std::make_unique<FolderTreeCtrl>();
        // Takes the frame's client size as it is now; the frame has no size handler, so the tree
        // is not refitted later.
        if (!frame->tree->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, client, frame, FolderTreeCtrl::ControlId))
            return FALSE;
        // Needs the view's Folder mode to be set already, as the rows are filled from that mode.
        frame->tree->PopulateFromFolderMode();
        frame->PostMessage(WmReportRow);
        return TRUE;
    }

private:
    std::unique_ptr<LumivaultDoc> m_document;
};

} // namespace

int main(int argc, char** argv)
{
    // The folder must be stored before AfxWinMain, which calls InitInstance, where the item's path
    // is built from it.
    g_folder = argc > 1 ? argv[1] : "/tmp";
    SampleApp app;
    return AfxWinMain(argc, argv);
}
