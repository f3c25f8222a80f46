#pragma once
// ArchiveBurnDlg: the write-to-disc wizard of a backup to disc. It opens on the recorder of the
// chosen location and puts on every disc the set's catalogue and a "Disc.dat" with the disc's
// number, counted from 1, and on the last disc a "Final.dat" with the number of discs, which is
// what the restore reads to ask for the discs in turn.
#include "outside/burn/PropSheetWriteToDisc.h"
#include "src/dialogs/PropPageWriteSettingsCustom.h"

#include <vector>

class ArchiveBurnDlg : public OrvelBurnAS::CPropSheetWriteToDisc {
public:
    ArchiveBurnDlg(CWnd* parent, const CString& location, const CString& label, const CString& workCatalogPath,
                   const CString& workDiscInfoPath, const CString& setFolder, OrvelBurnAS::CBuildManagerBase* manager,
                   int flag);
    ~ArchiveBurnDlg() override;

    // Maps the catalogue and this disc's info files under the set folder; FALSE when an info
    // file cannot be written, which stops the write: a disc without one could not be restored.
    BOOL AddAdditonalFiles(OrvelBurnAS::CDataStore& store, BOOL lastDisc) override;

    DWORD GetDiscCounter() const { return m_discCounter; }
    const CString& GetSetFolder() const { return m_setFolder; }
    CPropPageWriteSettingsCustom& GetCustomSettingsPage() { return m_settingsPage; }

protected:
    void AddPages() override;

private:
    BOOL AddInfoFile(OrvelBurnAS::CDataStore& store, const char16_t* name);

    DWORD m_discCounter = 1;
    CString m_location;
    CString m_workCatalogPath;
    CString m_workDiscInfoPath;
    CString m_setFolder;
    std::vector<CString> m_tempFolders;
    CPropPageWriteSettingsCustom m_settingsPage;
};
