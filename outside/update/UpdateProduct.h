#pragma once
// CUpdateProduct: one product's update checks and the user's update settings. No update
// server exists for this product, so a check never has an installer to offer.
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class OCRegistry;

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
