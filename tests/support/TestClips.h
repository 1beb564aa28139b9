#pragma once
// Short video files of known content, made at test time with the clip writer.
//
//   testkit::ClipSpec wanted;                 // 2 s, 10 fps, 64x36 FFV1, 8 kHz counting sound, Matroska
//   std::string path = testkit::makeClip(folder.sub("a.mkv"), wanted);
//   ... frame k is grey level testkit::clipGrey(k); sample i of the sound is testkit::clipSample(i) ...
#include <cstdint>
#include <string>

namespace testkit {

struct ClipSpec {
    double seconds = 2;
    int fps = 10;
    int width = 64, height = 36;  // 0: no picture
    int sampleRate = 8000;        // 0: no sound
    std::string videoCodec = "ffv1";
    std::string audioCodec = "pcm_s16le";
};

// Frame k is one flat grey; sound sample i counts up (and wraps), so order can be checked exactly.
inline int clipGrey(long frame) {
    return int(20 + (frame * 11) % 220);
}
inline int16_t clipSample(long i) {
    return int16_t(i % 30000);
}

// Writes the clip (the container from the name's extension) and returns its path; empty on failure
// (the failure is added to the running test).
std::string makeClip(const std::string& path, const ClipSpec& wanted = {});

// A picture-only clip of the given length, made once per process in a temporary folder.
std::string sharedClip(double seconds);

}  // namespace testkit
