// The help browser over the host's web engine: one page and profile a control, the pages'
// window.external over a web channel, and navigation kept inside the page folder.
#include "platform/uihost/controls/HelpBrowserCtrl.h"

#include <QChildEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QUrl>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>

#include <unistd.h>

#include "platform/registry/WinReg.h"
#include "platform/uihost/dialogs/CommonDialogHost.h"
#include "platform/uihost/host/QtHost.h"
#include "platform/uihost/host/Shell.h"

namespace {

// The engine reads these before its first page, so they are set once, just before it.
void PreparePageEngine()
{
    static const bool prepared = [] {
        // The engine's sandbox refuses to start as root and without user namespaces; the pages
        // it would guard are only the program's own, so it does without it then.
        const auto setting = [](const char* path) {
            std::ifstream file(path);
            int value = 1;
            file >> value;
            return value;
        };
        if (geteuid() == 0 || setting("/proc/sys/user/max_user_namespaces") == 0 ||
            setting("/proc/sys/kernel/unprivileged_userns_clone") == 0)
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
        // The help pages draw well in software. Drawn with OpenGL, the engine's view would make Qt
        // build the studio's window anew when the pane opens, and without a GPU (a virtual X
        // server, the off-screen platform) its GPU process only fails and says so on the terminal.
        setenv("QT_QUICK_BACKEND", "software", 0);
        if (std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") == nullptr)
            setenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --log-level=3", 0);
        return true;
    }();
    (void)prepared;
}

// The engine tells the terminal how it started (without a sandbox, without a GPU) when its first
// page is made; that is no news to the user, so the start runs with Qt's messages dropped.
class QuietEngineStart {
public:
    QuietEngineStart()
    {
        static bool started = false;
        if (!std::exchange(started, true))
            m_previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    }
    ~QuietEngineStart()
    {
        if (m_previous.has_value())
            qInstallMessageHandler(*m_previous);
    }
    QuietEngineStart(const QuietEngineStart&) = delete;
    QuietEngineStart& operator=(const QuietEngineStart&) = delete;

private:
    std::optional<QtMessageHandler> m_previous;
};

bool IsInside(const QString& folder, const QUrl& url)
{
    if (folder.isEmpty() || !url.isLocalFile())
        return false;
    const QString path = QFileInfo(url.toLocalFile()).absoluteFilePath();
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // A page not there yet still names its place; its missing file is the engine's failed load.
    const QString place = canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
    return place.startsWith(folder + QLatin1Char('/'));
}

// Addresses a page may send to the desktop: the web and mail, nothing that runs or reads files.
bool IsForTheDesktop(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto");
}

// The pages' window.external: DoIt hands its text on, after the channel's message is done.
class PageExternal : public QObject {
    Q_OBJECT
public:
    std::function<void(const QString&)> handler;

public slots:
    void DoIt(const QVariant& text)
    {
        const QString commands = text.typeId() == QMetaType::QString ? text.toString() : QString();
        QMetaObject::invokeMethod(
            this, [this, commands] {
                if (handler)
                    handler(commands);
            },
            Qt::QueuedConnection);
    }
};

// Every request of a page, its images and scripts too, stays inside the page folder.
class FolderInterceptor : public QWebEngineUrlRequestInterceptor {
public:
    QString folder;
    void interceptRequest(QWebEngineUrlRequestInfo& info) override
    {
        if (!IsInside(folder, info.requestUrl()))
            info.block(true);
    }
};

class HelpPage : public QWebEnginePage {
public:
    HelpPage(QWebEngineProfile* profile, const FolderInterceptor& interceptor)
        : QWebEnginePage(profile), m_interceptor(interceptor)
    {
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override
    {
        if (IsInside(m_interceptor.folder, url))
            return true;
        if (type == NavigationTypeLinkClicked && IsForTheDesktop(url))
            OpenDesktopUrl(CommonDialogHost::FromQString(url.toString(QUrl::FullyEncoded)));
        return false;
    }
    // A page's messages and script errors are the page's own business.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}
    // Links that want a window of their own open nowhere.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

private:
    const FolderInterceptor& m_interceptor;
};

// Drags over the browser and its engine's drawing widget are refused.
class DropRefuser : public QObject {
public:
    void Watch(QObject* object)
    {
        object->installEventFilter(this);
        for (QObject* child : object->children())
            if (child->isWidgetType())
                Watch(child);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            event->ignore();
            return true;
        case QEvent::ChildAdded:
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
                Watch(child);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The engine's options a page may change through the option key, by their value names.
struct Option {
    const char16_t* name;
    QWebEngineSettings::WebAttribute attribute;
};
constexpr Option kOptions[] = {
    {u"AutoLoadImages", QWebEngineSettings::AutoLoadImages},
    {u"JavascriptEnabled", QWebEngineSettings::JavascriptEnabled},
    {u"ShowScrollBars", QWebEngineSettings::ShowScrollBars},
};

void ReadOptions(const CString& key, QWebEngineSettings* settings)
{
    HKEY opened = nullptr;
    if (key.IsEmpty() || RegOpenKeyEx(HKEY_CURRENT_USER, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return;
    for (const Option& option : kOptions) {
        DWORD type = 0;
        DWORD value = 0;
        DWORD size = sizeof(value);
        if (RegQueryValueEx(opened, option.name, nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size) ==
                ERROR_SUCCESS &&
            type == REG_DWORD)
            settings->setAttribute(option.attribute, value != 0);
    }
    RegCloseKey(opened);
}

// The page's window.external from its first script on: calls made before the channel is up wait
// for it, so a page need not know when the program answers.
QString ChannelScript()
{
    QFile library(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
    library.open(QIODevice::ReadOnly);
    return QString::fromUtf8(library.readAll()) + QStringLiteral(R"(
(function () {
    var waiting = [];
    var external = { DoIt: function (text) { waiting.push(text); } };
    window.external = external;
    new QWebChannel(qt.webChannelTransport, function (channel) {
        var program = channel.objects.external;
        external.DoIt = function (text) { program.DoIt(text); };
        waiting.forEach(external.DoIt);
        waiting = [];
    });
})();
)");
}

} // namespace

// The page and its profile outlive nothing of theirs: the page goes before its profile.
struct CHelpBrowserCtrl::View {
    ~View()
    {
        delete browser.data();
        delete page;
        delete profile;
    }
    QPointer<QWebEngineView> browser;
    QWebEngineProfile* profile = nullptr;
    HelpPage* page = nullptr;
    FolderInterceptor interceptor;
    PageExternal external;
    DropRefuser drops;
    bool loaded = false;
};

CHelpBrowserCtrl::CHelpBrowserCtrl() : m_view(std::make_unique<View>())
{
    m_view->external.handler = [this](const QString& commands) {
        if (m_commandHandler)
            m_commandHandler(CommonDialogHost::FromQString(commands));
    };
}

CHelpBrowserCtrl::~CHelpBrowserCtrl() = default;

BOOL CHelpBrowserCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CWnd::Create(AfxRegisterWndClass(0), u"", dwStyle | WS_CHILD, rect, pParentWnd, nID))
        return FALSE;
    QWidget* host = GetHostWidget(m_hWnd);
    if (host == nullptr)
        return TRUE;
    PreparePageEngine();
    const QuietEngineStart quiet;
    View& view = *m_view;
    // A profile of its own that keeps nothing on disk: no cache, cookies or history between runs.
    view.profile = new QWebEngineProfile;
    view.profile->setUrlRequestInterceptor(&view.interceptor);
    view.page = new HelpPage(view.profile, view.interceptor);
    view.page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    ReadOptions(m_optionKeyPath, view.page->settings());
    auto* channel = new QWebChannel(view.page);
    channel->registerObject(QStringLiteral("external"), &view.external);
    view.page->setWebChannel(channel);
    QWebEngineScript script;
    script.setName(QStringLiteral("external"));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setRunsOnSubFrames(false);
    script.setSourceCode(ChannelScript());
    view.page->scripts().insert(script);
    QObject::connect(view.page, &QWebEnginePage::urlChanged, view.page, [this](const QUrl& url) {
        if (url.isLocalFile())
            m_location = CommonDialogHost::FromQString(url.toLocalFile());
    });
    QObject::connect(view.page, &QWebEnginePage::loadStarted, view.page, [this] { m_view->loaded = false; });
    QObject::connect(view.page, &QWebEnginePage::loadFinished, view.page, [this] { m_view->loaded = true; });

    auto* browser = new QWebEngineView(host);
    view.browser = browser;
    browser->setPage(view.page);
    browser->setContextMenuPolicy(Qt::PreventContextMenu);
    browser->setAcceptDrops(false);
    view.drops.Watch(browser);
    browser->setGeometry(0, 0, host->width(), host->height());
    browser->show();
    if (!m_location.IsEmpty())
        Navigate(m_location);
    return TRUE;
}

void CHelpBrowserCtrl::SetPageFolder(const CString& folder)
{
    const QString path = CommonDialogHost::ToQString(folder);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    m_view->interceptor.folder = canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

void CHelpBrowserCtrl::Navigate(const CString& path)
{
    m_location = path;
    m_view->loaded = false;
    if (m_view->page != nullptr)
        m_view->page->load(QUrl::fromLocalFile(QFileInfo(CommonDialogHost::ToQString(path)).absoluteFilePath()));
}

void CHelpBrowserCtrl::ExecScript(const CString& script)
{
    if (m_view->page != nullptr)
        m_view->page->runJavaScript(CommonDialogHost::ToQString(script));
}

CString CHelpBrowserCtrl::GetLocation() const
{
    return m_location;
}

BOOL CHelpBrowserCtrl::IsPageLoaded() const
{
    return m_view->loaded ? TRUE : FALSE;
}

LRESULT CHelpBrowserCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
    if (message == WM_SIZE && m_view->browser)
        m_view->browser->setGeometry(0, 0, LOWORD(lParam), HIWORD(lParam));
    return result;
}

#include "HelpBrowserCtrl.moc"
