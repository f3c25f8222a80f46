/*
 * Renders a time range frame by frame on a worker thread while a second thread encodes the
 * finished frames, then renames the temporary file to the target. Init sets the engine and range,
 * Start launches Run, and the derived classes turn a template into writer options when Run asks
 * for them. Stop and CutShort just set a flag that both threads check; Join is what waits for the
 * worker. Position, error and completion are atomics, so the window's thread can read them while a
 * pass runs.
 */
#include "outside/av/ExportFile.h"

#include "platform/media/MediaWriter.h"
#include "platform/ui/MessageQueue.h"

#include <unistd.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>

namespace OrvelAV::UI {

namespace {

// Frames rendered ahead of the encoder: enough to keep both threads busy, few enough to stay small.
constexpr std::size_t kQueuedFrames = 4;

// Temporary names beside the target: hidden, and told apart by the process and a count.
std::string TemporaryBeside(const std::string& target, int attempt)
{
    // The temporary shares the target's folder, so the final rename stays within one directory.
    // For a.mpg, process 120 and attempt 0 the name is .a.mpg.120-0.part.
    const std::filesystem::path path(target);
    return (path.parent_path() /
            ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part"))
        .string();
}

// The number of the attribute's first occurrence after the marker, 0 when missing.
long long ProfileNumber(const std::string& profile, const std::string& marker, const std::string& attribute)
{
    const std::size_t at = profile.find(marker);
    if (at == std::string::npos)
        return 0;
    const std::size_t value = profile.find(attribute + "=\"", at);
    if (value == std::string::npos)
        return 0;
    // The 2 skips the equals sign and the opening quote, and atoll stops at the closing one:
    // bitrate="64000" gives 64000. Text that does not begin with a number gives 0.
    return std::atoll(profile.c_str() + value + attribute.size() + 2);
}

// Leaves the bit rates to the caller and the picture size to Run. The frame rate needs its
// fallback of 25 because Run divides by it.
void FromTemplate(const CMediaTemplate& source, Media::WriterOptions& options)
{
    options.container = source.container;
    options.videoCodec = source.videoCodec;
    options.audioCodec = source.audioCodec;
    options.sampleRate = static_cast<int>(source.audio.sampleRate > 0 ? source.audio.sampleRate : 44100);
    options.channels = source.audio.channels;
    options.frameRate = source.video.frameRate > 0 ? source.video.frameRate : 25;
}

} // namespace

CExportTemplate::CExportTemplate(const CMediaTemplate& source) : m_template(new CMediaTemplate(source)) {}

CExportFile::CExportFile(CExportTemplate* exportTemplate, const CString& path) : m_template(exportTemplate), m_path(path)
{
}

CExportFile::~CExportFile() { Exit(); }

bool CExportFile::Init(CRenderEngine* engine, const CTPos& start, const CTPos& end, int, bool)
{
    m_engine = engine;
    m_start = start;
    m_end = end;
    m_position = start.GetMilliseconds();
    return engine != nullptr && m_template;
}

bool CExportFile::Start(HWND notify)
{
    // An earlier pass must have ended before its flags are reset, and assigning to a std::thread
    // that is still joinable would terminate the program. This waits for that pass but does not
    // stop it.
    Join();
    if (!m_engine || !m_template || m_end <= m_start || m_path.IsEmpty())
        return false;
    m_notify = notify;
    m_stop = false;
    m_complete = false;
    m_error = 0;
    m_position = m_start.GetMilliseconds();
    // The temporary is taken here, so a folder that cannot be written fails the start.
    const std::string target = m_path.ToUtf8();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = TemporaryBeside(target, attempt);
        std::error_code error;
        // symlink_status looks at the link itself, so a name held by a dangling link counts as
        // taken too.
        if (std::filesystem::exists(std::filesystem::symlink_status(temporary, error)))
            continue;
        // A path without a folder part has an empty parent and fails here as well. The file itself
        // is opened later, in Run, which reports a failure there as kErrorCreate.
        if (!std::filesystem::is_directory(std::filesystem::path(target).parent_path(), error))
            return false;
        m_worker = std::thread([this, notify, temporary] { Run(notify, temporary); });
        return true;
    }
    return false;
}

void CExportFile::Run(HWND notify, std::string temporary)
{
    ::PostMessage(notify, WM_EXPORT_NOTIFY, NotifyStarted, 0);
    Media::WriterOptions options;
    const CVideoFormat& format = m_engine->GetVideoFormat();
    const bool described = GetWriterOptions(options);
    // Set after the template's options, so the picture size comes from the engine's format.
    options.width = format.picture.GetWidth();
    options.height = format.picture.GetHeight();
    options.sampleAspect = format.picture.GetPixelAspect();
    Media::MediaWriter writer;
    int failure = 0;
    if (!described || !writer.Open(temporary, options))
        failure = kErrorCreate;
    const double rate = options.frameRate;
    const double seconds = (m_end.GetSeconds() - m_start.GetSeconds());
    // Ten seconds at 25 frames a second make 250 frames; a range too short for half a frame still
    // gives one.
    const long long frames = std::max<long long>(1, std::llround(seconds * rate));
    // Rendering and encoding overlap: this thread renders while a second one encodes the frames
    // rendered before, a few at a time.
    struct Rendered {
        std::vector<std::uint32_t> pixels;
        std::vector<std::int16_t> pcm;
        int samples = 0;
    };
    std::mutex lock;
    std::condition_variable changed;
    std::deque<Rendered> queue;
    bool rendered = false;
    std::atomic<int> encodeFailure{0};
    // While this thread runs it alone writes to the writer; Run touches the writer again after the
    // join. The lock guards the queue and the rendered flag, and is not held while encoding.
    std::thread encoder([&] {
        for (long long written = 0;; ++written) {
            Rendered next;
            {
                std::unique_lock guard(lock);
                changed.wait(guard, [&] { return !queue.empty() || rendered; });
                // The queue is looked at before the end is accepted, so frames still waiting when
                // rendering finishes are encoded too.
                if (queue.empty())
                    return;
                next = std::move(queue.front());
                queue.pop_front();
            }
            changed.notify_all();
            // After a failure or a stop, frames are still taken off and dropped. Leaving the loop
            // here could keep the renderer waiting for room in a full queue.
            if (encodeFailure || m_stop)
                continue;
            if (!writer.WriteVideo(next.pixels.data()) ||
                (next.samples > 0 && !writer.WriteAudio(next.pcm.data(), next.samples))) {
                encodeFailure = kErrorEncoder;
                continue;
            }
            // Worked out from the frame count, so rounding does not add up: at 25 frames a second,
            // the 50th frame puts the position 2000 ms after the start.
            m_position = m_start.GetMilliseconds() + std::llround(static_cast<double>(written + 1) * 1000 / rate);
        }
    });
    long long samplesDone = 0;
    Frame frame;
    for (long long i = 0; !failure && !encodeFailure && i < frames && !m_stop; ++i) {
        const double at = m_start.GetSeconds() + static_cast<double>(i) / rate;
        // The writer was opened for one picture size and WriteVideo receives just a pointer, so a
        // frame of another size must not reach it.
        if (!m_engine->RenderVideoFrame(CTPos(at), frame) || frame.width != options.width ||
            frame.height != options.height) {
            failure = kErrorRender;
            break;
        }
        Rendered item;
        item.pixels = std::move(frame.pixels);
        if (!options.audioCodec.empty()) {
            // Each frame gets the samples up to its rounded end, less those already done, which
            // keeps sound and picture together at uneven rates. With 44100 samples at 29.97 frames
            // a second, the first frame gets 1471 and the second 1472.
            const long long samplesEnd = std::llround(static_cast<double>(i + 1) * options.sampleRate / rate);
            item.samples = static_cast<int>(samplesEnd - samplesDone);
            const double from = m_start.GetSeconds() + static_cast<double>(samplesDone) / options.sampleRate;
            if (!m_engine->RenderAudio(CTPos(from), item.samples, item.pcm)) {
                failure = kErrorRender;
                break;
            }
            samplesDone = samplesEnd;
        }
        std::unique_lock guard(lock);
        // Holds rendering back while four frames wait, which bounds the memory used.
        changed.wait(guard, [&] { return queue.size() < kQueuedFrames; });
        queue.push_back(std::move(item));
        guard.unlock();
        changed.notify_all();
    }
    {
        // Set under the lock, so the change cannot fall between the encoder's test and its sleep,
        // where the wake-up would be missed.
        std::lock_guard guard(lock);
        rendered = true;
    }
    changed.notify_all();
    encoder.join();
    // A rendering failure takes precedence over one from the encoder.
    if (!failure)
        failure = encodeFailure;
    bool written = !failure && !m_stop && writer.Finish();
    // A stopped pass is not an error: it leaves m_error at 0, m_complete false, and posts just the
    // finished message.
    if (!failure && !m_stop && !written)
        failure = kErrorWrite;
    // rename replaces an older file of the target's name in one step, and this is the first time
    // the pass touches that name.
    if (written && std::rename(temporary.c_str(), m_path.ToUtf8().c_str()) != 0) {
        written = false;
        failure = kErrorWrite;
    }
    if (!written) {
        writer.Abort();
        ::unlink(temporary.c_str());
    }
    // Completion and error are stored before the messages are posted, so a window handling them
    // reads this pass's result.
    m_complete = written;
    if (failure) {
        m_error = failure;
        ::PostMessage(notify, WM_EXPORT_NOTIFY, NotifyEvent, static_cast<LPARAM>(failure));
    }
    ::PostMessage(notify, WM_EXPORT_NOTIFY, NotifyFinished, 0);
}

CTPos CExportFile::GetPosition() const { return CTBase::FromMilliseconds(m_position.load()); }

void CExportFile::GetRange(CTPos& start, CTPos& end) const
{
    start = m_start;
    end = m_end;
}

// Returns at once; the worker may still be finishing a frame, and Exit is the call that waits for
// it.
void CExportFile::CutShort() { m_stop = true; }
void CExportFile::Stop() { m_stop = true; }

void CExportFile::Join()
{
    if (m_worker.joinable())
        m_worker.join();
}

// The worker uses the engine, so it must have ended before the engine is let go. Start then fails
// until Init gives a new one.
void CExportFile::Exit()
{
    Join();
    m_engine = nullptr;
}

// Uses the window of the last Start that passed its checks; without one there is nothing to
// repeat.
bool CExportFile::Restart()
{
    if (!m_notify)
        return false;
    return Start(m_notify);
}

// Clearing the completion flag makes a second call do nothing, so a file put under that name later
// is left alone.
void CExportFile::DeleteExported()
{
    Join();
    if (m_complete) {
        ::unlink(m_path.ToUtf8().c_str());
        m_complete = false;
    }
}

CGraphExportFileMainConceptMpg::CGraphExportFileMainConceptMpg(CExportTemplate* exportTemplate, const CString& path)
    : CExportFile(exportTemplate, path)
{
}

// False makes Run report kErrorCreate without opening the writer. A video bit rate of zero counts
// as unsupported, while the audio bit rate is not checked.
bool CGraphExportFileMainConceptMpg::GetWriterOptions(Media::WriterOptions& options) const
{
    const CMediaTemplate& source = GetTemplate()->GetMediaTemplate();
    if (source.videoCodec.empty())
        return false;
    FromTemplate(source, options);
    options.videoBitRate = std::llround(TemplateVideoBitRate(source));
    options.audioBitRate = std::llround(TemplateAudioBitRate(source));
    return options.videoBitRate > 0;
}

CGraphExportFileWmv::CGraphExportFileWmv(CExportTemplate* exportTemplate, const CString& path,
                                         const CString& profileFolder)
    : CExportFile(exportTemplate, path), m_profileFolder(profileFolder)
{
}

// Needs a video codec and a profile text, and both bit rates must be found in it; a missing
// attribute reads as 0 and so fails the export.
bool CGraphExportFileWmv::GetWriterOptions(Media::WriterOptions& options) const
{
    const CMediaTemplate& source = GetTemplate()->GetMediaTemplate();
    CString profileText;
    if (source.videoCodec.empty() || !source.options.GetString(TemplateOption::WindowsMediaProfile, profileText))
        return false;
    FromTemplate(source, options);
    const std::string profile = profileText.ToUtf8();
    options.videoBitRate = ProfileNumber(profile, "<videoinfoheader", "dwbitrate");
    // The profile's audio stream comes first; its rate is the one the encoder is nearest to.
    options.audioBitRate = ProfileNumber(profile, "<streamconfig", "bitrate") / 1000 * 1000;
    return options.videoBitRate > 0 && options.audioBitRate > 0;
}

// Zero and codes not listed get the general text.
CString ExportErrorMsg(int error)
{
    switch (error) {
    case CExportFile::kErrorCreate:
        return u"The movie file could not be created: the folder cannot be written or the movie's settings are not supported.";
    case CExportFile::kErrorEncoder:
        return u"The movie could not be encoded.";
    case CExportFile::kErrorRender:
        return u"The slideshow could not be rendered.";
    case CExportFile::kErrorWrite:
        return u"The movie file could not be written: the disk may be full.";
    default:
        return u"The movie could not be exported.";
    }
}

} // namespace OrvelAV::UI
