#include "src/frame/trees/FolderTreeCtrlExpandState.h"

#include <algorithm>
#include <map>

#include "src/archive/PathHelpers.h"
#include "src/frame/trees/FolderTreeCtrl.h"
#include "src/views/folder/FolderMode.h"

namespace {

CString Normalised(const CString& path)
{
    CString trimmed = path;
    trimmed.Trim();
    return RemoveTrailingBackslash(trimmed);
}

} // namespace

FolderTreeCtrlExpandStateItem::~FolderTreeCtrlExpandStateItem()
{
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

void FolderTreeCtrlExpandStateItem::Set(FolderTreeCtrlExpandStateItem* parent, const CString& name, BOOL expanded)
{
    m_expanded = expanded;
    m_name = Normalised(name);
    m_parent = parent;
    if (parent != nullptr)
        parent->AddChild(this);
}

void FolderTreeCtrlExpandStateItem::AddChild(FolderTreeCtrlExpandStateItem* child)
{
    m_children.emplace_back(child);
}

Kernel::CPtr<FolderTreeCtrlExpandStateItem> FolderTreeCtrlExpandStateItem::GetChild(int index) const
{
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)] : nullptr;
}

void FolderTreeCtrlExpandStateItem::RemoveChild(FolderTreeCtrlExpandStateItem* child)
{
    const auto at = std::find_if(m_children.begin(), m_children.end(),
                                 [child](const auto& entry) { return entry.GetPtr() == child; });
    if (at == m_children.end())
        return;
    child->m_parent = nullptr;
    m_children.erase(at);
}

FolderTreeCtrlItem* FolderTreeCtrlExpandState::FindRow(FolderTreeCtrl* tree, const CString& path)
{
    FolderMode* mode = tree != nullptr ? tree->GetFolderMode() : nullptr;
    AlbumItemFolderTree* hierarchy = mode != nullptr ? mode->GetHierarchy() : nullptr;
    if (hierarchy == nullptr || hierarchy->GetMyComputer() == nullptr)
        return nullptr;
    AlbumItemFolderTreeItem* folder = hierarchy->FindFolder(hierarchy->GetMyComputer(), path);
    return folder != nullptr ? tree->FindItem(folder) : nullptr;
}

void FolderTreeCtrlExpandState::Save(FolderTreeCtrl* tree, const CString& rootPath)
{
    m_root = nullptr;
    FolderTreeCtrlItem* row = FindRow(tree, rootPath);
    if (row == nullptr)
        return;
    m_root = new FolderTreeCtrlExpandStateItem;
    m_root->Set(nullptr, rootPath, row->IsExpanded());
    for (int i = 0; i < row->GetChildCount(); ++i)
        SaveChildren(m_root.GetPtr(), row->GetChild(i));
}

void FolderTreeCtrlExpandState::SaveChildren(FolderTreeCtrlExpandStateItem* parent, FolderTreeCtrlItem* row)
{
    Kernel::CPtr<FolderTreeCtrlExpandStateItem> node = new FolderTreeCtrlExpandStateItem;
    node->Set(parent, row->GetFolderPath(), row->IsExpanded());
    for (int i = 0; i < row->GetChildCount(); ++i)
        SaveChildren(node.GetPtr(), row->GetChild(i));
}

CString FolderTreeCtrlExpandState::GetItemName(FolderTreeCtrlExpandStateItem* node)
{
    return node->GetName();
}

void FolderTreeCtrlExpandState::Restore(FolderTreeCtrl* tree)
{
    if (!m_root || tree == nullptr)
        return;
    FolderTreeCtrlItem* row = FindRow(tree, GetItemName(m_root.GetPtr()));
    if (row == nullptr)
        return;
    if (m_root->IsExpanded())
        tree->Expand(row);
    else
        tree->Collapse(row);
    RestoreChildren(tree, m_root.GetPtr(), row);
}

void FolderTreeCtrlExpandState::RestoreChildren(FolderTreeCtrl* tree, FolderTreeCtrlExpandStateItem* node,
                                                FolderTreeCtrlItem* row)
{
    std::map<CString, FolderTreeCtrlExpandStateItem*> byPath;
    for (int i = 0; i < node->GetChildCount(); ++i) {
        FolderTreeCtrlExpandStateItem* child = node->GetChild(i).GetPtr();
        byPath[GetItemName(child)] = child;
    }
    for (int i = 0; i < row->GetChildCount(); ++i) {
        FolderTreeCtrlItem* childRow = row->GetChild(i);
        const auto found = byPath.find(childRow->GetFolderPath());
        if (found == byPath.end())
            continue;
        if (found->second->IsExpanded())
            tree->Expand(childRow);
        else
            tree->Collapse(childRow);
        RestoreChildren(tree, found->second, childRow);
    }
}

CString FolderTreeCtrlRenameExpandState::GetItemName(FolderTreeCtrlExpandStateItem* node)
{
    const CString& name = node->GetName();
    // Only the old folder itself and what lies inside it move: a sibling that merely begins with
    // the same letters ("/a/b2" beside "/a/b") keeps its path.
    if (m_oldPath.IsEmpty() || !PathContains(m_oldPath, name))
        return name;
    return m_newPath + name.Mid(m_oldPath.GetLength());
}

void FolderTreeCtrlRenameExpandState::RestoreRenamed(FolderTreeCtrl* tree, const CString& oldPath,
                                                     const CString& newPath)
{
    m_oldPath = Normalised(oldPath);
    m_newPath = Normalised(newPath);
    Restore(tree);
}

void FolderTreeCtrlRenameKeeper::BeforeRename(const CString& pathBefore)
{
    m_state = std::make_unique<FolderTreeCtrlRenameExpandState>();
    m_state->Save(m_tree ? m_tree() : nullptr, pathBefore);
}

void FolderTreeCtrlRenameKeeper::AfterRename(const CString& pathBefore, const CString& pathAfter)
{
    if (m_state)
        m_state->RestoreRenamed(m_tree ? m_tree() : nullptr, pathBefore, pathAfter);
    m_state.reset();
}
