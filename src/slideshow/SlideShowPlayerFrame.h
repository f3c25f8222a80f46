#pragma once
// SlideShowPlayerFrame: one slide of a slideshow's timeline, a media file opened through the
// render engine, with where it lies on the timeline in milliseconds.
#include "outside/2d/O2DLt.h"
#include "outside/av/RenderEngine.h"
#include "platform/core/CString.h"
#include "platform/core/Geometry.h"

#include <memory>

class SlideShowPlayerFrame {
public:
    SlideShowPlayerFrame() = default;
    virtual ~SlideShowPlayerFrame() = default;
    SlideShowPlayerFrame(const SlideShowPlayerFrame&) = delete;
    SlideShowPlayerFrame& operator=(const SlideShowPlayerFrame&) = delete;

    // Probes the file; FALSE when it gives no video nor (with audio wanted) sound. The slide
    // lasts slideLength, or its media's length when that is longer.
    BOOL Open(OrvelAV::CRenderEngine& engine, const CString& path, const O2DLtGeneral& transform, LONGLONG start,
              LONGLONG slideLength, BOOL wantAudio);

    CString Path;
    int VideoStream = -1;
    int AudioStream = -1;
    CSize FrameSize;
    O2DLtGeneral Transform;
    OrvelAV::CDIBFormat Format;
    double FrameRate = 0;
    double SampleRate = 0;
    BOOL VariableRate = FALSE;
    BOOL HasVideo = FALSE;
    BOOL HasAudio = FALSE;
    LONGLONG NominalStart = 0;
    LONGLONG NominalDuration = 0;
    LONGLONG Start = 0;
    LONGLONG Duration = 0;
    LONGLONG SampleCount = 0;
    std::unique_ptr<OrvelAV::CVideoStreamInfo> StreamInfo;

private:
    void Reset();
};
