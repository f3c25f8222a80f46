/*
 * Chooses how a folder is imported by the kind of drive it lies on. ImportFromFolder sends
 * removable drives and discs to dialogs reached through installed function pointers, and turns
 * other folders into CmdItemAdd commands grouped in one CmdSession. The root folder stands for all
 * fixed drives, which ListFixedDrives reads from the mount table. The dialog runners and the mount
 * table reader are process-wide and start out null, so they must be installed before an import
 * that needs them.
 */
#include "src/import/FolderImport.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/uihost/host/WaitCursor.h"
#include "resources/ResourceIds.h"
#include "src/base/FileHelpers.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/MediaFileFilter.h"
#include "src/settings/CurrentUser.h"

#include <fstream>
#include <sstream>

namespace {

// While null, the removable and disc imports do nothing, a thumbnail choice accepts every file,
// and the mount table comes from the system.
RemovableImportRunner g_removableRunner = nullptr;
CDImportRunner g_cdRunner = nullptr;
ThumbnailChoiceRunner g_thumbnailChoiceRunner = nullptr;
MountTableReader g_mountTableReader = nullptr;

bool IsOctal(char c)
{
    return c >= '0' && c <= '7';
}

// The mount table escapes space, tab, newline and backslash as a backslash and three octal digits.
std::string UnescapeMountField(const std::string& field)
{
    std::string result;
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The length test makes sure all three digits exist. For \040 the digits give 0, 4 << 3
        // and 0, that is 32, a space. A backslash without three octal digits is copied as it
        // stands.
        if (field[i] == '\\' && i + 3 < field.size() && IsOctal(field[i + 1]) && IsOctal(field[i + 2]) &&
            IsOctal(field[i + 3])) {
            result += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            // Skips the three digits; the loop's own increment passes the backslash.
            i += 3;
        } else {
            result += field[i];
        }
    }
    return result;
}

// The mount point a path lies under, without its trailing separator.
CString VolumeOf(const CString& path)
{
    TCHAR buffer[4096] = {};
    if (!GetVolumePathName(path, buffer, static_cast<DWORD>(std::size(buffer))))
        return CString();
    return PathWithoutTrailingSeparator(CString(buffer));
}

// The files and immediate sub-folders of a drive, leaving out the sub-folders that are other
// mounts (pseudo file systems and other drives are not the drive's own files).
void FindDriveEntries(const CString& drive, const CString& pattern, CStringArray& found)
{
    CStringArray entries;
    FindMediaFiles(drive, pattern, TRUE, entries);
    const CString volume = VolumeOf(drive);
    for (const CString& entry : entries) {
        const DWORD attributes = GetFileAttributes(entry);
        const BOOL folder = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
        // For the drive /, a sub-folder /proc that is its own mount is left out, while a folder on
        // the same volume stays. An entry whose attributes can't be read does not count as a
        // folder and is kept.
        if (!folder || VolumeOf(entry) == volume)
            found.Add(entry);
    }
}

} // namespace

void SetFolderImportDialogs(RemovableImportRunner removable, CDImportRunner cd)
{
    g_removableRunner = removable;
    g_cdRunner = cd;
}

void SetCDImportDialog(CDImportRunner cd)
{
    g_cdRunner = cd;
}

void SetRemovableImportDialog(RemovableImportRunner removable)
{
    g_removableRunner = removable;
}

void RunRemovableImport(const CString& mountPoint, const CString& commonFolder, const CStringArray& files,
                        const CString& pattern)
{
    if (g_removableRunner)
        g_removableRunner(mountPoint, commonFolder, files, pattern);
}

void RunCDImport(const CStringArray& files)
{
    if (g_cdRunner)
        g_cdRunner(files);
}

void SetThumbnailChoiceDialog(ThumbnailChoiceRunner runner)
{
    g_thumbnailChoiceRunner = runner;
}

BOOL RunThumbnailChoice(const CStringArray& files, CStringArray& ticked)
{
    // Cleared first, so entries left by the caller never mix with the choice. With no dialog
    // installed, all files count as ticked.
    ticked.RemoveAll();
    if (g_thumbnailChoiceRunner)
        return g_thumbnailChoiceRunner(files, ticked);
    ticked.Copy(files);
    return TRUE;
}

CString MediaKindPattern(int mediaKind)
{
    CString common, image, audio, video, raw;
    BuildMediaFileFilter(common, image, audio, video, raw, MediaExtensionsReadable);
    // The filter index is one more than mediaKind: kind 0 asks for index 1.
    return SelectFilterPattern(mediaKind + 1, common, image, audio, video, raw);
}

