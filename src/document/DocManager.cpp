/*
 * Runs the New, Open and save-name flows for the one document it is given. Both New and Open first
 * give the open album a chance to be saved, and stop there if that fails, so the album stays as it
 * is. Dialogs, the wizard and messages go through seams that may be null, and the folders the user
 * chooses are remembered separately for opening and saving. The constructor installs callbacks on
 * the document that refer back to this object, so the destructor must remove them.
 */
#include "src/document/DocManager.h"

#include "outside/common/FFStorage.h"
#include "outside/common/FileName.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "resources/ResourceIds.h"
#include "src/document/Hint.h"
#include "src/document/LumivaultDoc.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"

#include <optional>

LumivaultDocManager::LumivaultDocManager(LumivaultDoc& doc, CurrentUser& user, FileDialogSeam* dialogs,
                                         StartupSeam* startup)
    : m_doc(doc), m_user(user), m_dialogs(dialogs), m_startup(startup)
{
    m_doc.SetSaveNamePrompt([this](CString& name) { return DoPromptFileName(name, AFX_IDS_SAVEFILE, 0, FALSE); });
    // A new album that cannot be saved is reported here (IDS_CANNOT_SAVE_HERE), not by the document.
    m_doc.SetSaveLoadReportGate([this] { return m_savingNewAlbum ? FALSE : TRUE; });
    m_doc.SetUntitledName(m_template.GetDocString(DocTemplate::fileNewName) +
                          m_template.GetDocString(DocTemplate::filterExt));
}

LumivaultDocManager::~LumivaultDocManager()
{
    m_doc.SetSaveNamePrompt(nullptr);
    m_doc.SetSaveLoadReportGate(nullptr);
}

CString LumivaultDocManager::GetFreeFileName(const CString& path)
{
    if (!PathFileExists(path))
        return path;
    const int sep = PathLastSeparator(path);
    const int dot = path.ReverseFind(u'.');
    // A dot in a folder name or at the start of the file name does not begin an extension. With
    // Trip.abc already on disk, the candidates are Trip (0).abc, Trip (1).abc and so on; if all
    // 100000 are taken, the original path comes back.
    const bool hasExt = dot > sep + 1;
    const CString stem = hasExt ? path.Left(dot) : path;
    const CString ext = hasExt ? path.Mid(dot) : CString();
    for (int i = 0; i < 100000; ++i) {
        CString candidate;
        candidate.Format(u"%s (%d)%s", static_cast<LPCTSTR>(stem), i, static_cast<LPCTSTR>(ext));
        if (!PathFileExists(candidate))
            return candidate;
    }
    return path;
}

CString LumivaultDocManager::GetDefaultSaveName(const CString& folder) const
{
    const CString name = m_template.GetDocString(DocTemplate::docName) + m_template.GetDocString(DocTemplate::filterExt);
    return GetFreeFileName(PathJoin(folder, name));
}

BOOL LumivaultDocManager::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openDialog)
{
    if (!m_dialogs)
        return FALSE;
    FileDialogRequest request;
    request.open = openDialog;
    request.flags = flags;
    request.titleId = titleId;
    request.initialFolder = openDialog ? m_user.GetOpenDir() : m_user.GetSaveDir();
    request.filterName = m_template.GetDocString(DocTemplate::filterName);
    request.defaultExt = m_template.GetDocString(DocTemplate::filterExt);
    request.filterPattern = CString(u"*") + request.defaultExt;
    if (!openDialog)
        request.defaultName = GetDefaultSaveName(request.initialFolder);
    CString chosen;
    // A cancelled dialog leaves fileName and the remembered folders untouched.
    if (!m_dialogs->Run(request, chosen) || chosen.IsEmpty())
        return FALSE;
    fileName = chosen;
    const CString folder = PathFolder(chosen);
    if (openDialog)
        m_user.SetOpenDir(folder);
    else
        m_user.SetSaveDir(folder);
    return TRUE;
}

BOOL LumivaultDocManager::SaveOpenAlbum()
{
    return m_doc.SaveModified();
}

BOOL LumivaultDocManager::NewDocument()
{
    if (!SaveOpenAlbum())
        return FALSE;
    m_doc.OnNewDocument();
    return TRUE;
}

LumivaultDocManager::OpenResult LumivaultDocManager::OpenAlbum(const CString& path)
{
    // The check and the load share one reading of the file: a large album costs its parse once.
    std::optional<OCFFStorage> storage(std::in_place, path, OCFFStorage::modeOpenRead);
    // Checked before the open album is saved or replaced, so an unusable file costs the user
    // neither a prompt nor that album.
    if (AlbumStorageProblem(*storage) != CFileException::none)
        return OpenResult::Failed;
    if (m_doc.IsModified()) {
        // The save may write the very file asked for, which is then read as saved.
        storage.reset();
        if (!SaveOpenAlbum())
            return OpenResult::KeptOpenAlbum;
        storage.emplace(path, OCFFStorage::modeOpenRead);
    }
    // A failed open has already left a new, untitled album and announced it.
    return m_doc.OnOpenDocument(path, *storage) ? OpenResult::Opened : OpenResult::Failed;
}

