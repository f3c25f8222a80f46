/*
 * Splits paths into folder, title and extension, converts file times, reads file attributes and
 * builds names for kept originals. The path functions share NameStart and DotIndex, so they agree
 * on where a name begins and what counts as an extension. Apart from the attribute query, the
 * directory test and the search for a free backup name, they work on the text alone.
 */
#include "src/items/ItemFiles.h"

#include "platform/core/FileSystem.h"
#include "platform/core/Format.h"
#include "platform/core/PathNames.h"

#include <string_view>

namespace {

constexpr int kMaxPathLength = 260;
const CString kBackupMarker(u"_BAK_");

int NameStart(const CString& path) { return PathLastSeparator(path) + 1; }

// The index of the extension's dot within the name part, or -1.
int DotIndex(const CString& path)
{
    // A dot in a folder name or at the very start of the name does not count: "/a.b/c" and
    // "/a/.cfg" have no extension.
    const int dot = path.ReverseFind(u'.');
    return dot > NameStart(path) ? dot : -1;
}

} // namespace

CString FolderPart(const CString& path) { return path.Left(NameStart(path)); }

// Only the last dot splits the name: "/p/a.tar.gz" gives "a.tar" here and "gz" from ExtensionPart.
CString TitlePart(const CString& path)
{
    const int start = NameStart(path);
    const int dot = DotIndex(path);
    return dot < 0 ? path.Mid(start) : path.Mid(start, dot - start);
}

CString ExtensionPart(const CString& path)
{
    const int dot = DotIndex(path);
    return dot < 0 ? CString() : path.Mid(dot + 1);
}

COleDateTime FileTimeToDate(const FILETIME& time)
{
    SYSTEMTIME system{};
    if (!FileTimeToSystemTime(&time, &system)) {
        COleDateTime invalid;
        invalid.SetStatus(COleDateTime::invalid);
        return invalid;
    }
    return COleDateTime(system);
}

// A date that is not valid or cannot be converted gives the zero file time, which GetFileTimeInfo
// treats as a missing time.
FILETIME DateToFileTime(const COleDateTime& date)
{
    FILETIME time{};
    SYSTEMTIME system{};
    if (date.GetStatus() == COleDateTime::valid && date.GetAsSystemTime(system))
        SystemTimeToFileTime(&system, &time);
    return time;
}

BOOL GetFileTimeInfo(const CString& path, FILETIME* created, FILETIME* accessed, FILETIME* written,
                     FILETIME* localCreated, FILETIME* localAccessed, FILETIME* localWritten, DWORD* size,
                     DWORD* attributes)
{
    if (path.IsEmpty() || path.GetLength() >= kMaxPathLength)
        return FALSE;
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesEx(path, GetFileExInfoStandard, &data))
        return FALSE;
    // The outputs are touched only from here on, after the query has succeeded; each pointer may
    // be null.
    const FILETIME zero{};
    const FILETIME utc[3] = {
        CompareFileTime(&data.ftCreationTime, &zero) == 0 ? data.ftLastWriteTime : data.ftCreationTime,
        CompareFileTime(&data.ftLastAccessTime, &zero) == 0 ? data.ftLastWriteTime : data.ftLastAccessTime,
        data.ftLastWriteTime};
    FILETIME* utcOut[3] = {created, accessed, written};
    FILETIME* localOut[3] = {localCreated, localAccessed, localWritten};
    for (int i = 0; i < 3; ++i) {
        if (utcOut[i])
            *utcOut[i] = utc[i];
        if (localOut[i])
            FileTimeToLocalFileTime(&utc[i], localOut[i]);
    }
    if (size)
        *size = data.nFileSizeLow;
    if (attributes)
        *attributes = data.dwFileAttributes;
    return TRUE;
}

BOOL IsBackupFileName(const CString& path)
{
    // Looked at in place: import scans and action lists ask this of every path they hold.
    const int start = NameStart(path);
    const int dot = DotIndex(path);
    const std::u16string_view title = path.View().substr(start, dot < 0 ? std::u16string_view::npos : dot - start);
    return title.size() > 4 && title.ends_with(kBackupMarker.View());
}

BOOL MakeBackupFileName(const CString& path, const CString& extension, CString& backupPath)
{
    CString title = TitlePart(path);
    if (title.IsEmpty())
        return FALSE;
    // Removing the marker first keeps it from piling up: "/p/cat_BAK_.jpg" with extension "jpg"
    // gives "/p/cat_BAK_.jpg" again, or "/p/cat_BAK_ (2).jpg" if that exists.
    title.Replace(kBackupMarker, u"");
    const CString stem = FolderPart(path) + title + kBackupMarker;
    const CString suffix = extension.IsEmpty() ? CString() : CString(u".") + extension;
    CString candidate = stem + suffix;
    // Numbering starts at 2 because the unnumbered name counts as the first; the limit ends the
    // search, leaving backupPath unchanged.
    for (long number = 2; PathFileExists(candidate); ++number) {
        if (number > 100000)
            return FALSE;
        candidate.Format(u"%s (%li)%s", static_cast<LPCTSTR>(stem), number, static_cast<LPCTSTR>(suffix));
    }
    backupPath = candidate;
    return TRUE;
}

CString FolderOfPath(const CString& path)
{
    if (path.IsEmpty())
        return CString();
    CString folder;
    // The disk is asked first, so an existing directory "/p/trip.2019" is not mistaken for a file
    // with an extension.
    const DWORD attributes = GetFileAttributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        folder = path;
    else if (DotIndex(path) >= 0)
        folder = FolderPart(path);
    else
        folder = path;
    // Strips repeated slashes so that exactly one is appended; the length test keeps the root "/"
    // from becoming empty.
    while (folder.GetLength() > 1 && folder.Right(1) == u"/")
        folder = folder.Left(folder.GetLength() - 1);
    return folder == u"/" ? folder : folder + u"/";
}
