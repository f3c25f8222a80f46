/*
 * Reads a block device's label from the disk service over D-Bus and registers that lookup with the
 * drive layer. Installation only checks the system bus and hands over the function; each later
 * lookup checks the bus again, resolves the device to its kernel name and asks for one property. A
 * failure at any step gives an empty label.
 */
#include "platform/uihost/host/UDisksLabels.h"

#include "platform/core/DriveList.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusVariant>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

std::string UDisksLabel(const std::string& device)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return std::string();
    // The service names each block device's object after the device's kernel name.
    const QString path = QFileInfo(QString::fromStdString(device)).canonicalFilePath();
    const QString name = QFileInfo(path).fileName();
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    // The name becomes part of an object path, where D-Bus allows only these characters; "sdb1"
    // passes, "dm-0" gives no label.
    if (!path.startsWith(QStringLiteral("/dev/")) || !plainName.match(name).hasMatch())
        return std::string();
    QDBusInterface properties(QStringLiteral("org.freedesktop.UDisks2"),
                              QStringLiteral("/org/freedesktop/UDisks2/block_devices/") + name,
                              QStringLiteral("org.freedesktop.DBus.Properties"), bus);
    constexpr int kTimeoutMs = 1000;
    // The call blocks its caller, so a silent service costs at most a second.
    properties.setTimeout(kTimeoutMs);
    const QDBusReply<QDBusVariant> reply =
        properties.call(QStringLiteral("Get"), QStringLiteral("org.freedesktop.UDisks2.Block"), QStringLiteral("IdLabel"));
    if (!reply.isValid())
        return std::string();
    return reply.value().variant().toString().toStdString();
}

} // namespace

bool InstallUDisksLabelService()
{
    if (!QDBusConnection::systemBus().isConnected())
        return false;
    Drives::SetLabelService(&UDisksLabel);
    return true;
}
