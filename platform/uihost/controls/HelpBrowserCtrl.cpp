// The help browser over a text browser of the host.
#include "platform/uihost/controls/HelpBrowserCtrl.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/host/QtHost.h"

namespace {

// The browser navigates only through the control, which keeps the history.
class HelpTextBrowser : public QTextBrowser {
public:
    explicit HelpTextBrowser(QWidget* parent) : QTextBrowser(parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAcceptDrops(false);
        viewport()->setAcceptDrops(false);
        setFrameShape(QFrame::NoFrame);
    }
};

QString MissingPage(const QString& path)
{
    return QStringLiteral("<html><body><p>The page \"%1\" cannot be found.</p></body></html>").arg(path.toHtmlEscaped());
}

} // namespace

struct CHelpBrowserCtrl::View {
    QPointer<HelpTextBrowser> browser;
};

CHelpBrowserCtrl::CHelpBrowserCtrl() : m_view(std::make_unique<View>()) {}

CHelpBrowserCtrl::~CHelpBrowserCtrl()
{
    delete m_view->browser.data();
}

BOOL CHelpBrowserCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(AfxRegisterWndClass(0), u"", dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    if (QWidget* host = GetHostWidget(m_hWnd)) {
        auto* browser = new HelpTextBrowser(host);
        m_view->browser = browser;
        browser->setGeometry(0, 0, host->width(), host->height());
        QObject::connect(browser, &QTextBrowser::anchorClicked, browser,
                         [this](const QUrl& url) { FollowLink(CommonDialogHost::FromQString(url.toString())); });
        browser->show();
    }
    Show();
    return TRUE;
}

void CHelpBrowserCtrl::Navigate(const CString& path)
{
    if (CanGoForward())
        m_history.erase(m_history.begin() + m_current + 1, m_history.end());
    m_history.push_back(path);
    m_current = static_cast<int>(m_history.size()) - 1;
    Show();
}

void CHelpBrowserCtrl::GoBack()
{
    if (!CanGoBack())
        return;
    --m_current;
    Show();
}

void CHelpBrowserCtrl::GoForward()
{
    if (!CanGoForward())
        return;
    ++m_current;
    Show();
}

CString CHelpBrowserCtrl::GetLocation() const
{
    return m_current >= 0 ? m_history[static_cast<std::size_t>(m_current)] : CString();
}

void CHelpBrowserCtrl::FollowLink(const CString& href)
{
    const QUrl url(CommonDialogHost::ToQString(href));
    if (url.scheme() == QLatin1String("doit")) {
        if (m_commandHandler)
            m_commandHandler(CommonDialogHost::FromQString(url.path(QUrl::FullyDecoded)));
        return;
    }
    // Only the program's own pages open here; a link elsewhere does nothing.
    if (!url.scheme().isEmpty() && !url.isLocalFile())
        return;
    const QString target = url.isLocalFile() ? url.toLocalFile() : url.path(QUrl::FullyDecoded);
    if (target.isEmpty())
        return;
    const QFileInfo here(CommonDialogHost::ToQString(GetLocation()));
    const QString page = QFileInfo(target).isAbsolute() ? target : here.dir().absoluteFilePath(target);
    Navigate(CommonDialogHost::FromQString(QFileInfo(page).absoluteFilePath()));
}

void CHelpBrowserCtrl::Show()
{
    HelpTextBrowser* browser = m_view->browser.data();
    if (browser == nullptr || m_current < 0)
        return;
    const QString path = CommonDialogHost::ToQString(GetLocation());
    if (QFileInfo(path).isFile())
        browser->setSource(QUrl::fromLocalFile(path));
    else
        browser->setHtml(MissingPage(path));
}

LRESULT CHelpBrowserCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE && m_view->browser)
        m_view->browser->setGeometry(0, 0, LOWORD(lParam), HIWORD(lParam));
    return result;
}
