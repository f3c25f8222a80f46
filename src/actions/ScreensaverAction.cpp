/*
 * Copies the prepared photos into a folder under the user's data folder and starts the screensaver
 * program on a text file listing the copies. GetItemPrepareFlags settles how each item is
 * prepared. Output then collects the prepared files, copies them, has WriteList store the paths
 * and launches the program, in that order, since each step uses the result of the one before.
 * m_destinations links the steps: it gives the copy its targets and the list its lines.
 */
#include "src/actions/ScreensaverAction.h"

#include "platform/archive/File.h"
#include "platform/core/DesktopLaunch.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"
#include "resources/ResourceIds.h"
#include "src/actions/PrepareFlags.h"
#include "src/actions/ShrinkToFit.h"
#include "src/base/FileHelpers.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemKinds.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"

namespace {

CString MachineScreensaver()
{
    const LocalMachine* machine = g_pAlbumDoc ? g_pAlbumDoc->GetMachine() : nullptr;
    return machine ? machine->GetScreenSaver() : CString();
}

CString UserDataFolder()
{
    const CurrentUser* user = g_pAlbumDoc ? g_pAlbumDoc->GetUser() : nullptr;
    return user ? user->GetAppDataFolder() : CString();
}

// A photo in a format the program writes itself, rather than a video, a raw file or a project.
BOOL IsOrdinaryPhoto(const AlbumItem* item)
{
    const AlbumItemStatus* status = item->GetStatus();
    return (status->GetKind() & AlbumItemKind::Photo) && status->GetFileInfoCode() != FileInfoCode::CameraRaw
        ? TRUE : FALSE;
}

} // namespace

ScreensaverAction::ScreensaverAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items)
    : ScreensaverAction(items, MachineScreensaver(), UserDataFolder(), TempFolder::Instance(), AfxGetMainWnd())
{
}

// The temporary folder is kept by reference and the window as a plain pointer, so both must
// outlive the action. The window may be null; Output then passes a null handle.
ScreensaverAction::ScreensaverAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, const CString& program,
                                     const CString& dataFolder, TempFolder& temporaryFolder, CWnd* window)
    : PlainAction(IDS_PREPARE_PHOTOS, TRUE, ActionState(ActionScreensaver), items), m_program(program),
      m_dataFolder(dataFolder), m_temporaryFolder(temporaryFolder), m_window(window)
{
}

DWORD ScreensaverAction::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    DWORD committable = 0;
    if (!StartConvertingFlags(tempItem, flags, asCommitted, needed, committable))
        return 0;
    const AlbumItem* item = tempItem->GetItem();
    const BOOL processable = IsItemPictureFile(item);
    const BOOL ordinary = IsOrdinaryPhoto(item);
    // Takes the full set of changes for picture files, except ordinary photos that cannot be
    // written in their own format. A picture-editor project of the photo kind, for example, is
    // ordinary here but not rewritable, so it gets only the committable flags.
    DWORD result = processable && (!ordinary || CanRewriteInOwnFormat(item)) ? needed : committable;
    // A camera raw picture whose committable flags hold no JPEG conversion gets one here, so that
    // a JPEG is prepared for it.
    if (!IsItemJpeg(item) && !(committable & (PrepareRawToJpeg | PrepareToJpeg)) && processable && !ordinary)
        result |= PrepareToJpeg;
    // Must follow the added flag: PrepareToJpeg is added only when committable lacks it, so the
    // comparison then gives FALSE.
    asCommitted = result == committable ? TRUE : FALSE;
    flags = result;
    return result;
}

std::vector<CString> ScreensaverAction::Arguments(HWND window, const CString& listPath, const CRect& rect)
{
    CString handle;
    // Window handles have 32 significant bits on Windows, so the cast to long loses nothing;
    // handle 0x1A2B becomes "6699".
    handle.Format(u"%li", long(reinterpret_cast<LONG_PTR>(window)));
    CString rectangle;
    rectangle.Format(u"%li,%li,%li,%li", long(rect.left), long(rect.top), long(rect.right), long(rect.bottom));
    return {u"/i", handle, u"/f", listPath, u"/p", rectangle};
}

CString ScreensaverAction::WriteList() const
{
    CString path;
    m_temporaryFolder.GetTempFileName(path, TempFileInfo(u".txt"));
    CFile list;
    if (path.IsEmpty() || !list.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary))
        return CString();
    try {
        for (INT_PTR i = 0; i < m_destinations.GetSize(); ++i) {
            const std::string line = m_destinations[i].ToUtf8() + "\n";
            list.Write(line.data(), UINT(line.size()));
        }
        // Closed inside the try block because closing can fail and throw too, and a list cut short
        // must not be returned.
        list.Close();
    } catch (CException* error) {
        error->Delete();
        // Abort closes the file without throwing; an open file could not be deleted in the next
        // step.
        list.Abort();
        DeleteFile(path);
        return CString();
    }
    return path;
}

BOOL ScreensaverAction::Output()
{
    if (IsCancelled())
        return FALSE;
    // Cleared so that a repeated run does not list the copies of the former one.
    m_destinations.RemoveAll();
    m_folderPath = TempFolder::RenewSubFolder(m_dataFolder, FolderName);
    if (m_folderPath.IsEmpty())
        return FALSE;
    CPtrArray prepared;
    CollectPreparedItems(prepared);
    CStringArray sources;
    for (INT_PTR i = 0; i < prepared.GetSize(); ++i) {
        if (IsCancelled())
            return FALSE;
        const CString source = GetOutputPath(static_cast<AlbumItem*>(prepared[i]));
        sources.Add(source);
        // Sources and destinations grow in step, because CopyFlags pairs them by index: source i
        // is copied to destination i.
        m_destinations.Add(PathWithTrailingSeparator(m_folderPath) + PathFileName(source));
    }
    if (!sources.IsEmpty()
        && !ShellCopyFiles(m_window ? m_window->GetSafeHwnd() : nullptr, sources, m_destinations, CopyFlags, FALSE,
                           FALSE))
        return FALSE;
    if (m_destinations.IsEmpty())
        return TRUE;
    const CString listPath = WriteList();
    CRect rect;
    if (m_window && m_window->GetSafeHwnd())
        m_window->GetWindowRect(&rect);
    const HWND handle = m_window ? m_window->GetSafeHwnd() : nullptr;
    if (listPath.IsEmpty() || !LaunchProgram(m_program, Arguments(handle, listPath, rect))) {
        // Without a list or a started program nothing will read the copies. After a successful
        // launch they stay, since the screensaver still needs them.
        TempFolder::DeleteFolder(m_folderPath);
        return TRUE;
    }
    return TRUE;
}
