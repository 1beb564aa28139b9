/*
 * Turns a video file or address into two bounded queues, pictures and sound, filled by one worker
 * thread and emptied by the owner. The worker fetches if needed, opens the input, then loops: wait
 * for room, read a packet, decode, convert, queue. Both sides meet only in a mutex-guarded shared
 * state whose single condition variable signals both ways: new data to the owner, freed room, a
 * seek or a stop to the worker. A seek raises a generation number, and whatever the worker decoded
 * under an earlier number is dropped when it tries to queue it.
 */
#include "engine/render/VideoDecoder.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/base/Log.h"
#include "engine/platform/FFmpegLibrary.h"
#include "engine/platform/HttpClient.h"

namespace engine {
namespace {

// Stands for "no time yet". Being below every real time, it makes tests such as `lastFramePts > t`
// fail until something has been queued.
constexpr double kNone = -std::numeric_limits<double>::infinity();
// The cache of fetched videos is pruned, oldest first, past this size.
constexpr uintmax_t kCacheBytes = uintmax_t(64) << 20;
constexpr int kMaxSide = 4096;

// Called only once the worker found the libraries loaded.
const FFmpegLibrary& ff() {
    return *FFmpegLibrary::get();
}

// The buffer in here holds the 16 hex digits of a 64-bit value and the closing zero, so names have
// a fixed length and no character a file system could refuse.
std::string hexHash(const std::string& text) {
    // FNV-1a: a stable file name per address (not a secret, only a name).
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", (unsigned long long)h);
    return buf;
}

// Sorting the time and path pairs puts the oldest write first. The file to keep counts towards the
// total but is skipped, so the folder may stay above the limit when that file alone is large. With
// files of 30, 30 and 10 MiB, oldest first, the total of 70 exceeds 64; removing the first leaves
// 40 and the loop stops.
void pruneCache(const std::string& folder, const std::string& keep) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    uintmax_t total = 0;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        total += entry.file_size(ec);
        files.emplace_back(entry.last_write_time(ec), entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const auto& [when, path] : files) {
        if (total <= kCacheBytes)
            break;
        if (path.string() == keep)
            continue;
        // A failed size query returns the largest uintmax_t, so the min keeps the unsigned total
        // from wrapping below zero.
        total -= std::min(total, uintmax_t(fs::file_size(path, ec)));
        fs::remove(path, ec);
    }
}

}  // namespace

// Co-owned by the decoder and its worker's thread, so it outlives whichever ends first. The mutex
// guards each field, and a change the other side may be waiting for is followed by a notify on
// `changed`.
struct VideoDecoder::Shared {
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool stop = false;
    bool downloading = false;
    Status status = Status::OPENING;
    std::string error;
    double duration = 0;
    int width = 0, height = 0;
    bool sound = false;
    std::deque<std::shared_ptr<const Frame>> frames;
    std::deque<Sound> sounds;
    double soundQueued = 0;  // seconds of sound in `sounds`
    double lastFramePts = kNone;
    double lastSoundEnd = kNone;
    bool eof = false;
    double endTime = 0;
    // Raised by each seek. The worker carries the number it started a packet with and compares it
    // under the lock before queueing, which keeps pictures from before a seek out of the cleared
    // queues.
    uint64_t generation = 0;
    bool seekPending = false;
    double seekTarget = 0;

    // Keeps the first reason and ignores later ones. It takes the mutex itself, so a caller must
    // not already hold it.
    void fail(const std::string& why) {
        std::lock_guard<std::mutex> lock(mutex);
        if (status != Status::FAILED) {
            status = Status::FAILED;
            error = why;
        }
        changed.notify_all();
    }
};

// Everything of FFmpeg lives here, on the worker thread.
class VideoDecoder::Worker {
  public:
    Worker(Options options, std::shared_ptr<Shared> shared) : o_(std::move(options)), s_(std::move(shared)) {}
    // Runs after a partly failed open too: these FFmpeg release functions accept pointers that are
    // still null. The scaled picture is one allocation, so freeing its first plane frees it all.
    ~Worker() {
        ff().av_frame_free(&frame_);
        ff().av_frame_free(&held_);
        ff().av_packet_free(&packet_);
        ff().sws_freeContext(sws_);
        ff().av_freep(&scaled_[0]);
        ff().swr_free(&swr_);
        ff().avcodec_free_context(&video_);
        ff().avcodec_free_context(&audio_);
        ff().avformat_close_input(&format_);
    }

