/*
 * Keeps the tree of folders that album items lie in: an invisible top, fixed roots below it, and
 * the folders under those. Nodes come from the paths of added items and from listing subfolders on
 * disk; both meet in FindOrAddChild, whose path index keeps a folder from appearing twice under
 * one parent. A listing runs directly when a caller asks for children, or on another thread while
 * a timer looks for its result. Parents hold references to their children, whereas parent pointers
 * and the path index are plain pointers.
 */
#include "src/items/AlbumItemFolderTree.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFolders.h"
#include "resources/ResourceIds.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemFiles.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr UINT kDiskString = 1005;
// How often a running listing is looked at from the UI thread.
constexpr UINT kListingPollInterval = 100;

CString LoadOr(UINT id, LPCTSTR fallback)
{
    CString text;
    return text.LoadString(id) && !text.IsEmpty() ? text : CString(fallback);
}

// Disk folders are keyed and compared by path, so they need one form: /a becomes /a/ and /a/
// stays. An empty path stays empty and does not turn into the root.
CString WithSlash(const CString& path)
{
    if (path.IsEmpty() || path.Right(1) == u"/")
        return path;
    return path + u"/";
}

// /home/media/ gives media. The root / gives itself, since the loop keeps the last character and
// nothing follows its slash.
CString LastName(const CString& folder)
{
    CString trimmed = folder;
    while (trimmed.GetLength() > 1 && trimmed.Right(1) == u"/")
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    const int slash = trimmed.ReverseFind(u'/');
    return slash >= 0 && slash + 1 < trimmed.GetLength() ? trimmed.Mid(slash + 1) : trimmed;
}

// The folder equals or lies inside the root (both with a trailing '/').
bool Contains(const CString& root, const CString& folder)
{
    // The trailing slash is what makes the prefix test right: /a/b/ does not contain /a/bc/. An
    // empty root contains nothing.
    return !root.IsEmpty() && folder.GetLength() >= root.GetLength() && folder.Left(root.GetLength()) == root;
}

// StartListingIfNeeded runs this on a worker thread, so it must keep to its argument and touch no
// node.
std::vector<CString> ListSubFolders(const CString& folder)
{
    std::vector<CString> folders;
    // The invisible top has no path; listing "" would read the working folder.
    if (folder.IsEmpty())
        return folders;
    CFileFind find;
    for (BOOL more = find.FindFile(WithSlash(folder) + u"*"); more;) {
        more = find.FindNextFile();
        if (find.IsDirectory() && !find.IsDots())
            folders.push_back(WithSlash(find.GetFilePath()));
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

} // namespace

void AlbumItemFolderTreeItemNotify::OnNotify(UINT key)
{
    NotifyWnd::OnNotify(key);
    if (key == kKey)
        m_owner->FinishListing(false);
}

AlbumItemFolderTreeItem::AlbumItemFolderTreeItem(AlbumItemFolderTree* tree, const CString& path, const CString& name,
                                                 int kind, int specialFolder)
    : m_tree(tree), m_path(kind == DiskFolder ? WithSlash(path) : path), m_name(name.IsEmpty() ? path : name),
      m_kind(kind), m_specialFolder(specialFolder)
{
}

// ForgetChildren waits for a running listing first. Children may outlive this node when others
// hold them, so their parent pointers are cleared and do not dangle.
AlbumItemFolderTreeItem::~AlbumItemFolderTreeItem()
{
    ForgetChildren();
    for (auto& child : m_children)
        child->m_parent = nullptr;
}

BOOL AlbumItemFolderTreeItem::GetSpecialFolder(int& id) const
{
    id = m_specialFolder;
    return m_specialFolder >= 0;
}

AlbumItemFolderTreeItem* AlbumItemFolderTreeItem::GetRoot()
{
    AlbumItemFolderTreeItem* node = this;
    while (node->m_parent && node->m_parent->m_parent)
        node = node->m_parent;
    return node;
}

// With populate this may block: it waits for a listing already running, or reads the folder here
// if that was not done yet. Without it, only the children known so far count. New children are
// reported to OnChildrenLoaded in the first case but not in the second.
int AlbumItemFolderTreeItem::GetChildCount(BOOL populate)
{
    if (populate && m_kind == DiskFolder) {
        if (m_listing.valid())
            FinishListing(true);
        else if (!m_listed)
            TakeListing(ListSubFolders(m_path));
    }
    return static_cast<int>(m_children.size());
}

AlbumItemFolderTreeItem* AlbumItemFolderTreeItem::GetChild(int index, BOOL populate)
{
    const int count = GetChildCount(populate);
    return index >= 0 && index < count ? m_children[static_cast<std::size_t>(index)].GetPtr() : nullptr;
}

// A match on the path wins: the child found keeps its own name, kind and special folder, and those
// arguments are ignored. The returned pointer carries no reference of its own; m_children holds
// the child.
AlbumItemFolderTreeItem* AlbumItemFolderTreeItem::FindOrAddChild(const CString& path, const CString& name, int kind,
                                                                 BOOL& created, int specialFolder)
{
    const CString key = kind == DiskFolder ? WithSlash(path) : path;
    if (const auto found = m_childByPath.find(key.Str()); found != m_childByPath.end()) {
        created = FALSE;
        return found->second;
    }
    Kernel::CPtr<AlbumItemFolderTreeItem> child(m_tree->CreateItem(key, name, kind, specialFolder));
    child->m_parent = this;
    m_children.push_back(child);
    m_childByPath.emplace(key.Str(), child.GetPtr());
    created = TRUE;
    return child.GetPtr();
}

BOOL AlbumItemFolderTreeItem::RemoveChild(AlbumItemFolderTreeItem* child)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(),
                                 [&](const auto& entry) { return entry.GetPtr() == child; });
    if (it == m_children.end())
        return FALSE;
    child->m_parent = nullptr;
    if (const auto indexed = m_childByPath.find(child->m_path.Str());
        indexed != m_childByPath.end() && indexed->second == child)
        m_childByPath.erase(indexed);
    // Comes last because it may drop the final reference to the child, whose path is needed above.
    m_children.erase(it);
    return TRUE;
}

