#pragma once
// CUpdateProduct: one product's update checks and the user's update settings. A manual check
// asks the update server that the settings name for the latest version and tells the user what
// it found; it downloads nothing, so no check ever has an installer to offer.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class OCRegistry;
struct UpdateAnswer;

class CUpdateProduct {
public:
    static constexpr int DefaultUpdateInterval = 7;  // days

    // The registries stay the caller's and may be null; without the per-user one the settings
    // read as their defaults and are not stored.
    CUpdateProduct(OCRegistry* machineRegistry, OCRegistry* userRegistry, const CString& productCode,
                   const CString& version, void* attributes);
    CUpdateProduct(const CUpdateProduct&) = delete;
    CUpdateProduct& operator=(const CUpdateProduct&) = delete;

    // TRUE when an installer is ready and its path was written to installerPath; the path is
    // left as it was otherwise.
    BOOL AutomaticCheck(CString& installerPath, void* performanceTracker);
    BOOL ManualCheck(CString& installerPath, void* performanceTracker);
    // What a manual check tells the user about the server's answer.
    CString DescribeAnswer(const UpdateAnswer& answer) const;
    // The server's address: the user's setting, else the machine's; empty when neither is set.
    CString GetServer() const;

    BOOL GetAutoUpdateEnabled() const;
    void SetAutoUpdateEnabled(BOOL enabled);
    // Days between automatic checks.
    int GetUpdateInterval() const;
    void SetUpdateInterval(int days);

    const CString& GetProductCode() const { return m_productCode; }
    const CString& GetVersion() const { return m_version; }
    OCRegistry* GetMachineRegistry() const { return m_machine; }

private:
    OCRegistry* m_machine;
    OCRegistry* m_user;
    CString m_productCode;
    CString m_version;
};
