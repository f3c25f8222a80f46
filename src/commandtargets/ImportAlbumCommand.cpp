/*
 * Turns a chosen file into an XML catalogue, loads it and inserts the photos it can reach into the
 * open album. Run asks for the file and hands it to Import, which has MakeCatalogue write the XML,
 * either from an album document or through the plug-in loader, and passes the loaded result to
 * ImportCatalogue. There the photos are split by the kind of drive they lie on, and each part that
 * is not empty becomes one insert command in a shared CmdSession. The temporary folder lives until
 * Import returns, so it outlasts the whole import.
 */
#include "src/commandtargets/ImportAlbumCommand.h"

#include "outside/common/FileDialog.h"
#include "platform/core/Drives.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/document/CmdStack.h"
#include "src/document/DocTemplate.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdInsertXmlDoc.h"
#include "src/import/ImportSessionInfo.h"
#include "src/import/XMLFilterLoader.h"
#include "src/items/AlbumItem.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/TempFolder.h"
#include "src/tags/AlbumItemTag.h"

#include <functional>

namespace {

constexpr DWORD FileNameCharacters = 520;

// RemoveItemsIf takes the items to drop, so the keep test is negated. The removal works on a copy,
// which leaves the catalogue whole for the second split.
XmlLumivaultDoc SplitCatalogue(const XmlLumivaultDoc& catalogue, const std::function<bool(const CString&)>& keep)
{
    XmlLumivaultDoc part(catalogue);
    part.RemoveItemsIf([&keep](const XmlAlbumItem& item) { return !keep(item.GetPath()); });
    return part;
}

// Removes a folder of ours, with what it holds, when the scope ends.
class ScratchFolder {
public:
    ~ScratchFolder()
    {
        // The path stays empty when Import ends before a folder was made; then there is nothing to
        // delete.
        if (!path.IsEmpty())
            TempFolder::DeleteFolder(path);
    }
    CString path;
};

// The arrays hold untyped pointers, so Object must be the type that was really put in. The array
// is emptied so that no released pointer stays behind.
template <class Object>
void ReleaseAll(CPtrArray& objects)
{
    for (void* object : objects)
        static_cast<Object*>(object)->Release();
    objects.RemoveAll();
}

} // namespace

XmlLumivaultDoc SplitCatalogueCDItems(const XmlLumivaultDoc& catalogue)
{
    // There is no existence test here, so a photo whose disc is not in the drive still counts as a
    // disc item.
    return SplitCatalogue(catalogue, [](const CString& path) { return GetDriveType(path) == DRIVE_CDROM; });
}

XmlLumivaultDoc SplitCatalogueDiskItems(const XmlLumivaultDoc& catalogue)
{
    // A photo on a removable drive, or one missing from a hard disk, passes neither this test nor
    // the disc test and is left out of the import. The drive kind is tested first, so removable
    // drives and discs are not searched for the file.
    return SplitCatalogue(catalogue, [](const CString& path) {
        const UINT kind = GetDriveType(path);
        return kind != DRIVE_REMOVABLE && kind != DRIVE_CDROM && PathFileExists(path);
    });
}

ImportAlbumCommand::ImportAlbumCommand() = default;

ImportAlbumCommand::ImportAlbumCommand(const CStringArray& libraries) : m_loader(libraries) {}

// The order of the entries matters: Run stores the index of the chosen one and selects it again
// the next time.
void ImportAlbumCommand::AddFilters(OCFileDialog& dialog) const
{
    const DocTemplate albums;
    const CString albumName = albums.GetDocString(DocTemplate::filterName);
    const CString albumExtension = albums.GetDocString(DocTemplate::filterExt);
    if (!albumName.IsEmpty() && !albumExtension.IsEmpty()) {
        dialog.AddFilterFull(albumName, u"*" + albumExtension);
        dialog.SetDefExt(albumExtension);
    }
    for (int i = 0; i < m_loader.GetLibraryCount(); ++i) {
        CString name, pattern;
        m_loader.GetFilter(i, name, pattern);
        // A nameless entry would end the dialog's list and hide the entries after it.
        const CString patterns = u"*" + pattern;
        dialog.AddFilterFull(name.IsEmpty() ? patterns : name, patterns);
    }
    dialog.AddFilterFull(LoadResString(AFX_IDS_ALLFILTER), u"*.*");
}

