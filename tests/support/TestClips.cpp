/*
 * Encodes a synthetic clip with FFmpeg and, on request, cuts the file off where its samples begin.
 * WriteTestClip opens the encoders, writes the container header, sends all pictures and then all
 * sound, flushes both encoders and writes the trailer. Each frame passes through Output::Send to
 * the encoder and through Drain to the muxer, which does the interleaving. Both streams must
 * exist, with their parameters set, before the header is written. Output owns the FFmpeg contexts,
 * so any early return releases them.
 */
#include "tests/support/TestClips.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct Output {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    // One packet reused for all output; WriteTestClip checks that its allocation succeeded.
    AVPacket* packet = av_packet_alloc();

    // The free calls accept null, so a half-built Output is fine here. The file is closed
    // separately because avformat_free_context does not close it.
    ~Output()
    {
        av_packet_free(&packet);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            if (format->pb)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Returns the context unopened, so that the caller can set its parameters before
    // avcodec_open2; null when this FFmpeg build has no such encoder.
    AVCodecContext* AddStream(AVCodecID id, AVStream*& stream)
    {
        const AVCodec* codec = avcodec_find_encoder(id);
        if (!codec)
            return nullptr;
        stream = avformat_new_stream(format, nullptr);
        AVCodecContext* context = avcodec_alloc_context3(codec);
        // Some containers keep the codec's setup data in the file header. The encoder must know
        // this before it is opened, so that it puts the data in its extradata instead of the
        // packets.
        if (format->oformat->flags & AVFMT_GLOBALHEADER)
            context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        return context;
    }

    bool Drain(AVCodecContext* context, AVStream* stream)
    {
        for (;;) {
            const int got = avcodec_receive_packet(context, packet);
            // Both are normal ends: the encoder wants another frame, or it has been flushed
            // completely.
            if (got == AVERROR(EAGAIN) || got == AVERROR_EOF)
                return true;
            if (got < 0)
                return false;
            // The muxer may have chosen another time base when it wrote the header: picture 3 at
            // 1/10 s becomes 300 in a stream that counts milliseconds.
            av_packet_rescale_ts(packet, context->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so it can be
            // filled again without an unref.
            if (av_interleaved_write_frame(format, packet) < 0)
                return false;
        }
    }

    // A null frame tells the encoder that no more input comes, and Drain then collects what it
    // held back.
    bool Send(AVCodecContext* context, AVStream* stream, AVFrame* frame)
    {
        return avcodec_send_frame(context, frame) >= 0 && Drain(context, stream);
    }
};

} // namespace

