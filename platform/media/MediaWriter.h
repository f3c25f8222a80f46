#pragma once
// MediaWriter: one movie file written in order, video from 32-bit frames and sound from 16-bit
// interleaved samples, through FFmpeg's encoders and muxers. The file is written through our own
// I/O over a descriptor the writer creates, so the name is never taken as a protocol.
#include <cstdint>
#include <memory>
#include <string>

namespace Media {

// What the movie is made of: the muxer's and the encoders' FFmpeg names, the frame size and
// rate, the shape of its pixels and the bit rates (bits a second). The disc muxers ("vcd",
// "dvd") also take their standard's rate control: a video CD's video at a constant rate, a
// DVD's within the player's buffer and peak rate.
struct WriterOptions {
    std::string container;  // "mpeg", "asf"...
    std::string videoCodec; // "mpeg1video", "wmv2"...
    std::string audioCodec; // "mp2", "wmav2"...; empty for a silent movie
    int width = 0;
    int height = 0;
    double frameRate = 25; // 29.97 is written as 30000/1001
    double sampleAspect = 1; // a pixel's width on the screen over its height
    long long videoBitRate = 1150000;
    long long audioBitRate = 224000;
    int sampleRate = 44100;
    int channels = 2;
};

class MediaWriter {
public:
    MediaWriter();
    ~MediaWriter();
    MediaWriter(const MediaWriter&) = delete;
    MediaWriter& operator=(const MediaWriter&) = delete;

    // Creates the file, which must not exist yet. FALSE, with nothing left on disk, when the
    // file cannot be made or the encoders refuse the options.
    bool Open(const std::string& utf8Path, const WriterOptions& options);
    // One frame of the movie's size: 0xAARRGGBB values, rows top down.
    bool WriteVideo(const std::uint32_t* pixels);
    // frames sample frames at the options' rate and channel count.
    bool WriteAudio(const std::int16_t* samples, int frames);
    // Sends what the encoders hold and ends the file; FALSE when anything failed on the way.
    bool Finish();
    // Closes without ending the file (the caller deletes it).
    void Abort();
    // The FFmpeg error of the first failure, 0 when none.
    int GetError() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace Media
