#pragma once
// What a media file holds, as the render engine's GetFileFormats answers it: its streams with
// the primary video and audio stream marked. Stills answer as a video stream of one frame.
#include "outside/av/Formats.h"
#include "outside/av/TimeXForm.h"
#include "outside/kernel/RefCount.h"
#include "platform/core/Geometry.h"

#include <memory>
#include <vector>

namespace OrvelAV {

class CVideoStreamInfo {
public:
    CDIBFormat format;
    double frameRate = 0;
    CSize frameSize;
    bool variableRate = false;
    bool still = false;
    LONGLONG sampleCount = 0;
    CTPos duration; // milliseconds

    std::unique_ptr<CVideoStreamInfo> Clone() const { return std::make_unique<CVideoStreamInfo>(*this); }
    // How a variable-rate stream's clip units (milliseconds) reach seconds.
    CTimeXForm GetTimeXForm() const { return CTimeXForm(GetScaleToStandard(CTBase::kStandardRate), CTPos()); }
};

struct CAudioStreamInfo {
    double sampleRate = 0;
    LONGLONG sampleCount = 0;
    int channels = 2;
};

class CMediaFileInfo : public Kernel::CRefCount {
public:
    int GetPrimaryVideoStream() const { return m_videoStream; }
    int GetPrimaryAudioStream() const { return m_audioStream; }
    const CVideoStreamInfo* GetVideoInfo() const { return m_videoStream >= 0 ? &m_video : nullptr; }
    const CAudioStreamInfo* GetAudioInfo() const { return m_audioStream >= 0 ? &m_audio : nullptr; }

    void SetVideo(int stream, const CVideoStreamInfo& info)
    {
        m_videoStream = stream;
        m_video = info;
    }
    void SetAudio(int stream, const CAudioStreamInfo& info)
    {
        m_audioStream = stream;
        m_audio = info;
    }

private:
    int m_videoStream = -1;
    int m_audioStream = -1;
    CVideoStreamInfo m_video;
    CAudioStreamInfo m_audio;
};

// Where the render engine gets still pictures from: the program answers and loads them, since
// stills are not media streams.
class CStillSource {
public:
    virtual ~CStillSource() = default;
    // The picture's size in pixels; FALSE when the file is not a picture the program reads.
    virtual bool Probe(const CString& path, CSize& size) = 0;
    // The picture at about the given size (never above its own), as 0xAARRGGBB rows top down.
    virtual bool Load(const CString& path, CSize size, int& width, int& height, std::vector<std::uint32_t>& pixels) = 0;
};

} // namespace OrvelAV
