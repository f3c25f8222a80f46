// FolderMode: the mode's parts, its filtering, hints, scrolling and the banner brought to the top.
#include "src/views/folder/FolderMode.h"

#include "platform/ui/Wnd.h"
#include "src/commands/ItemCommandHints.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemHints.h"
#include "src/views/folder/FolderModeContentHelper.h"
#include "src/views/folder/FolderModeLayout.h"
#include "src/views/folder/FolderModeRenderer.h"
#include "src/views/tools/FolderModeSelectTool.h"

FolderMode::FolderMode() : m_hierarchy(std::make_unique<FolderModeHierarchy>(this))
{
    for (int group : {FolderModeGroupFolders, FolderModeGroupLabels, FolderModeGroupProjects})
        m_sectionsByGroup[group] = {};
    m_modeId = ViewModeId::Folder;
    m_liveTagSearch = TRUE;
    m_hierarchy->BuildRoots();
}

FolderMode::~FolderMode()
{
    DeleteSections();
    m_hierarchy.reset();
}

AlbumModeRenderer* FolderMode::CreateRenderer()
{
    return new FolderModeRenderer(m_view, this);
}

AlbumModeContentHelper* FolderMode::CreateContentHelper()
{
    auto* helper = new FolderModeContentHelper;
    helper->BindFolder(this);
    return helper;
}

AlbumModeTool* FolderMode::CreateSelectTool()
{
    return new FolderModeSelectTool(m_view, this);
}

void FolderMode::CreateLayout()
{
    delete m_layout;
    m_folderLayout = new FolderModeLayout;
    m_layout = m_folderLayout;
    m_folderLayout->SetFolderMode(this);
}

int FolderMode::CreateItems(const CPtrArray& albumItems, PhotowellModeItemArray& items)
{
    return CreateItemsOf<FolderModeItem>(albumItems, items);
}

void FolderMode::FilterItems(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                             PhotowellModeItemArray& hidden)
{
    PhotowellMode::FilterItems(items, shown, hidden);
}

void FolderMode::FilterByTags(const PhotowellModeItemArray& items, PhotowellModeItemArray& shown,
                              PhotowellModeItemArray& hidden)
{
    hidden.RemoveAll();
    shown.Copy(items);
}

void FolderMode::SetSortAscending(BOOL ascending)
{
    PhotowellMode::SetSortAscending(ascending);
    Refilter();
}

void FolderMode::OnItemsAdded(const PhotowellModeItemArray& items)
{
    CPtrArray albumItems;
    CollectAlbumItems(items, albumItems);
    AddItemsToHierarchy(albumItems);
    VisitRecord record;
    RefreshFoldersOfItems(items, 5, 5, 5, &record);
    AddItemsToSections(items);
    RefreshFoldersOfItems(items, 5, 5, 5, &record);
    SyncHierarchy();
    if (m_layout != nullptr)
        m_layout->SetDirty();
    PhotowellMode::OnItemsAdded(items);
}

void FolderMode::OnItemsRemoved(const PhotowellModeItemArray& items)
{
    RefreshFoldersOfItems(items, 5, 5, 5, nullptr);
    RemoveItemsFromSections(items);
    SyncHierarchy();
    if (m_layout != nullptr)
        m_layout->SetDirty();
    PhotowellMode::OnItemsRemoved(items);
}

void FolderMode::OnItemsRefiltered(const PhotowellModeItemArray& shown, const PhotowellModeItemArray& hidden)
{
    RenumberSections();
    if (m_layout != nullptr)
        m_layout->SetDirty();
    PhotowellMode::OnItemsRefiltered(shown, hidden);
}

void FolderMode::OnItemsChanged(const CPtrArray& albumItems)
{
    PhotowellModeItemArray items;
    ShownItemsOf(albumItems, items);
    VisitRecord record;
    RefreshFoldersOfItems(items, 5, 5, 5, &record);
    AddItemsToHierarchy(albumItems);
    RefreshSections(albumItems);
    RefreshFoldersOfItems(items, 5, 5, 5, &record);
    SyncHierarchy();
    UpdateItems(albumItems, PhotowellModeUpdateResort | PhotowellModeUpdateRelayoutAll);
}

BOOL FolderMode::OnHint(Hint* hint)
{
    if (!PhotowellMode::OnHint(hint))
        return FALSE;
    if (hint == nullptr)
        return TRUE;
    switch (hint->GetHintId()) {
    case HintDocumentCleared:
        DeleteSections();
        SyncHierarchy();
        RecalcLayout();
        Rehover();
        break;
    case HintItemRefreshStatus:
    case HintItemRevert:
    case HintItemRefreshPath:
    case HintItemSetPath:
    case HintItemMoveFile:
        if (auto* itemHint = dynamic_cast<AlbumItemHint*>(hint))
            OnItemsChanged(itemHint->Items());
        break;
    case HintDeviceChange:
        RefreshFolders({m_hierarchy->GetMyComputer()}, 8, 0, 1, nullptr);
        SyncHierarchy();
        break;
    case HintSubFolderCreate:
    case HintSubFolderDelete:
    case HintSubFolderRename:
        if (auto* folderHint = dynamic_cast<SubFolderHint*>(hint))
            OnFolderHint(hint->GetHintId(), folderHint->GetFirstPath());
        break;
    default:
        break;
    }
    return TRUE;
}

void FolderMode::OnFolderHint(int id, const CString& path)
{
    FolderList folders;
    FindFolderItemsByPath(path, folders);
    if (id == HintSubFolderRename) {
        // The renamed folder's parents list it again under its new name.
        FolderList parents;
        for (AlbumItemFolderTreeItem* folder : folders)
            if (folder->GetParent() != nullptr)
                parents.push_back(folder->GetParent());
        folders.swap(parents);
    }
    if (folders.empty())
        return;
    // A drive is relisted whole; another folder only where it changed on disk.
    const int flags = folders[0]->GetParent() == m_hierarchy->GetMyComputer() ? 9 : 5;
    RefreshFolders(folders, flags, flags, flags, nullptr);
    SyncHierarchy();
}

void FolderMode::EnsureSectionVisible(FolderModeItem* item)
{
    FolderModeSection* section = item != nullptr ? item->GetSection() : nullptr;
    if (section == nullptr || m_view == nullptr || m_view->GetSafeHwnd() == nullptr)
        return;
    const int visibleTop = GetScrollPosition(SB_VERT);
    if (section->GetRect().top != visibleTop)
        ScrollVertBy(section->GetRect().top - visibleTop);
}

void FolderMode::EnsureAlbumItemSectionVisible(AlbumItem* albumItem)
{
    const int index = FindAlbumItemIndex(albumItem);
    if (index != -1)
        EnsureSectionVisible(static_cast<FolderModeItem*>(GetItem(index)));
}

void FolderMode::UpdateScrollBars()
{
    if (m_folderLayout != nullptr)
        ShowScrollBarsForExtent(m_folderLayout->GetTotalRect());
}

void FolderMode::AdjustToScrollBars()
{
    if (m_folderLayout != nullptr)
        AdjustScrollBarsToExtent(m_folderLayout->GetTotalRect());
}
