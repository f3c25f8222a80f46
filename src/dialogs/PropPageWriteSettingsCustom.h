#pragma once
// CPropPageWriteSettingsCustom: the wizard's settings page as a backup to disc shows it: it opens
// on the recorder of the chosen location, the first whose entry begins with that location's
// device.
#include "outside/burn/PropPageWriteSettings.h"

class CPropPageWriteSettingsCustom : public OrvelBurnAS::CPropPageWriteSettings {
public:
    void SetPreferredDevice(const CString& device) { m_preferredDevice = device; }
    const CString& GetPreferredDevice() const { return m_preferredDevice; }

    BOOL OnSetActive() override;

    // The device of a location: the source of the mount the location is the root of (a disc in
    // /dev/sr0 mounted on /media/u/DISC gives /dev/sr0), else the location itself (a recorder
    // offered by its device).
    static CString DeviceOfLocation(const CString& location);

private:
    CString m_preferredDevice;
};
