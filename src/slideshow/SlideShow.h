#pragma once
// SlideShow: the settings of one slideshow (its media files in play order, timing, transition,
// sound, player options, title and disc chapter values). A slideshow item keeps one in the album;
// every player and export works on a copy of its own. Counted; the last Release deletes it.
#include "outside/av/TPos.h"
#include "platform/archive/Archive.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "src/base/RefCount.h"

class AlbumItemStatus;

class SlideShow : public CObject, public RefCount {
    DECLARE_SERIAL(SlideShow)

public:
    SlideShow();
    SlideShow(const SlideShow& other);
    SlideShow& operator=(const SlideShow&) = delete;
    ~SlideShow() override;

    void Serialize(CArchive& ar) override;
    virtual SlideShow& CopyFrom(const SlideShow& other);

    void Reset();
    BOOL Set(const CString& title, const CStringArray& files, BOOL stretchToFit, int slideDuration, int transitionType,
             int transitionDuration, BOOL playSlideAudio, BOOL backgroundAudio, const CString& backgroundAudioFile,
             BOOL pauseOnStart, BOOL repeat, const OrvelAV::CTPos& posterFramePosition, int chapterProgress);

    int GetFiles(CStringArray& files) const;
    // FALSE, and an empty path, for an index outside the list.
    BOOL GetFile(int index, CString& path) const;
    int GetFileCount() const { return static_cast<int>(m_files.GetSize()); }

    int GetChapterProgress() const { return m_chapterProgress; }
    const OrvelAV::CTPos& GetPosterFramePosition() const { return m_posterFramePosition; }
    BOOL GetStretchToFit() const { return m_stretchToFit; }
    int GetSlideDuration() const { return m_slideDuration; }
    int GetTransitionType() const { return m_transitionType; }
    int GetTransitionDuration() const { return m_transitionDuration; }
    BOOL GetPlaySlideAudio() const { return m_playSlideAudio; }
    BOOL GetBackgroundAudio() const { return m_backgroundAudio; }
    const CString& GetBackgroundAudioFile() const { return m_backgroundAudioFile; }
    BOOL GetPauseOnStart() const { return m_pauseOnStart; }
    BOOL GetRepeat() const { return m_repeat; }
    const CString& GetTitle() const { return m_title; }

    // Seconds that count slides of SlideDuration joined by transitions last; a quick estimate
    // that counts a transition between every two slides whatever the type.
    int GetTotalDuration(int count) const;
    // Whether an album item may stand in a slideshow.
    static BOOL CanShowItem(const AlbumItemStatus& status);

private:
    int m_chapterProgress = 0;
    OrvelAV::CTPos m_posterFramePosition;
    CStringArray m_files;
    BOOL m_stretchToFit = FALSE;
    int m_slideDuration = 5;
    int m_transitionType = 1;
    int m_transitionDuration = 1;
    BOOL m_playSlideAudio = TRUE;
    BOOL m_backgroundAudio = FALSE;
    CString m_backgroundAudioFile;
    BOOL m_pauseOnStart = FALSE;
    BOOL m_repeat = FALSE;
    CString m_title;
};
