#pragma once
// ScreensaverWindow: the listed photos one after another, each fitted on black, over the whole of
// one monitor; the first key, click or movement of the pointer ends the program.
#include <QImage>
#include <QPoint>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class ScreensaverWindow : public QWidget {
public:
    // How long each photo shows.
    static constexpr int ShowMs = 5000;
    // A pointer movement shorter than this is not the user's (windows shown under it move it).
    static constexpr int MoveThreshold = 8;

    explicit ScreensaverWindow(const QStringList& photos);

    // The index of the photo shown now; -1 when none could be read.
    int GetShownIndex() const { return m_shown; }
    // The photo fitted into the size on black, as the window paints it.
    static QImage Compose(const QImage& photo, const QSize& size);
    // Shows the next photo that can be read, from the one after the current.
    void ShowNext();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QStringList m_photos;
    int m_shown = -1;
    QImage m_photo;
    QTimer m_timer;
    QPoint m_firstPointer;
    bool m_pointerSeen = false;
};
