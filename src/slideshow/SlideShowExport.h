#pragma once
// SlideShowExport: one slideshow item written as a movie, MPEG-1 (kind 243) or Windows Media
// (kind -4), at a frame size of multiples of 16, under the export progress dialog. Built on the
// disc project so that movie and disc share the timeline and the templates. Lives on the stack
// of the action's work step: constructed, Export once, destroyed.
#include "src/slideshow/BurnSlideShowUI.h"

class ProgressThread;
class SlideShowItem;

class SlideShowExport : public BurnSlideShowUI {
public:
    // The largest side of a movie: MPEG-1 carries at most 4095 pixels, and the last multiple
    // of 16 below that keeps the frames whole macroblocks.
    static constexpr int kMaximumSide = 4080;

    SlideShowExport(SlideShowItem* item, int exportKind, BurnSlideShowUISlideConverter* converter);

    // TRUE when the movie was written completely; an older file of the path's name is replaced
    // only then. The owner may be null.
    BOOL Export(ProgressThread* owner, const CString& path, int quality, CSize requested);

    // The frame a movie of the kind is written at for the requested size.
    static CSize GetFrameSize(int exportKind, CSize requested);
    // The Windows Media profile of the frame size, as one line of XML.
    static CString WindowsMediaProfile(CSize frame);

    const OrvelAV::CVideoStreamInfo& GetVideoSettings() const { return m_video; }
    const OrvelAV::CAudioStreamInfo& GetAudioSettings() const { return m_audio; }

protected:
    // Runs the progress dialog over the started file; whether it ended complete. Tests replace
    // it to drive the dialog themselves.
    virtual BOOL RunProgress(ProgressThread* owner, OrvelAV::UI::CExportFile& file);

private:
    void LoadStreamSettings();
    ExportFilePtr MakeExportFile(const CString& path, int quality, CSize frame);

    OrvelAV::CVideoStreamInfo m_video;
    OrvelAV::CAudioStreamInfo m_audio;
};
