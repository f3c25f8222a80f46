/*
 * Adds the decoded sound of the clips that overlap a stretch of time into one 16-bit buffer. Mix
 * works out each clip's share of the stretch, gets its reader from a cache keyed by clip id, and
 * clamps the sum at the end.
 */
#include "outside/av/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace OrvelAV {

Media::MediaReader* AudioMixer::ReaderFor(const TimelineClip& clip, const CAudioFormat& format)
{
    Reader& entry = m_readers[clip.id];
    if (!entry.reader) {
        entry.reader = std::make_unique<Media::MediaReader>();
        Media::ReadOptions options;
        options.video = false;
        options.audioRate = format.sampleRate;
        options.audioChannels = format.channels;
        // The outcome is remembered, so a file that fails to open isn't tried again on each Mix.
        // The rate and channels are fixed here; a change of format needs Clear first.
        entry.opened = entry.reader->Open(clip.path.ToUtf8(), options);
    }
    return entry.opened ? entry.reader.get() : nullptr;
}

void AudioMixer::Mix(const std::vector<TimelineClip>& clips, const CAudioFormat& format, double seconds, int samples,
                     std::vector<std::int16_t>& pcm)
{
    const int channels = format.channels;
    const double rate = format.sampleRate;
    samples = std::max(samples, 0);
    // Summed in 32 bits so that overlapping clips don't wrap: 30000 + 10000 stays 40000 until it
    // is clamped to 32767.
    std::vector<std::int32_t> sum(static_cast<std::size_t>(samples) * channels, 0);
    const double until = seconds + samples / rate;
    for (const TimelineClip& clip : clips) {
        const double from = std::max(seconds, clip.start);
        const double to = std::min(until, clip.end);
        if (!(to > from)) {
            // Readers of clips that are over are closed; a seek back opens them again.
            if (clip.end < seconds - 1.0 || clip.start > until + 1.0)
                m_readers.erase(clip.id);
            continue;
        }
        Media::MediaReader* reader = ReaderFor(clip, format);
        if (!reader)
            continue;
        // At 48000 Hz a clip starting 0.01 seconds into the block begins at sample frame 480,
        // leaving at most 544 of 1024.
        const long long first = std::llround((from - seconds) * rate);
        const long long count = std::min<long long>(std::llround((to - from) * rate), samples - first);
        if (first < 0 || count <= 0)
            continue;
        if (!reader->AudioAt(clip.MediaSeconds(from), static_cast<int>(count), m_block))
            continue;
        for (std::size_t i = 0; i < m_block.size() && first * channels + static_cast<long long>(i) < static_cast<long long>(sum.size()); ++i)
            sum[static_cast<std::size_t>(first * channels) + i] += m_block[i];
    }
    pcm.resize(sum.size());
    for (std::size_t i = 0; i < sum.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::clamp(sum[i], -32768, 32767));
}

} // namespace OrvelAV