bool WriteTestClip(const std::string& path, const TestClipShape& shape)
{
    Output out;
    if (avformat_alloc_output_context2(&out.format, nullptr, nullptr, path.c_str()) < 0 || !out.packet)
        return false;
    if (shape.frames > 0) {
        out.video = out.AddStream(AV_CODEC_ID_MPEG4, out.videoStream);
        if (!out.video)
            return false;
        out.video->width = shape.width;
        out.video->height = shape.height;
        // One tick lasts one picture, so the picture's index serves as its timestamp.
        out.video->time_base = AVRational{1, shape.framesPerSecond};
        out.video->framerate = AVRational{shape.framesPerSecond, 1};
        out.video->pix_fmt = AV_PIX_FMT_YUV420P;
        out.video->gop_size = 5;
        if (avcodec_open2(out.video, out.video->codec, nullptr) < 0 ||
            avcodec_parameters_from_context(out.videoStream->codecpar, out.video) < 0)
            return false;
        out.videoStream->time_base = out.video->time_base;
    }
    if (shape.soundSeconds > 0) {
        out.audio = out.AddStream(AV_CODEC_ID_PCM_S16LE, out.audioStream);
        if (!out.audio)
            return false;
        out.audio->sample_rate = 8000;
        out.audio->sample_fmt = AV_SAMPLE_FMT_S16;
        av_channel_layout_default(&out.audio->ch_layout, 1);
        // One tick lasts one sample, so timestamps count samples.
        out.audio->time_base = AVRational{1, 8000};
        if (avcodec_open2(out.audio, out.audio->codec, nullptr) < 0 ||
            avcodec_parameters_from_context(out.audioStream->codecpar, out.audio) < 0)
            return false;
        out.audioStream->time_base = out.audio->time_base;
    }
    AVDictionary* options = nullptr;
    const bool mp4 = path.size() > 4 && path.compare(path.size() - 4, 4, ".mp4") == 0;
    // MP4 normally puts its sample table after the samples, where the cut below would remove it;
    // faststart moves it to the front.
    if (shape.samplesCut && mp4)
        av_dict_set(&options, "movflags", "faststart", 0);
    const bool started =
        avio_open(&out.format->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0 && avformat_write_header(out.format, &options) >= 0;
    // avformat_write_header leaves the options it did not use in the dictionary, so it is freed on
    // success and failure alike.
    av_dict_free(&options);
    if (!started)
        return false;

    AVFrame* frame = av_frame_alloc();
    bool written = frame != nullptr;
    for (int index = 0; written && index < shape.frames; ++index) {
        // The format and size are set again for each picture because av_frame_unref resets them.
        // The new buffer matters too, as the encoder may still hold the last one.
        frame->format = AV_PIX_FMT_YUV420P;
        frame->width = shape.width;
        frame->height = shape.height;
        written = av_frame_get_buffer(frame, 0) >= 0;
        if (!written)
            break;
        // A gradient across, a colour down, and a brightness that moves with the frame number.
        for (int y = 0; y < shape.height; ++y)
            for (int x = 0; x < shape.width; ++x)
                frame->data[0][y * frame->linesize[0] + x] =
                    static_cast<std::uint8_t>(16 + (x * 150 / shape.width + index * 7) % 220);
        // The colour planes have half the width and height. For a height of 48, row 23 gets 64 +
        // 122 = 186 in the first and 192 - 122 = 70 in the second.
        for (int y = 0; y < shape.height / 2; ++y) {
            std::memset(frame->data[1] + y * frame->linesize[1], 64 + y * 128 / (shape.height / 2), shape.width / 2);
            std::memset(frame->data[2] + y * frame->linesize[2], 192 - y * 128 / (shape.height / 2), shape.width / 2);
        }
        frame->pts = index;
        written = out.Send(out.video, out.videoStream, frame);
        av_frame_unref(frame);
    }
    // The sound goes out in blocks of 800 samples, the last one shorter: 0.25 s is 2000 samples,
    // sent as 800, 800 and 400.
    const int totalSamples = static_cast<int>(shape.soundSeconds * 8000);
    for (int start = 0; written && start < totalSamples; start += 800) {
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = 8000;
        av_channel_layout_default(&frame->ch_layout, 1);
        frame->nb_samples = std::min(800, totalSamples - start);
        written = av_frame_get_buffer(frame, 0) >= 0;
        if (!written)
            break;
        // A square wave that changes sign every 10 samples, 400 Hz at this rate. Counting from
        // start keeps it continuous across blocks.
        auto* samples = reinterpret_cast<std::int16_t*>(frame->data[0]);
        for (int i = 0; i < frame->nb_samples; ++i)
            samples[i] = static_cast<std::int16_t>(((start + i) / 10) % 2 ? 3000 : -3000);
        frame->pts = start;
        written = out.Send(out.audio, out.audioStream, frame);
        av_frame_unref(frame);
    }
    av_frame_free(&frame);
    // Encoders may hold frames back, so each one in use is flushed before the trailer closes the
    // container.
    if (written && out.video)
        written = out.Send(out.video, out.videoStream, nullptr);
    if (written && out.audio)
        written = out.Send(out.audio, out.audioStream, nullptr);
    if (!written || av_write_trailer(out.format) < 0)
        return false;
    if (!shape.samplesCut)
        return true;
    // Closing writes out what is still buffered, so the read below sees the whole file. It also
    // nulls the pointer, which keeps the destructor from closing it again.
    avio_closep(&out.format->pb);
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Where the samples start: MP4's media data box, AVI's movie list, Matroska's first cluster.
    for (const std::string& marker : {std::string("mdat"), std::string("movi"), std::string("\x1F\x43\xB6\x75")}) {
        const std::size_t samples = bytes.find(marker);
        if (samples != std::string::npos) {
            // The marker itself stays: found at offset 1000, "mdat" leaves a file of 1004 bytes.
            std::filesystem::resize_file(path, samples + marker.size());
            return true;
        }
    }
    // A file with none of the markers counts as a failure and is left uncut.
    return false;
}
