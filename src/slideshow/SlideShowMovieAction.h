#pragma once
// SlideShowMovieAction: a slideshow item written as a movie file. Its members are prepared (the
// ones the render engine cannot read as they are become copies it can), the worker renders and
// encodes the movie under the export progress dialog, and the output then offers to open the
// movie, open its folder or import it into the album.
#include "src/base/RefCount.h"
#include "src/slideshow/BurnSlideShowUISlideConverter.h"
#include "src/slideshow/SlideShowPreparedAction.h"

class CmdItemLock;
class SlideShowItem;

class SlideShowMovieAction : public SlideShowPreparedAction, public BurnSlideShowUISlideConverterCallback {
public:
    // Holds a read lock on the slideshow item until the action goes. The action id is the movie's
    // unless a movie action of another kind says its own.
    SlideShowMovieAction(SlideShowItem* show, const CTypedPtrArray<CPtrArray, AlbumItem*>& members, const CString& path,
                         int format, CSize size, int quality, int actionId = ActionSlideShowMovie);
    ~SlideShowMovieAction() override;

    // On the worker: the slides' files, then the movie.
    void OnItemsPrepared(DWORD thumbnailIntervalMs, DWORD positionIntervalMs) override;
    BOOL Output() override;

    BOOL GetExportSucceeded() const { return m_exportSucceeded; }
    const CString& GetMoviePath() const { return m_path; }

protected:
    // Renders the movie on the worker; FALSE when cancelled or when the export failed.
    virtual BOOL ExportMovie(ProgressThread* worker);
    // After a movie was written: the after-movie dialog and what it asks for.
    virtual void OfferMovie();
    virtual void ReportMovieFailure();
    // Adds the movie to the album as one undoable add under an import session of its folder.
    BOOL ImportMovie();

    BOOL m_exportSucceeded = FALSE;

private:
    Kernel::CPtr<SlideShowItem> m_show;
    CmdItemLock* m_lock = nullptr;
    CString m_path;
    int m_format;
    CSize m_size;
    int m_quality;
    Kernel::CPtr<BurnSlideShowUISlideConverter> m_converter;
};
