#include "outside/update/UpdateProduct.h"

#include "outside/common/Registry.h"

namespace {

// The settings live in the user's registry under this subkey, one value each.
constexpr const char16_t* SettingsKey = u"AutoUpdate";
constexpr const char16_t* EnabledValue = u"Enabled";
constexpr const char16_t* IntervalValue = u"Interval";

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
    return FALSE;
}

BOOL CUpdateProduct::GetAutoUpdateEnabled() const
{
    int enabled = 0;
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
    return m_user && m_user->Get(SettingsKey, IntervalValue, days) ? days : DefaultUpdateInterval;
}

void CUpdateProduct::SetUpdateInterval(int days)
{
    if (m_user)
        m_user->Set(SettingsKey, IntervalValue, days);
}
