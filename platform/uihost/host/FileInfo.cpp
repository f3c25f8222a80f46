/*
 * Opens a folder by turning its path into an absolute, percent-encoded file URL for the desktop's
 * URL opener, after refusing empty paths and non-folders.
 */
#include "platform/uihost/host/FileInfo.h"

#include <QFileInfo>
#include <QUrl>

#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/host/Shell.h"

BOOL OpenFolderInFileManager(const CString& path)
{
    const QFileInfo folder(CommonDialogHost::ToQString(path));
    if (path.IsEmpty() || !folder.isDir())
        return FALSE;
    return OpenDesktopUrl(CommonDialogHost::FromQString(
        QUrl::fromLocalFile(folder.absoluteFilePath()).toString(QUrl::FullyEncoded)));
}
