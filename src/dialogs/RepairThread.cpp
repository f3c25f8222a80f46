/*
 * Looks for missing files on a worker thread by matching the names met on disk against a sorted
 * list of pending records. Prepare copies and sorts the records and gathers their old folder
 * names; Start runs SearchFolder from the root, and each match moves from m_pending to m_found,
 * from where TakeFoundFiles hands it over. The found list and the current folder are shared under
 * a lock each, while m_pending has none, so it must not be changed from outside while the worker
 * runs.
 */
#include "src/dialogs/RepairThread.h"

#include "platform/core/FileSystem.h"
#include "src/base/ArraySort.h"
#include "src/base/StringAndGuidSort.h"
#include "src/items/ItemFiles.h"

#include <algorithm>

namespace {

class RepairThreadFileSort : public ArraySort<RepairFile*> {
public:
    BOOL IsLess(RepairFile* const* a, RepairFile* const* b) override { return (*a)->IsLess(**b); }
    BOOL IsGreater(RepairFile* const* a, RepairFile* const* b) override { return (*a)->IsGreater(**b); }
};

class RepairThreadFileSearch : public ArraySearch<RepairFile*, RepairFile> {
public:
    BOOL IsLess(RepairFile* const* element, const RepairFile& key) override { return (*element)->IsLess(key); }
    BOOL IsGreater(RepairFile* const* element, const RepairFile& key) override { return (*element)->IsGreater(key); }
};

// The folder part of a path, up to and with its last separator.
CString FolderPartOf(const CString& path)
{
    const int slash = path.ReverseFind(u'/');
    return slash >= 0 ? path.Left(slash + 1) : CString();
}

} // namespace

RepairThread::RepairThread() = default;

RepairThread::~RepairThread()
{
    // The worker uses the records freed below, so it has to end first.
    Stop();
    ClearFiles();
    ClearFound();
}

BOOL RepairThread::IsRunning() const
{
    if (!m_hThread)
        return FALSE;
    const DWORD wait = WaitForSingleObject(m_hThread, 0);
    return wait != WAIT_OBJECT_0 && wait != WAIT_FAILED ? TRUE : FALSE;
}

void RepairThread::Prepare(const CString& root, const std::vector<RepairFile*>& files)
{
    if (IsRunning())
        return;
    m_root = root;
    // SearchFolder puts the separator back, so a root of "/" may become empty here.
    if (m_root.GetLength() > 0 && m_root[m_root.GetLength() - 1] == u'/')
        m_root = m_root.Left(m_root.GetLength() - 1);
    ClearFiles();
    ClearFound();
    m_pending.reserve(files.size());
    for (const RepairFile* file : files) {
        if (file)
            m_pending.push_back(new RepairFile(*file));
    }
    // CheckFile searches m_pending through the same name comparison, so the list must be sorted
    // before the worker starts.
    RepairThreadFileSort sort;
    sort.Sort(TRUE, m_pending.data(), static_cast<int>(m_pending.size()));
    BuildFolderNames();
}

void RepairThread::Start()
{
    // An earlier search ends before its folder and visited set are reset; the pending records stay
    // as Prepare or that search left them.
    Stop();
    {
        CSingleLock lock(&m_folderLock, TRUE);
        m_currentFolder.Empty();
    }
    m_visited.clear();
    StartWorker();
}

void RepairThread::Stop()
{
    EndWorker();
}

BOOL RepairThread::InitInstance()
{
    SearchFolder(m_root);
    return FALSE;
}

void RepairThread::TakeFoundFiles(std::vector<RepairFile*>& found)
{
    CSingleLock lock(&m_foundLock, TRUE);
    // Clearing drops the pointers without deleting the records, so the caller must have taken care
    // of them before.
    found.clear();
    found.swap(m_found);
}

void RepairThread::GetCurrentFolder(CString& folder)
{
    CSingleLock lock(&m_folderLock, TRUE);
    folder = m_currentFolder;
}

void RepairThread::ClearFiles()
{
    for (RepairFile* file : m_pending)
        delete file;
    m_pending.clear();
    for (CString* name : m_folderNames)
        delete name;
    m_folderNames.clear();
}

void RepairThread::ClearFound()
{
    CSingleLock lock(&m_foundLock, TRUE);
    for (RepairFile* file : m_found)
        delete file;
    m_found.clear();
}

void RepairThread::SplitFolders(const CString& folderPart, std::vector<CString>& names)
{
    CString rest = folderPart;
    if (rest.GetLength() > 0 && rest[0] == u'/')
        rest = rest.Mid(1);
    if (rest.GetLength() > 0 && rest[rest.GetLength() - 1] == u'/')
        rest = rest.Left(rest.GetLength() - 1);
    if (rest.IsEmpty())
        return;
    int start = 0;
    // In "Photos/2007/Holiday" the separators at 6 and 11 cut off two names, and the rest from 12
    // on is added after the loop.
    for (int slash = rest.Find(u'/'); slash >= 0; slash = rest.Find(u'/', start)) {
        names.push_back(rest.Mid(start, slash - start));
        start = slash + 1;
    }
    if (start < rest.GetLength())
        names.push_back(rest.Mid(start));
}

