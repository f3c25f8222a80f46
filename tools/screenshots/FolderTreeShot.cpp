/*
 * Shows a folder tree in a popup window of its own, opens the branches that lead to the album's
 * photos and saves the picture. The document supplies the photo paths that decide which rows are
 * opened, as well as the watched-folder list that puts the mark on one of them. That list belongs
 * to the document and not to the tree, so it is emptied again after the picture.
 */
#include "tools/screenshots/FolderTreeShot.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "src/app/LumivaultApp.h"
#include "src/archive/WatchedFolders.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/views/AlbumViews.h"
#include "src/views/folder/FolderMode.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

} // namespace

bool SaveFolderTreeShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    const std::string path = (folder / "foldertree.png").string();
    LumivaultDoc* document = app.GetDocument();
    if (document == nullptr || document->GetItemCount() < 3 || document->GetWatchedFolders() == nullptr)
        return Report(false, path);
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), u"Folders", WS_POPUP | WS_VISIBLE, 0, 0, 640, 320, nullptr,
                         nullptr))
        return Report(false, path);
    FolderTreeCtrl tree;
    tree.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 640, 320}, &parent, FolderTreeCtrl::ControlId);
    if (tree.GetFolderMode() == nullptr) {
        parent.DestroyWindow();
        return Report(false, path);
    }
    tree.PopulateFromFolderMode();
    // Every folder that holds a photo is opened, with the folders above it.
    AlbumItemFolderTree* hierarchy = tree.GetFolderMode()->GetHierarchy();
    CString watched;
    FolderTreeCtrlItem* selected = nullptr;
    for (int i = 0; i < document->GetItemCount(); ++i) {
        const CString file = document->GetItemAt(i)->GetStatus()->GetFileName();
        // The holder is the path up to its last slash: "/a/Garden/x.jpg" gives "/a/Garden".
        const CString holder = file.Left(file.ReverseFind(u'/'));
        FolderTreeCtrlItem* row = tree.FindItem(hierarchy->FindFolder(hierarchy->GetMyComputer(), holder));
        // Parents are inserted at the front, so the chain runs from the topmost folder down and
        // each level is open before the next one is expanded. The row itself is not in it.
        std::vector<FolderTreeCtrlItem*> chain;
        for (FolderTreeCtrlItem* at = row != nullptr ? row->GetParent() : nullptr; at != nullptr; at = at->GetParent())
            chain.insert(chain.begin(), at);
        for (FolderTreeCtrlItem* at : chain)
            if (!at->IsExpanded())
                tree.Expand(at);
        // The last matching folder becomes the watched one, while the selection below keeps the
        // first match.
        if (row != nullptr && holder.Find(u"Garden") >= 0)
            watched = holder;
        if (row != nullptr && selected == nullptr && holder.Find(u"Travels") >= 0)
            selected = row;
    }
    CStringArray folders;
    if (!watched.IsEmpty())
        folders.Add(watched);
    document->GetWatchedFolders()->SetFolders(WatchedFoldersNotify, FALSE, folders);
    tree.SetSelection(selected);
    tree.EnsureVisible(selected);
    tree.Invalidate();
    TestSupport::PumpMessages();
    const bool saved = SaveWindowImage(tree.m_hWnd, path.c_str()) != FALSE;
    tree.DestroyWindow();
    parent.DestroyWindow();
    CStringArray none;
    document->GetWatchedFolders()->SetFolders(WatchedFoldersNotify, FALSE, none);
    // A written picture still counts as failed when no photo lay in a folder to watch or to
    // select.
    return Report(saved && !watched.IsEmpty() && selected != nullptr, path);
}