    void run() {
        std::string path = o_.path;
        if (!o_.url.empty() && !fetch(path))
            return;
        if (!open(path))
            return;
        // The start position goes through the same path as a later seek, so the first picture
        // queued is the latest one at or before it rather than the key frame the reader lands on.
        if (o_.start > 0)
            startSeek(o_.start, currentGeneration());
        loop();
    }

  private:
    bool stopping() {
        std::lock_guard<std::mutex> lock(s_->mutex);
        return s_->stop;
    }
    uint64_t currentGeneration() {
        std::lock_guard<std::mutex> lock(s_->mutex);
        return s_->generation;
    }

    // Replaces `path` with the cached file's name, downloading only when no non-empty file is
    // there. The name depends on the address alone, so a picture changed behind the same address
    // is not noticed while the cached file exists. The folder is joined without a separator and so
    // has to end in one.
    bool fetch(std::string& path) {
        path = o_.cacheFolder + hexHash(o_.url) + ".video";
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec) && std::filesystem::file_size(path, ec) > 0)
            return true;
        {
            std::lock_guard<std::mutex> lock(s_->mutex);
            // The destructor reads this flag to choose between joining the thread and letting it
            // go, so it must be true only around the blocking request.
            s_->downloading = true;
        }
        HttpRequest request;
        request.method = HttpMethod::Get;
        request.url = o_.url;
        request.tag = "video";
        HttpResponse response = HttpClient::shared()->sendImmediate(request);
        {
            std::lock_guard<std::mutex> lock(s_->mutex);
            s_->downloading = false;
            // The decoder may have been destroyed during the request; in that case nothing is
            // written to the cache and no failure is reported.
            if (s_->stop)
                return false;
        }
        if (!response.succeeded || response.statusCode != 200 || response.body.empty()) {
            s_->fail(response.tooLarge ? "the video is larger than the download limit"
                     : response.succeeded
                         ? "the video address answered " + std::to_string(response.statusCode)
                         : "the video could not be fetched: " + response.errorText);
            return false;
        }
        std::filesystem::create_directories(o_.cacheFolder, ec);
        // The body is written under another name because any non-empty file at `path` counts as a
        // complete video on the next open. The inner block closes the stream before the rename.
        const std::string temp = path + ".part";
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out.write(response.body.data(), std::streamsize(response.body.size()));
            if (!out) {
                s_->fail("the video could not be stored in the cache");
                return false;
            }
        }
        std::filesystem::rename(temp, path, ec);
        if (ec) {
            std::filesystem::remove(temp, ec);
            s_->fail("the video could not be stored in the cache");
            return false;
        }
        pruneCache(o_.cacheFolder, path);
        return true;
    }

    // Returns an opened decoder that the caller owns, or null when there is no decoder for the
    // stream or it refuses the parameters. Freeing the context is also correct when its allocation
    // failed.
    AVCodecContext* openCodec(int index) {
        const AVStream* st = format_->streams[index];
        const AVCodec* codec = ff().avcodec_find_decoder(st->codecpar->codec_id);
        if (!codec)
            return nullptr;
        AVCodecContext* ctx = ff().avcodec_alloc_context3(codec);
        if (!ctx || ff().avcodec_parameters_to_context(ctx, st->codecpar) < 0 ||
            ff().avcodec_open2(ctx, codec, nullptr) < 0) {
            ff().avcodec_free_context(&ctx);
            return nullptr;
        }
        return ctx;
    }

    // A file shorter than 12 bytes gives a shorter string and an unreadable one an empty string;
    // containerOf copes with both.
    static std::string headOf(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        char head[12] = {};
        in.read(head, sizeof head);
        return std::string(head, size_t(std::max<std::streamsize>(0, in.gcount())));
    }

    bool openInput(const std::string& path) {
        if (const char* name = containerOf(headOf(path))) {
            if (const AVInputFormat* format = ff().av_find_input_format(name)) {
                if (ff().avformat_open_input(&format_, path.c_str(), format, nullptr) >= 0)
                    return true;
                format_ = nullptr;  // closed by the failed open; every reader gets its turn below
            }
        }
        return ff().avformat_open_input(&format_, path.c_str(), nullptr, nullptr) >= 0;
    }

    // Publishes READY last, in the same locked block as the sizes, length and sound flag, so an
    // owner that sees READY also sees those values complete. A missing or undecodable picture
    // fails the video, while a sound problem only turns the sound off.
    bool open(const std::string& path) {
        if (!openInput(path)) {
            s_->fail("the video file cannot be read");
            return false;
        }
        if (ff().avformat_find_stream_info(format_, nullptr) < 0) {
            s_->fail("the video file is damaged");
            return false;
        }
        videoIndex_ = ff().av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        if (videoIndex_ < 0) {
            s_->fail("the file has no picture");
            return false;
        }
        video_ = openCodec(videoIndex_);
        // fitPicture divides by both sides, so a picture without a size must be turned away before
        // it runs.
        if (!video_ || video_->width <= 0 || video_->height <= 0) {
            s_->fail("the video's picture cannot be decoded");
            return false;
        }
        if (o_.wantSound) {
            audioIndex_ = ff().av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, nullptr, 0);
            if (audioIndex_ >= 0 && !(audio_ = openCodec(audioIndex_)))
                audioIndex_ = -1;  // a picture without its sound still plays
            // With the index at -1 no packet matches the sound stream any more, so onSound never
            // runs with a resampler that was not set up.
            if (audio_ && !openResampler())
                audioIndex_ = -1;
        }
        frame_ = ff().av_frame_alloc();
        held_ = ff().av_frame_alloc();
        packet_ = ff().av_packet_alloc();
        if (!frame_ || !held_ || !packet_) {
            s_->fail("out of memory");
            return false;
        }
        // Time 0 is the first picture; the sound keeps its place relative to it.
        const AVStream* first = format_->streams[videoIndex_];
        // With a start stamp of 9000 in units of 1/90000 s the origin is 0.1 s, so a sound stamped
        // 0.15 s comes out at 0.05 s. Both streams subtract the same origin, which keeps them in
        // step.
        if (first->start_time != AV_NOPTS_VALUE)
            origin_ = double(first->start_time) * av_q2d(first->time_base);
        else if (format_->start_time != AV_NOPTS_VALUE)
            origin_ = double(format_->start_time) / AV_TIME_BASE;
        const AVStream* vs = format_->streams[videoIndex_];
        AVRational rate = ff().av_guess_frame_rate(format_, const_cast<AVStream*>(vs), nullptr);
        // The length of one picture, used where stamps are missing and for the end of the last
        // picture. A rate of 30000/1001 gives about 0.0334 s; an unknown rate counts as 25 a
        // second.
        frameSeconds_ = rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 25;
        fitPicture();
        std::lock_guard<std::mutex> lock(s_->mutex);
        s_->duration = format_->duration > 0 ? double(format_->duration) / AV_TIME_BASE : 0.0;
        s_->width = outWidth_;
        s_->height = outHeight_;
        s_->sound = audioIndex_ >= 0;
        s_->status = Status::READY;
        s_->changed.notify_all();
        return true;
    }

    // Converts whatever the decoder delivers into interleaved 16-bit samples at the requested rate
    // and channel count. onSound relies on the interleaving when it passes a single output plane.
    bool openResampler() {
        AVChannelLayout out;
        ff().av_channel_layout_default(&out, std::max(1, o_.sound.channels));
        int rc = ff().swr_alloc_set_opts2(&swr_, &out, AV_SAMPLE_FMT_S16, o_.sound.rate, &audio_->ch_layout,
                                          audio_->sample_fmt, audio_->sample_rate, 0, nullptr);
        ff().av_channel_layout_uninit(&out);
        return rc >= 0 && ff().swr_init(swr_) >= 0;
    }

    // Fixes the output size once for the whole video. The width is first stretched by the pixel
    // shape: 720x576 with pixels of 16/15 is treated as 768x576. A box side of zero means the
    // picture's own size. With the aspect kept, 1920x1080 in a 640x640 box scales by min(0.333,
    // 0.593) and becomes 640x360.
    void fitPicture() {
        double w = video_->width, h = video_->height;
        AVRational sar = ff().av_guess_sample_aspect_ratio(format_, format_->streams[videoIndex_], nullptr);
        if (sar.num > 0 && sar.den > 0)
            w *= av_q2d(sar);
        int bw = std::clamp(o_.boxWidth > 0 ? o_.boxWidth : int(w), 2, kMaxSide);
        int bh = std::clamp(o_.boxHeight > 0 ? o_.boxHeight : int(h), 2, kMaxSide);
        if (o_.keepAspect) {
            double scale = std::min(bw / w, bh / h);
            bw = std::max(2, int(std::lround(w * scale)));
            bh = std::max(2, int(std::lround(h * scale)));
        }
        outWidth_ = bw;
        outHeight_ = bh;
    }

    // Waits for room in the queues, a seek or the stop; false when stopping.
    bool waitForWork(uint64_t& generation) {
        std::unique_lock<std::mutex> lock(s_->mutex);
        // Both queues need room before another packet is read, because packets of the two streams
        // come mixed and the next one may belong to either. At the end of the file the worker
        // sleeps here until a seek or a stop.
        s_->changed.wait(lock, [&] {
            return s_->stop || s_->seekPending ||
                   (!s_->eof && s_->frames.size() < kFramesAhead && s_->soundQueued < kSoundAhead);
        });
        if (s_->stop)
            return false;
        if (s_->seekPending) {
            s_->seekPending = false;
            const double target = s_->seekTarget;
            // Target and generation are read under one lock so they belong to the same seek. The
            // lock is released before the slow file work; a further seek arriving meanwhile sets
            // the pending flag again and is handled on the next round.
            generation = s_->generation;
            lock.unlock();
            startSeek(target, generation);
            return true;
        }
        generation = s_->generation;
        return true;
    }

    // The reader lands at or before the target, usually on an earlier key frame, and onPicture and
    // onSound discard what lies between. Flushing the decoders drops pictures left from the old
    // position and also makes them accept packets again after the draining at the end of the file.
    void startSeek(double target, uint64_t /*generation*/) {
        const int64_t ts = int64_t((target + origin_) * AV_TIME_BASE);
        ff().av_seek_frame(format_, -1, ts, AVSEEK_FLAG_BACKWARD);
        ff().avcodec_flush_buffers(video_);
        if (audio_)
            ff().avcodec_flush_buffers(audio_);
        target_ = target;
        soundFloor_ = target;
        holding_ = false;
        ff().av_frame_unref(held_);
    }

    void loop() {
        uint64_t generation = currentGeneration();
        while (waitForWork(generation)) {
            int rc = ff().av_read_frame(format_, packet_);
            if (rc < 0) {
                // The end (or a read failure, which ends the file just the same): drain both decoders.
                decodePacket(video_, nullptr, generation);
                if (audio_)
                    decodePacket(audio_, nullptr, generation);
                // If a seek came in while draining, finish leaves the end flag alone, and the next
                // wait picks up the pending seek instead of sleeping.
                finish(generation);
                continue;
            }
            if (packet_->stream_index == videoIndex_)
                decodePacket(video_, packet_, generation);
            else if (audio_ && packet_->stream_index == audioIndex_)
                decodePacket(audio_, packet_, generation);
            ff().av_packet_unref(packet_);
        }
    }

    // One packet may yield no frame or several, so frames are received until the decoder has none
    // ready. A refused packet is counted and skipped, letting playback go on past local damage. A
    // null packet asks for the frames the decoder still holds back.
    void decodePacket(AVCodecContext* ctx, const AVPacket* packet, uint64_t generation) {
        if (ff().avcodec_send_packet(ctx, packet) < 0 && packet) {
            ++badPackets_;
            return;
        }
        while (ff().avcodec_receive_frame(ctx, frame_) >= 0) {
            if (ctx == video_)
                onPicture(generation);
            else
                onSound(generation);
            ff().av_frame_unref(frame_);
        }
    }

    double ptsOf(const AVFrame* f, int stream) const {
        int64_t ts = f->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            return kNone;
        return double(ts) * av_q2d(format_->streams[stream]->time_base) - origin_;
    }

    std::shared_ptr<Frame> convert(AVFrame* f, double pts) {
        // The cached scaler is rebuilt only when the source size or format changes in mid-stream.
        // The output size stays fixed, so the aligned buffer below is allocated once and reused
        // for every picture.
        sws_ =
            ff().sws_getCachedContext(sws_, f->width, f->height, AVPixelFormat(f->format), outWidth_,
                                      outHeight_, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws_)
            return nullptr;
        // The scaler's vector code writes whole blocks: it gets a padded, aligned picture of its own,
        // copied row by row into the exact one.
        if (!scaled_[0] &&
            ff().av_image_alloc(scaled_, scaledStride_, outWidth_, outHeight_, AV_PIX_FMT_RGBA, 64) < 0)
            return nullptr;
        if (ff().sws_scale(sws_, f->data, f->linesize, 0, f->height, scaled_, scaledStride_) != outHeight_)
            return nullptr;
        Image image;
        if (!image.initWithColor(outWidth_, outHeight_, Color4B(0, 0, 0, 255)))
            return nullptr;
        const size_t row = size_t(outWidth_) * 4;
        // The aligned rows can be longer than the image's: 30 pixels take 120 bytes, but with
        // 64-byte alignment the stride is 128. One copy of the whole block would therefore shear
        // the picture.
        for (int y = 0; y < outHeight_; ++y)
            std::memcpy(image.getData() + size_t(y) * row, scaled_[0] + size_t(y) * size_t(scaledStride_[0]),
                        row);
        auto out = std::make_shared<Frame>();
        out->pts = pts;
        out->picture = Texture::create(std::move(image));
        return out;
    }

    void push(std::shared_ptr<Frame> frame, uint64_t generation) {
        if (!frame)
            return;
        std::lock_guard<std::mutex> lock(s_->mutex);
        // seek() raises the number and clears the queues under this same mutex, so an outdated
        // frame is either cleared there or refused here.
        if (generation != s_->generation)
            return;
        s_->lastFramePts = frame->pts;
        s_->frames.push_back(std::move(frame));
        s_->changed.notify_all();
    }

    void onPicture(uint64_t generation) {
        double pts = ptsOf(frame_, videoIndex_);
        // A picture without a stamp follows the previous one by one frame length, and the very
        // first gets 0.
        if (pts == kNone)
            pts = lastPicture_ == kNone ? 0.0 : lastPicture_ + frameSeconds_;
        lastPicture_ = pts;
        ++pictures_;
        lastPictureEnd_ = std::max(lastPictureEnd_, pts + frameSeconds_);
        if (target_ > 0) {
            // After a seek: hold the latest frame at or before the target, show it once the next one
            // is past it.
            if (pts <= target_ + 1e-6) {
                // Seeking to 10.0 at 25 pictures a second, 9.96 is held, then replaced by 10.00;
                // when 10.04 arrives, 10.00 is queued and 10.04 after it. Holding takes only a
                // reference to the decoded data, so the skipped pictures are never scaled.
                ff().av_frame_unref(held_);
                ff().av_frame_ref(held_, frame_);
                heldPts_ = pts;
                holding_ = true;
                return;
            }
            releaseHeld(generation);
        }
        push(convert(frame_, pts), generation);
    }

    // Ends the search for the seek's target. finish calls it as well, so a seek beyond the last
    // picture still shows that last picture.
    void releaseHeld(uint64_t generation) {
        target_ = 0;
        if (holding_) {
            push(convert(held_, heldPts_), generation);
            ff().av_frame_unref(held_);
            holding_ = false;
        }
    }

    void onSound(uint64_t generation) {
        double pts = ptsOf(frame_, audioIndex_);
        if (pts == kNone)
            pts = nextSound_;
        const int channels = std::max(1, o_.sound.channels);
        // This is an upper bound that includes samples the resampler kept from earlier calls, so
        // the buffer is sized for it first and cut to the real count afterwards.
        int room = ff().swr_get_out_samples(swr_, frame_->nb_samples);
        if (room <= 0)
            return;
        Sound sound;
        sound.samples.resize(size_t(room) * size_t(channels));
        uint8_t* out[1] = {reinterpret_cast<uint8_t*>(sound.samples.data())};
        int got = ff().swr_convert(swr_, out, room, const_cast<const uint8_t**>(frame_->extended_data),
                                   frame_->nb_samples);
        if (got <= 0)
            return;
        sound.samples.resize(size_t(got) * size_t(channels));
        const double seconds = double(got) / o_.sound.rate;
        sound.pts = pts;
        nextSound_ = pts + seconds;
        lastSoundEnd_ = std::max(lastSoundEnd_, pts + seconds);
        if (soundFloor_ > 0) {
            // Sound before a seek's target is not played.
            if (pts + seconds <= soundFloor_)
                return;
            if (pts < soundFloor_) {
                // Rounding to whole sample frames before multiplying by the channels keeps the
                // channels in their order. For a chunk starting at 9.99 s with the floor at 10 s,
                // 48000 Hz and two channels, 480 frames or 960 values are removed.
                size_t skip = size_t(std::lround((soundFloor_ - pts) * o_.sound.rate)) * size_t(channels);
                skip = std::min(skip, sound.samples.size());
                sound.samples.erase(sound.samples.begin(), sound.samples.begin() + long(skip));
                sound.pts = soundFloor_;
            }
            soundFloor_ = 0;
        }
        std::lock_guard<std::mutex> lock(s_->mutex);
        if (generation != s_->generation)
            return;
        s_->lastSoundEnd = sound.pts + double(sound.samples.size() / size_t(channels)) / o_.sound.rate;
        s_->soundQueued += double(sound.samples.size() / size_t(channels)) / o_.sound.rate;
        s_->sounds.push_back(std::move(sound));
        s_->changed.notify_all();
    }

    // Judges the whole file, then marks the end. The picture count and the latest picture end run
    // over all seeks, so jumping back does not make a file look short. fail() locks for itself and
    // so is called before the mutex is taken.
    void finish(uint64_t generation) {
        releaseHeld(generation);
        std::string problem;
        const double declared = format_->duration > 0 ? double(format_->duration) / AV_TIME_BASE : 0.0;
        if (pictures_ == 0)
            problem = "the video has no decodable picture";
        else if (declared > 0 && lastPictureEnd_ < declared - std::max(0.5, declared * 0.05))
            problem = "the video file ends early (damaged or cut short)";
        if (!problem.empty()) {
            s_->fail(problem);
            std::lock_guard<std::mutex> lock(s_->mutex);
            s_->eof = true;
            return;
        }
        std::lock_guard<std::mutex> lock(s_->mutex);
        if (generation != s_->generation)
            return;
        s_->eof = true;
        s_->endTime = std::max(lastPictureEnd_, audio_ ? lastSoundEnd_ : 0.0);
        s_->changed.notify_all();
    }

    Options o_;
    std::shared_ptr<Shared> s_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    SwsContext* sws_ = nullptr;
    uint8_t* scaled_[4] = {nullptr, nullptr, nullptr, nullptr};
    int scaledStride_[4] = {0, 0, 0, 0};
    SwrContext* swr_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFrame* held_ = nullptr;
    AVPacket* packet_ = nullptr;
    int videoIndex_ = -1, audioIndex_ = -1;
    int outWidth_ = 0, outHeight_ = 0;
    double origin_ = 0;
    double frameSeconds_ = 0.04;
    // Zero means no seek is being completed, so a seek to the very start holds nothing and queues
    // pictures from the first one on.
    double target_ = 0;
    double soundFloor_ = 0;
    bool holding_ = false;
    double heldPts_ = 0;
    double lastPicture_ = kNone;
    double lastPictureEnd_ = 0;
    double lastSoundEnd_ = 0;
    double nextSound_ = 0;
    long pictures_ = 0;
    long badPackets_ = 0;
};

