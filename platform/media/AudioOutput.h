#pragma once
// AudioOutput: 16-bit PCM handed to the default output device through Qt Multimedia. Whoever
// plays sound pushes samples; the device reads them on its own thread. Without an application
// or a device Start fails and the caller plays on without sound, paced by its own clock.
#include <cstdint>
#include <memory>
#include <vector>

namespace Media {

class AudioOutput {
public:
    AudioOutput();
    // Stops the device before the queue it reads goes.
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Opens the default device at this rate and channel count, suspended; FALSE without one.
    bool Start(int rate, int channels);
    bool IsStarted() const;
    // Queued samples are kept up to two seconds; what does not fit is dropped, never waited for.
    void Push(const std::vector<std::int16_t>& samples);
    void Clear();
    void Resume();
    void Suspend();

private:
    struct Device;
    std::unique_ptr<Device> m_device;
};

} // namespace Media
