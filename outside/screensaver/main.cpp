// lumivault-screensaver: started by the album with "/i" its window, "/f" the list of photos and
// "/p" its window's rectangle; shows the photos on the monitor holding that rectangle.
#include "outside/screensaver/ScreensaverOptions.h"
#include "outside/screensaver/ScreensaverWindow.h"

#include <QApplication>
#include <QScreen>

namespace {

QScreen* ScreenOf(const ScreensaverOptions& options)
{
    if (options.hasRect)
        if (QScreen* screen = QGuiApplication::screenAt(options.rect.center()))
            return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ScreensaverOptions options;
    if (!ScreensaverOptions::Parse(QApplication::arguments().mid(1), options))
        return 2;
    const QStringList photos = ScreensaverOptions::ReadList(options.listPath);
    if (photos.isEmpty())
        return 1;
    ScreensaverWindow window(photos);
    if (QScreen* screen = ScreenOf(options)) {
        window.setScreen(screen);
        window.setGeometry(screen->geometry());
    }
    window.showFullScreen();
    window.activateWindow();
    return QApplication::exec();
}
