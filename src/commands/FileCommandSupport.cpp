#include "src/commands/FileCommandSupport.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Trash.h"
#include "src/base/FileHelpers.h"


namespace {

OverwriteAsker g_asker;
FileErrorReporter g_reporter;

} // namespace

OverwriteAsker SetOverwriteAsker(OverwriteAsker asker)
{
    OverwriteAsker previous = std::move(g_asker);
    g_asker = std::move(asker);
    return previous;
}

int AskOverwrite(const CString& title, const CString& text)
{
    return g_asker ? g_asker(title, text) : OverwriteAnswerNo;
}

FileErrorReporter SetFileErrorReporter(FileErrorReporter reporter)
{
    FileErrorReporter previous = std::move(g_reporter);
    g_reporter = std::move(reporter);
    return previous;
}

void ReportFileError(const CString& text)
{
    if (g_reporter)
        g_reporter(text);
}

BOOL RenameNoReplace(const CString& from, const CString& to)
{
    // Without MOVEFILE_REPLACE_EXISTING an existing target (file or folder) is never replaced.
    return !from.IsEmpty() && !to.IsEmpty() && MoveFileEx(from, to, 0);
}

BOOL PathExists(const CString& path)
{
    return !path.IsEmpty() && GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

BOOL DeletePlainFile(const CString& path)
{
    if (!PathExists(path))
        return TRUE;
    return DeleteFile(path);
}

BOOL CopyFileNoReplace(const CString& source, const CString& target)
{
    // The copy lands by a no-replace rename once complete: anything at the target is left
    // alone, and a failed copy leaves no partial file.
    return !source.IsEmpty() && !target.IsEmpty() && CopyFile(source, target, TRUE);
}

SetAsideFiles::~SetAsideFiles()
{
    PutBack();
}

BOOL SetAsideFiles::SetAside(const CStringArray& paths)
{
    for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
        const CString& path = paths[i];
        if (!PathExists(path))
            continue;
        const int slash = path.ReverseFind(u'/');
        const CString folder = path.Left(slash + 1);
        const CString name = path.Mid(slash + 1);
        BOOL moved = FALSE;
        for (int attempt = 0; attempt < 1000 && !moved; ++attempt) {
            CString aside;
            aside.Format(u"%s.%s.lumivault-aside-%d", folder.GetString(), name.GetString(), attempt);
            if (RenameNoReplace(path, aside)) {
                m_pairs.emplace_back(path, aside);
                moved = TRUE;
            }
        }
        if (!moved) {
            PutBack();
            return FALSE;
        }
    }
    return TRUE;
}

BOOL SetAsideFiles::PutBack()
{
    BOOL all = TRUE;
    // Newest first, so a path set aside twice ends with its oldest version.
    while (!m_pairs.empty()) {
        const auto [own, aside] = m_pairs.back();
        m_pairs.pop_back();
        if (!RenameNoReplace(aside, own))
            all = FALSE; // the aside file stays, under its hidden name
    }
    return all;
}

void SetAsideFiles::Discard()
{
    for (const auto& [own, aside] : m_pairs)
        Trash::MoveToTrash(aside);
    m_pairs.clear();
}

BOOL CopyFilesAllOrNothing(const CStringArray& sources, const CStringArray& targets)
{
    const INT_PTR count = std::min(sources.GetSize(), targets.GetSize());
    SuspendedFileWatch quiet(targets);
    for (INT_PTR i = 0; i < count; ++i) {
        if (CopyFileNoReplace(sources[i], targets[i])) {
            CopyFileTimes(sources[i], targets[i], 2);
            continue;
        }
        for (INT_PTR made = i - 1; made >= 0; --made)
            DeletePlainFile(targets[made]);
        return FALSE;
    }
    return TRUE;
}
