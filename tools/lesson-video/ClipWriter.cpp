/*
 * Encodes RGBA pictures and interleaved 16-bit sound into one media file through FFmpeg; either
 * kind may be left out. open sets up encoders, converters and the container and writes the header,
 * addFrame and addSound convert their input and pass it to encode, and finish drains the encoders
 * and writes the trailer. Timestamps come purely from counting the frames and samples handed in,
 * so picture and sound stay in step only if the caller adds matching amounts of both. Failures
 * return false, and error_ holds the reason.
 */
#include "tools/lesson-video/ClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace lessonvideo {

ClipWriter::~ClipWriter() {
    // Closes a file that was begun but not finished. The trailer still writes through pb, and pb
    // belongs to out_, so the order is trailer, close, free.
    if (out_ && headerWritten_ && !finished_)
        av_write_trailer(out_);
    if (out_ && !(out_->oformat->flags & AVFMT_NOFILE))
        avio_closep(&out_->pb);
    avformat_free_context(out_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    av_frame_free(&picture_);
    av_frame_free(&sound_);
    av_packet_free(&packet_);
    sws_freeContext(sws_);
    swr_free(&swr_);
}

bool ClipWriter::fail(const std::string& why) {
    // The first reason is kept, so that failures following from it do not hide it.
    if (error_.empty())
        error_ = why;
    return false;
}

bool ClipWriter::addStream(const std::string& codecName, bool video) {
    const AVCodec* codec = avcodec_find_encoder_by_name(codecName.c_str());
    if (!codec)
        return fail("no encoder " + codecName);
    AVStream* stream = avformat_new_stream(out_, nullptr);
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!stream || !ctx)
        return fail("out of memory");
    if (video) {
        ctx->width = f_.width;
        ctx->height = f_.height;
        // One tick is one frame, which lets addFrame use the plain frame number as the timestamp.
        ctx->time_base = AVRational{1, f_.fps};
        ctx->framerate = AVRational{f_.fps, 1};
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
        ctx->gop_size = f_.keyFrameEvery;
        ctx->bit_rate = f_.videoBitRate;
        // These are private options of this encoder, so they are set only for it; they trade some
        // quality for speed.
        if (codecName == "libvpx") {
            av_opt_set(ctx->priv_data, "deadline", "good", 0);
            av_opt_set_int(ctx->priv_data, "cpu-used", 4, 0);
        }
    } else {
        ctx->sample_rate = f_.sampleRate;
        av_channel_layout_default(&ctx->ch_layout, f_.channels);
        // The encoder's first listed format is taken, whatever it is; the converter made in open
        // turns the 16-bit input into it.
        ctx->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
        ctx->time_base = AVRational{1, f_.sampleRate};
        ctx->bit_rate = f_.audioBitRate;
    }
    // Some containers keep the codec headers in their own header and not in the packets. The
    // encoder must know this before it is opened.
    if (out_->oformat->flags & AVFMT_GLOBALHEADER)
        ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(ctx, codec, nullptr) < 0 ||
        avcodec_parameters_from_context(stream->codecpar, ctx) < 0) {
        avcodec_free_context(&ctx);
        return fail("cannot open the encoder " + codecName);
    }
    // Only a proposal: avformat_write_header may choose another time base, which is why encode
    // rescales.
    stream->time_base = ctx->time_base;
    // The members take the context only once it is open; from here on the destructor frees it.
    if (video) {
        video_ = ctx;
        videoStream_ = stream;
    } else {
        audio_ = ctx;
        audioStream_ = stream;
    }
    return true;
}

// A width, height or sample rate of zero leaves that stream out. The streams must exist before the
// header is written, because the header describes them.
bool ClipWriter::open(const std::string& path, const ClipFormat& format) {
    f_ = format;
    if (avformat_alloc_output_context2(&out_, nullptr, nullptr, path.c_str()) < 0 || !out_)
        return fail("no container for " + path);
    if (f_.width > 0 && f_.height > 0 && !addStream(f_.videoCodec, true))
        return false;
    if (f_.sampleRate > 0 && !addStream(f_.audioCodec, false))
        return false;
    packet_ = av_packet_alloc();
    if (!packet_)
        return fail("out of memory");
    if (video_) {
        picture_ = av_frame_alloc();
        picture_->format = video_->pix_fmt;
        picture_->width = f_.width;
        picture_->height = f_.height;
        if (av_frame_get_buffer(picture_, 0) < 0)
            return fail("out of memory");
        // The size is the same on both sides, so only the pixel format changes.
        sws_ = sws_getContext(f_.width, f_.height, AV_PIX_FMT_RGBA, f_.width, f_.height, video_->pix_fmt,
                              SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!sws_)
            return fail("no picture converter");
    }
    if (audio_) {
        // A frame_size of zero means the encoder takes blocks of any length, so 1024 is used as a
        // workable one.
        blockSize_ = audio_->frame_size > 0 ? audio_->frame_size : 1024;
        sound_ = av_frame_alloc();
        sound_->format = audio_->sample_fmt;
        sound_->nb_samples = blockSize_;
        sound_->sample_rate = audio_->sample_rate;
        av_channel_layout_copy(&sound_->ch_layout, &audio_->ch_layout);
        if (av_frame_get_buffer(sound_, 0) < 0)
            return fail("out of memory");
        // Rate and channels match on both sides and only the sample format changes, so as many
        // samples come out as go in; encodeSoundBlock relies on that.
        if (swr_alloc_set_opts2(&swr_, &audio_->ch_layout, audio_->sample_fmt, audio_->sample_rate,
                                &audio_->ch_layout, AV_SAMPLE_FMT_S16, f_.sampleRate, 0, nullptr) < 0 ||
            swr_init(swr_) < 0)
            return fail("no sound converter");
    }
    // Opening truncates an existing file, so it waits until the encoders and converters are ready.
    if (!(out_->oformat->flags & AVFMT_NOFILE) && avio_open(&out_->pb, path.c_str(), AVIO_FLAG_WRITE) < 0)
        return fail("cannot write " + path);
    if (avformat_write_header(out_, nullptr) < 0)
        return fail("cannot write the header of " + path);
    headerWritten_ = true;
    return true;
}