const char* VideoDecoder::containerOf(const std::string& head) {
    static const char kEbml[] = "\x1a\x45\xdf\xa3";
    // The length is given explicitly, and a head shorter than four bytes simply compares unequal.
    if (head.compare(0, 4, kEbml, 4) == 0)
        return "matroska";
    // An ISO media file opens with a box: a 32-bit size, then its type.
    if (head.size() >= 8) {
        // The type sits after the four size bytes: a file beginning with the bytes 0, 0, 0, 24 and
        // then "ftyp" gives "mov".
        const std::string type = head.substr(4, 4);
        for (const char* box : {"ftyp", "moov", "mdat", "free", "wide", "skip"})
            if (type == box)
                return "mov";
    }
    return nullptr;
}

VideoDecoder::VideoDecoder(Options options) : shared_(std::make_shared<Shared>()) {
    auto shared = shared_;
    // The thread captures the shared state and not `this`, which is what allows it to run on after
    // the decoder is gone. The worker is a local here, so its FFmpeg objects are released on the
    // thread that used them.
    thread_ = std::thread([options = std::move(options), shared]() mutable {
        // The libraries load with the first video, on its worker.
        if (!FFmpegLibrary::get()) {
            shared->fail("the video libraries cannot be loaded");
            return;
        }
        // A bad file is reported once through the engine's log, not line by line by the libraries.
        static std::once_flag quiet;
        std::call_once(quiet, [] { ff().av_log_set_level(AV_LOG_FATAL); });
        Worker worker(std::move(options), shared);
        worker.run();
    });
}

