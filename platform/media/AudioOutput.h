#pragma once
// AudioOutput: 16-bit PCM handed to the default output device through Qt Multimedia. Whoever
// plays sound pushes samples; the device reads them on its own thread. Without an application
// or a device Start fails and the caller plays on without sound, paced by its own clock.
// AudioSink is what players hold: the device, or whatever MakeAudioSink is told to make.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Media {

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Opens the output at this rate and channel count, suspended; FALSE without one.
    virtual bool Start(int rate, int channels) = 0;
    virtual bool IsStarted() const = 0;
    virtual void Push(const std::vector<std::int16_t>& samples) = 0;
    virtual void Clear() = 0;
    virtual void Resume() = 0;
    virtual void Suspend() = 0;
};

class AudioOutput : public AudioSink {
public:
    AudioOutput();
    // Stops the device before the queue it reads goes.
    ~AudioOutput() override;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    bool Start(int rate, int channels) override;
    bool IsStarted() const override;
    // Queued samples are kept up to two seconds; what does not fit is dropped, never waited for.
    void Push(const std::vector<std::int16_t>& samples) override;
    void Clear() override;
    void Resume() override;
    void Suspend() override;

private:
    struct Device;
    std::unique_ptr<Device> m_device;
};

// A new sink: the default device, unless a maker was set (tests record what would be heard).
std::unique_ptr<AudioSink> MakeAudioSink();
using AudioSinkMaker = std::function<std::unique_ptr<AudioSink>()>;
// Null goes back to the default device.
void SetAudioSinkMaker(AudioSinkMaker maker);

} // namespace Media
