// The Archive dialog's backup to disc: the set laid out as a data store and written by the
// write-to-disc wizard, which puts the catalogue and the info files on every disc.
#include "src/dialogs/ArchiveDlg.h"

#include "outside/burn/BuildManager.h"
#include "outside/burn/LibburnBurningEngine.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/host/WaitCursor.h"
#include "src/archive/ArchiveFile.h"
#include "src/archive/ArchiveHistory.h"
#include "src/archive/ArchiveSetFiles.h"
#include "src/archive/PathHelpers.h"
#include "src/dialogs/ArchiveBurnDlg.h"
#include "src/document/LumivaultDoc.h"
#include "src/items/AlbumItem.h"
#include "src/items/ItemFiles.h"
#include "src/items/TempAlbumItem.h"
#include "src/settings/CurrentUser.h"

#include <cmath>

namespace {

constexpr const char16_t* CatalogueName = u"Archive.dat";
constexpr const char16_t* DiscInfoName = u"Disc.dat";
constexpr const char16_t* FinalInfoName = u"Final.dat";

// The work files of one write, deleted however the write ends.
class DiscWorkFiles {
public:
    // The folder must end with a separator, since the file names are appended as they are.
    explicit DiscWorkFiles(const CString& folder)
        : catalogue(folder + CatalogueName), discInfo(folder + DiscInfoName), finalInfo(folder + FinalInfoName)
    {
    }
    ~DiscWorkFiles()
    {
        for (const CString* path : {&finalInfo, &catalogue, &discInfo})
            DeleteFile(*path);
    }
    DiscWorkFiles(const DiscWorkFiles&) = delete;
    DiscWorkFiles& operator=(const DiscWorkFiles&) = delete;

    const CString catalogue, discInfo, finalInfo;
};

// A work file's kilobytes, and whether its size could be read.
double Kilobytes(const CString& path, bool& known)
{
    DWORD size = 0;
    // A size of 1536 bytes gives 1.5; one that cannot be read counts as 0.
    known = GetFileTimeInfo(path, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &size, nullptr) != FALSE;
    return known ? size / 1024.0 : 0.0;
}

// Room on every disc for the catalogue and both info files, in whole kilobytes, as bytes.
ULONGLONG DiscReserve(const DiscWorkFiles& work)
{
    bool known = false;
    // An info file of known size gets one extra kilobyte, and the sum is rounded up. With a
    // catalogue of 1536 bytes and two info files of 512 bytes, 1.5 + 1.5 + 1.5 = 4.5 is rounded to
    // 5, which reserves 5120 bytes.
    double kilobytes = Kilobytes(work.catalogue, known);
    for (const CString* info : {&work.discInfo, &work.finalInfo}) {
        kilobytes += Kilobytes(*info, known);
        if (known)
            kilobytes += 1;
    }
    const int rounded = static_cast<int>(std::ceil(kilobytes));
    return static_cast<ULONGLONG>(static_cast<unsigned>(rounded * 1024));
}

} // namespace

// Virtual, so a derived class can replace the modal run. The outcome is not returned; WriteToDisc
// reads it from the wizard's write status.
void ArchiveDlg::RunBurnWizard(ArchiveBurnDlg& wizard)
{
    wizard.DoModal();
}

// Prepares the set in the same order as WriteToFolder but leaves the writing to the wizard. It
// also insists on a label, which the folder backup does not check.
BOOL ArchiveDlg::WriteToDisc()
{
    CWaitCursor wait;
    const WritingFlag writing(m_discWriting);

    Items items;
    TempItems tempItems;
    CollectSelectedItems(items, tempItems);
    if (m_label.IsEmpty())
        return Fail(IDS_ENTER_VALID_LABEL_NAME);
    ArchiveHistory* history = History();
    if (g_pAlbumDoc == nullptr || history == nullptr || !g_pAlbumDoc->SaveModified() || g_pAlbumDoc->GetPathName().IsEmpty())
        return Fail(IDS_COULD_NOT_SAVE_DOCUMENT);

    // Declared before the manager, the store and the wizard, so the files are deleted after those
    // are gone.
    const DiscWorkFiles work(AddTrailingBackslash(m_workFolder));
    DWORD number = 1;
    if (m_workFolder.IsEmpty() || !ArchiveInfoFile(work.discInfo, FALSE, number) ||
        !ArchiveInfoFile(work.finalInfo, FALSE, number))
        return Fail(IDS_COULD_NOT_CREATE_ARCHIVE_INFO);
    std::unique_ptr<ArchiveSession> session = BuildSession(items, tempItems);
    if (!WriteArchiveCatalogue(work.catalogue, *history, *session))
        return Fail(IDS_COULD_NOT_CREATE_ARCHIVE_INFO);

    OrvelBurnAS::CBuildManager<OrvelBurnAS::CLibburnBurningEngine> manager(nullptr);
    OrvelBurnAS::CDataStore store;
    CString location;
    m_location.GetSelectedPath(location);
    // No folder is made under this name; it becomes the top folder of the paths mapped into the
    // store.
    const CString setName = GetSetFolderName(location);
    ArchiveFileMap fileMap;
    session->GetFileMap(fileMap, FALSE, FALSE);
    for (AlbumItem* item : ItemsOf(items, tempItems)) {
        Files files;
        GetArchiveFiles(setName, item, fileMap, files);
        // The stored path already begins with the set name, so it needs no splitting as in
        // WriteToFolder.
        for (const Kernel::CPtr<ArchiveFile>& file : files)
            store.AddMapping(file->GetSourcePath(), file->GetStoredPath());
    }
    const CString albumPath = g_pAlbumDoc->GetPathName();
    store.AddMapping(albumPath, setName + u"/" + PathFileName(albumPath));
    // These files are not mapped into the store, so without the reserve the items could fill a
    // disc and leave no room for them.
    store.SetReserve(DiscReserve(work));
    manager.SetWritingDataStore(&store);

    OrvelBurnAS::WRITE_STATUS status = OrvelBurnAS::WriteStatusNotWritten;
    {
        // The wizard works with the manager and, through it, the store, so both are declared
        // outside this block and outlive it. The status is copied out before the wizard goes.
        ArchiveBurnDlg wizard(this, location, m_label, work.catalogue, work.discInfo, setName, &manager, 1);
        const CurrentUser* user = g_pAlbumDoc->GetUser();
        const CString logPath = user != nullptr ? user->GetArchiveLogPath() : CString();
        // The pointer refers to logPath, which stays alive until the wizard has run; an empty path
        // is passed as null.
        wizard.SetLogFolder(logPath.IsEmpty() ? nullptr : static_cast<LPCTSTR>(logPath));
        RunBurnWizard(wizard);
        status = wizard.GetWriteStatus();
    }
    // With any other status the unique_ptr frees the session and the history stays unchanged.
    if (status != OrvelBurnAS::WriteStatusSucceeded)
        return FALSE;
    history->AddSession(session.release());
    g_pAlbumDoc->SetModifiedFlag(TRUE);
    return TRUE;
}
