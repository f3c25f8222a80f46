#pragma once
// MediaReader: one media file decoded in order, video as 32-bit frames and sound as 16-bit
// interleaved samples. The file is read through our own I/O over the opened descriptor, so a
// name is never taken as a protocol and a container never opens other files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Media {

// A picture in the window's 32-bit layout: one 0xAARRGGBB value a pixel, rows top down.
struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    double time = 0; // seconds from the start of the clip
};

struct AudioBlock {
    std::vector<std::int16_t> samples; // interleaved
    double time = 0;
};

// What a file holds, as far as the container and the streams' headers tell.
struct StreamInfo {
    int videoStream = -1; // the primary video stream's index, -1 for none
    int width = 0;
    int height = 0;
    double frameRate = 0;     // frames a second
    long long frameCount = 0; // counted by the container, else duration × rate
    bool variableRate = false;
    double videoSeconds = 0;
    int audioStream = -1; // the primary audio stream's index, -1 for none
    int sampleRate = 0;   // the file's own, before any conversion
    long long sampleCount = 0;
    double audioSeconds = 0;
};

// Which streams to decode, and the sound's rate and channel count after conversion (0 keeps the
// file's rate; 0 channels keeps the file's, at most 2).
struct ReadOptions {
    bool video = true;
    bool audio = true;
    int audioRate = 0;
    int audioChannels = 0;
};

class MediaReader {
public:
    MediaReader();
    ~MediaReader();
    MediaReader(const MediaReader&) = delete;
    MediaReader& operator=(const MediaReader&) = delete;

    // FALSE when the file cannot be read or holds neither a video nor a sound stream we decode.
    bool Open(const std::string& utf8Path);
    bool Open(const std::string& utf8Path, const ReadOptions& options);
    void Close();
    // The streams of the open file; the default record when none is open.
    StreamInfo GetStreamInfo() const;

    bool HasVideo() const;
    bool HasAudio() const;
    int VideoWidth() const;
    int VideoHeight() const;
    int AudioRate() const;     // samples a second, per channel
    int AudioChannels() const; // 1 or 2

    enum class Result { Video, Audio, End };
    // Decodes up to the next video frame or block of sound; End at the end of the file or on an
    // error that stops reading.
    Result Next(VideoFrame& video, AudioBlock& audio);
    // Back to the first frame; FALSE when the file cannot seek.
    bool Rewind();
    // The next Next starts at or before the time (in seconds from the start of the clip).
    bool SeekTo(double seconds);

    // The picture shown at the media time: the last frame that starts at or before it (the first
    // frame before the clip's start, the last after its end). Null without video or when nothing
    // decodes. The picture stays valid until the next call.
    const VideoFrame* VideoFrameAt(double seconds);
    // frames sample frames of sound from the media time on, in the converted rate and channels;
    // silence where the file gives none. FALSE without sound.
    bool AudioAt(double seconds, int frames, std::vector<std::int16_t>& samples);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Media
