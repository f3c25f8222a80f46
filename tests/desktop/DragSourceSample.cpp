// Another program the user drags files from, as from a file manager: a small window whose press
// and move start a drag of the files named on the command line as a list of file URLs. It reports
// "accepts <action>" on its standard output when the target's answer changes what a release
// there would do, and "dragged <action>" when the drag ends.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class DragSource : public QWidget {
public:
    explicit DragSource(QList<QUrl> urls) : m_urls(std::move(urls))
    {
        setWindowTitle(QStringLiteral("Drag source"));
        resize(160, 120);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { m_press = event->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!(event->buttons() & Qt::LeftButton) || (event->position().toPoint() - m_press).manhattanLength() < 4)
            return;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        drag->setMimeData(data);
        connect(drag, &QDrag::actionChanged, this, [](Qt::DropAction action) { Report("accepts", action); });
        Report("dragged", drag->exec(Qt::CopyAction));
    }

private:
    static void Report(const char* what, Qt::DropAction action)
    {
        std::printf("%s %s\n", what, action == Qt::CopyAction ? "copy" : "none");
        std::fflush(stdout);
    }

    QList<QUrl> m_urls;
    QPoint m_press;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QList<QUrl> urls;
    for (int i = 1; i < argc; ++i)
        urls.append(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[i])));
    DragSource window(urls);
    window.move(0, 0);
    window.show();
    return application.exec();
}
