/*
 * Decides for each item how its copy is converted and shrunk, then mails the prepared copies or
 * copies them into a folder. Output covers all prepared items in one go and records trouble in
 * m_failed; WantsSecondRun turns that into a question, and Retry clears it before the next run.
 * The set of items already copied lives across runs, so a retry into a folder adds only what is
 * lacking, while a retried mail places all its attachments afresh.
 */
#include "src/actions/EmailAction.h"

#include "platform/core/DesktopLaunch.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/PrepareFlags.h"
#include "src/actions/ShrinkToFit.h"
#include "src/archive/PathHelpers.h"
#include "src/base/AppHelpers.h"
#include "src/base/FileHelpers.h"
#include "src/base/PathParts.h"
#include "src/items/AlbumItem.h"
#include "src/items/FileType.h"
#include "src/settings/TempFolder.h"

IMPLEMENT_DYNAMIC(EmailAction, Action)

namespace {

CString FolderOf(CString folder)
{
    folder.Trim();
    return RemoveTrailingBackslash(folder);
}

// The first of "name.ext", "name (1).ext", "name (2).ext"... that nothing in the folder holds and
// no earlier file of the same send was given.
CString FreeNameIn(const CString& folder, const CString& name, const CStringArray& given)
{
    // Names given earlier must be checked as well as the disk, because CopyIntoFolder chooses all
    // its names before the first file is written.
    const auto taken = [&](const CString& candidate) {
        for (INT_PTR i = 0; i < given.GetSize(); ++i)
            if (given[i] == candidate)
                return true;
        return PathFileExists(candidate) != FALSE;
    };
    const PathParts parts(name);
    // The name is joined straight on, so the folder has to end in a separator.
    CString candidate = folder + name;
    for (long n = 1; taken(candidate); ++n)
        candidate.Format(u"%s%s (%li)%s", folder.GetString(), parts.name.GetString(), n, parts.extension.GetString());
    return candidate;
}

} // namespace

EmailAction::EmailAction(const CTypedPtrArray<CPtrArray, AlbumItem*>& items, BOOL keepSize, int maximumSize,
                         BOOL keepFileType, BOOL attach, const CString& folder)
    : Action(IDS_PREPARE_PHOTOS, TRUE, ActionState(ActionSendByEmail), items), m_keepSize(keepSize),
      m_maximumSize(maximumSize), m_keepFileType(keepFileType), m_attach(attach), m_folder(FolderOf(folder))
{
}

EmailAction::~EmailAction()
{
    // Placed attachments stay on disk until the action goes or the next placing begins.
    DeleteAttachments();
}

DWORD EmailAction::GetItemPrepareFlags(ActionTempItem* tempItem, DWORD& flags, BOOL& asCommitted)
{
    DWORD needed = 0;
    DWORD committable = 0;
    if (!StartConvertingFlags(tempItem, flags, asCommitted, needed, committable))
        return 0;
    const AlbumItem* item = tempItem->GetItem();
    const BOOL processable = IsItemPictureFile(item);
    const BOOL ownFormat = CanRewriteInOwnFormat(item);
    // The full set of changes needs a format that can be written: either the type may change, or
    // the item's own format can be rewritten. Otherwise only the committable changes remain.
    DWORD result = processable && (!m_keepFileType || ownFormat) ? needed : committable;
    // Where the type may change, a picture that is no JPEG is converted, unless the committable
    // flags already hold one of the two JPEG conversions.
    if (processable && !m_keepFileType && !IsItemJpeg(item) && (committable & (PrepareRawToJpeg | PrepareToJpeg)) == 0)
        result |= PrepareToJpeg;
    const CSize size = item->GetStatus()->GetPixelSize();
    // One side over the limit is enough, and an exact fit is not larger: with a limit of 1024,
    // 1024 x 768 stays and 1025 x 768 shrinks.
    const BOOL larger = size.cx > m_maximumSize || size.cy > m_maximumSize;
    const BOOL encodedAnyway = (result & (PrepareRawToJpeg | PrepareToJpeg)) != 0;
    if (!m_keepSize && processable && larger && (encodedAnyway || ownFormat))
        result |= PrepareReencode;
    // Any flag beyond the committable ones makes the copy differ from what a commit would give.
    asCommitted = result == committable ? TRUE : FALSE;
    flags = result;
    return result;
}

void EmailAction::ConfigureLoader(ActionTempItem* tempItem, DWORD flags, ImageLoader& loader, BOOL& ok)
{
    ok = TRUE;
    if (m_keepSize)
        return;
    // The limit holds for the picture as the album shows it, turned as the item is.
    const AlbumItem* item = tempItem->GetItem();
    if (ShrinkLoaderToFit(*this, item, item->GetDisplaySize(), flags, m_maximumSize, loader))
        ok = FALSE;
}

