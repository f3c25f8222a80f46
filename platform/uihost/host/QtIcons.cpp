#include "platform/uihost/host/QtIcons.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <map>
#include <utility>

#include "platform/ui/MessageQueue.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/uihost/host/Icons.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/SystemInfo.h"

namespace {

constexpr size_t kMaxCachedCursors = 256;

// The highest pixel ratio of the screens, which the one picture of a cursor is made for.
double ScreensPixelRatio()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return application != nullptr ? application->devicePixelRatio() : 1;
}

} // namespace

QPixmap QtPixmapOf(const IconPixels& pixels, double screenRatio)
{
    const bool sharp = SurfacePixelRatio(screenRatio) >= 2 && !pixels.sharper.empty();
    const int side = sharp ? 2 : 1;
    const QImage image(sharp ? pixels.sharper.data() : pixels.pixels.data(), side * pixels.width, side * pixels.height,
                       side * pixels.width * 4, QImage::Format_ARGB32_Premultiplied);
    QPixmap pixmap = QPixmap::fromImage(image.copy());
    pixmap.setDevicePixelRatio(side);
    return pixmap;
}

QCursor QtCursorOf(HCURSOR cursor)
{
    const int shape = CursorShapeOf(cursor);
    if (shape >= 0)
        return QCursor(static_cast<Qt::CursorShape>(shape));
    IconPixels pixels;
    if (!GetIconPixels(cursor, &pixels))
        return QCursor(Qt::ArrowCursor);
    // One QCursor a picture and ratio, so the platform is not handed a new cursor on every mouse move.
    const double ratio = ScreensPixelRatio();
    static std::map<std::pair<std::uint64_t, double>, QCursor> cache;
    const auto key = std::make_pair(pixels.serial, ratio);
    if (auto found = cache.find(key); found != cache.end())
        return found->second;
    if (cache.size() >= kMaxCachedCursors)
        cache.clear();
    // The platform takes the hot spot in the picture's pixels, of which a sharper picture has two
    // to each of the cursor's points.
    const QPixmap picture = QtPixmapOf(pixels, ratio);
    const int side = static_cast<int>(picture.devicePixelRatio());
    return cache.emplace(key, QCursor(picture, side * pixels.hotspot.x, side * pixels.hotspot.y)).first->second;
}

namespace {

// Adds the icon's picture, and its sharper one for screens of twice the density where it has one;
// false when the handle is no icon.
bool AddIconPictures(QIcon& icons, HICON icon)
{
    IconPixels pixels;
    if (!GetIconPixels(icon, &pixels))
        return false;
    icons.addPixmap(QtPixmapOf(pixels, 1));
    if (!pixels.sharper.empty())
        icons.addPixmap(QtPixmapOf(pixels, 2));
    return true;
}

QIcon WindowIcons(HWND hwnd)
{
    QIcon icons;
    for (WPARAM which : {ICON_BIG, ICON_SMALL})
        AddIconPictures(icons, reinterpret_cast<HICON>(SendMessage(hwnd, WM_GETICON, which, 0)));
    return icons;
}

} // namespace

QIcon QtIconOf(HICON icon)
{
    QIcon icons;
    AddIconPictures(icons, icon);
    return icons;
}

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
