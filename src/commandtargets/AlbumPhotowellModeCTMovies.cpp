// The photowell's slideshow movies: the export's file, chosen so that it never takes the place of
// a file of the album, the format its filter stands for, the frame size, and the action that
// renders it; and the upload of a temporary movie to the video site.
#include "src/commandtargets/AlbumPhotowellModeCT.h"

#include "outside/common/FileDialog.h"
#include "platform/core/FileHandle.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathNames.h"
#include "platform/ui/Resources.h"
#include "resources/ResourceIds.h"
#include "src/actions/ActionState.h"
#include "src/actions/upload/YouTubeBaseLoginDlg.h"
#include "src/actions/upload/YouTubeUploadDetailsDlg.h"
#include "src/commandtargets/MovieExportName.h"
#include "src/document/LumivaultDoc.h"
#include "src/frame/MainFrame.h"
#include "src/items/AlbumItem.h"
#include "src/items/Collection.h"
#include "src/settings/CurrentUser.h"
#include "src/settings/LocalMachine.h"
#include "src/settings/TempFileInfo.h"
#include "src/settings/TempFolder.h"
#include "src/slideshow/SlideShowExportDlg.h"
#include "src/slideshow/SlideShowMovieAction.h"

// Turns the chosen slideshow into a movie, either a file the user names or a temporary one for
// upload. Both commands gather their items together with a link-paths command, and each later way
// out has to undo that command or pass it to QueueAction with the action. The export asks for a
// file until its name clashes with no album item, then for the frame size. The upload reserves a
// temporary file, runs its dialogs and wipes its own copy of the login.
BOOL AlbumPhotowellModeCT::ChooseMovieFile(const CPtrArray& items, MovieFileChoice& choice)
{
    CurrentUser* user = AlbumScopeContext().user;
    if (user == nullptr || items.IsEmpty() || g_pAlbumDoc == nullptr)
        return FALSE;
    CPtrArray all;
    AlbumItem** entries = g_pAlbumDoc->GetItemData();
    for (int i = 0; i < g_pAlbumDoc->GetItemCount(); ++i)
        all.Add(entries[i]);
    const MovieExportName names(all);
    const BOOL mpgExport = MainFrame::GetAppSeam().HasMpgExportPlugin();

    MovieFileRequest request;
    // The filter index counts within this text, so the same mpgExport value has to choose the text
    // here and go to FormatOf below; otherwise the movie could get a format the user did not pick.
    request.filter = LoadResString(mpgExport ? IDS_MOVIE_FILTER : IDS_WMV_FILTER);
    request.folder = user->GetExportDir();
    request.name = static_cast<const AlbumItem*>(items[0])->GetTitle();
    request.filterIndex = user->GetMovieSlideshowExportFilter();
    // Folder, name and filter index are written back to the request in each round, so after a
    // clash the dialog opens again on the user's last answer and not on the item's title.
    for (;;) {
        CString chosen;
        if (!RunMovieFileDialog(request, chosen))
            return FALSE;
        request.folder = PathFolder(chosen);
        request.name = PathFileName(chosen);
        // The name is checked as the movie will be written, its extension added.
        choice.format = MovieExportName::FormatOf(mpgExport, request.filterIndex);
        choice.path = MovieExportName::WithExtension(chosen, choice.format);
        if (!names.IsUsedByAlbum(choice.path))
            break;
        CString question;
        question.Format(LoadResString(IDS_MOVIE_NAME_IN_ALBUM), static_cast<LPCTSTR>(PathFileName(choice.path)));
        // Yes goes back to the file dialog for another name; it does not accept the clashing one.
        // Any other answer gives up the export.
        if (ShowMessage(question, IDS_SLIDESHOW_MOVIE_EXPORT, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return FALSE;
    }
    choice.folder = request.folder;
    choice.filterIndex = request.filterIndex;
    return TRUE;
}

void AlbumPhotowellModeCT::RememberMovieFile(const MovieFileChoice& choice)
{
    if (CurrentUser* user = AlbumScopeContext().user) {
        user->SetExportDir(choice.folder);
        user->SetMovieSlideshowExportFilter(choice.filterIndex);
    }
}

// Sets the path and the request's filter index on OK only; a cancel leaves both as they were. No
// default extension is passed, as ChooseMovieFile adds the one that goes with the filter.
BOOL AlbumPhotowellModeCT::RunMovieFileDialog(MovieFileRequest& request, CString& path)
{
    OCFileDialog dialog(FALSE, nullptr, request.name, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST,
                        request.filter, MainFrame::GetMainFrame());
    dialog.SetTitle(LoadResString(IDS_SLIDESHOW_MOVIE_EXPORT));
    dialog.SetFileBufferSize(520);
    dialog.SetSelectedFilter(request.filterIndex);
    dialog.SetInitialDir(request.folder);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    path = dialog.GetPathName();
    request.filterIndex = dialog.GetSelectedFilterIndex();
    return TRUE;
}

void AlbumPhotowellModeCT::OnCreateSlideShowMovie()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(ActionSlideShowMovie, AskNothing, items, &linkPaths))
        return;
    // The array holds untyped pointers, so the item is cast back to AlbumItem before its kind can
    // be tested. An item of another kind gives null and ends the command like a cancel.
    auto* show = items.IsEmpty() ? nullptr : dynamic_cast<SlideShowItem*>(static_cast<AlbumItem*>(items[0]));
    CurrentUser* user = AlbumScopeContext().user;
    MovieFileChoice choice;
    if (show == nullptr || user == nullptr || !ChooseMovieFile(items, choice)) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    SlideShowExportDlg size(user->GetSlideShowExportWidth(), user->GetSlideShowExportHeight(), MainFrame::GetMainFrame());
    if (size.DoModal() != IDOK) {
        UndoLinkPaths(linkPaths.GetPtr());
        return;
    }
    CPtrArray members;
    show->GetMemberItems(members, FALSE);
    // The link paths now go along with the action, so this way out must not undo them as well.
    QueueAction(new SlideShowMovieAction(show, AlbumItemsOf(members), choice.path, choice.format,
                                         CSize(size.GetWidth(), size.GetHeight()), 4),
                ActionSlideShowMovie, linkPaths.GetPtr());
    // Stored last, so that a cancel in either dialog leaves the user's folder and filter as they
    // were.
    RememberMovieFile(choice);
}

