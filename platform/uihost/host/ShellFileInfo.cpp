#include "platform/uihost/host/ShellFileInfo.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <vector>

#include <sys/stat.h>

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/ShellFolders.h"
#include "platform/core/Unicode.h"

namespace {

const char16_t* const kComputerName = u"Computer";

// The theme's name for the place's own icon; empty for an ordinary file or folder.
QString ThemeIconName(const std::string& path)
{
    if (path == "/")
        return QStringLiteral("computer");
    if (path == ShellFolders::HomeFolder())
        return QStringLiteral("user-home");
    const struct {
        const char* key;
        const char* fallback;
        const char* icon;
    } userFolders[] = {{"XDG_DOCUMENTS_DIR", "Documents", "folder-documents"},
                       {"XDG_PICTURES_DIR", "Pictures", "folder-pictures"},
                       {"XDG_MUSIC_DIR", "Music", "folder-music"},
                       {"XDG_VIDEOS_DIR", "Videos", "folder-videos"},
                       {"XDG_DESKTOP_DIR", "Desktop", "user-desktop"}};
    for (const auto& folder : userFolders)
        if (path == ShellFolders::UserDirectory(folder.key, folder.fallback))
            return QString::fromLatin1(folder.icon);
    Drives::Mount mount;
    if (!Drives::FindMount(path, mount) || mount.mountPoint != path)
        return QString();
    switch (Drives::KindOf(mount)) {
    case DRIVE_REMOVABLE: return QStringLiteral("drive-removable-media");
    case DRIVE_CDROM: return QStringLiteral("media-optical");
    case DRIVE_REMOTE: return QStringLiteral("folder-remote");
    default: return QStringLiteral("drive-harddisk");
    }
}

// Without a desktop session Qt names no theme, or on an X server only "hicolor", the fallback that
// holds no place icons; then the icon folders of the XDG data folders are searched and their
// common default theme is used, so places still get their own pictures.
bool UseDesktopIconThemes()
{
    if (const QString named = QIcon::themeName(); !named.isEmpty() && named != QStringLiteral("hicolor"))
        return true;
    QStringList paths = QIcon::themeSearchPaths();
    const QString dataHome = QString::fromStdString(ShellFolders::DataHome());
    QString dataDirs = QString::fromLocal8Bit(qgetenv("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const QString& folder : QStringList{dataHome} + dataDirs.split(u':', Qt::SkipEmptyParts))
        if (!paths.contains(folder + QStringLiteral("/icons")))
            paths.append(folder + QStringLiteral("/icons"));
    QIcon::setThemeSearchPaths(paths);
    for (const QString& folder : paths)
        if (QFileInfo::exists(folder + QStringLiteral("/Adwaita/index.theme"))) {
            QIcon::setThemeName(QStringLiteral("Adwaita"));
            return true;
        }
    QIcon::setThemeName(QStringLiteral("hicolor"));
    return true;
}

// A transparent square of the side with what the function paints on it, as premultiplied BGRA.
template <typename Paint> std::vector<BYTE> SquarePixels(int side, Paint paint)
{
    QImage canvas(side, side, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        paint(painter);
    }
    return std::vector<BYTE>(canvas.constBits(), canvas.constBits() + static_cast<size_t>(side) * side * 4);
}

// The theme's own picture of the icon filling a square of the side: the picture of that size,
// else its smallest larger one made smaller; none where the theme has only smaller ones, which
// enlarged would be no sharper than the small icon doubled. The size the theme picks as nearest
// may be a smaller one, so each size it has is asked for in turn.
std::vector<BYTE> OwnPicturePixels(const QIcon& icon, int side)
{
    QList<QSize> sizes = icon.availableSizes();
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    sizes.prepend(QSize(side, side));
    for (const QSize& size : sizes) {
        if (size.width() < side || size.height() < side)
            continue;
        const QPixmap pixmap = icon.pixmap(size, 1.0);
        if (pixmap.width() < side || pixmap.height() < side)
            continue;
        const QImage fitted = pixmap.toImage().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        return SquarePixels(side, [&](QPainter& painter) {
            painter.drawImage(QPoint((side - fitted.width()) / 2, (side - fitted.height()) / 2), fitted);
        });
    }
    return {};
}

HICON IconOf(const std::string& path, int side)
{
    // Icons are pictures of the GUI; a program without one gets none.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return nullptr;
    [[maybe_unused]] static const bool themed = UseDesktopIconThemes();
    const QString file = QString::fromStdString(path);
    QIcon icon;
    if (const QString name = ThemeIconName(path); !name.isEmpty())
        icon = QIcon::fromTheme(name);
    if (icon.isNull())
        icon = QFileIconProvider().icon(QFileInfo(file));
    if (icon.isNull())
        return nullptr;
    IconPixels pixels;
    pixels.width = side;
    pixels.height = side;
    pixels.hotspot = POINT{side / 2, side / 2};
    pixels.pixels = SquarePixels(side, [&](QPainter& painter) { icon.paint(&painter, QRect(0, 0, side, side)); });
    // A screen of twice the density shows the theme's own picture of twice the side.
    pixels.sharper = OwnPicturePixels(icon, 2 * side);
    return CreateIconFromPixels(std::move(pixels), FALSE);
}

} // namespace

DWORD_PTR SHGetFileInfo(LPCTSTR path, DWORD, SHFILEINFO* info, UINT infoSize, UINT flags)
{
    if (info != nullptr && infoSize < sizeof(SHFILEINFO))
        return 0;
    // A failed call leaves no handle of an earlier one behind.
    if (info != nullptr)
        *info = SHFILEINFO{};
    if (path == nullptr || (flags & SHGFI_PIDL) != 0)
        return 0;
    std::string native = FileSystem::NativePath(path);
    if (native.size() > 1 && native.back() == '/')
        native.pop_back();
    struct stat st {};
    if (native.empty() || ::stat(native.c_str(), &st) != 0)
        return 0;
    if (info == nullptr)
        return 1;
    if (flags & SHGFI_DISPLAYNAME) {
        const std::u16string name =
            native == "/" ? std::u16string(kComputerName) : Unicode::Utf8ToUtf16(native.substr(native.rfind('/') + 1));
        FileSystem::CopyToBuffer(name, info->szDisplayName, MAX_PATH);
    }
    if (flags & SHGFI_ICON)
        info->hIcon = IconOf(native, (flags & SHGFI_SMALLICON) ? 16 : 32);
    return 1;
}
