#pragma once
// MediaClip: one clip played in real time on a worker thread. The worker posts the owner's
// message to its window whenever something happens; the owner then takes the events with
// GetEvent and the newest picture with TakeFrame, all on its own thread. Sound goes to the
// default output device through Qt Multimedia; without one it is dropped and the video plays.
#include "platform/core/WinTypes.h"
#include "platform/media/MediaReader.h"

#include <memory>
#include <string>

namespace Media {

enum EventCode : long {
    kEventFrame = 1,    // a new picture waits in TakeFrame
    kEventComplete = 2, // the clip reached its end; it stays there until rewound or stopped
};

class MediaClip {
public:
    MediaClip();
    // Stops the worker and the sound before it returns.
    ~MediaClip();
    MediaClip(const MediaClip&) = delete;
    MediaClip& operator=(const MediaClip&) = delete;

    // Opens on the calling thread, so failure is known at once; the clip is left stopped at its
    // start. The worker posts message to window (wParam 0, lParam 0) when events wait.
    bool Open(const std::string& utf8Path, HWND window, UINT message);
    bool IsOpen() const;
    bool HasVideo() const;
    bool HasAudio() const;
    int VideoWidth() const;
    int VideoHeight() const;

    bool Run();
    bool Pause();
    // Pauses and goes back to the start.
    bool Stop();
    // Back to the first frame, keeping the running or paused state.
    bool SeekToStart();

    // The oldest waiting event; FALSE when none waits.
    bool GetEvent(long& code);
    // The newest decoded picture, once; FALSE when none came since the last call.
    bool TakeFrame(VideoFrame& frame);
    // Frames shown since the clip last started from its beginning.
    long FrameCounter() const;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

} // namespace Media
