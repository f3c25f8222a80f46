// The help viewer over a text browser.
#include "platform/uihost/host/HtmlHelp.h"

#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/dialogs/Dialog.h"

namespace {

// Becomes null by itself when the closed window is deleted, so the next request builds a new
// viewer instead of using a dead pointer.
QPointer<QTextBrowser> g_viewer;

// The page a "file::topic" names, or an empty text with the reason in `problem`.
QString FindPage(const CString& file, const CString& topic, CString& problem)
{
    const QFileInfo help(CommonDialogHost::ToQString(file));
    if (file.IsEmpty()) {
        problem = u"No help file is installed.";
        return QString();
    }
    if (!help.exists()) {
        problem = CString(u"The help file \"") + file + u"\" cannot be opened.";
        return QString();
    }
    // A bare "/" counts as no topic, the same as an empty one.
    const bool noTopic = topic.IsEmpty() || topic == u"/";
    const QString page = help.isDir() && !noTopic ? help.absoluteFilePath() + u'/' + CommonDialogHost::ToQString(topic)
                                                  : help.absoluteFilePath();
    // Topics exist only inside a folder, so a single page asked for with a topic is refused even
    // though the page itself is there.
    if (!QFileInfo(page).isFile() || (!help.isDir() && !noTopic)) {
        problem = CString(u"The help file \"") + file + u"\" has no topic \"" + topic + u"\".";
        return QString();
    }
    return QFileInfo(page).absoluteFilePath();
}

} // namespace

CString FindHelpPage(LPCTSTR text, CString& problem)
{
    // The window name after '>' belongs to the viewer, which has only one window.
    CString whole(text);
    // Cut before the split at "::", so the window name cannot end up in the topic:
    // "manual::/intro.htm>main" gives the file "manual" and the topic "/intro.htm".
    if (const int window = whole.Find(u'>'); window >= 0)
        whole = whole.Left(window);
    CString file = whole;
    CString topic;
    if (const int inside = whole.Find(u"::"); inside >= 0) {
        file = whole.Left(inside);
        topic = whole.Mid(inside + 2);
    }
    // The reason is written only on failure; on success `problem` keeps what the caller had in it.
    return CommonDialogHost::FromQString(FindPage(file, topic, problem));
}

HWND HtmlHelp(HWND hwndCaller, LPCTSTR pszFile, UINT uCommand, DWORD_PTR)
{
    // Other commands and a null file end here without a message.
    if (uCommand != HH_DISPLAY_TOPIC || pszFile == nullptr)
        return nullptr;
    CString problem;
    const CString found = FindHelpPage(pszFile, problem);
    const QString page = CommonDialogHost::ToQString(found);
    if (page.isEmpty()) {
        MessageBox(hwndCaller, problem, u"Help", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    if (!g_viewer) {
        g_viewer = new QTextBrowser;
        g_viewer->setAttribute(Qt::WA_DeleteOnClose);
        g_viewer->resize(720, 540);
        // Following a link inside the viewer changes the page without passing through HtmlHelp, so
        // the signal keeps the title in step. With the viewer as context, the connection ends when
        // it is deleted.
        QObject::connect(g_viewer, &QTextBrowser::sourceChanged, g_viewer,
                         [] { g_viewer->setWindowTitle(g_viewer->documentTitle()); });
    }
    g_viewer->setSource(QUrl::fromLocalFile(page));
    g_viewer->setWindowTitle(g_viewer->documentTitle());
    g_viewer->show();
    // A viewer left open from an earlier call may lie behind other windows.
    g_viewer->raise();
    return nullptr;
}
