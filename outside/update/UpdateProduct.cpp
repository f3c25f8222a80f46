/*
 * Reads and stores the update settings and turns a server's answer into a message for the user. A
 * manual check takes the address from GetServer, lets UpdateServer ask it, and shows what
 * DescribeAnswer makes of the outcome. Either registry pointer may be null, so each access tests
 * it first.
 */
#include "outside/update/UpdateProduct.h"

#include "outside/common/Registry.h"
#include "outside/update/UpdateServer.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/WaitCursor.h"

namespace {

// The settings live in the user's registry under this subkey, one value each.
constexpr const char16_t* SettingsKey = u"AutoUpdate";
constexpr const char16_t* EnabledValue = u"Enabled";
constexpr const char16_t* IntervalValue = u"Interval";
constexpr const char16_t* ServerValue = u"Server";

} // namespace

CUpdateProduct::CUpdateProduct(OCRegistry* machineRegistry, OCRegistry* userRegistry, const CString& productCode,
                               const CString& version, void*)
    : m_machine(machineRegistry), m_user(userRegistry), m_productCode(productCode), m_version(version)
{
}

BOOL CUpdateProduct::AutomaticCheck(CString&, void*)
{
    return FALSE;
}

BOOL CUpdateProduct::ManualCheck(CString&, void*)
{
    UpdateAnswer answer;
    {
        // The inner block ends the wait cursor before the message box opens; Ask blocks until the
        // transfer ends or times out.
        CWaitCursor wait;
        answer = UpdateServer(GetServer()).Ask(m_productCode, m_version);
    }
    AfxMessageBox(DescribeAnswer(answer), answer.outcome == UpdateAnswer::Found ? MB_ICONINFORMATION : MB_ICONWARNING);
    // Nothing was downloaded, so installerPath is left untouched and the caller is told there is
    // no installer.
    return FALSE;
}

CString CUpdateProduct::DescribeAnswer(const UpdateAnswer& answer) const
{
    CString text;
    switch (answer.outcome) {
    case UpdateAnswer::NoServer: text = u"No update server is set, so Lumivault cannot check for updates."; break;
    case UpdateAnswer::Unreachable:
        text.Format(u"Lumivault could not reach the update server (%s).", answer.problem.GetString());
        break;
    case UpdateAnswer::Unreadable: text = u"The update server's answer names no version of Lumivault."; break;
    case UpdateAnswer::Found:
        // A Found answer has passed UpdateServer::IsVersion, which the comparison relies on. A
        // server that names an equal or older version, say 6.0.1 against 6.0.2, gives the
        // up-to-date message.
        if (UpdateServer::IsLater(answer.latest, m_version))
            text.Format(u"Lumivault %s is available; this is version %s.", answer.latest.GetString(),
                        m_version.GetString());
        else
            text.Format(u"Lumivault is up to date: this is version %s.", m_version.GetString());
        break;
    }
    return text;
}

CString CUpdateProduct::GetServer() const
{
    CString server;
    // A user value that is present but empty counts as not set, and the machine's value is tried
    // next.
    if (m_user && m_user->Get(SettingsKey, ServerValue, server) && !server.IsEmpty())
        return server;
    server.Empty();
    if (m_machine && m_machine->Get(SettingsKey, ServerValue, server))
        return server;
    return CString();
}

BOOL CUpdateProduct::GetAutoUpdateEnabled() const
{
    int enabled = 0;
    // A missing value or registry reads as disabled; a stored number other than 0 reads as
    // enabled.
    return m_user && m_user->Get(SettingsKey, EnabledValue, enabled) && enabled != 0 ? TRUE : FALSE;
}

void CUpdateProduct::SetAutoUpdateEnabled(BOOL enabled)
{
    if (m_user)
        m_user->Set(SettingsKey, EnabledValue, enabled ? 1 : 0);
}

int CUpdateProduct::GetUpdateInterval() const
{
    int days = DefaultUpdateInterval;
    // The result of Get decides, not the variable, so a failed read gives the default whatever it
    // did to days.
    return m_user && m_user->Get(SettingsKey, IntervalValue, days) ? days : DefaultUpdateInterval;
}

void CUpdateProduct::SetUpdateInterval(int days)
{
    if (m_user)
        m_user->Set(SettingsKey, IntervalValue, days);
}
