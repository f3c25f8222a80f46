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

class MediaReader {
public:
    MediaReader();
    ~MediaReader();
    MediaReader(const MediaReader&) = delete;
    MediaReader& operator=(const MediaReader&) = delete;

    // FALSE when the file cannot be read or holds neither a video nor a sound stream we decode.
    bool Open(const std::string& utf8Path);
    void Close();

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

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Media
