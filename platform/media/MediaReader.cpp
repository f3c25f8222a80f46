/*
 * Decodes a media file with FFmpeg into BGRA pictures and interleaved 16-bit sound. Open reads the
 * file through its own descriptor callbacks, picks at most one video and one audio stream, and
 * keeps the whole set-up in a State that is replaced as one. Receive is the core: Next hands out
 * what it returns, while VideoFrameAt and AudioAt call it repeatedly and keep a little read-ahead
 * to answer by time. All of them move the same file position and share one frame and packet, so
 * calls on one reader must not overlap.
 */
#include "platform/media/MediaReader.h"

#include "platform/core/RegularFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/mem.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cmath>
#include <cstring>

namespace Media {

namespace {

constexpr int kIoBufferSize = 64 * 1024;
// Larger pictures are refused rather than allocated: no clip the program plays needs more.
constexpr int kMaxVideoDimension = 8192;
// The largest block the media libraries may ask for at once: one 8-bit RGBA picture of the
// largest size and some. A damaged header that names a chunk of gigabytes (a few bytes of a
// wave file can) then fails to open instead of taking the memory.
constexpr std::size_t kMaxAllocation = std::size_t{320} << 20;

// FFmpeg's read callback; opaque points at State::fd. The end of the file must come back as
// AVERROR_EOF, since a plain 0 is not an end to the library.
int ReadDescriptor(void* opaque, std::uint8_t* buffer, int size)
{
    const int fd = *static_cast<int*>(opaque);
    const ssize_t got = ::read(fd, buffer, static_cast<size_t>(size));
    if (got < 0)
        return AVERROR(EIO);
    return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

// Also answers AVSEEK_SIZE, which asks for the file's size and moves nothing. AVSEEK_FORCE is
// masked off because lseek knows only the plain whence values.
std::int64_t SeekDescriptor(void* opaque, std::int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    if (whence & AVSEEK_SIZE) {
        struct stat info{};
        return ::fstat(fd, &info) == 0 ? static_cast<std::int64_t>(info.st_size) : AVERROR(EIO);
    }
    const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(EIO) : static_cast<std::int64_t>(at);
}

// Containers that name other files (play lists, references in movies) get nothing.
int RefuseNestedOpen(AVFormatContext*, AVIOContext**, const char*, int, AVDictionary**)
{
    return AVERROR(EPERM);
}

// Gives an open decoder the caller must free, or null when the codec is unknown or will not open.
// One thread keeps decoding on the thread that calls the reader.
AVCodecContext* OpenDecoder(const AVStream* stream)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec)
        return nullptr;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!context)
        return nullptr;
    context->thread_count = 1;
    if (avcodec_parameters_to_context(context, stream->codecpar) < 0 || avcodec_open2(context, codec, nullptr) < 0) {
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

} // namespace

// Everything an open file needs. It lives on the heap and never moves, because the I/O context
// keeps the address of fd. Parts may still be unset when Open gives up halfway, and the destructor
// copes with that.
struct MediaReader::State {
    int fd = -1;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    int videoStream = -1;
    int audioStream = -1;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    int resamplerFormat = -1;
    int resamplerRate = 0;
    AVChannelLayout resamplerLayout{};
    std::vector<std::uint8_t> scratch;
    int outChannels = 0;
    int outRate = 0;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    bool draining = false; // the file is read to its end; the decoders give what they hold
    bool videoDone = false;
    bool audioDone = false;
    // Positioned reading: the frame shown now and the one read after it.
    VideoFrame current;
    VideoFrame ahead;
    bool hasCurrent = false;
    bool hasAhead = false;
    // Converted sound read ahead, beginning at pendingStart seconds.
    std::vector<std::int16_t> pending;
    double pendingStart = 0;
    bool audioEnded = false;

    ~State()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerLayout);
        sws_freeContext(scaler);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        // The format goes before io, which it reads through; with AVFMT_FLAG_CUSTOM_IO closing it
        // leaves io alone.
        if (format)
            avformat_close_input(&format);
        if (io) {
            // Freed through io, since the library may have swapped the buffer given at the start
            // for another.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (fd >= 0)
            ::close(fd);
    }