VideoDecoder::~VideoDecoder() {
    bool downloading = false;
    {
        std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stop = true;
        downloading = shared_->downloading;
        // Wakes a worker sleeping on full queues or at the end of the file; without it the join
        // below would wait forever.
        shared_->changed.notify_all();
    }
    if (!thread_.joinable())
        return;
    // A download cannot be interrupted: its thread finishes it (bounded by the client's time-outs),
    // sees the stop and ends without touching anything but the shared state it co-owns.
    if (downloading)
        thread_.detach();
    else
        thread_.join();
}

VideoDecoder::Status VideoDecoder::status() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->status;
}

std::string VideoDecoder::error() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->error;
}

double VideoDecoder::duration() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->duration;
}

int VideoDecoder::pictureWidth() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->width;
}

int VideoDecoder::pictureHeight() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->height;
}

bool VideoDecoder::hasSound() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->sound;
}

// With pictures at 0.00, 0.04, 0.08 and 0.12 queued, asking for 0.10 returns 0.08, drops the two
// before it and leaves 0.12. The small tolerance keeps rounding from delaying a picture due
// exactly at t. Null means the caller should keep showing what it has.
std::shared_ptr<const VideoDecoder::Frame> VideoDecoder::takeFrame(double t) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    std::shared_ptr<const Frame> latest;
    auto& q = shared_->frames;
    while (!q.empty() && q.front()->pts <= t + 1e-6) {
        latest = std::move(q.front());
        q.pop_front();
    }
    if (latest)
        shared_->changed.notify_all();
    return latest;
}

