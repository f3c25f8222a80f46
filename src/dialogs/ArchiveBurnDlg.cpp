/*
 * Adds the catalogue and small numbered info files to the data store of each disc in a backup.
 * Each info file gets its own temporary folder, and the folders stay until the dialog is
 * destroyed, because the store is given paths into them.
 */
#include "src/dialogs/ArchiveBurnDlg.h"

#include "platform/core/PathNames.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/archive/PathHelpers.h"
#include "src/settings/TempFolder.h"

namespace {
constexpr const char16_t* DiscInfoName = u"Disc.dat";
constexpr const char16_t* FinalInfoName = u"Final.dat";
} // namespace

ArchiveBurnDlg::ArchiveBurnDlg(CWnd* parent, const CString& location, const CString& label,
                               const CString& workCatalogPath, const CString& workDiscInfoPath, const CString& setFolder,
                               OrvelBurnAS::CBuildManagerBase* manager, int flag)
    : CPropSheetWriteToDisc(manager, flag, label, 0, parent),
      m_location(RemoveTrailingBackslash(location)),
      m_workCatalogPath(workCatalogPath),
      m_workDiscInfoPath(workDiscInfoPath),
      m_setFolder(RemoveTrailingBackslash(setFolder))
{
    m_settingsPage.SetPreferredDevice(CPropPageWriteSettingsCustom::DeviceOfLocation(m_location));
    m_settingsPage.SetDiscName(label);
}

ArchiveBurnDlg::~ArchiveBurnDlg()
{
    for (const CString& folder : m_tempFolders)
        TempFolder::DeleteFolder(folder);
}

void ArchiveBurnDlg::AddPages()
{
    AddPage(&m_settingsPage);
    AddPage(&GetWritePage());
}

BOOL ArchiveBurnDlg::AddInfoFile(OrvelBurnAS::CDataStore& store, const char16_t* name)
{
    const CString folder = TempFolder::Instance().CreateSubFolder(TRUE);
    if (folder.IsEmpty())
        return FALSE;
    // Recorded before the file is written, so the destructor removes the folder even when writing
    // fails.
    m_tempFolders.push_back(folder);
    const CString path = AddTrailingBackslash(folder) + name;
    DWORD value = m_discCounter;
    if (!ArchiveInfoFile(path, FALSE, value))
        return FALSE;
    store.AddMapping(path, m_setFolder + u"/" + name);
    return TRUE;
}

BOOL ArchiveBurnDlg::AddAdditonalFiles(OrvelBurnAS::CDataStore& store, BOOL lastDisc)
{
    store.AddMapping(m_workCatalogPath, m_setFolder + u"/" + PathFileName(m_workCatalogPath));
    // Both files carry the current counter: in a set of three, the last disc gets 3 in each.
    if (!AddInfoFile(store, DiscInfoName) || (lastDisc && !AddInfoFile(store, FinalInfoName)))
        return FALSE;
    // Advances only after the info files are written, so the next disc gets the next number.
    ++m_discCounter;
    return CPropSheetWriteToDisc::AddAdditonalFiles(store, lastDisc);
}