    // Stream timestamp to seconds from the stream's start, never below 0; a missing timestamp
    // counts as 0. With a time base of 1/90000 and a start of 3600, a pts of 93600 gives 1.0.
    double Seconds(int64_t pts, const AVStream* stream) const
    {
        if (pts == AV_NOPTS_VALUE)
            return 0;
        const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
        return std::max(0.0, static_cast<double>(pts - start) * av_q2d(stream->time_base));
    }

    bool ConvertVideo(VideoFrame& out)
    {
        if (frame->width <= 0 || frame->height <= 0 || frame->width > kMaxVideoDimension ||
            frame->height > kMaxVideoDimension)
            return false;
        // The cached scaler is reused while size and format stay the same and rebuilt when a
        // stream changes them midway.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                      nullptr);
        if (!scaler)
            return false;
        // The scaler may write a little past the end of a row; it writes into padded rows of
        // our own, and the frame takes their pixels.
        const int stride = FFALIGN(frame->width * 4, 64);
        // A width of 100 needs 400 bytes a row and gets 448, the next multiple of 64; the extra
        // row takes what is written past the last one.
        scratch.resize(static_cast<size_t>(stride) * static_cast<size_t>(frame->height + 1));
        std::uint8_t* planes[4] = {scratch.data(), nullptr, nullptr, nullptr};
        int strides[4] = {stride, 0, 0, 0};
        if (sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides) != frame->height)
            return false;
        out.width = frame->width;
        out.height = frame->height;
        out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
        for (int row = 0; row < out.height; ++row)
            std::memcpy(out.pixels.data() + static_cast<size_t>(row) * out.width,
                        scratch.data() + static_cast<size_t>(row) * stride, static_cast<size_t>(out.width) * 4);
        out.time = Seconds(frame->best_effort_timestamp, format->streams[videoStream]);
        return true;
    }

    bool ConvertAudio(AudioBlock& out)
    {
        // The converter is set up for the first block; blocks of another layout are skipped, so
        // it never reads planes a block does not have.
        if (!resampler) {
            AVChannelLayout layout{};
            av_channel_layout_default(&layout, outChannels);
            const int made = swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, outRate,
                                                 &frame->ch_layout, static_cast<AVSampleFormat>(frame->format),
                                                 frame->sample_rate, 0, nullptr);
            av_channel_layout_uninit(&layout);
            if (made < 0 || swr_init(resampler) < 0) {
                swr_free(&resampler);
                return false;
            }
            resamplerFormat = frame->format;
            resamplerRate = frame->sample_rate;
            av_channel_layout_copy(&resamplerLayout, &frame->ch_layout);
        }
        if (frame->format != resamplerFormat || frame->sample_rate != resamplerRate ||
            av_channel_layout_compare(&frame->ch_layout, &resamplerLayout) != 0)
            return false;
        const int capacity = swr_get_out_samples(resampler, frame->nb_samples);
        // A block that would convert to more than ten seconds is damage, not sound.
        if (capacity > outRate * 10)
            return false;
        // A negative count is an error and must not reach the cast to size_t below.
        if (capacity < 0)
            return false;
        out.samples.resize(static_cast<size_t>(capacity) * static_cast<size_t>(outChannels));
        std::uint8_t* target = reinterpret_cast<std::uint8_t*>(out.samples.data());
        const int got = swr_convert(resampler, &target, capacity, const_cast<const std::uint8_t**>(frame->extended_data),
                                    frame->nb_samples);
        if (got < 0)
            return false;
        // Cut down to what really came: in mid-stream, 1024 stereo frames taken from 44100 to
        // 48000 Hz make about 1115 frames, 2230 samples. Zero frames is still a success, so
        // callers may meet an empty block.
        out.samples.resize(static_cast<size_t>(got) * static_cast<size_t>(outChannels));
        out.time = Seconds(frame->best_effort_timestamp, format->streams[audioStream]);
        return true;
    }

    enum class Take { Frame, Empty, Skipped };
    // The decoder's next frame through convert; Empty when it has none now (done once it has
    // none ever), Skipped when the frame could not be converted.
    template <typename Convert>
    Take TakeFrame(AVCodecContext* context, bool& done, Convert convert)
    {
        if (!context || done)
            return Take::Empty;
        const int got = avcodec_receive_frame(context, frame);
        if (got != 0) {
            // EAGAIN means more packets are needed; any other result, the end or an error, closes
            // this stream until a seek or rewind.
            done = got != AVERROR(EAGAIN);
            return Take::Empty;
        }
        const bool converted = convert();
        // The converters have copied what they need, so the shared frame can be emptied for the
        // next use.
        av_frame_unref(frame);
        return converted ? Take::Frame : Take::Skipped;
    }

    // Whether the video gives its first picture. Reading it uses up packets of both streams, so
    // the caller rewinds after.
    bool DecodesFirstPicture()
    {
        VideoFrame first;
        for (;;) {
            const Take picture = TakeFrame(video, videoDone, [&] { return ConvertVideo(first); });
            if (picture != Take::Empty)
                return picture == Take::Frame;
            if (videoDone)
                return false;
            if (av_read_frame(format, packet) < 0) {
                // A null packet starts draining: a decoder that held back its first picture gives
                // it now, or reports its end, which sets videoDone and ends the loop.
                avcodec_send_packet(video, nullptr);
                continue;
            }
            if (packet->stream_index == videoStream)
                avcodec_send_packet(video, packet);
            av_packet_unref(packet);
        }
    }

    // Clearing videoStream as well makes Rewind and SeekTo go by the audio stream.
    void DropVideo()
    {
        avcodec_free_context(&video);
        videoStream = -1;
    }

    // Needs a chosen stream, which Open sees to before a State is kept.
    bool Rewind()
    {
        const int stream = videoStream >= 0 ? videoStream : audioStream;
        const int64_t start =
            format->streams[stream]->start_time == AV_NOPTS_VALUE ? 0 : format->streams[stream]->start_time;
        if (av_seek_frame(format, stream, start, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(format, -1, INT64_MIN, 0, 0, 0) < 0)
            return false;
        // A drained decoder takes no more packets until it is flushed, and one stopped midway
        // would still give pictures from the old place.
        if (video)
            avcodec_flush_buffers(video);
        if (audio)
            avcodec_flush_buffers(audio);
        draining = videoDone = audioDone = false;
        return true;
    }

    // Seeks to a key frame at or before the time, so the caller has to decode forward to reach it.
    // 2.5 seconds at a time base of 1/90000 is 225000 units past the stream's start. When that
    // seek fails, the start of the stream is tried.
    bool SeekTo(double seconds)
    {
        const int stream = videoStream >= 0 ? videoStream : audioStream;
        if (stream < 0)
            return false;
        const AVStream* chosen = format->streams[stream];
        const int64_t start = chosen->start_time == AV_NOPTS_VALUE ? 0 : chosen->start_time;
        const double units = std::max(0.0, seconds) / av_q2d(chosen->time_base);
        // Held under the int64 limit of about 9.22e18, since converting a larger double is
        // undefined.
        const int64_t target = start + static_cast<int64_t>(std::min(units, 9.0e18));
        if (av_seek_frame(format, stream, target, AVSEEK_FLAG_BACKWARD) < 0 &&
            av_seek_frame(format, stream, start, AVSEEK_FLAG_BACKWARD) < 0)
            return false;
        if (video)
            avcodec_flush_buffers(video);
        if (audio)
            avcodec_flush_buffers(audio);
        // Setting it up again throws away samples held from before the seek.
        if (resampler)
            swr_init(resampler);
        draining = videoDone = audioDone = false;
        hasCurrent = hasAhead = false;
        pending.clear();
        audioEnded = false;
        return true;
    }

    // The next picture in file order; FALSE at the end.
    bool NextPicture(VideoFrame& out)
    {
        AudioBlock unused;
        for (;;) {
            const Result result = Receive(out, unused);
            if (result == Result::Video)
                return true;
            if (result == Result::End)
                return false;
        }
    }

    // Gives the last picture whose time is not past the one asked for. With pictures at 0.00,
    // 0.04, 0.08 and 0.12, asking for 0.10 walks until current is 0.08 and ahead is 0.12. Before
    // the first picture it gives the first; once the pictures run out it stays on the last one
    // read. The pointer is into this State and holds good only until the next call that reads
    // pictures.
    const VideoFrame* VideoFrameAt(double seconds)
    {
        if (!video)
            return nullptr;
        // A microsecond of slack, so a time that rounding left just under a picture's still finds
        // it.
        const double wanted = seconds + 1e-6;
        const bool behind = hasCurrent && wanted < current.time;
        // Far ahead, decoding every frame between costs more than a seek.
        const bool farAhead = hasCurrent && wanted > current.time + 2.0 && !(hasAhead && wanted < ahead.time);
        if (!hasCurrent || behind || farAhead) {
            const bool first = !hasCurrent;
            if (!first || seconds > 0.0)
                SeekTo(seconds);
            if (!NextPicture(current))
                return nullptr;
            hasCurrent = true;
            hasAhead = false;
        }
        for (;;) {
            if (!hasAhead) {
                if (!NextPicture(ahead))
                    return &current;
                hasAhead = true;
            }
            if (ahead.time > wanted)
                return &current;
            // Moves one picture on; the old current becomes the buffer the next one is decoded
            // into.
            std::swap(current, ahead);
            hasAhead = false;
        }
    }

    // The vector starts as silence and only the frames found are copied over it, so a late start
    // or the end of the sound needs no extra code. The result tells whether there is a sound
    // stream at all, not whether sound was found at this time.
    bool AudioAt(double seconds, int frames, std::vector<std::int16_t>& samples)
    {
        samples.assign(static_cast<std::size_t>(std::max(frames, 0)) * static_cast<std::size_t>(outChannels), 0);
        if (!audio || frames <= 0)
            return audio != nullptr;
        const double rate = outRate;
        const auto pendingFrames = [&] { return static_cast<double>(pending.size() / outChannels); };
        const double pendingEnd = pendingStart + pendingFrames() / rate;
        // Playing order asks for what follows the last request; anything else is a seek.
        if (seconds < pendingStart - 0.002 || (!audioEnded && seconds > pendingEnd + 0.25)) {
            // Up to 2 ms back is taken as rounding, and up to 0.25 s ahead is read through. After
            // the end of the sound no forward seek is made: there is nothing to find, and the
            // frames stay silent.
            SeekTo(seconds);
            pendingStart = seconds;
        }
        const double wantedEnd = seconds + frames / rate;
        VideoFrame unused;
        AudioBlock block;
        // Reads until pending reaches the end of the request; pictures decoded on the way are
        // dropped.
        while (!audioEnded && (pending.empty() || pendingStart + pendingFrames() / rate < wantedEnd)) {
            const Result result = Receive(unused, block);
            if (result == Result::End) {
                audioEnded = true;
                break;
            }
            if (result != Result::Audio || block.samples.empty())
                continue;
            if (pending.empty())
                pendingStart = block.time;
            // Only the first block's time is kept; later blocks are taken to follow on without a
            // gap.
            pending.insert(pending.end(), block.samples.begin(), block.samples.end());
        }
        // At 48000 Hz with pending starting at 0.98, a request at 1.0 begins at frame 960. A
        // negative offset means the sound starts later than the request.
        const long long offset = std::llround((seconds - pendingStart) * rate);
        const long long available = static_cast<long long>(pending.size() / outChannels);
        for (long long i = 0; i < frames; ++i) {
            const long long from = offset + i;
            if (from < 0 || from >= available)
                continue;
            std::memcpy(samples.data() + i * outChannels, pending.data() + from * outChannels,
                        sizeof(std::int16_t) * static_cast<std::size_t>(outChannels));
        }
        // What lies before the requested start is not asked for again in playing order.
        const long long drop = std::clamp<long long>(offset, 0, available);
        // Frames from the requested start on are kept, so asking again for the same time works
        // without a seek.
        pending.erase(pending.begin(), pending.begin() + drop * outChannels);
        pendingStart += drop / rate;
        return true;
    }

    // Describes the streams from the container's and decoders' figures, with estimates where those
    // are missing; nothing is decoded. sampleRate and sampleCount are at the file's rate, which
    // may differ from the outRate AudioAt counts in.
    StreamInfo Info() const
    {
        StreamInfo info;
        const auto seconds = [&](const AVStream* stream) {
            if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
                return static_cast<double>(stream->duration) * av_q2d(stream->time_base);
            return format->duration > 0 ? static_cast<double>(format->duration) / AV_TIME_BASE : 0.0;
        };
        if (video) {
            const AVStream* stream = format->streams[videoStream];
            info.videoStream = videoStream;
            info.width = video->width;
            info.height = video->height;
            const double average = stream->avg_frame_rate.den ? av_q2d(stream->avg_frame_rate) : 0.0;
            const double real = stream->r_frame_rate.den ? av_q2d(stream->r_frame_rate) : 0.0;
            info.frameRate = average > 0 ? average : real;
            // More than one per cent apart: 24.5 against 25 counts as variable (0.5 over 0.25),
            // 29.97 against 30 does not (0.03 under 0.3).
            info.variableRate = average > 0 && real > 0 && std::fabs(average - real) > 0.01 * real;
            info.videoSeconds = std::max(0.0, seconds(stream));
            // Without a stored count, 10 seconds at 25 frames a second give 250.
            info.frameCount = stream->nb_frames > 0 ? stream->nb_frames
                                                    : static_cast<long long>(std::llround(info.videoSeconds * info.frameRate));
        }
        if (audio) {
            const AVStream* stream = format->streams[audioStream];
            info.audioStream = audioStream;
            info.sampleRate = audio->sample_rate;
            info.audioSeconds = std::max(0.0, seconds(stream));
            info.sampleCount = static_cast<long long>(std::llround(info.audioSeconds * info.sampleRate));
        }
        return info;
    }

    // A decoded frame of either stream, or End.
    Result Receive(VideoFrame& videoOut, AudioBlock& audioOut)
    {
        // Both decoders are asked for output before another packet is read, so the one it goes to
        // is ready to take it. When both hold something the picture comes first, so results are
        // not sorted by time between the streams.
        for (;;) {
            const Take picture = TakeFrame(video, videoDone, [&] { return ConvertVideo(videoOut); });
            if (picture == Take::Frame)
                return Result::Video;
            const Take sound = TakeFrame(audio, audioDone, [&] { return ConvertAudio(audioOut); });
            if (sound == Take::Frame)
                return Result::Audio;
            if (picture == Take::Skipped || sound == Take::Skipped)
                continue;
            // Both had nothing left after the null packets: this is the end, and it stays so until
            // a seek or rewind.
            if (draining)
                return Result::End;
            if (av_read_frame(format, packet) < 0) {
                // A read error ends the file the same way as its real end; the null packets make
                // the decoders give up the pictures and sound they still hold.
                draining = true;
                if (video)
                    avcodec_send_packet(video, nullptr);
                if (audio)
                    avcodec_send_packet(audio, nullptr);
                continue;
            }
            if (packet->stream_index == videoStream && video)
                avcodec_send_packet(video, packet);
            else if (packet->stream_index == audioStream && audio)
                avcodec_send_packet(audio, packet);
            av_packet_unref(packet);
        }
    }
};

