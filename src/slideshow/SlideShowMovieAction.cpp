/*
 * Turns a slideshow into a movie file once its photos are prepared, then asks what to do with the
 * result. OnItemsPrepared converts the slides, exports the movie and leaves the outcome in
 * m_exportSucceeded; Output reads it and shows either the offer or the failure message. The show
 * itself stays locked for reading from the constructor to the destructor.
 */
#include "src/slideshow/SlideShowMovieAction.h"

#include "platform/ui/WinApp.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "platform/uihost/host/Shell.h"
#include "resources/ResourceIds.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/base/FileHelpers.h"
#include "src/base/PathParts.h"
#include "src/document/Cmd.h"
#include "src/document/CmdItemLock.h"
#include "src/document/CmdStack.h"
#include "src/document/LumivaultDoc.h"
#include "src/import/CmdItemAdd.h"
#include "src/import/ImportSessionInfo.h"
#include "src/items/AlbumItem.h"
#include "src/items/AlbumItemStatus.h"
#include "src/items/Collection.h"
#include "src/slideshow/PostSlideShowMovieActionDlg.h"
#include "src/slideshow/SlideShowExport.h"

SlideShowMovieAction::SlideShowMovieAction(SlideShowItem* show, const CTypedPtrArray<CPtrArray, AlbumItem*>& members,
                                           const CString& path, int format, CSize size, int quality, int actionId)
    : SlideShowPreparedAction(IDS_PREPARE_PHOTOS, FALSE, ActionState(actionId), members), m_show(show), m_path(path),
      m_format(format), m_size(size), m_quality(quality)
{
    // The members are locked by the action's own preparation while it runs; locked here as well
    // they would never count as free and the action would wait for ever.
    CPtrArray held;
    if (show != nullptr)
        held.Add(show);
    m_lock = LockItemsForRead(held);
}

SlideShowMovieAction::~SlideShowMovieAction()
{
    ReleaseItemLock(m_lock);
}

void SlideShowMovieAction::OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs)
{
    SlideShowPreparedAction::OnItemsPrepared(thumbnailIntervalMs, positionIntervalMs);
    // Kept in a member because the conversion and the movie in ExportMovie both work with this one
    // converter.
    m_converter = MakeSlideConverter();
    m_exportSucceeded = ExportMovie(GetWorker());
}

BOOL SlideShowMovieAction::ExportMovie(ProgressThread* worker)
{
    if (m_show == nullptr || m_converter == nullptr)
        return FALSE;
    CPtrArray shows;
    shows.Add(m_show.GetPtr());
    // The slides must be converted before the movie is built, as the export is handed the same
    // converter.
    if (!m_converter->ConvertSlides(shows, this, nullptr))
        return FALSE;
    SlideShowExport movie(m_show.GetPtr(), m_format, m_converter.GetPtr());
    BOOL written = FALSE;
    {
        // The movie is the program's own: a watched folder it is saved in does not offer it.
        SuspendedFileWatch quiet(m_path);
        written = movie.Export(worker, m_path, m_quality, m_size);
    }
    // Cancelling outweighs the export's result: even a written movie then counts as not made.
    if (IsCancelled())
        return FALSE;
    return written;
}

// FALSE stands for cancelled only, and then nothing is shown. A failed export is reported to the
// user and still returns TRUE.
BOOL SlideShowMovieAction::Output()
{
    if (IsCancelled())
        return FALSE;
    if (m_exportSucceeded)
        OfferMovie();
    else
        ReportMovieFailure();
    return TRUE;
}

// The three choices are independent and run in this order, so one OK can open the movie, open its
// folder and import it.
void SlideShowMovieAction::OfferMovie()
{
    CWnd* main = AfxGetMainWnd();
    PostSlideShowMovieActionDlg dialog(main);
    if (dialog.DoModal() != IDOK)
        return;
    const HWND owner = main != nullptr ? main->GetSafeHwnd() : nullptr;
    if (dialog.GetOpen())
        ShellExecute(owner, u"open", m_path, nullptr, nullptr, SW_SHOW);
    if (dialog.GetOpenFolder())
        ShellExecute(owner, u"open", PathParts(m_path).folder, nullptr, nullptr, SW_SHOW);
    if (dialog.GetImportIntoAlbum() && !ImportMovie())
        AfxMessageBox(IDS_MOVIE_IMPORT_FAILED, MB_OK | MB_ICONWARNING);
}

void SlideShowMovieAction::ReportMovieFailure() { AfxMessageBox(IDS_SLIDESHOW_MOVIE_FAILED, MB_OK | MB_ICONWARNING); }

// TRUE means that the file passed the probe and the add command was executed.
BOOL SlideShowMovieAction::ImportMovie()
{
    if (g_pAlbumDoc == nullptr)
        return FALSE;
    // The add makes its items on its own; an item that cannot be made of the file fails here.
    Kernel::CPtr<AlbumItem> probe(new AlbumItem);
    if (probe->SetFile(m_path) != 0)
        return FALSE;
    CStringArray paths;
    paths.Add(m_path);
    ImportSessionInfo info;
    info.SetSource(PathParts(m_path).folder, ImportSourceCopied);
    auto* add = new CmdItemAdd(IDS_ALBUM_ITEMS, TRUE, paths, FALSE, CString(), FALSE, FALSE, FALSE, info, TRUE);
    // The extra reference keeps the command alive across ExecuteCommand, until the Release below.
    add->AddRef();
    ExecuteCommand(add, *g_pAlbumDoc->GetUndoStack(FALSE), *g_pAlbumDoc->GetUndoStack(TRUE));
    add->Release();
    return TRUE;
}
