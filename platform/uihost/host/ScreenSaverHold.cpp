/*
 * Keeps the desktop's screen saver off for as long as a ScreenSaverHold object lives. Its
 * constructor asks the current inhibitor for a cookie and its destructor hands that cookie back.
 * Both look the inhibitor up afresh, so replace it only while no hold is alive, or the cookie goes
 * to one that never issued it.
 */
#include "platform/uihost/host/ScreenSaverHold.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>

namespace {

// The session bus's screen-saver service; a desktop without one answers at once.
class BusInhibitor : public ScreenSaverInhibitor {
public:
    unsigned Inhibit(const CString& application, const CString& reason) override
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return 0;
        QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"), bus);
        if (!saver.isValid())
            return 0;
        // In milliseconds: the call below waits for its reply on the calling thread, so a silent
        // service delays the hold by two seconds at most.
        saver.setTimeout(2000);
        const QDBusReply<unsigned> reply = saver.call(QStringLiteral("Inhibit"), QString::fromStdString(application.ToUtf8()),
                                                      QString::fromStdString(reason.ToUtf8()));
        return reply.isValid() ? reply.value() : 0;
    }
    void UnInhibit(unsigned cookie) override
    {
        QDBusInterface saver(QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                             QStringLiteral("org.freedesktop.ScreenSaver"), QDBusConnection::sessionBus());
        // Sent without waiting for an answer, so ending a hold is not delayed by the service's
        // reply.
        if (saver.isValid())
            saver.call(QDBus::NoBlock, QStringLiteral("UnInhibit"), cookie);
    }
};

// Not owned: whoever sets it keeps it alive until it is replaced.
ScreenSaverInhibitor* g_inhibitor = nullptr;

ScreenSaverInhibitor& Inhibitor()
{
    static BusInhibitor bus;
    return g_inhibitor != nullptr ? *g_inhibitor : bus;
}

} // namespace

void SetScreenSaverInhibitor(ScreenSaverInhibitor* inhibitor) { g_inhibitor = inhibitor; }

ScreenSaverHold::ScreenSaverHold(const CString& reason)
{
    const QString application = QCoreApplication::applicationName();
    m_cookie = Inhibitor().Inhibit(CString::FromUtf8(application.isEmpty() ? "Lumivault" : application.toStdString()),
                                   reason);
}

ScreenSaverHold::~ScreenSaverHold()
{
    if (m_cookie != 0)
        Inhibitor().UnInhibit(m_cookie);
}