namespace {

// A name of the temporary folder for the movie, taken at once by an empty file so that a second
// upload started meanwhile gets a name of its own; empty when none could be had.
CString ReserveTemporaryMovie(int format)
{
    CString path;
    TempFolder::Instance().GetTempFileName(
        path, TempFileInfo(MovieExportName::ExtensionOf(format), LoadResString(IDS_MY_SLIDESHOW_MOVIE)));
    if (path.IsEmpty())
        return path;
    // CREATE_NEW fails if the file already exists: when someone else took the same name since the
    // call above, the result is empty and not a shared file. The handle is closed at once, but the
    // empty file stays and holds the name.
    const HANDLE file = CreateFile(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return CString();
    CloseHandle(file);
    return path;
}

} // namespace

void AlbumPhotowellModeCT::OnUploadSlideShowMovie()
{
    CPtrArray items;
    Kernel::CPtr<Cmd> linkPaths;
    if (!GatherItems(ActionSlideShowMovieUpload, AskNothing, items, &linkPaths))
        return;
    auto* show = items.IsEmpty() ? nullptr : dynamic_cast<SlideShowItem*>(static_cast<AlbumItem*>(items[0]));
    const CommandScopeContext context = AlbumScopeContext();
    const int format = MovieExportName::FormatOf(MainFrame::GetAppSeam().HasMpgExportPlugin(), 1);
    // Nothing is reserved without a slideshow, so an empty path also stands for a null show. The
    // test below relies on this: past it, show is used without a check of its own.
    const CString path = show != nullptr ? ReserveTemporaryMovie(format) : CString();
    SlideShowMovieUploadAction::Upload upload;
    if (path.IsEmpty() || context.user == nullptr || context.machine == nullptr || !RunMovieUploadDialogs(upload)) {
        // No action exists yet that would delete the reserved file, so it has to go here.
        if (!path.IsEmpty())
            DeleteFile(path);
        UndoLinkPaths(linkPaths.GetPtr());
        upload.WipeSecrets();
        return;
    }
    CPtrArray members;
    show->GetMemberItems(members, FALSE);
    // The action deletes the movie when it ends, also when it never runs.
    QueueAction(new SlideShowMovieUploadAction(*context.machine, upload, show, AlbumItemsOf(members), path, format,
                                               CSize(context.user->GetSlideShowUploadWidth(),
                                                     context.user->GetSlideShowUploadHeight()),
                                               4),
                ActionSlideShowMovieUpload, linkPaths.GetPtr());
    // The action keeps the only copy of the secrets.
    upload.WipeSecrets();
}

// Stops at the first dialog that is cancelled. User and machine are dereferenced unchecked, so the
// caller has to test both before the call.
BOOL AlbumPhotowellModeCT::RunMovieUploadDialogs(SlideShowMovieUploadAction::Upload& upload)
{
    const CommandScopeContext context = AlbumScopeContext();
    CWnd* parent = MainFrame::GetMainFrame();
    SlideShowUploadDlg size(context.user->GetSlideShowUploadWidth(), context.user->GetSlideShowUploadHeight(), parent);
    if (size.DoModal() != IDOK)
        return FALSE;
    YouTubeUploadDetailsDlg details(*context.user, *context.machine,
                                    g_pAlbumDoc != nullptr ? g_pAlbumDoc->GetPathName() : CString(), parent);
    if (details.DoModal() != IDOK)
        return FALSE;
    YouTubeBaseLoginDlg login(*context.user, *context.machine, parent);
    if (login.DoModal() != IDOK)
        return FALSE;
    // Filled only after the last OK, so a cancel leaves the upload untouched. From here it holds
    // the password and token, which the caller has to wipe.
    upload.userName = login.GetUserName();
    upload.password = login.GetPassword();
    upload.authToken = login.GetAuthToken();
    upload.title = details.GetTitle();
    upload.category = context.machine->GetYouTubeCategory(details.GetCategory());
    upload.description = details.GetDescription();
    upload.tags = details.SplitTags();
    return TRUE;
}
