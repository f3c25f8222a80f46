/*
 * Adds a parent tag with three children to the album, attaches them to items in a fixed pattern,
 * then draws a tree control of its own in a bare popup window, once per display mode. Both
 * pictures rest on the same tags, so AddSampleTags runs once and ahead of them. The tags stay in
 * the document afterwards.
 */
#include "tools/screenshots/TagTreeShot.h"

#include <cstdio>
#include <string>

#include "platform/ui/WinApp.h"
#include "platform/uihost/host/QtHost.h"
#include "src/app/LumivaultApp.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/trees/AlbumItemTagCtrl.h"
#include "src/items/AlbumItem.h"
#include "src/tags/AlbumItemTag.h"
#include "src/views/AlbumViews.h"
#include "tests/platform/uihost/QtApplication.h"

namespace {

bool Report(bool saved, const std::string& path)
{
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.c_str());
    return saved;
}

// A family of tags for the shots, the items carrying them in different shares.
AlbumItemTag* AddSampleTags(LumivaultDoc& document)
{
    Kernel::CPtr<AlbumItemTag> trips(new AlbumItemTag);
    trips->Init(nullptr, u"Coast trips", nullptr);
    document.AddTopLevelTag(trips.GetPtr());
    const char16_t* places[] = {u"Harbour", u"lighthouse", u"Old town"};
    CPtrArray children;
    for (const char16_t* name : places) {
        Kernel::CPtr<AlbumItemTag> place(new AlbumItemTag);
        place->Init(trips.GetPtr(), name, nullptr);
        children.Add(place.GetPtr());
    }
    for (int i = 0; i < document.GetItemCount(); ++i) {
        CPtrArray carried;
        carried.Add(trips.GetPtr());
        // Items 0, 3, 6 and so on take the first place; the others take the second when even and
        // the third when odd. Every fourth item is left untagged. Over twelve items the places get
        // 3, 4 and 2 items, which makes the usage differ.
        carried.Add(children[i % 3 == 0 ? 0 : i % 2 + 1]);
        if (i % 4 != 3)
            document.GetItemAt(i)->AttachTags(carried);
    }
    // The local pointer lets go on return, so the caller relies on the document holding the tag.
    return trips.GetPtr();
}

bool SaveMode(AlbumItemTag* trips, int mode, const std::filesystem::path& path)
{
    CWnd parent;
    if (!parent.CreateEx(0, AfxRegisterWndClass(0), u"Tags", WS_POPUP | WS_VISIBLE, 0, 0, 260, 300, nullptr,
                         nullptr))
        return Report(false, path.string());
    AlbumItemTagCtrl tree;
    tree.Create(AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 260, 300}, &parent, 272);
    tree.SetDisplayMode(mode);
    tree.BuildTree();
    AlbumItemTagCtrlItem* row = tree.FindNode(trips);
    tree.Expand(row);
    if (row != nullptr)
        tree.SelectRow(row->GetChild(1));
    tree.Invalidate();
    TestSupport::PumpMessages();
    // Without a row for the tag nothing is captured, yet both windows are still destroyed, the
    // child before its parent.
    const bool saved = row != nullptr && SaveWindowImage(tree.m_hWnd, path.string().c_str()) != FALSE;
    tree.DestroyWindow();
    parent.DestroyWindow();
    return Report(saved, path.string());
}

} // namespace

bool SaveTagTreeShots(LumivaultApp& app, const std::filesystem::path& folder)
{
    LumivaultDoc* document = app.GetDocument();
    if (document == nullptr || GetActivePhotowellMode() == nullptr)
        return Report(false, (folder / "tagtree-mode1.png").string());
    AlbumItemTag* trips = AddSampleTags(*document);
    bool saved = SaveMode(trips, TagCtrlDisplayNoChecks, folder / "tagtree-mode1.png");
    // Called before saved is tested, so the second mode is drawn even if the first failed.
    saved = SaveMode(trips, TagCtrlDisplayChecks, folder / "tagtree-mode2.png") && saved;
    return saved;
}
