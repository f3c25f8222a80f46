/*
 * Encodes 32-bit pictures and 16-bit sound into one container file through libavcodec and
 * libavformat, writing the bytes through its own callbacks over a descriptor. A successful Open
 * builds the encoders, creates the file and writes the header, and only then takes the new state
 * into use. WriteVideo converts a picture and encodes it at once, while WriteAudio converts
 * samples into a queue from which whole encoder frames are taken. Both end in Encode and Drain,
 * which pass finished packets to the muxer. Finish has to come last, since it flushes both
 * encoders before the trailer. The first error is kept in the shared state, stops later writes and
 * can be read through GetError.
 */
#include "platform/media/MediaWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libavutil/rational.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>
#include <vector>

namespace Media {

namespace {

constexpr int kIoBufferSize = 64 * 1024;
// The encoders refuse larger pictures; nothing the program writes needs them.
constexpr int kMaxDimension = 8192;
// The decoder buffers of the disc standards, in bits, and a DVD player's peak video rate.
constexpr int kVideoCdBufferBits = 40 * 1024 * 8;
constexpr int kDvdBufferBits = 224 * 1024 * 8;
// In bits a second.
constexpr long long kDvdPeakVideoBitRate = 9000000;

// Write callback of the AVIOContext. write may take fewer bytes than asked for, so the loop goes
// on from where the last call stopped until the whole block is out. The opaque pointer is the
// address of State::fd, so the State must stay where it is while the I/O context exists; moving
// the unique_ptr that holds it doesn't move it.
int WriteDescriptor(void* opaque, std::uint8_t* buffer, int size)
{
    const int fd = *static_cast<int*>(opaque);
    int done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fd, buffer + done, static_cast<size_t>(size - done));
        if (wrote < 0)
            return AVERROR(EIO);
        done += static_cast<int>(wrote);
    }
    return size;
}

// Seek callback, with which a muxer can go back and fill in fields it wrote earlier.
std::int64_t SeekDescriptor(void* opaque, std::int64_t offset, int whence)
{
    const int fd = *static_cast<int*>(opaque);
    // AVSEEK_SIZE asks for the file's size instead of a move, and a negative answer says that it
    // isn't supported.
    if (whence & AVSEEK_SIZE)
        return -1;
    // AVSEEK_FORCE is FFmpeg's own flag, which lseek doesn't know, so it is masked out of whence.
    const off_t at = ::lseek(fd, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE);
    return at < 0 ? AVERROR(EIO) : static_cast<std::int64_t>(at);
}

// The frame rate as a fraction: the NTSC rates (29.97, 23.976, 59.94) are exactly 1000/1001 of a
// whole number, the only form the MPEG encoders take for them.
AVRational FrameRateOf(double rate)
{
    // For 29.97 the product is 29.99997 and whole is 30. The rate is 0.03 away from 30 but the
    // product only 0.00003, so the result is 30000/1001. For 25 whole is 25 and the rate equals
    // it, so the first test fails and av_d2q gives 25/1.
    const double whole = std::round(rate * 1.001);
    if (std::abs(rate - whole) > 0.005 && std::abs(rate * 1.001 - whole) < 0.005)
        return AVRational{static_cast<int>(whole) * 1000, 1001};
    return av_d2q(rate, 100000);
}

} // namespace

// All that belongs to one output file. It owns the descriptor and the FFmpeg objects except the
// two streams, which belong to format and go with it. The destructor releases everything, so a
// State dropped halfway through Open leaks nothing.
struct MediaWriter::State {
    WriterOptions options;
    int fd = -1;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    // Converted sound in the encoder's sample format, waiting until a whole encoder frame is
    // there.
    AVAudioFifo* fifo = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    // The next picture's timestamp, counted in frames, which is the unit of the video encoder's
    // time base.
    std::int64_t framesWritten = 0;
    // Samples per channel given to the encoder so far; those still in the queue don't count.
    std::int64_t samplesWritten = 0;
    bool headerWritten = false;
    // The first failure as a negative AVERROR code, 0 while all is well. Release leaves it alone,
    // so it can still be read afterwards.
    int error = 0;