// Sends one frame and writes every packet that is ready, which may be none or several. A null
// frame tells the encoder to give up what it still holds.
bool ClipWriter::encode(AVCodecContext* ctx, AVStream* stream, AVFrame* frame) {
    if (avcodec_send_frame(ctx, frame) < 0)
        return fail("the encoder refused a frame");
    while (true) {
        int rc = avcodec_receive_packet(ctx, packet_);
        // Both are normal ends: the encoder wants more input, or it is fully drained.
        if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
            return true;
        if (rc < 0)
            return fail("encoding failed");
        // A picture lasts one frame; with that the container's length includes the last one.
        if (ctx == video_ && packet_->duration <= 0)
            packet_->duration = 1;
        // For example, frame 3 at 25 fps becomes 120 in a container that counts milliseconds.
        av_packet_rescale_ts(packet_, ctx->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        // The call takes over the packet's data and leaves packet_ blank for the next round.
        if (av_interleaved_write_frame(out_, packet_) < 0)
            return fail("writing failed");
    }
}

// rgba must hold width * height * 4 bytes, with no gaps between the rows.
bool ClipWriter::addFrame(const uint8_t* rgba) {
    if (!video_ || !headerWritten_ || finished_)
        return fail("no picture stream open");
    // The encoder may still hold a reference to the last picture's buffer; this gives a fresh one
    // in that case, so that picture is not overwritten.
    if (av_frame_make_writable(picture_) < 0)
        return fail("out of memory");
    const uint8_t* src[1] = {rgba};
    int stride[1] = {f_.width * 4};
    sws_scale(sws_, src, stride, 0, f_.height, picture_->data, picture_->linesize);
    picture_->pts = framesWritten_++;
    return encode(video_, videoStream_, picture_);
}

// count is in samples per channel and must not exceed blockSize_, the size sound_ was allocated
// for.
bool ClipWriter::encodeSoundBlock(const int16_t* samples, int count) {
    if (av_frame_make_writable(sound_) < 0)
        return fail("out of memory");
    const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(samples)};
    sound_->nb_samples = count;
    if (swr_convert(swr_, sound_->data, count, in, count) != count)
        return fail("sound conversion failed");
    sound_->pts = samplesWritten_;
    samplesWritten_ += count;
    return encode(audio_, audioStream_, sound_);
}

// frames counts samples per channel. Whole blocks are encoded and the rest waits in pending_: with
// stereo blocks of 960, adding 1000 frames encodes 960 and keeps 40, which is 80 values.
bool ClipWriter::addSound(const int16_t* samples, size_t frames) {
    if (!audio_ || !headerWritten_ || finished_)
        return fail("no sound stream open");
    pending_.insert(pending_.end(), samples, samples + frames * size_t(f_.channels));
    const size_t block = size_t(blockSize_) * size_t(f_.channels);
    size_t done = 0;
    while (pending_.size() - done >= block) {
        if (!encodeSoundBlock(pending_.data() + done, blockSize_))
            return false;
        done += block;
    }
    // Erased once after the loop, so the remainder is moved only one time.
    pending_.erase(pending_.begin(), pending_.begin() + long(done));
    return true;
}

bool ClipWriter::finish() {
    if (!headerWritten_ || finished_)
        return fail("nothing to finish");
    if (audio_ && !pending_.empty()) {
        // The last partial block, padded with silence where the encoder takes only whole blocks.
        const unsigned caps = audio_->codec->capabilities;
        int count = int(pending_.size() / size_t(f_.channels));
        // With 40 frames left and blocks of 960, such an encoder gets 920 frames of silence added,
        // and soundSeconds counts them too.
        if (!(caps & (AV_CODEC_CAP_VARIABLE_FRAME_SIZE | AV_CODEC_CAP_SMALL_LAST_FRAME))) {
            pending_.resize(size_t(blockSize_) * size_t(f_.channels), 0);
            count = blockSize_;
        }
        if (!encodeSoundBlock(pending_.data(), count))
            return false;
        pending_.clear();
    }
    // Encoders hold frames back, so without draining both the end of the clip would be missing.
    if (video_ && !encode(video_, videoStream_, nullptr))
        return false;
    if (audio_ && !encode(audio_, audioStream_, nullptr))
        return false;
    // Set before the trailer is tried, so that the destructor does not write a second one if this
    // fails.
    finished_ = true;
    if (av_write_trailer(out_) < 0)
        return fail("cannot finish the file");
    return true;
}

double ClipWriter::videoSeconds() const {
    return f_.fps > 0 ? double(framesWritten_) / f_.fps : 0.0;
}

// Sound still waiting in pending_ is not included until finish encodes it.
double ClipWriter::soundSeconds() const {
    return f_.sampleRate > 0 ? double(samplesWritten_) / f_.sampleRate : 0.0;
}

}  // namespace lessonvideo
