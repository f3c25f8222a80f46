/*
 * Runs a slide show in one widget: the constructor and a repeating timer both call ShowNext, which
 * decodes the next readable photo into m_photo and asks for a repaint. paintEvent then composes
 * that photo for the window's current size. The input handlers end the show by stopping the
 * application's event loop.
 */
#include "outside/screensaver/ScreensaverWindow.h"

#include <QApplication>
#include <QImageReader>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ScreensaverWindow::ScreensaverWindow(const QStringList& photos) : m_photos(photos)
{
    setWindowTitle(QStringLiteral("Screensaver"));
    setCursor(Qt::BlankCursor);
    // Without tracking, Qt reports moves only while a button is held.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&m_timer, &QTimer::timeout, this, &ScreensaverWindow::ShowNext);
    m_timer.start(ShowMs);
    ShowNext();
}

void ScreensaverWindow::ShowNext()
{
    // Tries each photo once, wrapping round, the current one last: with 3 photos and m_shown 2 the
    // order is 0, 1, 2. When none can be read, the old photo stays.
    for (int step = 1; step <= m_photos.size(); ++step) {
        const int index = (m_shown + step) % int(m_photos.size());
        QImageReader reader(m_photos[index]);
        QImage photo = reader.read();
        if (photo.isNull())
            continue;
        m_shown = index;
        m_photo = std::move(photo);
        update();
        return;
    }
}

QImage ScreensaverWindow::Compose(const QImage& photo, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::black);
    if (photo.isNull() || size.isEmpty())
        return picture;
    const QSize fitted = photo.size().scaled(size, Qt::KeepAspectRatio);
    // A 4000x3000 photo on 1920x1080 becomes 1440x1080, placed at x = 240.
    const QRect target(QPoint((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, photo);
    return picture;
}

void ScreensaverWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Compose(m_photo, size()));
}

void ScreensaverWindow::keyPressEvent(QKeyEvent*)
{
    QApplication::quit();
}

void ScreensaverWindow::mousePressEvent(QMouseEvent*)
{
    QApplication::quit();
}

void ScreensaverWindow::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint position = event->globalPosition().toPoint();
    // The first event only sets the reference point; later distances are measured from it, so slow
    // drift adds up.
    if (!m_pointerSeen) {
        m_pointerSeen = true;
        m_firstPointer = position;
        return;
    }
    if ((position - m_firstPointer).manhattanLength() >= MoveThreshold)
        QApplication::quit();
}