void RepairThread::BuildFolderNames()
{
    std::vector<CString*> unique;
    CStringInsersionSearch insertion;
    CStringSearch search;
    for (const RepairFile* file : m_pending) {
        std::vector<CString> names;
        SplitFolders(FolderPartOf(file->GetOldPath()), names);
        for (const CString& name : names) {
            const int count = static_cast<int>(unique.size());
            if (search.FindKey(TRUE, unique.data(), name, count, nullptr))
                continue;
            int at = 0;
            // Inserting at the place found keeps the list in order for the next round's lookup.
            insertion.FindKey(TRUE, unique.data(), name, count, &at);
            unique.insert(unique.begin() + at, new CString(name));
        }
    }
    for (CString* name : m_folderNames)
        delete name;
    m_folderNames = std::move(unique);
    CStringSort sort;
    sort.Sort(TRUE, m_folderNames.data(), static_cast<int>(m_folderNames.size()));
}

int RepairThread::GetFolderPriority(const CString& path) const
{
    CString folder = path;
    // The separator makes the last folder count too: with Photos and 2007 as the old names,
    // "/mnt/Photos/2007" scores 2 and "/mnt/Photos/2008" scores 1.
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != u'/')
        folder += u'/';
    std::vector<CString> names;
    SplitFolders(FolderPartOf(folder), names);
    CStringSearch search;
    int priority = 0;
    for (const CString& name : names) {
        if (search.FindKey(TRUE, m_folderNames.data(), name, static_cast<int>(m_folderNames.size()), nullptr))
            ++priority;
    }
    return priority;
}

BOOL RepairThread::IsStopped()
{
    return WaitForSingleObject(m_stop, 0) == WAIT_OBJECT_0 ? TRUE : FALSE;
}

void RepairThread::SearchFolder(const CString& start)
{
    if (IsStopped() || m_pending.empty())
        return;
    CString folder = start;
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] != u'/')
        folder += u'/';
    // A folder reached a second time (a bind mount, a hard-linked tree) is not listed again.
    ULONGLONG device = 0, inode = 0;
    // If the identity cannot be read, the folder is searched anyway.
    if (GetFileIdentity(folder, device, inode) && !m_visited.insert({device, inode}).second)
        return;
    {
        CSingleLock lock(&m_folderLock, TRUE);
        m_currentFolder = folder.Left(folder.GetLength() - 1);
    }
    OnFolderEntered(m_currentFolder);
    std::vector<tagPriorityDir> queue;
    CFileFind find;
    BOOL more = find.FindFile(folder + u"*.*");
    while (more && !IsStopped()) {
        // As in MFC, FindNextFile makes the current entry readable and returns zero on the last
        // one, so that entry is still handled below.
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        const CString path = find.GetFilePath();
        if (find.IsDirectory()) {
            // A link to a folder may lead back up the tree: it is not followed.
            if (!find.MatchesMask(FILE_ATTRIBUTE_REPARSE_POINT))
                queue.push_back({path, GetFolderPriority(path)});
            continue;
        }
        CheckFile(path);
        Sleep(0);
    }
    // The handle is closed before the recursion, so deep trees do not hold one open per level.
    find.Close();
    // Higher scores go first; equal ones keep the order of the listing. The ranking covers this
    // folder's children, and each child's tree is finished before the next begins.
    std::stable_sort(queue.begin(), queue.end(),
                     [](const tagPriorityDir& a, const tagPriorityDir& b) { return a.priority > b.priority; });
    for (const tagPriorityDir& sub : queue)
        SearchFolder(sub.path);
}

void RepairThread::CheckFile(const CString& path)
{
    FILETIME created {}, accessed {}, written {}, localCreated {}, localAccessed {}, localWritten {};
    DWORD size = 0, attributes = 0;
    if (!GetFileTimeInfo(path, &created, &accessed, &written, &localCreated, &localAccessed, &localWritten, &size,
                         &attributes))
        return;
    const RepairFile probe(path);
    RepairThreadFileSearch search;
    int at = 0;
    if (!search.Find(TRUE, m_pending.data(), probe, static_cast<int>(m_pending.size()), &at))
        return;
    RepairFile* match = m_pending[static_cast<size_t>(at)];
    match->SetNewPath(path);
    // Taking the record out keeps the order of the rest and makes the first file found win. Two
    // missing files of one name are separate records, so they need two files on disk.
    m_pending.erase(m_pending.begin() + at);
    CSingleLock lock(&m_foundLock, TRUE);
    m_found.push_back(match);
}
