#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/render/Texture.h"

namespace engine {

// Decodes one video (FFmpeg) on a worker thread, a bounded few frames and a second or two of sound
// ahead of what was taken, so memory stays flat whatever the video's length. Pictures come out as
// RGBA at the size asked for (fitted with its aspect kept when asked), sound as interleaved 16-bit
// samples in the audio service's stream format. An https source is first fetched through the
// process-wide HttpClient (its CA, time-outs and download limit) into a cache folder.
//
// Every method is for the thread that owns the decoder; the worker only fills the queues. Times are
// seconds from the start of the video.
class VideoDecoder {
  public:
    struct Options {
        std::string path;  // a local file, or
        std::string url;   // an https address, fetched into cacheFolder first
        std::string cacheFolder;
        int boxWidth = 0, boxHeight = 0;  // the picture area, pixels
        bool keepAspect = false;          // fit the picture into the area instead of filling it
        bool wantSound = true;
        Audio::StreamFormat sound;
        double start = 0;  // where decoding begins
    };
    struct Frame {
        double pts = 0;
        std::shared_ptr<const Texture> picture;  // RGBA, made on the worker
    };
    struct Sound {
        double pts = 0;
        std::vector<int16_t> samples;
    };
    enum class Status { OPENING, READY, FAILED };

    static constexpr size_t kFramesAhead = 4;
    static constexpr double kSoundAhead = 1.5;

    // The container a file's first bytes name, as the libraries call its reader: "matroska" (also
    // WebM) or "mov" (also MP4), else null (every reader is asked). Opening with the one named runs
    // only its reader's code, not each of the hundreds of probes the libraries have.
    static const char* containerOf(const std::string& head);

    explicit VideoDecoder(Options options);
    // Stops the worker; one still waiting for a download is left to finish on its own.
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    Status status() const;
    std::string error() const;
    // Known once READY: the container's length (0 when it names none), the picture size, whether
    // there is sound.
    double duration() const;
    int pictureWidth() const;
    int pictureHeight() const;
    bool hasSound() const;

    // The latest decoded frame with pts <= t (earlier ones are dropped), or null when none is due.
    std::shared_ptr<const Frame> takeFrame(double t);
    // The sound chunks that start before t, in order.
    std::vector<Sound> takeSound(double t);
    // Decoding went past the last packet and everything decoded was taken.
    bool finished() const;
    // The end of the last frame or sample, once the end of the file was reached; else 0.
    double endTime() const;
    // Restarts decoding at t: the next frame taken is the latest with pts <= t.
    void seek(double t);
    // Blocks (at most `seconds` of wall time) until the frame for t and the sound up to `soundUntil`
    // are decoded, or the end was reached, or decoding failed: then true. False when it stopped
    // early because the queues are full: take from them and wait again. For runs on a test clock.
    bool waitFor(double t, double soundUntil, double seconds);

  private:
    struct Shared;
    class Worker;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace engine
