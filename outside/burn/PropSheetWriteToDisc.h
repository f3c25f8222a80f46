#pragma once
// CPropSheetWriteToDisc: the write-to-disc wizard: the settings page, then the writing page,
// which writes the manager's data store over as many discs as it needs. A subclass adds each
// disc's own files in AddAdditonalFiles, called once before each disc is built, the last time
// with the last-disc flag. GetWriteStatus is 0 exactly when every disc was written.
#include "outside/burn/DiscWriteRun.h"
#include "outside/burn/PropPageWriteProgress.h"
#include "outside/burn/PropPageWriteSettings.h"
#include "outside/burn/Wizard97PropSheet.h"

#include <functional>

namespace OrvelBurnAS {

class CPropSheetWriteToDisc : public CWizard97PropSheet, public DiscWriteHost {
public:
    static constexpr const char16_t* Caption = u"Write to Disc";

    CPropSheetWriteToDisc(CBuildManagerBase* manager, int flag, LPCTSTR discName, int option, CWnd* parent);

    // Where the engine keeps its log: a folder, or a log file of its own ("ArchiveLog.txt"); null
    // or empty for none.
    void SetLogFolder(LPCTSTR folder) { m_logFolder = folder != nullptr ? CString(folder) : CString(); }
    // The wizard's help: with one, each page has a Help button, which F1 presses too.
    void SetHelp(std::function<void()> help) { m_help = std::move(help); }
    void ShowHelp() const;
    INT_PTR DoModal() override;
    WRITE_STATUS GetWriteStatus() const { return m_status; }

    BOOL AddAdditonalFiles(CDataStore& store, BOOL lastDisc) override;
    BOOL AskForNextDisc(int number, int count) override;

    CBuildManagerBase* GetManager() const { return m_manager; }
    void SetChosenDiscName(const CString& name) { m_chosenDiscName = name; }
    const CString& GetChosenDiscName() const { return m_chosenDiscName; }
    void SetWriteStatus(WRITE_STATUS status) { m_status = status; }

protected:
    void AddPages() override;
    CPropPageWriteProgress& GetWritePage() { return m_writePage; }
    CPropPageWriteSettings& GetSettingsPage() { return m_settingsPage; }

private:
    CBuildManagerBase* m_manager;
    CString m_logFolder;
    CString m_chosenDiscName;
    WRITE_STATUS m_status = WriteStatusNotWritten;
    std::function<void()> m_help;
    CPropPageWriteSettings m_settingsPage;
    CPropPageWriteProgress m_writePage;
};

} // namespace OrvelBurnAS