LumivaultDoc* LumivaultDocManager::OpenDocumentFile(const CString& path)
{
    return OpenAlbum(path) == OpenResult::Opened ? &m_doc : nullptr;
}

BOOL LumivaultDocManager::OnFileOpen()
{
    CString name;
    if (!DoPromptFileName(name, AFX_IDS_OPENFILE, 0, TRUE))
        return FALSE;
    const OpenResult result = OpenAlbum(name);
    // An album kept because its own save failed has said so; the chosen file is not at fault.
    if (result == OpenResult::Failed && m_startup)
        m_startup->ReportMessage(AFX_IDP_FAILED_TO_OPEN_DOC, name);
    return result == OpenResult::Opened ? TRUE : FALSE;
}

void LumivaultDocManager::OnFileNew()
{
    if (!m_startup)
        return;
    const BOOL documentExists = m_doc.GetTopLevelTagCount() > 0 ? TRUE : FALSE;
    const CString docName = m_template.GetDocString(DocTemplate::docName);
    const CString ext = m_template.GetDocString(DocTemplate::filterExt);
    LocalMachine* machine = m_doc.GetMachine();
    const CString firstRunAlbum = machine->GetFirstRunAlbumName();
    const CString firstRunPhotos = machine->GetFirstRunPhotoDir();
    // The first start of an installation that names a photo folder makes its album unasked.
    const BOOL automatic = m_startup->IsProcessingShellCommand() && !firstRunPhotos.IsEmpty() && OCFileName::ExistsAsDir(firstRunPhotos) ? TRUE : FALSE;
    StartupChoice choice;
    CString path;
    if (automatic) {
        choice.result = StartupChoice::NewAlbum;
        choice.searchNow = TRUE;
        choice.searchFolder = firstRunPhotos;
        choice.mediaKind = 0;
        path = PathJoin(m_user.GetDocumentsFolder(), (firstRunAlbum.IsEmpty() ? docName : firstRunAlbum) + ext);
    } else {
        choice = m_startup->RunWizard(documentExists);
        if (choice.result == StartupChoice::OpenedExisting)
            return;
        if (choice.result == StartupChoice::Cancelled) {
            // With an album open, cancelling changes nothing; without one, a new album is made so
            // that there is still a document to work in.
            if (!documentExists && NewDocument())
                m_doc.SaveUntitledToDefaultFolder();
            return;
        }
        path = choice.albumPath;
    }
    // The wizard's path may lack any part: a bare Trip gets the default extension and the save
    // folder, and an empty path gets the default album name as well. A name such as .abc has its
    // dot at 0 and so counts as a stem without an extension.
    CString folder = PathFolder(path);
    CString name = PathFileName(path);
    const int dot = name.ReverseFind(u'.');
    CString stem = dot > 0 ? name.Left(dot) : name;
    CString extension = dot > 0 ? name.Mid(dot) : CString();
    if (stem.IsEmpty())
        stem = docName;
    if (extension.IsEmpty())
        extension = ext;
    if (folder.IsEmpty())
        folder = PathWithoutTrailingSeparator(m_user.GetSaveDir());
    path = PathJoin(folder, stem + extension);
    if (PathFileExists(path)) {
        if (automatic) {
            path = GetFreeFileName(path);
        } else if (!m_startup->AskReplace(path)) {
            // Refusing to replace keeps the open album if there is one; otherwise the flow goes on
            // with an empty path, which skips the folder creation and is handed to DoSave.
            if (documentExists)
                return;
            path.Empty();
        }
    }
    // Once this succeeds the old album is no longer open, so the questions about the new path come
    // first and can still return without touching it.
    if (!NewDocument())
        return;
    m_savingNewAlbum = TRUE;
    if (!path.IsEmpty())
        SHCreateDirectoryEx(nullptr, PathFolder(path), nullptr);
    if (!m_doc.DoSave(path, TRUE))
        m_startup->ReportMessage(IDS_CANNOT_SAVE_HERE, path);
    // The flag silences the document's own reports only during DoSave; the save that follows may
    // report again.
    m_savingNewAlbum = FALSE;
    m_doc.SaveUntitledToDefaultFolder();
    // Read from the document instead of path, since the album may have ended up in another folder.
    const CString saved = PathFolder(m_doc.GetPathName());
    if (!saved.IsEmpty())
        m_user.SetSaveDir(saved);
    // The root keeps its one separator: without it nothing would be searched.
    CString searchFolder = PathWithoutTrailingSeparator(choice.searchFolder);
    if (searchFolder.IsEmpty())
        searchFolder = choice.searchFolder;
    // An automatic search leaves the user's import settings alone. The stored filter is one above
    // the media kind, so kind 0 is saved as 1.
    if (choice.searchNow && !automatic) {
        m_user.SetImportSearchDir(searchFolder);
        m_user.SetImportFilter(choice.mediaKind + 1);
    }
    // Sent after saving and before the import, so receivers hear of the album before its folder is
    // searched.
    Hint hint(HintDocumentCreated, HintStepNone, 126, 0);
    m_doc.BroadcastHint(HintBroadcastCode, &hint);
    if (choice.searchNow)
        m_startup->ImportFromFolder(searchFolder, choice.mediaKind, automatic ? FALSE : TRUE);
}
