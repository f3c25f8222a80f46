/*
 * Preselects a wanted device on the write settings page each time the page becomes active, and
 * turns a disc's location into the name of its device. Without a preferred device the base page's
 * choice stands.
 */
#include "src/dialogs/PropPageWriteSettingsCustom.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "src/archive/PathHelpers.h"

BOOL CPropPageWriteSettingsCustom::OnSetActive()
{
    const BOOL result = CPropPageWriteSettings::OnSetActive();
    if (result == FALSE || m_preferredDevice.IsEmpty())
        return result;
    CString preferred = m_preferredDevice;
    preferred.MakeLower();
    CComboBox& devices = Devices();
    int found = -1;
    for (int i = 0; i < devices.GetCount() && found < 0; ++i) {
        CString text;
        devices.GetLBText(i, text);
        text.MakeLower();
        // A match on the beginning, ignoring case: "d:" would pick an entry such as "D: Recorder".
        // The first match wins.
        if (text.GetLength() >= preferred.GetLength() && text.Left(preferred.GetLength()) == preferred)
            found = i;
    }
    if (found >= 0 && found != devices.GetCurSel()) {
        devices.SetCurSel(found);
        // SetCurSel sends no selection notification, so the handler is called directly.
        OnCbnSelchangeComboDevices();
    }
    return result;
}

CString CPropPageWriteSettingsCustom::DeviceOfLocation(const CString& location)
{
    const CString path = RemoveTrailingBackslash(location);
    Drives::Mount mount;
    // Only a mount point itself is replaced by its source, such as /dev/sr0; a folder below it
    // comes back as a path.
    if (!path.IsEmpty() && Drives::FindMount(FileSystem::NativePath(path), mount) &&
        FileSystem::FromNative(mount.mountPoint) == path && !mount.source.empty() && mount.source[0] == '/')
        return FileSystem::FromNative(mount.source);
    return path;
}
