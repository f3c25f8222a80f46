/*
 * Parse reads switch and value pairs into the options, and ReadList separately loads the file that
 * listPath names.
 */
#include "outside/screensaver/ScreensaverOptions.h"

#include <QFile>

namespace {

bool ParseRect(const QString& text, QRect& rect)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return false;
    long values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toLong(&ok);
        if (!ok)
            return false;
    }
    // The text gives exclusive right and bottom edges, while QRect takes inclusive corners:
    // "0,0,1920,1080" becomes 1920 wide and 1080 high.
    rect = QRect(QPoint(int(values[0]), int(values[1])), QPoint(int(values[2]) - 1, int(values[3]) - 1));
    return true;
}

} // namespace

bool ScreensaverOptions::Parse(const QStringList& arguments, ScreensaverOptions& options)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& name = arguments[i];
        // Unknown arguments are skipped singly, without taking a value.
        if (name != u"/i" && name != u"/f" && name != u"/p")
            continue;
        if (i + 1 >= arguments.size())
            return false;
        // The next argument is consumed whatever it looks like. A malformed rectangle does not
        // fail the parse; it only leaves hasRect false.
        const QString& value = arguments[++i];
        if (name == u"/i")
            options.windowId = value;
        else if (name == u"/f")
            options.listPath = value;
        else
            options.hasRect = ParseRect(value, options.rect);
    }
    return !options.listPath.isEmpty();
}

QStringList ScreensaverOptions::ReadList(const QString& listPath)
{
    QFile file(listPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList paths;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Trimming also drops the carriage return of CRLF line ends.
        const QString path = QString::fromUtf8(line).trimmed();
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}
