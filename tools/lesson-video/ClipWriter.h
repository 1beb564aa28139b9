#pragma once
// Writes a short video file with the FFmpeg libraries: RGBA pictures at a fixed frame rate and,
// optionally, 16-bit interleaved sound. The container comes from the file name (".webm", ".mkv",
// ".mp4", ...), the codecs from the format. Used by the lesson-video tool and by tests that need a
// clip of known content.
//
//   lessonvideo::ClipFormat format;          // 540x304, 10 fps, VP8 + Vorbis
//   lessonvideo::ClipWriter clip;
//   if (!clip.open("lesson-1.webm", format)) ... clip.error() ...
//   clip.addFrame(rgba); clip.addSound(samples, frames); ... clip.finish();
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;
struct SwrContext;

namespace lessonvideo {

struct ClipFormat {
    int width = 540, height = 304;  // 0: no picture (a sound-only file)
    int fps = 10;
    int sampleRate = 22050;  // 0: no sound
    int channels = 1;
    std::string videoCodec = "libvpx";  // FFmpeg encoder names: "libvpx", "mpeg4", "ffv1", ...
    std::string audioCodec = "libvorbis";
    int64_t videoBitRate = 400000;
    int64_t audioBitRate = 48000;
    int keyFrameEvery = 30;
};

class ClipWriter {
  public:
    ClipWriter() = default;
    ~ClipWriter();
    ClipWriter(const ClipWriter&) = delete;
    ClipWriter& operator=(const ClipWriter&) = delete;

    bool open(const std::string& path, const ClipFormat& format);
    // One picture of width x height RGBA pixels, shown for 1/fps seconds.
    bool addFrame(const uint8_t* rgba);
    // `frames` sample frames of `channels` interleaved values each.
    bool addSound(const int16_t* samples, size_t frames);
    // Flushes the encoders and closes the file.
    bool finish();
    const std::string& error() const { return error_; }
    // Seconds of picture and of sound written so far.
    double videoSeconds() const;
    double soundSeconds() const;

  private:
    bool fail(const std::string& why);
    bool addStream(const std::string& codecName, bool video);
    bool encode(AVCodecContext* ctx, AVStream* stream, AVFrame* frame);
    bool encodeSoundBlock(const int16_t* samples, int count);

    ClipFormat f_;
    std::string error_;
    AVFormatContext* out_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    SwrContext* swr_ = nullptr;
    int64_t framesWritten_ = 0;
    int64_t samplesWritten_ = 0;
    int blockSize_ = 1024;
    std::vector<int16_t> pending_;  // sound waiting for a whole encoder block
    bool headerWritten_ = false;
    bool finished_ = false;
};

}  // namespace lessonvideo