void AlbumItemFolderTreeItem::CollectDescendants(std::vector<AlbumItemFolderTreeItem*>& out, BOOL populate)
{
    GetChildCount(populate);
    for (auto& child : m_children) {
        out.push_back(child.GetPtr());
        child->CollectDescendants(out, populate);
    }
}

void AlbumItemFolderTreeItem::RefreshExists()
{
    if (m_kind != DiskFolder || m_specialFolder >= 0) {
        m_exists = TRUE;
        return;
    }
    const DWORD attributes = GetFileAttributes(m_path);
    m_exists = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The time read replaces the remembered one, so a second call reports no change unless the folder
// was written in between. When no time can be read, read stays FALSE and the remembered time is
// kept.
void AlbumItemFolderTreeItem::CheckModified(BOOL& read, BOOL& changed)
{
    read = FALSE;
    changed = FALSE;
    if (m_kind != DiskFolder || m_specialFolder == CSIDL_DRIVES)
        return;
    FILETIME written{};
    if (!GetFileTimeInfo(m_path, nullptr, nullptr, &written, nullptr, nullptr, nullptr, nullptr, nullptr))
        return;
    read = TRUE;
    const COleDateTime date = FileTimeToDate(written);
    changed = m_lastWrite.GetStatus() != date.GetStatus() || static_cast<DATE>(m_lastWrite) != static_cast<DATE>(date);
    m_lastWrite = date;
}

// Answers both questions from one attribute query. It returns FALSE for nodes it does not check; a
// folder that is gone gives TRUE, with m_exists and read both FALSE.
BOOL AlbumItemFolderTreeItem::RefreshExistsAndCheckModified(BOOL& read, BOOL& changed)
{
    read = FALSE;
    changed = FALSE;
    if (m_kind != DiskFolder || m_specialFolder >= 0)
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesEx(m_path, GetFileExInfoStandard, &data)) {
        m_exists = FALSE;
        return TRUE;
    }
    m_exists = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? TRUE : FALSE;
    read = TRUE;
    const COleDateTime date = FileTimeToDate(data.ftLastWriteTime);
    changed = m_lastWrite.GetStatus() != date.GetStatus() || static_cast<DATE>(m_lastWrite) != static_cast<DATE>(date);
    m_lastWrite = date;
    return TRUE;
}

// Forgets that the folder was listed, not its nodes: m_children stays, and the next populating
// call lists again and adds what is new.
void AlbumItemFolderTreeItem::ForgetChildren()
{
    if (m_listing.valid())
        m_listing.wait();
    m_listing = {};
    m_notify.reset();
    m_listed = FALSE;
}

BOOL AlbumItemFolderTreeItem::StartListingIfNeeded()
{
    if (m_kind != DiskFolder || m_listed || m_listing.valid())
        return FALSE;
    m_listing = std::async(std::launch::async, ListSubFolders, m_path);
    m_notify = std::make_unique<AlbumItemFolderTreeItemNotify>(this);
    m_notify->StartTimer(kListingPollInterval, AlbumItemFolderTreeItemNotify::kKey);
    return TRUE;
}

