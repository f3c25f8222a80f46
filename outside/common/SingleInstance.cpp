#include "outside/common/SingleInstance.h"

#include "outside/common/VersionString.h"
#include "platform/core/PrivateFolder.h"
#include "platform/ui/Messages.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/Resources.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/Wnd.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A request is one short line; anything longer is not one of ours.
constexpr qsizetype MaxRequestLength = 32;
constexpr int ConnectTimeoutMs = 2000;
constexpr int RequestTimeoutMs = 2000;
constexpr int ReplyTimeoutMs = 5000;
const QByteArray ActivateRequest = "activate";
const QByteArray Accepted = "ok\n";

// Only the user's own processes may talk to the running copy.
bool PeerIsThisUser(qintptr descriptor)
{
    struct ucred credentials {};
    socklen_t length = sizeof credentials;
    return descriptor >= 0 &&
           ::getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof credentials && credentials.uid == ::getuid();
}

// "activate" or "activate <command id>"; the id is 1-65535. Anything else is refused.
bool ParseRequest(const QByteArray& line, UINT& commandId)
{
    commandId = 0;
    if (line == ActivateRequest)
        return true;
    if (!line.startsWith(ActivateRequest + ' '))
        return false;
    const QByteArray number = line.mid(ActivateRequest.size() + 1);
    if (number.isEmpty() || number.size() > 5 || number.front() == '0')
        return false;
    for (char digit : number)
        if (digit < '0' || digit > '9')
            return false;
    const uint value = number.toUInt();
    if (value == 0 || value > 0xFFFF)
        return false;
    commandId = value;
    return true;
}

CString SafeFileName(const CString& name)
{
    std::u16string safe;
    for (char16_t ch : name.View()) {
        const bool keep = (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z') || (ch >= u'0' && ch <= u'9') ||
                          ch == u'.' || ch == u'-';
        safe += keep ? ch : u'_';
    }
    return CString(std::move(safe));
}

// The display session the copy shows on: the X display without its screen, else the Wayland
// display. Copies on two displays of one user each run as the first of their own.
CString DisplaySession()
{
    if (const char* x = std::getenv("DISPLAY"); x && *x) {
        std::string display = x;
        const size_t colon = display.rfind(':');
        if (const size_t dot = display.find('.', colon == std::string::npos ? 0 : colon); dot != std::string::npos)
            display.resize(dot);
        return CString::FromUtf8(display);
    }
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return CString::FromUtf8(wayland ? wayland : "");
}

// The guard's files in the rendezvous folder: the class and display session, then the ending;
// empty when there is no private folder to keep them in.
CString RendezvousPath(const CString& className, const char16_t* ending)
{
    const CString folder = OCSingleInstance::GetRendezvousFolder();
    if (folder.IsEmpty())
        return CString();
    const CString session = DisplaySession();
    return folder + u"/" + SafeFileName(className) + (session.IsEmpty() ? CString() : u"-" + SafeFileName(session)) +
           ending;
}

} // namespace

struct OCSingleInstance::State {
    CString className;
    int lockFile = -1;
    // Owned by the application, so it goes before Qt does even when Close is never called.
    QPointer<QLocalServer> server;
    HWND mainWindow = nullptr;
    std::function<void(HWND)> activateHandler;

    QString SocketPath() const
    {
        const CString path = GetSocketPath(className);
        return QString::fromUtf16(path.GetString(), path.GetLength());
    }

    void Accept();
    void Serve(QLocalSocket* socket);
    void Carry(UINT commandId);
};

void OCSingleInstance::State::Accept()
{
    while (QLocalSocket* socket = server->nextPendingConnection()) {
        if (!PeerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { Serve(socket); });
        // A peer that never finishes its request is dropped.
        QTimer::singleShot(RequestTimeoutMs, socket, [socket] { socket->abort(); });
        if (socket->bytesAvailable() > 0)
            Serve(socket);
    }
}