    ~State() { Release(); }

    // Can be called repeatedly and on a half-built state: the FFmpeg free functions accept null,
    // and each owned pointer is null again afterwards. Nothing is flushed here, so bytes still in
    // the I/O buffer are lost unless Finish has flushed them.
    void Release()
    {
        av_packet_free(&packet);
        av_frame_free(&picture);
        av_frame_free(&sound);
        if (fifo) {
            av_audio_fifo_free(fifo);
            fifo = nullptr;
        }
        swr_free(&resampler);
        sws_freeContext(scaler);
        scaler = nullptr;
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            avformat_free_context(format);
            format = nullptr;
        }
        if (io) {
            // The buffer is freed through the context and not through the pointer first passed in,
            // because libavformat may have replaced it. avio_context_free doesn't free it.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    // Keeps the first error, as later ones are often only its consequences, and returns false so
    // that callers can return its result directly. A code that isn't negative becomes
    // AVERROR_UNKNOWN, so error never stays 0 after a failure.
    bool Fail(int code)
    {
        if (!error)
            error = code < 0 ? code : AVERROR_UNKNOWN;
        return false;
    }

    // Needs format to be allocated already, because the stream is created in it and its flags
    // decide where the codec headers go. The settings must be in place before avcodec_open2, which
    // reads them.
    bool OpenVideo()
    {
        const AVCodec* codec = avcodec_find_encoder_by_name(options.videoCodec.c_str());
        if (!codec)
            return Fail(AVERROR_ENCODER_NOT_FOUND);
        video = avcodec_alloc_context3(codec);
        videoStream = avformat_new_stream(format, nullptr);
        if (!video || !videoStream)
            return Fail(AVERROR(ENOMEM));
        video->width = options.width;
        video->height = options.height;
        video->framerate = FrameRateOf(options.frameRate);
        // One tick is one frame, so at 25 frames a second picture 50 has timestamp 50 and is shown
        // at 2 seconds.
        video->time_base = av_inv_q(video->framerate);
        video->pix_fmt = AV_PIX_FMT_YUV420P;
        video->bit_rate = options.videoBitRate;
        video->gop_size = 12;
        video->max_b_frames = codec->id == AV_CODEC_ID_MPEG1VIDEO ? 2 : 0;
        video->sample_aspect_ratio =
            options.sampleAspect > 0 ? av_d2q(options.sampleAspect, 255) : AVRational{1, 1};
        if (options.container == "vcd") {
            // Equal minimum and maximum rates ask the encoder for a constant bit rate.
            video->rc_min_rate = video->rc_max_rate = options.videoBitRate;
            video->rc_buffer_size = kVideoCdBufferBits;
        } else if (options.container == "dvd") {
            // The peak is at least the DVD figure: 6000000 asked for gives a peak of 9000000,
            // while a higher request raises the peak with it.
            video->rc_max_rate = std::max(options.videoBitRate, kDvdPeakVideoBitRate);
            video->rc_buffer_size = kDvdBufferBits;
        }
        // hardware_concurrency may return 0 when the count is unknown, which the clamp turns into
        // 1; 16 cores give 4 threads.
        video->thread_count = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
        // Such containers keep the codec headers once in the file's header instead of in the
        // stream, and the encoder has to know that before it is opened.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int result = avcodec_open2(video, codec, nullptr);
        if (result < 0 || (result = avcodec_parameters_from_context(videoStream->codecpar, video)) < 0)
            return Fail(result);
        // The encoder's buffer size reaches the muxer this way, which sizes the decoder's buffers
        // in the stream's headers by it.
        for (int i = 0; i < video->nb_coded_side_data; ++i) {
            const AVPacketSideData& side = video->coded_side_data[i];
            std::uint8_t* copy = av_stream_new_side_data(videoStream, side.type, side.size);
            if (!copy)
                return Fail(AVERROR(ENOMEM));
            std::memcpy(copy, side.data, side.size);
        }
        // Only a wish: avformat_write_header may choose another time base, so Drain rescales every
        // packet.
        videoStream->time_base = video->time_base;
        picture = av_frame_alloc();
        if (!picture)
            return Fail(AVERROR(ENOMEM));
        picture->format = video->pix_fmt;
        picture->width = video->width;
        picture->height = video->height;
        if ((result = av_frame_get_buffer(picture, 0)) < 0)
            return Fail(result);
        // Same size on both sides, so only the pixel format changes. AV_PIX_FMT_BGRA is the byte
        // order of a 0xAARRGGBB value in little-endian memory.
        scaler = sws_getContext(options.width, options.height, AV_PIX_FMT_BGRA, options.width, options.height,
                                AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        return scaler ? true : Fail(AVERROR(ENOMEM));
    }

    bool OpenAudio()
    {
        const AVCodec* codec = avcodec_find_encoder_by_name(options.audioCodec.c_str());
        if (!codec)
            return Fail(AVERROR_ENCODER_NOT_FOUND);
        audio = avcodec_alloc_context3(codec);
        audioStream = avformat_new_stream(format, nullptr);
        if (!audio || !audioStream)
            return Fail(AVERROR(ENOMEM));
        // Takes the encoder's first listed sample format; the resampler below converts the 16-bit
        // input to it.
        audio->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        audio->sample_rate = options.sampleRate;
        av_channel_layout_default(&audio->ch_layout, options.channels);
        audio->bit_rate = options.audioBitRate;
        audio->time_base = AVRational{1, options.sampleRate};
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        int result = avcodec_open2(audio, codec, nullptr);
        if (result < 0 || (result = avcodec_parameters_from_context(audioStream->codecpar, audio)) < 0)
            return Fail(result);
        audioStream->time_base = audio->time_base;
        AVChannelLayout layout{};
        av_channel_layout_default(&layout, options.channels);
        // The output settings come first, then the input's. Rate and channel count are the same on
        // both sides, so only the sample format is converted.
        result = swr_alloc_set_opts2(&resampler, &audio->ch_layout, audio->sample_fmt, audio->sample_rate, &layout,
                                     AV_SAMPLE_FMT_S16, options.sampleRate, 0, nullptr);
        av_channel_layout_uninit(&layout);
        if (result < 0 || (result = swr_init(resampler)) < 0)
            return Fail(result);
        // Room for four encoder frames to begin with, 4608 samples for a frame size of 1152. The
        // queue grows by itself when more is written.
        fifo = av_audio_fifo_alloc(audio->sample_fmt, options.channels, std::max(audio->frame_size, 1) * 4);
        sound = av_frame_alloc();
        return fifo && sound ? true : Fail(AVERROR(ENOMEM));
    }

    // Hands the encoder's finished packets to the muxer.
    bool Drain(AVCodecContext* codec, AVStream* stream)
    {
        for (;;) {
            const int result = avcodec_receive_packet(codec, packet);
            // EAGAIN means that the encoder wants more input, AVERROR_EOF that it has been flushed
            // completely. Both are the normal end of the loop.
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return true;
            if (result < 0)
                return Fail(result);
            // The encoder counts in its own time base, the muxer in the stream's. With 1/25 and
            // 1/90000, timestamp 3 becomes 10800.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves the packet blank, so the same one serves for
            // the next round. It may hold packets back to put sound and video in order of time.
            const int wrote = av_interleaved_write_frame(format, packet);
            if (wrote < 0)
                return Fail(wrote);
        }
    }

    // A null frame starts the flush, after which the encoder takes no more input. Draining after
    // every frame keeps the encoder's output from filling up, so the next send isn't refused with
    // EAGAIN.
    bool Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame)
    {
        const int result = avcodec_send_frame(codec, frame);
        if (result < 0)
            return Fail(result);
        return Drain(codec, stream);
    }

    // Encodes whole frames of queued sound (these encoders take fixed-size frames only). The
    // part of a frame left at the end is dropped rather than filled up with silence, so the sound
    // never outlasts the pictures. The encoder's own delay is taken into the times, so the sound
    // and the pictures both start at 0 and a muxer shifts neither.
    bool EncodeQueuedSound()
    {
        // A frame size of 0 means that the encoder takes any number of samples, and 1152 is used
        // then. With 3000 samples queued and a size of 1152, two frames are encoded and 696
        // samples wait for the next call.
        const int size = audio->frame_size > 0 ? audio->frame_size : 1152;
        while (av_audio_fifo_size(fifo) >= size) {
            // The encoder may still hold the last frame's buffer, so each round drops our
            // reference and gets a new one. The unref also clears the fields, which is why they
            // are all set again.
            av_frame_unref(sound);
            sound->format = audio->sample_fmt;
            sound->nb_samples = size;
            sound->sample_rate = audio->sample_rate;
            av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
            int result = av_frame_get_buffer(sound, 0);
            if (result < 0)
                return Fail(result);
            result = av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->extended_data), size);
            if (result < 0)
                return Fail(result);
            sound->pts = samplesWritten + audio->initial_padding;
            samplesWritten += size;
            if (!Encode(audio, audioStream, sound))
                return false;
        }
        return true;
    }
};

