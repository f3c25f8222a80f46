#pragma once
// ScreensaverOptions: what the screensaver is started with: "/i" the caller's window id, "/f" the
// list file of photos (one path a line) and "/p" the caller's rectangle "left,top,right,bottom",
// whose monitor the screensaver covers.
#include <QRect>
#include <QString>
#include <QStringList>

struct ScreensaverOptions {
    QString windowId;
    QString listPath;
    QRect rect;
    bool hasRect = false;

    // The switches after the program's name; false when a switch lacks its value or the list is
    // not named.
    static bool Parse(const QStringList& arguments, ScreensaverOptions& options);
    // The list file's paths, blank lines left out; empty when it cannot be read.
    static QStringList ReadList(const QString& listPath);
};
