#include "platform/uihost/host/QtIcons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <map>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

constexpr size_t kMaxCachedCursors = 256;

QPixmap PixmapOf(const IconPixels& pixels)
{
    const QImage image(pixels.pixels.data(), pixels.width, pixels.height, pixels.width * 4,
                       QImage::Format_ARGB32_Premultiplied);
    return QPixmap::fromImage(image.copy());
}

} // namespace

QCursor QtCursorOf(HCURSOR cursor)
{
    const int shape = CursorShapeOf(cursor);
    if (shape >= 0)
        return QCursor(static_cast<Qt::CursorShape>(shape));
    IconPixels pixels;
    if (!GetIconPixels(cursor, &pixels))
        return QCursor(Qt::ArrowCursor);
    // One QCursor a picture, so the platform is not handed a new cursor on every mouse move.
    static std::map<std::uint64_t, QCursor> cache;
    if (auto found = cache.find(pixels.serial); found != cache.end())
        return found->second;
    if (cache.size() >= kMaxCachedCursors)
        cache.clear();
    return cache.emplace(pixels.serial, QCursor(PixmapOf(pixels), pixels.hotspot.x, pixels.hotspot.y)).first->second;
}

QIcon QtIconOf(HICON icon)
{
    IconPixels pixels;
    if (!GetIconPixels(icon, &pixels))
        return QIcon();
    return QIcon(PixmapOf(pixels));
}

namespace {

QIcon WindowIcons(HWND hwnd)
{
    QIcon icons;
    for (WPARAM which : {ICON_BIG, ICON_SMALL}) {
        IconPixels pixels;
        if (GetIconPixels(reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, which, 0)), &pixels))
            icons.addPixmap(PixmapOf(pixels));
    }
    return icons;
}

} // namespace

void ShowProgramIcon(HWND mainWindow)
{
    const QIcon icons = WindowIcons(mainWindow);
    if (!icons.isNull() && qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
        QGuiApplication::setWindowIcon(icons);
}

void ShowWindowIcon(HWND hwnd, QWidget* widget)
{
    if (widget == nullptr || !widget->isWindow())
        return;
    QIcon shown = WindowIcons(hwnd);
    TCHAR name[256] = {};
    WNDCLASS wc;
    if (shown.isNull() && GetClassName(hwnd, name, 256) > 0 && GetClassInfo(nullptr, name, &wc))
        shown = QtIconOf(wc.hIcon);
    // A widget never given an icon shows the program's.
    if (!shown.isNull() || widget->testAttribute(Qt::WA_SetWindowIcon))
        widget->setWindowIcon(shown);
}