void OCSingleInstance::State::Serve(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > MaxRequestLength)
            socket->abort();
        return;
    }
    QByteArray line = socket->readLine(MaxRequestLength + 2);
    if (!line.endsWith('\n')) {
        socket->abort();
        return;
    }
    line.chop(1);
    UINT commandId = 0;
    if (!ParseRequest(line, commandId)) {
        socket->abort();
        return;
    }
    socket->write(Accepted);
    socket->flush();
    socket->disconnectFromServer();
    Carry(commandId);
}

void OCSingleInstance::State::Carry(UINT commandId)
{
    HWND target = mainWindow;
    if (!target)
        if (CWnd* main = AfxGetMainWnd())
            target = main->GetSafeHwnd();
    if (commandId != 0 && target)
        ::PostMessage(target, WM_COMMAND, commandId, 0);
    if (activateHandler)
        activateHandler(target);
}

OCSingleInstance::OCSingleInstance() : m_state(std::make_unique<State>()) {}

OCSingleInstance::~OCSingleInstance()
{
    Close();
}

OCSingleInstance* OCSingleInstance::Instance()
{
    static OCSingleInstance instance;
    return &instance;
}

CString OCSingleInstance::GetRendezvousFolder()
{
    return GetPrivateRuntimeFolder();
}

CString OCSingleInstance::GetLockPath(const CString& className)
{
    return RendezvousPath(className, u".lock");
}

CString OCSingleInstance::GetSocketPath(const CString& className)
{
    return RendezvousPath(className, u".socket");
}

BOOL OCSingleInstance::Create(UINT nameId, UINT, UINT)
{
    Close();
    const OCVersionString name(LoadResString(nameId));
    const int lineEnd = name.Find(u'\n');
    m_state->className = (lineEnd < 0 ? CString(name) : name.Left(lineEnd)) + u" Class";

    const CString lockPath = GetLockPath(m_state->className);
    const int file =
        lockPath.IsEmpty() ? -1 : ::open(lockPath.ToUtf8().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0)
        return TRUE;  // nothing to guard with; starting beats refusing to start
    if (::flock(file, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(file);
        return held ? FALSE : TRUE;
    }
    m_state->lockFile = file;

    if (QCoreApplication::instance()) {
        // The lock is ours, so a socket left behind by a copy that died can go.
        const QString path = m_state->SocketPath();
        QLocalServer::removeServer(path);
        m_state->server = new QLocalServer(QCoreApplication::instance());
        m_state->server->setSocketOptions(QLocalServer::UserAccessOption);
        m_state->server->setMaxPendingConnections(4);
        State* state = m_state.get();
        QObject::connect(m_state->server, &QLocalServer::newConnection, m_state->server, [state] { state->Accept(); });
        if (!m_state->server->listen(path))
            delete m_state->server;
    }
    return TRUE;
}

CString OCSingleInstance::GetClassName() const
{
    return m_state->className;
}

BOOL OCSingleInstance::ActivateRunningInstance(UINT commandId)
{
    if (commandId > 0xFFFF || m_state->className.IsEmpty() || GetSocketPath(m_state->className).IsEmpty())
        return FALSE;
    QLocalSocket socket;
    socket.connectToServer(m_state->SocketPath());
    if (!socket.waitForConnected(ConnectTimeoutMs) || !PeerIsThisUser(socket.socketDescriptor()))
        return FALSE;
    QByteArray request = ActivateRequest;
    if (commandId != 0)
        request += ' ' + QByteArray::number(commandId);
    socket.write(request + '\n');
    if (!socket.waitForBytesWritten(ConnectTimeoutMs))
        return FALSE;
    QByteArray reply;
    while (reply.size() < Accepted.size() && socket.waitForReadyRead(ReplyTimeoutMs))
        reply += socket.read(Accepted.size() - reply.size());
    return reply == Accepted;
}

void OCSingleInstance::SetMainWindow(HWND hwnd)
{
    m_state->mainWindow = hwnd;
}

void OCSingleInstance::SetActivateHandler(std::function<void(HWND)> handler)
{
    m_state->activateHandler = std::move(handler);
}

void OCSingleInstance::Close()
{
    if (m_state->server) {
        m_state->server->close();
        delete m_state->server;
    }
    if (m_state->lockFile >= 0) {
        ::close(m_state->lockFile);
        m_state->lockFile = -1;
    }
}