CString GetDrivesFolderParseName()
{
    return CString(u"/");
}

void SetMountTableReader(MountTableReader reader)
{
    g_mountTableReader = reader;
}

void ListFixedDrives(CStringArray& out)
{
    if (g_mountTableReader) {
        ListFixedDrives(out, g_mountTableReader());
        return;
    }
    std::ifstream in("/proc/self/mountinfo");
    std::stringstream text;
    text << in.rdbuf();
    // If the table can't be opened the text is empty and no drive is added.
    ListFixedDrives(out, text.str());
}

void ListFixedDrives(CStringArray& out, const std::string& mountInfo)
{
    std::istringstream lines(mountInfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id parent major:minor root mount-point ...
        std::istringstream fields(line);
        std::string id, parent, device, root, mountPoint;
        // Only the first five fields are needed; a shorter line is skipped. In "36 25 8:1 /
        // /mnt/data" the device is 8:1 and the mount point /mnt/data. A device of 0:25 is left out
        // by the next test, but 10:0 is not, since "0:" must stand at the start.
        if (!(fields >> id >> parent >> device >> root >> mountPoint))
            continue;
        // Pseudo and memory file systems have major number 0: no device of their own.
        if (device.empty() || device.compare(0, 2, "0:") == 0 || device.find(':') == std::string::npos)
            continue;
        // Unescaped only after the split, so a space in the mount point's name can't break the
        // field in two.
        const CString path = FileSystem::FromNative(UnescapeMountField(mountPoint));
        const DWORD attributes = GetFileAttributes(path);
        // A mount point can also be a single file, which is no drive to search.
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        const UINT kind = GetPathDriveType(path);
        if (kind == DRIVE_REMOVABLE || kind == DRIVE_CDROM)
            continue;
        // A path can be mounted more than once. The list is not cleared first, so paths the caller
        // already put in it count as known too.
        BOOL listed = FALSE;
        for (const CString& known : out)
            listed = listed || known == path;
        if (!listed)
            out.Add(path);
    }
}

void ImportFromFolder(const CString& folder, int mediaKind, BOOL option)
{
    const CString pattern = MediaKindPattern(mediaKind);
    CWaitCursor wait;
    const UINT kind = GetPathDriveType(folder);
    if (kind == DRIVE_REMOVABLE) {
        // Whichever sub-folder was picked, the dialog gets the root of its volume, and the user's
        // settings remember that root as the import source.
        const CString drive = PathWithTrailingSeparator(VolumeOf(folder));
        if (g_pAlbumDoc)
            if (CurrentUser* user = g_pAlbumDoc->GetUser())
                user->SetUSBTwainImportSource(drive);
        RunRemovableImport(drive, drive, CStringArray(), pattern);
        return;
    }
    if (kind == DRIVE_CDROM) {
        CStringArray files;
        FindMediaFiles(folder, pattern, FALSE, files);
        // A disc without matching files opens no dialog.
        if (files.GetSize() > 0)
            RunCDImport(files);
        return;
    }
    CStringArray folders;
    // Trailing separators are removed from both sides, so the root matches however the caller
    // wrote it.
    const BOOL allDrives =
        PathWithoutTrailingSeparator(folder).CompareNoCase(PathWithoutTrailingSeparator(GetDrivesFolderParseName())) == 0;
    if (allDrives)
        ListFixedDrives(folders);
    else
        folders.Add(folder);
    // This reference keeps the session alive until the Release at the end, which frees it if no
    // one else took one, as when it was never executed.
    auto* session = new CmdSession(IDS_ALBUM_ITEMS);
    session->AddRef();
    for (const CString& searched : folders) {
        ImportSessionInfo info;
        info.SetSource(searched, ImportSourceCopied);
        CStringArray files;
        // A sub-folder that is another fixed drive gets its own turn in this loop; taking it here
        // too would import its files twice.
        if (allDrives)
            FindDriveEntries(searched, pattern, files);
        else
            FindMediaFiles(searched, pattern, TRUE, files);
        // Each searched folder with matches gets its own command and session info. If none has
        // any, the session stays empty and is not executed.
        if (files.GetSize() > 0)
            session->Add(new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, files, TRUE, pattern, FALSE, FALSE, option, info), TRUE);
    }
    if (session->CountCommands() > 0 && g_pAlbumDoc) {
        CmdStack* undo = g_pAlbumDoc->GetUndoStack(FALSE);
        CmdStack* redo = g_pAlbumDoc->GetUndoStack(TRUE);
        if (undo && redo)
            ExecuteCommand(session, *undo, *redo);
    }
    session->Release();
}