MediaWriter::MediaWriter() = default;

MediaWriter::~MediaWriter() { Abort(); }

bool MediaWriter::Open(const std::string& utf8Path, const WriterOptions& options)
{
    // Gives up a file still open from an earlier call.
    Abort();
    // The frame rate test is written as a negated range so that NaN is refused too.
    if (options.width < 2 || options.height < 2 || options.width > kMaxDimension || options.height > kMaxDimension ||
        !(options.frameRate >= 1 && options.frameRate <= 240) || options.channels < 1 || options.channels > 2 || options.sampleRate < 8000)
        return false;
    auto state = std::make_unique<State>();
    state->options = options;
    if (avformat_alloc_output_context2(&state->format, nullptr, options.container.c_str(), nullptr) < 0 ||
        !state->format)
        return false;
    // The encoders are opened before the file is created, so a codec or setting that doesn't work
    // leaves nothing on disk. The released state is kept for its error code, which GetError
    // returns.
    if (!state->OpenVideo() || (!options.audioCodec.empty() && !state->OpenAudio())) {
        state->Release();
        m_state = std::move(state);
        return false;
    }
    // O_EXCL makes the call fail when the name already exists. An existing file is therefore never
    // overwritten, and the unlink calls below can only meet a file created here.
    state->fd = ::open(utf8Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (state->fd < 0)
        return false;
    auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
    state->io = buffer ? avio_alloc_context(buffer, kIoBufferSize, 1, &state->fd, nullptr, WriteDescriptor,
                                            SeekDescriptor)
                       : nullptr;
    if (!state->io) {
        av_free(buffer);
        ::close(state->fd);
        // Marks the descriptor as closed, otherwise the State's destructor would close the same
        // number again.
        state->fd = -1;
        ::unlink(utf8Path.c_str());
        return false;
    }
    state->format->pb = state->io;
    // Tells libavformat that the I/O context is ours, so it doesn't close it.
    state->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    state->packet = av_packet_alloc();
    // From here on the streams' time bases are final.
    const int header = state->packet ? avformat_write_header(state->format, nullptr) : AVERROR(ENOMEM);
    if (header < 0) {
        state->Release();
        ::unlink(utf8Path.c_str());
        return false;
    }
    state->headerWritten = true;
    m_state = std::move(state);
    return true;
}

// Expects width × height pixels, rows top down without padding, in the size given to Open.
bool MediaWriter::WriteVideo(const std::uint32_t* pixels)
{
    State* state = m_state.get();
    if (!state || !state->headerWritten || state->error || !pixels)
        return false;
    // The encoder may still refer to the last picture's buffer, for instance while it holds frames
    // back for B-frames. In that case this gives the picture a new buffer, so the conversion below
    // doesn't change a picture not yet encoded.
    const int result = av_frame_make_writable(state->picture);
    if (result < 0)
        return state->Fail(result);
    const std::uint8_t* source[4] = {reinterpret_cast<const std::uint8_t*>(pixels), nullptr, nullptr, nullptr};
    const int strides[4] = {state->options.width * 4, 0, 0, 0};
    sws_scale(state->scaler, source, strides, 0, state->options.height, state->picture->data,
              state->picture->linesize);
    state->picture->pts = state->framesWritten++;
    return state->Encode(state->video, state->videoStream, state->picture);
}

// frames counts samples per channel. A file without sound takes the call as a success and ignores
// it, so the caller needs no case of its own.
bool MediaWriter::WriteAudio(const std::int16_t* samples, int frames)
{
    State* state = m_state.get();
    if (!state || !state->headerWritten || state->error)
        return false;
    if (!state->audio || frames <= 0)
        return true;
    // An upper bound that includes what the resampler still holds; swr_convert returns the real
    // number.
    const int capacity = swr_get_out_samples(state->resampler, frames);
    if (capacity < 0)
        return state->Fail(capacity);
    // A planar format uses one pointer per channel, an interleaved one only the first.
    std::vector<std::uint8_t*> planes(static_cast<std::size_t>(state->options.channels), nullptr);
    int result = av_samples_alloc(planes.data(), nullptr, state->options.channels, capacity, state->audio->sample_fmt, 0);
    if (result < 0)
        return state->Fail(result);
    const auto* input = reinterpret_cast<const std::uint8_t*>(samples);
    const int converted = swr_convert(state->resampler, planes.data(), capacity, &input, frames);
    result = converted < 0 ? converted
                           : av_audio_fifo_write(state->fifo, reinterpret_cast<void**>(planes.data()), converted);
    // av_samples_alloc puts all planes in one block, so freeing the first pointer frees them all.
    // It is done before the result is tested so that a failure doesn't leak the block.
    av_freep(&planes[0]);
    if (result < 0)
        return state->Fail(result);
    return state->EncodeQueuedSound();
}

// Flushes and closes the file; true only when every step worked. After an earlier error the
// encoding and the trailer are skipped, but everything is still released.
bool MediaWriter::Finish()
{
    State* state = m_state.get();
    if (!state || !state->headerWritten)
        return false;
    bool ok = state->error == 0;
    // The queue is emptied before the null frame, because the encoder takes no sound after it.
    if (ok && state->audio)
        ok = state->EncodeQueuedSound() && state->Encode(state->audio, state->audioStream, nullptr);
    if (ok)
        ok = state->Encode(state->video, state->videoStream, nullptr);
    if (ok) {
        // Writes out the packets still held for interleaving, then the container's end, so both
        // encoders must be flushed by now.
        const int trailer = av_write_trailer(state->format);
        ok = trailer >= 0 || state->Fail(trailer);
    }
    if (state->io) {
        // Moves the buffered bytes to the descriptor, so that fsync covers them. Write errors met
        // on the way are kept in io->error.
        avio_flush(state->io);
        ok = ok && state->io->error == 0;
    }
    if (ok && ::fsync(state->fd) != 0)
        ok = state->Fail(AVERROR(EIO));
    const int error = state->error;
    state->Release();
    // The fresh state has headerWritten false, so further writes and a second Finish return false,
    // while the error code is carried over for GetError.
    m_state = std::make_unique<State>();
    m_state->error = error;
    return ok;
}

// Closes without flushing the encoders or writing a trailer. What has reached the file stays on
// disk, and the error code is kept.
void MediaWriter::Abort()
{
    if (m_state)
        m_state->Release();
}

int MediaWriter::GetError() const { return m_state ? m_state->error : 0; }

} // namespace Media
