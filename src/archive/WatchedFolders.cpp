#include "src/archive/WatchedFolders.h"

#include "outside/common/SerializeSchema.h"
#include "platform/core/PathNames.h"
#include "src/tags/RecordCount.h"

IMPLEMENT_SERIAL(WatchedFolders, CObject, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr UINT FoldersSchema = 1;

// White space trimmed and one trailing separator removed, as watched folders are compared.
CString WithoutTrailingSeparator(const CString& path)
{
    CString trimmed = path;
    trimmed.Trim();
    return PathWithoutTrailingSeparator(trimmed);
}

// Kept originals are named with "_BAK_" at the end of the name; their folders are never watched.
bool HasBackupName(const CString& path)
{
    CString name = PathFileName(path);
    const int dot = name.ReverseFind(u'.');
    if (dot >= 0)
        name = name.Left(dot);
    return name.GetLength() > 4 && name.Right(5) == u"_BAK_";
}

} // namespace

WatchFolder::WatchFolder(const CString& path, BOOL includeSubFolders)
    : m_path(WithoutTrailingSeparator(path)), m_displayPath(m_path), m_includeSubFolders(includeSubFolders ? TRUE : FALSE)
{
}

WatchedFolders::~WatchedFolders() = default;

void WatchedFolders::SetFolders(int mode, BOOL includeSubFolders, const CStringArray& paths)
{
    CSingleLock hold(&m_lock, TRUE);
    m_folders.RemoveAll();
    m_mode = mode;
    for (const CString& path : paths) {
        if (!HasBackupName(path))
            m_folders.Add(new WatchFolder(path, includeSubFolders));
    }
}

void WatchedFolders::GetSettings(int& mode, BOOL& includeSubFolders, std::vector<WatchedFolderEntry>& entries)
{
    CSingleLock hold(&m_lock, TRUE);
    mode = m_mode;
    includeSubFolders = m_folders.IsEmpty() ? FALSE : m_folders[0]->GetIncludeSubFolders();
    entries.clear();
    for (INT_PTR i = 0; i < m_folders.GetSize(); ++i)
        entries.push_back({m_folders[i]->GetPath(0), m_folders[i]->GetPath(1)});
}

int WatchedFolders::GetFolderCount()
{
    CSingleLock hold(&m_lock, TRUE);
    return static_cast<int>(m_folders.GetSize());
}

void WatchedFolders::Serialize(CArchive& ar)
{
    OCFF::SerializeSchema(ar, FoldersSchema);
    CSingleLock hold(&m_lock, TRUE);
    if (ar.IsStoring()) {
        ar << m_mode << static_cast<int>(m_folders.GetSize());
        for (INT_PTR i = 0; i < m_folders.GetSize(); ++i)
            ar << m_folders[i]->GetPath(0) << DWORD(m_folders[i]->GetIncludeSubFolders());
        return;
    }
    LoadOrDrop(
        [&] {
            m_folders.RemoveAll();
            ar >> m_mode;
            const int count = ReadRecordCount(ar, 5);
            for (int i = 0; i < count; ++i) {
                CString path;
                DWORD includeSubFolders = 0;
                ar >> path >> includeSubFolders;
                m_folders.Add(new WatchFolder(path, includeSubFolders != 0));
            }
        },
        [&] { m_folders.RemoveAll(); });
}
