#pragma once
// SlideShowMovieUploadAction: a slideshow written as a temporary movie and sent to the video
// service with the details and the account the user gave. A refused upload logs in once more and
// tries again; the output says whether the movie arrived. The movie, the password and the token
// go when the action's run ends, or with the action when it never ran to its end.
#include "src/slideshow/SlideShowMovieAction.h"

#include <vector>

class LocalMachine;

class SlideShowMovieUploadAction : public SlideShowMovieAction {
public:
    // What the upload sends and with which account.
    struct Upload {
        CString userName;
        CString password;
        CString authToken;
        CString title;
        CString category; // the service's key
        CString description;
        std::vector<CString> tags;

        // Overwrites the password and the token before letting them go, so that no freed memory
        // keeps them.
        void WipeSecrets();
    };

    // The movie is written to path (a temporary file of its own), which is deleted with the action.
    SlideShowMovieUploadAction(const LocalMachine& machine, const Upload& upload, SlideShowItem* show,
                               const CTypedPtrArray<CPtrArray, AlbumItem*>& members, const CString& path, int format,
                               CSize size, int quality);
    ~SlideShowMovieUploadAction() override;

    // On the worker: the movie, then its upload.
    void OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs) override;
    BOOL Output() override;

    BOOL GetUploadSucceeded() const { return m_uploadSucceeded; }

protected:
    // The movie is not offered and its failure not told: the upload's report says it all.
    void OfferMovie() override {}
    void ReportMovieFailure() override {}
    virtual void ReportUploadSuccess();
    virtual void ReportUploadFailure();

private:
    BOOL SendMovie();
    // The temporary movie deleted, the password and the token wiped.
    void Forget();

    const LocalMachine& m_machine;
    BOOL m_uploadSucceeded = FALSE;
    Upload m_upload;
};
