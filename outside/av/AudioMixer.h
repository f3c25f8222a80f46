#pragma once
// AudioMixer: the sound of the timeline's clips at a time, each inside its span, added together
// and converted to the output's rate and channels.
#include "outside/av/Formats.h"
#include "outside/av/Timeline.h"
#include "platform/media/MediaReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace OrvelAV {

class AudioMixer {
public:
    // samples sample frames from the time on, interleaved.
    void Mix(const std::vector<TimelineClip>& clips, const CAudioFormat& format, double seconds, int samples,
             std::vector<std::int16_t>& pcm);
    void Clear() { m_readers.clear(); }

private:
    Media::MediaReader* ReaderFor(const TimelineClip& clip, const CAudioFormat& format);

    struct Reader {
        std::unique_ptr<Media::MediaReader> reader;
        bool opened = false;
    };
    std::map<int, Reader> m_readers;
    std::vector<std::int16_t> m_block;
};

} // namespace OrvelAV
