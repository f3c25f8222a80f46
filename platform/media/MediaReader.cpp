#include "platform/media/MediaReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace Media {

namespace {

constexpr int kIoBufferSize = 64 * 1024;
// Larger pictures are refused rather than allocated: no clip the program plays needs more.
constexpr int kMaxVideoDimension = 8192;

int ReadDescriptor(void* opaque, std::uint8_t* buffer, int size)
{
    const int fd = *static_cast<int*>(opaque);
    const ssize_t got = ::read(fd, buffer, static_cast<size_t>(size));
    if (got < 0)
        return AVERROR(EIO);
    return got == 0 ? AVERROR_EOF : static_cast<int>(got);
}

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
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    bool draining = false; // the file is read to its end; the decoders give what they hold
    bool videoDone = false;
    bool audioDone = false;

    ~State()
    {
        av_frame_free(&frame);
        av_packet_free(&packet);
        swr_free(&resampler);
        av_channel_layout_uninit(&resamplerLayout);
        sws_freeContext(scaler);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format)
            avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (fd >= 0)
            ::close(fd);
    }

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
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                      frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr,
                                      nullptr);
        if (!scaler)
            return false;
        // The scaler may write a little past the end of a row; it writes into padded rows of
        // our own, and the frame takes their pixels.
        const int stride = FFALIGN(frame->width * 4, 64);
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
            const int made = swr_alloc_set_opts2(&resampler, &layout, AV_SAMPLE_FMT_S16, audio->sample_rate,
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
        if (capacity < 0)
            return false;
        out.samples.resize(static_cast<size_t>(capacity) * static_cast<size_t>(outChannels));
        std::uint8_t* target = reinterpret_cast<std::uint8_t*>(out.samples.data());
        const int got = swr_convert(resampler, &target, capacity, const_cast<const std::uint8_t**>(frame->extended_data),
                                    frame->nb_samples);
        if (got < 0)
            return false;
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
            done = got != AVERROR(EAGAIN);
            return Take::Empty;
        }
        const bool converted = convert();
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
                avcodec_send_packet(video, nullptr);
                continue;
            }
            if (packet->stream_index == videoStream)
                avcodec_send_packet(video, packet);
            av_packet_unref(packet);
        }
    }

    void DropVideo()
    {
        avcodec_free_context(&video);
        videoStream = -1;
    }

    bool Rewind()
    {
        const int stream = videoStream >= 0 ? videoStream : audioStream;
        const int64_t start =
            format->streams[stream]->start_time == AV_NOPTS_VALUE ? 0 : format->streams[stream]->start_time;
        if (av_seek_frame(format, stream, start, AVSEEK_FLAG_BACKWARD) < 0 &&
            avformat_seek_file(format, -1, INT64_MIN, 0, 0, 0) < 0)
            return false;
        if (video)
            avcodec_flush_buffers(video);
        if (audio)
            avcodec_flush_buffers(audio);
        draining = videoDone = audioDone = false;
        return true;
    }

    // A decoded frame of either stream, or End.
    Result Receive(VideoFrame& videoOut, AudioBlock& audioOut)
    {
        for (;;) {
            const Take picture = TakeFrame(video, videoDone, [&] { return ConvertVideo(videoOut); });
            if (picture == Take::Frame)
                return Result::Video;
            const Take sound = TakeFrame(audio, audioDone, [&] { return ConvertAudio(audioOut); });
            if (sound == Take::Frame)
                return Result::Audio;
            if (picture == Take::Skipped || sound == Take::Skipped)
                continue;
            if (draining)
                return Result::End;
            if (av_read_frame(format, packet) < 0) {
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

bool MediaReader::Open(const std::string& utf8Path)
{
    Close();
    // Damaged files are common and reported by the result; the library's own messages would
    // only fill the console.
    static const bool quiet = (av_log_set_level(AV_LOG_FATAL), true);
    (void)quiet;
    auto state = std::make_unique<State>();
    state->fd = ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC);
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
        av_free(buffer);
        return false;
    }
    state->format = avformat_alloc_context();
    if (!state->format)
        return false;
    state->format->pb = state->io;
    state->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    state->format->io_open = RefuseNestedOpen;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "none", 0);
    // On failure the context is freed and the pointer cleared; our I/O stays ours to free.
    const int opened = avformat_open_input(&state->format, "", nullptr, &options);
    av_dict_free(&options);
    if (opened < 0)
        return false;
    if (avformat_find_stream_info(state->format, nullptr) < 0)
        return false;

    const int videoStream = av_find_best_stream(state->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (videoStream >= 0 && !(state->format->streams[videoStream]->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
        state->video = OpenDecoder(state->format->streams[videoStream]);
        if (state->video)
            state->videoStream = videoStream;
    }
    const int audioStream = av_find_best_stream(state->format, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (audioStream >= 0) {
        state->audio = OpenDecoder(state->format->streams[audioStream]);
        if (state->audio && state->audio->sample_rate > 0 && state->audio->ch_layout.nb_channels > 0) {
            state->audioStream = audioStream;
            state->outChannels = std::min(state->audio->ch_layout.nb_channels, 2);
        } else {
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

} // namespace Media
