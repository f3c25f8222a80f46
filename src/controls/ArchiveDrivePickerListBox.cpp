/*
 * Fills the list of archive locations: mounted drives that pass Offered, then optical devices that
 * are not mounted, then the browse entry on request. Each location adds its kind to m_kinds in the
 * same step, so a list index is also an index into m_kinds. The drive roots are one value shared
 * by the lists and guarded by a lock.
 */
#include "src/controls/ArchiveDrivePickerListBox.h"

#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"

#include <mutex>
#include <set>
#include <string>

namespace {

std::mutex g_rootsLock;
Drives::DriveRoots g_roots;

Drives::DriveRoots Roots()
{
    // Gives back a copy, so the lock is not held while the drives are being listed.
    std::lock_guard guard(g_rootsLock);
    return g_roots;
}

// An optical drive is written through the disc writer, whatever its mount allows.
bool Offered(const Drives::Drive& drive, const CString& point)
{
    switch (drive.kind) {
    case DRIVE_CDROM: return true;
    case DRIVE_REMOVABLE:
    case DRIVE_FIXED:
    case DRIVE_REMOTE: return CanWriteFolder(point) != FALSE;
    default: return false;
    }
}

} // namespace

void ArchiveDrivePickerListBox::SetDriveRoots(const Drives::DriveRoots& roots)
{
    std::lock_guard guard(g_rootsLock);
    g_roots = roots;
}

void ArchiveDrivePickerListBox::FillEntries(CArray<DrivePickerListBoxItem>& out, BOOL withBrowse)
{
    out.RemoveAll();
    m_kinds.clear();
    const Drives::DriveRoots roots = Roots();
    std::set<std::string> mountedDevices;
    for (const Drives::Drive& drive : Drives::ListDrives(roots)) {
        // Noted before the Offered test, so a mounted device that is left out does not come back
        // below as an unmounted recorder.
        mountedDevices.insert(drive.device);
        const CString point = FileSystem::FromNative(drive.mountPoint);
        if (!Offered(drive, point))
            continue;
        DrivePickerListBoxItem entry = MakeEntry(point, 0);
        if (!drive.displayName.empty())
            entry.displayName = CString::FromUtf8(drive.displayName);
        out.Add(entry);
        m_kinds.push_back(drive.kind);
    }
    // A blank disc is not mounted, so its recorder is offered by its device.
    for (const std::string& device : Drives::ListOpticalDrives(roots.blockFolder)) {
        if (mountedDevices.count(device) != 0)
            continue;
        DrivePickerListBoxItem entry = MakeEntry(FileSystem::FromNative(device), 0);
        entry.displayName.Format(LoadResString(IDS_OPTICAL_RECORDER), static_cast<LPCTSTR>(FileSystem::FromNative(device)));
        out.Add(entry);
        m_kinds.push_back(DRIVE_CDROM);
    }
    // The browse entry comes last and gets no kind: after three locations its index is 3, past the
    // end of m_kinds, so GetEntryKind returns 0.
    if (withBrowse)
        out.Add(MakeBrowseEntry(0));
}

UINT ArchiveDrivePickerListBox::GetEntryKind(int index) const
{
    return index >= 0 && index < static_cast<int>(m_kinds.size()) ? m_kinds[static_cast<size_t>(index)] : 0;
}
