/*
 * Writes a slideshow to a temporary movie, sends it to the video service on the worker and reports
 * the outcome from Output. The worker's OnItemsPrepared leaves its result in m_uploadSucceeded,
 * which Output reads afterwards. Only the first run of the step exports and sends; Undo and Redo
 * pass through without either. Forget removes the file and the secrets, at the end of an
 * uncancelled first run and again in the destructor.
 */
#include "src/slideshow/SlideShowMovieUploadAction.h"

#include "platform/core/FileSystem.h"
#include "platform/ui/Resources.h"
#include "platform/uihost/dialogs/Dialog.h"
#include "resources/ResourceIds.h"
#include "src/actions/CmdAlbumItemCreateTempItem.h"
#include "src/actions/upload/YouTubeFileUploadRequest.h"
#include "src/actions/upload/UploadText.h"
#include "src/actions/upload/YouTubeLoginRequest.h"

void SlideShowMovieUploadAction::Upload::WipeSecrets()
{
    UploadText::Wipe(password);
    UploadText::Wipe(authToken);
}

// The upload details are copied, but the machine is held by reference and must outlive the action.
SlideShowMovieUploadAction::SlideShowMovieUploadAction(const LocalMachine& machine, const Upload& upload,
                                                       SlideShowItem* show,
                                                       const CTypedPtrArray<CPtrArray, AlbumItem*>& members,
                                                       const CString& path, int format, CSize size, int quality)
    : SlideShowMovieAction(show, members, path, format, size, quality, ActionSlideShowMovieUpload), m_machine(machine),
      m_upload(upload)
{
}

// This covers runs that were cancelled or never reached Output. After a finished run it does no
// harm: the file is already gone and DeleteFile just fails.
SlideShowMovieUploadAction::~SlideShowMovieUploadAction() { Forget(); }

void SlideShowMovieUploadAction::Forget()
{
    DeleteFile(GetMoviePath());
    m_upload.WipeSecrets();
}

void SlideShowMovieUploadAction::OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs)
{
    // The movie is sent once: an Undo or Redo of the step sends nothing again.
    if (GetStep() != StepDo) {
        // The call goes past SlideShowMovieAction to its base, since the direct parent would write
        // the movie again.
        SlideShowPreparedAction::OnItemsPrepared(thumbnailIntervalMs, positionIntervalMs);
        return;
    }
    SlideShowMovieAction::OnItemsPrepared(thumbnailIntervalMs, positionIntervalMs);
    // m_uploadSucceeded stays FALSE here, so a failed export is reported by Output as a failed
    // upload.
    if (!m_exportSucceeded || IsCancelled())
        return;
    if (CmdAlbumItemCreateTempItemThread* worker = GetWorker())
        worker->SetText(LoadResString(IDS_UPLOADING_SLIDESHOW));
    m_uploadSucceeded = SendMovie();
}

BOOL SlideShowMovieUploadAction::SendMovie()
{
    // The lambda reads m_upload each time it runs, so the second call sends the token stored after
    // the new login.
    const auto send = [this] {
        YouTubeFileUploadRequest request(m_machine, GetMoviePath(), GetMoviePath(), m_upload.userName,
                                         m_upload.authToken, m_upload.title, m_upload.description,
                                         m_upload.category, m_upload.tags);
        return request.Perform();
    };
    // Any failed send leads to the new login, whatever its cause. At most two sends and one login
    // take place.
    if (send())
        return TRUE;
    // The token may have run out while the movie was written: one new login, one more try.
    if (IsCancelled())
        return FALSE;
    YouTubeLoginRequest login(m_machine, m_upload.userName, m_upload.password);
    if (!login.Perform())
        return FALSE;
    UploadText::Wipe(m_upload.authToken);
    m_upload.authToken = login.m_authToken;
    UploadText::Wipe(login.m_authToken);
    // The login may take a while, so cancelling is checked once more before the movie is sent
    // again.
    return !IsCancelled() && send();
}

BOOL SlideShowMovieUploadAction::Output()
{
    // A cancelled run leaves the file and the secrets to the destructor.
    if (IsCancelled())
        return FALSE;
    if (GetStep() != StepDo)
        return TRUE;
    // The action stays on the undo stack; the movie and the account's secrets are of no use
    // once it has been sent.
    Forget();
    if (m_uploadSucceeded)
        ReportUploadSuccess();
    else
        ReportUploadFailure();
    return TRUE;
}

void SlideShowMovieUploadAction::ReportUploadSuccess()
{
    CString report;
    // Both numbers are 1 because an action sends a single movie. They are long values to suit the
    // format text.
    report.Format(LoadResString(IDS_VIDEO_SITE_UPLOADED), 1L, 1L);
    AfxMessageBox(report, MB_OK);
}

void SlideShowMovieUploadAction::ReportUploadFailure() { AfxMessageBox(IDS_MOVIE_UPLOAD_FAILED, MB_OK | MB_ICONWARNING); }
