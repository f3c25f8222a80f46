#include "platform/uihost/host/FileInfo.h"

#include <cstring>

#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QUrl>

#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/host/ImageList.h"
#include "platform/uihost/host/Shell.h"

namespace {

HICON IconOfImage(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    IconPixels pixels;
    pixels.width = image.width();
    pixels.height = image.height();
    pixels.hotspot = POINT{image.width() / 2, image.height() / 2};
    pixels.pixels.resize(static_cast<size_t>(image.width()) * static_cast<size_t>(image.height()) * 4);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(pixels.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(image.width()) * 4,
                    image.constScanLine(y), static_cast<size_t>(image.width()) * 4);
    return CreateIconFromPixels(std::move(pixels), FALSE);
}

} // namespace

DWORD_PTR SHGetFileInfo(LPCTSTR path, DWORD, SHFILEINFO* info, UINT, UINT flags)
{
    if (path == nullptr || info == nullptr)
        return 0;
    *info = SHFILEINFO{};
    const QFileInfo file(CommonDialogHost::ToQString(CString(path)));
    if (!file.exists())
        return 0;
    const CString name = CommonDialogHost::FromQString(file.fileName().isEmpty() ? file.filePath() : file.fileName());
    for (int i = 0; i < name.GetLength() && i + 1 < 260; ++i)
        info->szDisplayName[i] = name[i];
    if ((flags & SHGFI_ICON) == 0)
        return 1;
    const int side = (flags & SHGFI_SMALLICON) != 0 ? 16 : 32;
    static QFileIconProvider provider;
    const QIcon icon = provider.icon(file);
    if (icon.isNull())
        return 0;
    const QImage image = icon.pixmap(side, side).toImage();
    if (image.isNull())
        return 0;
    info->hIcon = IconOfImage(image.width() == side && image.height() == side
                                  ? image
                                  : image.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return info->hIcon != nullptr ? 1 : 0;
}

BOOL OpenFolderInFileManager(const CString& path)
{
    const QFileInfo folder(CommonDialogHost::ToQString(path));
    if (path.IsEmpty() || !folder.isDir())
        return FALSE;
    return OpenDesktopUrl(CommonDialogHost::FromQString(
        QUrl::fromLocalFile(folder.absoluteFilePath()).toString(QUrl::FullyEncoded)));
}
