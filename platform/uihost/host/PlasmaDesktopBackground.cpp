/*
 * Sets the KDE Plasma wallpaper by building a short script and handing it to a runner, by default
 * a blocking D-Bus call. SetPicture turns the path into a URI and the style into a number, puts
 * both into the script and returns the runner's answer. Nothing is kept between calls but the
 * runner.
 */
#include "platform/uihost/host/PlasmaDesktopBackground.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace {

BOOL EvaluateInPlasmaShell(const CString& script)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return FALSE;
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                                                       QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << QString::fromStdString(script.ToUtf8());
    // Holds the calling thread for up to 10 seconds; a timeout comes back as an error message,
    // hence FALSE. The contents of a normal reply are not looked at.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 10000);
    return reply.type() == QDBusMessage::ReplyMessage ? TRUE : FALSE;
}

// A script string literal: quotes, backslashes and control characters escaped.
CString Quoted(const CString& text)
{
    CString quoted = u"\"";
    for (int i = 0; i < text.GetLength(); ++i) {
        const char16_t c = text[i];
        if (c == u'"' || c == u'\\') {
            quoted += u'\\';
            quoted += c;
        } else if (c < 0x20 || c == 0x2028 || c == 0x2029) {
            CString escape;
            escape.Format(u"\\u%04x", unsigned(c));
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + u"\"";
}

} // namespace

PlasmaDesktopBackground::PlasmaDesktopBackground(ScriptRunner runner)
    : m_runner(runner ? std::move(runner) : ScriptRunner(&EvaluateInPlasmaShell))
{
}

int PlasmaDesktopBackground::FillMode(Style style)
{
    switch (style) {
    case Tiled:
        return 3;
    case Stretched:
        return 0;
    // Also takes any style value not named above.
    default:
        return 6;
    }
}

CString PlasmaDesktopBackground::Script(const CString& uri, int fillMode)
{
    CString script;
    // %s stands bare because Quoted adds the quotation marks; its temporary lives until Format
    // returns, which keeps the GetString pointer valid. The config group is chosen before
    // writeConfig, which writes into the current group.
    script.Format(u"var all = desktops();\n"
                  u"for (var i = 0; i < all.length; ++i) {\n"
                  u"    var d = all[i];\n"
                  u"    d.wallpaperPlugin = \"org.kde.image\";\n"
                  u"    d.currentConfigGroup = [\"Wallpaper\", \"org.kde.image\", \"General\"];\n"
                  u"    d.writeConfig(\"Image\", %s);\n"
                  u"    d.writeConfig(\"FillMode\", %d);\n"
                  u"}\n",
                  Quoted(uri).GetString(), fillMode);
    return script;
}

BOOL PlasmaDesktopBackground::SetPicture(const CString& path, Style style)
{
    return m_runner(Script(FileUri(path), FillMode(style)));
}