void ImportAlbumCommand::Run()
{
    if (!g_pAlbumDoc)
        return;
    CurrentUser* user = g_pAlbumDoc->GetUser();
    OCFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
    AddFilters(dialog);
    dialog.SetTitle(LoadResString(IDS_IMPORT_ALBUM));
    dialog.SetFileBufferSize(FileNameCharacters);
    dialog.SetSelectedFilter(user->GetImportAlbumFilter());
    dialog.SetInitialDir(user->GetImportAlbumDir());
    if (dialog.DoModal() != IDOK)
        return;
    const CString file = dialog.GetPathName();
    // Both settings are saved only after OK, so a cancelled dialog keeps the old ones, and before
    // Import, so they are kept even when the file cannot be read.
    user->SetImportAlbumFilter(dialog.GetSelectedFilterIndex());
    user->SetImportAlbumDir(PathFolder(file));
    Import(file);
}

BOOL ImportAlbumCommand::Import(const CString& file)
{
    if (!g_pAlbumDoc)
        return FALSE;
    ScratchFolder scratch;
    CString xmlPath;
    XmlLumivaultDoc catalogue;
    // The order is needed: Load runs only once MakeCatalogue has succeeded and xmlPath names a
    // written file.
    if (!MakeCatalogue(file, xmlPath, scratch.path) || !catalogue.Load(xmlPath)) {
        AfxMessageBox(IDS_COULD_NOT_IMPORT_FILE, MB_OK | MB_ICONERROR);
        return FALSE;
    }
    ImportCatalogue(catalogue, file);
    return TRUE;
}

void ImportAlbumCommand::ImportCatalogue(XmlLumivaultDoc& catalogue, const CString& file)
{
    const XmlLumivaultDoc discPart = SplitCatalogueCDItems(catalogue);
    const XmlLumivaultDoc diskPart = SplitCatalogueDiskItems(catalogue);
    // This is also the way out for a catalogue whose photos are all missing or on removable
    // drives. It returns before a session exists, so no empty undo step is made.
    if (discPart.GetItemCount() == 0 && diskPart.GetItemCount() == 0) {
        XmlTagIdMap created;
        AfxMessageBox(catalogue.ImportTags(created) ? IDS_IMPORTED_ONLY_TAGS : IDS_NOTHING_TO_IMPORT,
                      MB_OK | MB_ICONWARNING);
        return;
    }
    Kernel::CPtr<CmdSession> session = new CmdSession(IDS_INSERT_XML_DOCUMENT);
    if (diskPart.GetItemCount() > 0) {
        ImportSessionInfo info;
        // The source is the folder without its last separator, so C:\Photos\old.xml gives
        // C:\Photos.
        info.SetSource(PathWithoutTrailingSeparator(PathFolder(file)), ImportSourceCopied);
        session->Add(MakeInsert(diskPart, info), TRUE);
    }
    if (discPart.GetItemCount() > 0) {
        ImportSessionInfo info;
        info.SetSource(LoadResString(IDS_CD_UNKNOWN), ImportSourceDiscInPlace);
        session->Add(MakeInsert(discPart, info), TRUE);
    }
    ExecuteCommand(session.GetPtr(), *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
}

CmdInsertXmlDoc* ImportAlbumCommand::MakeInsert(const XmlLumivaultDoc& part, const ImportSessionInfo& info)
{
    return new CmdInsertXmlDoc(IDS_INSERT_XML_DOCUMENT, TRUE, part, info);
}

BOOL ImportAlbumCommand::MakeCatalogue(const CString& file, CString& xmlPath, CString& folder)
{
    // An album is written by our own writer; it never reaches the plug-ins.
    if (IsAlbumFile(file)) {
        // The folder is handed out before anything is written into it, so the caller's
        // ScratchFolder removes it even when the writing fails.
        folder = TempFolder::Instance().CreateSubFolder(TRUE);
        if (folder.IsEmpty())
            return FALSE;
        xmlPath = PathJoin(folder, u"album.xml");
        return WriteAlbumCatalogue(file, xmlPath);
    }
    return m_loader.Convert(file, xmlPath, folder);
}

BOOL ImportAlbumCommand::WriteAlbumCatalogue(const CString& album, const CString& xmlPath)
{
    CPtrArray items, tags;
    BOOL written = ReadAlbumItemsAndTags(album, items, tags);
    if (written)
        written = XmlLumivaultDoc().SaveCatalogue(xmlPath, items, tags);
    // Both lists are released whether or not the read and the save succeeded, which covers objects
    // a failed read had already added.
    ReleaseAll<AlbumItem>(items);
    ReleaseAll<AlbumItemTag>(tags);
    return written;
}
