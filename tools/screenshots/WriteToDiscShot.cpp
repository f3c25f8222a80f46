/*
 * Runs the real wizard against a made-up recorder and saves a picture of two of its pages.
 * SaveWriteToDiscWizard builds a manager over ShowcaseEngine, gives it a small set of photos and
 * enters the modal loop. WizardShot posts itself a message while initialising, and the handler of
 * that message takes both pictures and closes the dialog, which lets DoModal return with the
 * failure count ready.
 */
#include "tools/screenshots/WriteToDiscShot.h"
#include "tools/screenshots/AlbumViewShot.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "outside/burn/BuildManager.h"
#include "outside/burn/PropSheetWriteToDisc.h"
#include "platform/core/FileSystem.h"
#include "platform/uihost/host/QtHost.h"

namespace {

// A recorder with a blank DVD in it whose write never ends, so the writing page can be seen at
// work; no drive is opened.
class ShowcaseEngine {
public:
    // The engine is a template argument of the build manager, not a derived class, so these
    // methods are matched by name and signature alone.
    static ShowcaseEngine& GetInstance()
    {
        static ShowcaseEngine engine;
        return engine;
    }
    BOOL Initialise(const CString&, int) { return TRUE; }
    BOOL IsInitialised() { return TRUE; }
    BOOL Shutdown(int) { return TRUE; }
    BOOL ScanDevices(std::vector<OrvelBurnAS::CBurnDevice>& devices)
    {
        OrvelBurnAS::CBurnDevice recorder;
        recorder.address = recorder.devicePath = u"/dev/sr0";
        recorder.vendor = u"Optical";
        recorder.product = u"DVD-RW Recorder";
        recorder.speeds = {22160, 11080, 5540};
        devices = {recorder};
        return TRUE;
    }
    BOOL QueryMedia(const OrvelBurnAS::CBurnDevice&, OrvelBurnAS::CMediaInfo& info)
    {
        info.status = OrvelBurnAS::MediaBlank;
        // Above 4294967295, the most 32 bits can hold, hence the 64-bit literal.
        info.freeBytes = 4700000000ull;
        return TRUE;
    }
    BOOL Eject(const OrvelBurnAS::CBurnDevice&) { return TRUE; }
    BOOL BuildDataStoreToDisc(const OrvelBurnAS::CDataStore&, const OrvelBurnAS::CBurnParameters&, HWND)
    {
        return TRUE;
    }
    BOOL BuildCueImageToDisc(const CString&, const OrvelBurnAS::CBurnParameters&, HWND) { return TRUE; }
    BOOL PollWrite(OrvelBurnAS::CWriteProgress& progress)
    {
        // Each poll gives the same answer, so progress stands at 42 percent whenever the picture
        // is taken.
        progress.state = OrvelBurnAS::WriteRunning;
        progress.percent = 42;
        return TRUE;
    }
    BOOL EraseDisc(const OrvelBurnAS::CBurnDevice&, int, HWND) { return FALSE; }
    void AbortOperation(int) {}
    BOOL StartLogging(const CString&) { return TRUE; }
    DWORD GetLastError() const { return 0; }
};

bool Save(HWND window, const std::filesystem::path& path)
{
    // The condition is never true, so only the 400 millisecond limit ends the wait; the window
    // gets that time to handle its pending messages and paint.
    PumpUntil([] { return false; }, std::chrono::milliseconds(400));
    const bool saved = SaveWindowImage(window, path.string().c_str()) != FALSE;
    std::printf("%s %s\n", saved ? "wrote" : "FAILED", path.string().c_str());
    return saved;
}

// The wizard is modal only: its pictures are taken from inside its own loop.
class WizardShot : public OrvelBurnAS::CPropSheetWriteToDisc {
public:
    WizardShot(OrvelBurnAS::CBuildManagerBase* manager, const std::filesystem::path& folder)
        : CPropSheetWriteToDisc(manager, 1, u"Photos 2026-03-14", 0, nullptr), m_folder(folder)
    {
    }
    // Starts with both pictures counted as failed, so a wizard that ends before its message
    // arrives still reports 2.
    int failures = 2;

protected:
    BOOL OnInitDialog() override
    {
        const BOOL result = CPropSheetWriteToDisc::OnInitDialog();
        // Posted rather than sent: the handler must run after initialising has returned, when the
        // dialog's own loop fetches the message.
        PostMessage(WM_APP);
        return result;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message != WM_APP)
            return CPropSheetWriteToDisc::WindowProc(message, wParam, lParam);
        // The first picture sets the count and the second lowers it: first saved and second failed
        // gives 1 - 0 = 1, both saved gives 1 - 1 = 0. The Next button has to be pressed between
        // them, as it brings up the writing page.
        failures = Save(m_hWnd, m_folder / "write-to-disc-settings.png") ? 1 : 2;
        PressButton(PSBTN_NEXT);
        failures -= Save(m_hWnd, m_folder / "write-to-disc-writing.png") ? 1 : 0;
        // The simulated write never completes, so the dialog is ended here.
        EndDialog(IDCANCEL);
        return 0;
    }

private:
    std::filesystem::path m_folder;
};

} // namespace

int SaveWriteToDiscWizard(const std::filesystem::path& folder)
{
    OrvelBurnAS::CBuildManager<ShowcaseEngine> manager(nullptr);
    OrvelBurnAS::CDataStore store;
    // Each photo goes into one folder on the disc, named like the title given to the wizard:
    // Bush-dog.jpg becomes Photos 2026-03-14/Bush-dog.jpg.
    for (const char* name : {"Bush-dog.jpg", "Bloated-Hero.jpg", "dsc_09827.jpg", "DSCN0614_small.jpg"})
        store.AddMapping(FileSystem::FromNative((FixturePhotoFolder() / name).string()),
                         CString(u"Photos 2026-03-14/") + CString::FromUtf8(name));
    // The manager is handed the store's address, so the store is a local that lasts until DoModal
    // has returned.
    manager.SetWritingDataStore(&store);
    WizardShot wizard(&manager, folder);
    wizard.DoModal();
    return wizard.failures;
}