void AlbumItemFolderTreeItem::FinishListing(bool wait)
{
    // The timer and GetChildCount may both come for one listing. The first takes the result; the
    // other finds no valid future and leaves.
    if (!m_listing.valid() ||
        (!wait && m_listing.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        return;
    std::vector<CString> folders = m_listing.get();
    m_listing = {};
    // Only the timer is stopped. This call may come from inside m_notify's own OnNotify, so
    // destroying the object here would take it away under its running method.
    if (m_notify)
        m_notify->StopTimer(AlbumItemFolderTreeItemNotify::kKey);
    const std::vector<AlbumItemFolderTreeItem*> added = TakeListing(std::move(folders));
    if (!added.empty())
        m_tree->OnChildrenLoaded(this, added);
}

// Marks the folder as listed even when it has no subfolders, so it is not read again. It only
// adds: nodes already made by AddItems are matched by path and left out of the result, and nodes
// whose folder has gone stay.
std::vector<AlbumItemFolderTreeItem*> AlbumItemFolderTreeItem::TakeListing(std::vector<CString> folders)
{
    m_listed = TRUE;
    std::vector<AlbumItemFolderTreeItem*> added;
    for (const CString& folder : folders) {
        BOOL created = FALSE;
        AlbumItemFolderTreeItem* child = FindOrAddChild(folder, LastName(folder), DiskFolder, created);
        if (created)
            added.push_back(child);
    }
    return added;
}

AlbumItemFolderTree::AlbumItemFolderTree() : m_top(new AlbumItemFolderTreeItem(this, CString(), CString(), 0, -1)) {}

AlbumItemFolderTree::~AlbumItemFolderTree() = default;

AlbumItemFolderTreeItem* AlbumItemFolderTree::CreateItem(const CString& path, const CString& name, int kind,
                                                         int specialFolder)
{
    return new AlbumItemFolderTreeItem(this, path, name, kind, specialFolder);
}

void AlbumItemFolderTree::OnChildrenLoaded(AlbumItemFolderTreeItem*, const std::vector<AlbumItemFolderTreeItem*>&) {}

void AlbumItemFolderTree::BuildRoots()
{
    m_top = CreateItem(CString(), CString(), AlbumItemFolderTreeItem::DiskFolder, -1);
    m_specialRoots.clear();
    // Roots are children of the top node, in this order.
    const auto addRoot = [this](const CString& path, const CString& name, int kind, int special) {
        BOOL created = FALSE;
        return m_top->FindOrAddChild(path, name, kind, created, special);
    };
    m_myComputer = addRoot(u"/", u"Computer", AlbumItemFolderTreeItem::DiskFolder, CSIDL_DRIVES);
    m_disk = addRoot(LoadOr(kDiskString, u"Disk"), LoadOr(kDiskString, u"Disk"), AlbumItemFolderTreeItem::Label, -1);
    m_projects = addRoot(LoadOr(IDS_MY_PROJECTS, u"My Projects"), LoadOr(IDS_MY_PROJECTS, u"My Projects"),
                         AlbumItemFolderTreeItem::Projects, -1);
    // A folder that cannot be found or is not a directory gets no root, so GetSpecialRoot can
    // return null for these.
    for (int special : {CSIDL_PERSONAL, CSIDL_MYPICTURES, CSIDL_MYVIDEO}) {
        TCHAR path[1024] = {};
        if (SHGetFolderPath(nullptr, special, nullptr, 0, path) != 0 || path[0] == 0)
            continue;
        const DWORD attributes = GetFileAttributes(path);
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
            continue;
        m_specialRoots.emplace_back(addRoot(path, LastName(path), AlbumItemFolderTreeItem::DiskFolder, special));
    }
}

AlbumItemFolderTreeItem* AlbumItemFolderTree::GetSpecialRoot(int specialFolder) const
{
    for (const auto& root : m_specialRoots) {
        int id = -1;
        if (root->GetSpecialFolder(id) && id == specialFolder)
            return root.GetPtr();
    }
    return nullptr;
}

AlbumItemFolderTreeItem* AlbumItemFolderTree::AddFolderChain(AlbumItemFolderTreeItem* root, const CString& folder,
                                                             std::vector<AlbumItemFolderTreeItem*>& created)
{
    AlbumItemFolderTreeItem* node = root;
    // The root's path must be a prefix of the folder. From / with /home/media/, start is 1 and the
    // next slash is at 5, giving /home/ named home; then start is 6 and the slash at 11, giving
    // /home/media/ named media. A folder equal to the root adds nothing and returns the root.
    int start = root->GetPath().GetLength();
    while (start < folder.GetLength()) {
        const int slash = folder.Find(u'/', start);
        const int end = slash < 0 ? folder.GetLength() : slash + 1;
        BOOL made = FALSE;
        node = node->FindOrAddChild(folder.Left(end), folder.Mid(start, end - start - (slash < 0 ? 0 : 1)),
                                    AlbumItemFolderTreeItem::DiskFolder, made);
        if (made)
            created.push_back(node);
        start = end;
    }
    return node;
}

void AlbumItemFolderTree::AddItems(const CPtrArray& items, std::vector<AlbumItemFolderTreeItem*>& created)
{
    if (!m_myComputer)
        BuildRoots();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        const auto* item = static_cast<const AlbumItem*>(items[i]);
        const AlbumItemStatus* status = item ? item->GetStatus() : nullptr;
        if (!status || (status->GetKind() & AlbumItemKind::Collection))
            continue;
        if (!status->GetCDLabel().IsEmpty()) {
            BOOL made = FALSE;
            AlbumItemFolderTreeItem* label =
                m_disk->FindOrAddChild(status->GetCDLabel(), status->GetCDLabel(), AlbumItemFolderTreeItem::Label, made);
            if (made)
                created.push_back(label);
            continue;
        }
        const CString folder = status->GetFolder();
        if (folder.IsEmpty() || folder[0] != u'/')
            continue;
        // One folder can get several nodes: /home/media/trip/ appears under the computer root and
        // again under each special root that contains it.
        AddFolderChain(m_myComputer.GetPtr(), folder, created);
        for (const auto& root : m_specialRoots)
            if (Contains(root->GetPath(), folder))
                AddFolderChain(root.GetPtr(), folder, created);
    }
}

// Goes depth first through the children known so far, without reading the disk. The path is also
// compared without an added slash, because label nodes have none. As a folder may have nodes under
// several roots, start decides which one is found.
AlbumItemFolderTreeItem* AlbumItemFolderTree::FindFolder(AlbumItemFolderTreeItem* start, const CString& path) const
{
    if (!start)
        return nullptr;
    const CString key = WithSlash(path);
    if (start->GetPath() == key || start->GetPath() == path)
        return start;
    for (int i = 0; i < start->GetChildCount(FALSE); ++i)
        if (AlbumItemFolderTreeItem* found = FindFolder(start->GetChild(i, FALSE), path))
            return found;
    return nullptr;
}

BOOL AlbumItemFolderTree::IsPathUnderRoot(AlbumItemFolderTreeItem* root, const CString& path) const
{
    if (!root)
        return FALSE;
    const CString folder = WithSlash(path);
    if (root == m_myComputer.GetPtr())
        return !folder.IsEmpty() && folder[0] == u'/';
    return Contains(root->GetPath(), folder);
}

BOOL AlbumItemFolderTree::IsProtected(AlbumItemFolderTreeItem* node) const
{
    if (!node || node->GetParent() == m_top.GetPtr() || node == m_top.GetPtr())
        return TRUE;
    // Compared by path and not by node, as the same folder can also have a node below the computer
    // root.
    for (const auto& root : m_specialRoots)
        if (root->GetPath() == node->GetPath())
            return TRUE;
    if (node->GetKind() == AlbumItemFolderTreeItem::DiskFolder && GetDriveType(node->GetPath()) == DRIVE_CDROM) {
        TCHAR volume[1024] = {};
        // This protects the mount point of a disc itself; folders inside it differ from their
        // volume path and fall through.
        if (GetVolumePathName(node->GetPath(), volume, 1024) && WithSlash(volume) == node->GetPath())
            return TRUE;
    }
    return FALSE;
}

void AlbumItemFolderTree::CollectAll(std::vector<AlbumItemFolderTreeItem*>& out) const
{
    out.clear();
    m_top->CollectDescendants(out, FALSE);
}

void AlbumItemFolderTree::RemoveFolders(const std::vector<AlbumItemFolderTreeItem*>& folders)
{
    // A folder of the list may lie inside another that goes before it and takes its subtree
    // along: each is held until all are out.
    const std::vector<Kernel::CPtr<AlbumItemFolderTreeItem>> held(folders.begin(), folders.end());
    // With /a/ and /a/b/ listed in that order, /a/ goes first but is still held, so /a/b/ can then
    // be taken out of it. Null entries and nodes that have no parent are skipped.
    for (AlbumItemFolderTreeItem* folder : folders)
        if (folder && folder->GetParent())
            folder->GetParent()->RemoveChild(folder);
}