CString EmailAction::DisplayName(const AlbumItem* item, const CString& preparedPath)
{
    // An item file "beach.png" prepared as "tmp1.jpg" goes out as "beach.jpg". Without an item or
    // status both parts come from the prepared path.
    const CString own = item != nullptr && item->GetStatus() != nullptr ? item->GetStatus()->GetFileName(FALSE)
                                                                         : preparedPath;
    return PathParts(own).name + PathParts(preparedPath).extension;
}

BOOL EmailAction::Output()
{
    if (IsCancelled())
        return FALSE;
    CPtrArray items;
    CollectPreparedItems(items);
    // A photo that could not be prepared, unreadable or damaged, fails the request as a failed
    // send does.
    const BOOL allPrepared = items.GetSize() == GetItemCount() ? TRUE : FALSE;
    CStringArray files;
    CStringArray names;
    std::vector<AlbumItem*> going;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        auto* item = static_cast<AlbumItem*>(items[i]);
        // A retry copies only what the folder did not get yet.
        if (!m_attach && m_copied.contains(item))
            continue;
        // The three lists grow together: files[i] goes out as names[i] and belongs to going[i].
        const CString path = GetOutputPath(item);
        files.Add(path);
        names.Add(DisplayName(item, path));
        going.push_back(item);
    }
    BOOL sent = FALSE;
    if (m_attach) {
        CStringArray placed;
        sent = PlaceAttachments(files, names, placed) && SendMail(placed);
    } else {
        // With nothing left to copy, the run counts as sent only if an earlier one copied
        // something; otherwise CopyIntoFolder refuses the empty list.
        sent = (files.IsEmpty() && !m_copied.empty()) || CopyIntoFolder(files, names);
        if (sent)
            m_copied.insert(going.begin(), going.end());
    }
    // The prepared photos go out even when some are missing: with 4 of 5 ready, 4 are sent and the
    // run still counts as failed. TRUE is returned all the same, so the failure travels in
    // m_failed alone.
    if ((!sent || !allPrepared) && !IsCancelled())
        m_failed = TRUE;
    return TRUE;
}

BOOL EmailAction::PlaceAttachments(const CStringArray& files, const CStringArray& names, CStringArray& placed)
{
    DeleteAttachments();
    m_attachmentFolder = TempFolder::Instance().CreateSubFolder(TRUE);
    if (m_attachmentFolder.IsEmpty())
        return FALSE;
    for (INT_PTR i = 0; i < files.GetSize(); ++i) {
        const CString target = FreeNameIn(m_attachmentFolder, names[i], placed);
        // A hard link needs no second copy of the data but works only within one file system,
        // hence the fallback. CopyFile's TRUE makes it fail rather than overwrite an existing
        // target.
        if (!CreateHardLink(target, files[i], nullptr) && !CopyFile(files[i], target, TRUE))
            return FALSE;
        placed.Add(target);
    }
    return TRUE;
}

BOOL EmailAction::SendMail(const CStringArray& attachments)
{
    std::vector<CString> arguments;
    for (INT_PTR i = 0; i < attachments.GetSize(); ++i) {
        arguments.push_back(u"--attach");
        arguments.push_back(attachments[i]);
    }
    // Starts as a failure, so a launch that leaves the code unset does not pass for a success.
    DWORD exitCode = 1;
    return LaunchProgram(MailProgram, arguments, &exitCode) && exitCode == 0 ? TRUE : FALSE;
}

BOOL EmailAction::CopyIntoFolder(const CStringArray& files, const CStringArray& names)
{
    CStringArray targets;
    // A cancel ends the loop with fewer targets than files, which the check below turns into a
    // failure before anything is copied.
    for (INT_PTR i = 0; i < files.GetSize() && !IsCancelled(); ++i)
        targets.Add(FreeNameIn(m_folder + u"/", names[i], targets));
    if (targets.GetSize() != files.GetSize() || files.IsEmpty())
        return FALSE;
    // Without confirmation a file that appeared at a chosen name meanwhile is kept and the copy
    // fails; a failed copy takes back what it made, so a retry numbers its names afresh.
    constexpr FILEOP_FLAGS flags = FOF_MULTIDESTFILES | FOF_NOCONFIRMMKDIR | FOF_NOCOPYSECURITYATTRIBS;
    return ShellCopyFiles(AfxGetMainWnd() ? AfxGetMainWnd()->GetSafeHwnd() : nullptr, files, targets, flags, TRUE,
                          FALSE);
}

BOOL EmailAction::WantsSecondRun()
{
    // The question is a message box, so off the main thread a failure brings no second run.
    if (!IsMainThread() || !m_failed)
        return FALSE;
    return AfxMessageBox(IDS_EMAIL_ERRORS_RETRY, MB_ICONWARNING | MB_YESNO) == IDYES ? TRUE : FALSE;
}

void EmailAction::Retry()
{
    // Output sets this flag but does not clear it, so an old failure would otherwise outlast a
    // successful retry.
    m_failed = FALSE;
    Action::Retry();
}

void EmailAction::DeleteAttachments()
{
    if (m_attachmentFolder.IsEmpty())
        return;
    TempFolder::DeleteFolder(m_attachmentFolder);
    m_attachmentFolder.Empty();
}