// Chunks are handed over whole, so the last one may reach past t.
std::vector<VideoDecoder::Sound> VideoDecoder::takeSound(double t) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    std::vector<Sound> out;
    auto& q = shared_->sounds;
    while (!q.empty() && q.front().pts < t) {
        out.push_back(std::move(q.front()));
        q.pop_front();
    }
    if (!out.empty()) {
        if (q.empty())
            shared_->soundQueued = 0;
        else
            shared_->soundQueued = std::max(0.0, shared_->lastSoundEnd - q.front().pts);
        shared_->changed.notify_all();
    }
    return out;
}

bool VideoDecoder::finished() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->eof && shared_->frames.empty() && shared_->sounds.empty();
}

double VideoDecoder::endTime() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->eof ? shared_->endTime : 0.0;
}

// Returns at once; the worker does the seeking. The number, the target and the emptied queues
// change under one lock, and resetting the last times stops waitFor from accepting data from the
// old position. Clearing the end flag lets a video that had ended play again.
void VideoDecoder::seek(double t) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->generation;
    shared_->seekPending = true;
    shared_->seekTarget = std::max(0.0, t);
    shared_->frames.clear();
    shared_->sounds.clear();
    shared_->soundQueued = 0;
    shared_->lastFramePts = kNone;
    shared_->lastSoundEnd = kNone;
    shared_->eof = false;
    shared_->changed.notify_all();
}

bool VideoDecoder::waitFor(double t, double soundUntil, double seconds) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    const Shared& s = *shared_;
    auto done = [&] {
        if (s.stop || s.status == Status::FAILED || s.eof)
            return true;
        // A picture later than t must have been queued, since only then is it certain that no
        // better picture for t is still to come.
        return s.status == Status::READY && !s.seekPending && s.lastFramePts > t &&
               (!s.sound || s.lastSoundEnd >= soundUntil);
    };
    // With a queue full the worker reads nothing more, so waiting on would only run into the time
    // limit. This happens, for example, when four pictures are queued before the sound has reached
    // `soundUntil`.
    auto full = [&] {
        return s.status == Status::READY && !s.seekPending &&
               (s.frames.size() >= kFramesAhead || s.soundQueued >= kSoundAhead);
    };
    if (!shared_->changed.wait_for(lock, std::chrono::duration<double>(seconds),
                                   [&] { return done() || full(); }))
        return true;  // gave up waiting
    // Both conditions can hold at once, and then being done wins. True also covers failure and the
    // end of the file, so the caller has to look at the status to tell them apart.
    return done();
}

}  // namespace engine