MediaReader::MediaReader() = default;
MediaReader::~MediaReader() = default;

void MediaReader::Close()
{
    m_state.reset();
}

bool MediaReader::Open(const std::string& utf8Path) { return Open(utf8Path, ReadOptions{}); }

// Builds a new State aside and keeps it only when all has worked; each early return lets ~State
// free what was made so far. The old file is closed first, so a failed Open leaves the reader
// empty.
bool MediaReader::Open(const std::string& utf8Path, const ReadOptions& options)
{
    Close();
    // Damaged files are common and reported by the result; the library's own messages would
    // only fill the console.
    static const bool quiet = (av_log_set_level(AV_LOG_FATAL), av_max_alloc(kMaxAllocation), true);
    (void)quiet;
    auto state = std::make_unique<State>();
    state->fd = RegularFile::Open(utf8Path, O_RDONLY | O_CLOEXEC);
    if (state->fd < 0)
        return false;
    struct stat info{};
    if (::fstat(state->fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    if (!buffer)
        return false;
    state->io = avio_alloc_context(buffer, kIoBufferSize, 0, &state->fd, ReadDescriptor, nullptr, SeekDescriptor);
    if (!state->io) {
        // Not yet owned by an I/O context, so ~State would not find it.
        av_free(buffer);
        return false;
    }
    state->format = avformat_alloc_context();
    if (!state->format)
        return false;
    state->format->pb = state->io;
    state->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    state->format->io_open = RefuseNestedOpen;
    AVDictionary* formatOptions = nullptr;
    av_dict_set(&formatOptions, "protocol_whitelist", "none", 0);
    // On failure the context is freed and the pointer cleared; our I/O stays ours to free.
    const int opened = avformat_open_input(&state->format, "", nullptr, &formatOptions);
    av_dict_free(&formatOptions);
    if (opened < 0)
        return false;
    // Packets read here to learn the streams are kept by the library and come again from
    // av_read_frame.
    if (avformat_find_stream_info(state->format, nullptr) < 0)
        return false;

    const int videoStream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    // A cover picture attached to a sound file is not taken as video.
    if (options.video && videoStream >= 0 && !(state->format->streams[videoStream]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        state->video = OpenDecoder(state->format->streams[videoStream]);
        if (state->video)
            state->videoStream = videoStream;
    }
    const int audioStream = av_find_best_stream(state->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (options.audio && audioStream >= 0) {
        state->audio = OpenDecoder(state->format->streams[audioStream]);
        if (state->audio && state->audio->sample_rate > 0 && state->audio->ch_layout.nb_channels > 0) {
            state->audioStream = audioStream;
            // At most two channels: 5.1 sound is mixed down to stereo, mono stays mono unless two
            // are asked for.
            state->outChannels = options.audioChannels > 0 ? std::min(options.audioChannels, 2)
                                                           : std::min(state->audio->ch_layout.nb_channels, 2);
            state->outRate = options.audioRate > 0 ? options.audioRate : state->audio->sample_rate;
        } else {
            // Frees and nulls the context, so a decoder without a rate or channels counts as no
            // sound.
            avcodec_free_context(&state->audio);
        }
    }
    state->packet = av_packet_alloc();
    state->frame = av_frame_alloc();
    if (!state->packet || !state->frame)
        return false;
    // A video that shows nothing (no size, or a first picture that does not decode, as when the
    // index points past the end of the file) is refused; the sound, when any, still plays.
    if (state->video) {
        const bool shows = state->video->width > 0 && state->video->height > 0 && state->DecodesFirstPicture();
        if (!shows)
            state->DropVideo();
        if (!state->video && !state->audio)
            return false;
        // The test picture used up packets of both streams; without this the first picture and
        // some sound would be missing.
        if (!state->Rewind())
            return false;
    }
    if (!state->video && !state->audio)
        return false;
    m_state = std::move(state);
    return true;
}

bool MediaReader::HasVideo() const { return m_state && m_state->video; }
bool MediaReader::HasAudio() const { return m_state && m_state->audio; }
int MediaReader::VideoWidth() const { return HasVideo() ? m_state->video->width : 0; }
int MediaReader::VideoHeight() const { return HasVideo() ? m_state->video->height : 0; }
int MediaReader::AudioRate() const { return HasAudio() ? m_state->audio->sample_rate : 0; }
int MediaReader::AudioChannels() const { return HasAudio() ? m_state->outChannels : 0; }

MediaReader::Result MediaReader::Next(VideoFrame& video, AudioBlock& audio)
{
    if (!m_state)
        return Result::End;
    return m_state->Receive(video, audio);
}

bool MediaReader::Rewind()
{
    return m_state && m_state->Rewind();
}

bool MediaReader::SeekTo(double seconds) { return m_state && m_state->SeekTo(seconds); }

StreamInfo MediaReader::GetStreamInfo() const { return m_state ? m_state->Info() : StreamInfo{}; }

// NaN and infinity are turned away here, because the comparisons and the conversion to stream
// units further down rely on finite numbers.
const VideoFrame* MediaReader::VideoFrameAt(double seconds)
{
    return m_state && std::isfinite(seconds) ? m_state->VideoFrameAt(seconds) : nullptr;
}

bool MediaReader::AudioAt(double seconds, int frames, std::vector<std::int16_t>& samples)
{
    samples.clear();
    if (!m_state || !std::isfinite(seconds))
        return false;
    return m_state->AudioAt(seconds, frames, samples);
}

} // namespace Media
