/*
 * Writes short clips whose picture and sound follow from the frame and sample number, so a test
 * can work out what it should read back. makeClip feeds the clip writer frame by frame, with the
 * matching stretch of sound after each picture. sharedClip keeps the finished clips by length in a
 * folder that lasts until the process ends.
 */
#include "support/TestClips.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <mutex>
#include <vector>

#include "support/TempFolder.h"
#include "tools/lesson-video/ClipWriter.h"

namespace testkit {

std::string makeClip(const std::string& path, const ClipSpec& wanted) {
    lessonvideo::ClipFormat f;
    f.width = wanted.width;
    f.height = wanted.height;
    f.fps = wanted.fps;
    f.sampleRate = wanted.sampleRate;
    f.channels = 1;
    f.videoCodec = wanted.videoCodec;
    f.audioCodec = wanted.audioCodec;
    f.keyFrameEvery = 5;
    lessonvideo::ClipWriter clip;
    if (!clip.open(path, f)) {
        // ADD_FAILURE marks the test as failed but does not leave the function, so each error path
        // returns the empty path itself.
        ADD_FAILURE() << "cannot make " << path << ": " << clip.error();
        return {};
    }
    // With the default spec this gives 2 * 10 = 20 frames and 2 * 8000 = 16000 samples.
    const long frames = std::lround(wanted.seconds * wanted.fps);
    const long samples = wanted.sampleRate > 0 ? std::lround(wanted.seconds * wanted.sampleRate) : 0;
    // A width or height of 0 counts as 1 here, so the buffer has at least one pixel even for a
    // clip with no picture.
    std::vector<uint8_t> rgba(size_t(std::max(wanted.width, 1)) * size_t(std::max(wanted.height, 1)) * 4);
    long written = 0;
    // Runs at least once, so a clip too short for a frame can still get its sound.
    for (long k = 0; k < std::max(frames, 1L); ++k) {
        if (wanted.width > 0 && k < frames) {
            const uint8_t g = uint8_t(clipGrey(k));
            for (size_t i = 0; i < rgba.size(); i += 4) {
                rgba[i] = rgba[i + 1] = rgba[i + 2] = g;
                rgba[i + 3] = 255;
            }
            if (!clip.addFrame(rgba.data())) {
                ADD_FAILURE() << clip.error();
                return {};
            }
        }
        // The sound of this frame's span (all of it for a sound-only clip).
        const long until = wanted.width > 0 ? samples * (k + 1) / std::max(frames, 1L) : samples;
        // The end point is worked out from the total each time, so rounding does not add up and
        // the last pass ends exactly at samples. By default frame 0 takes samples 0 to 799 and
        // frame 1 takes 800 to 1599. A sound-only clip writes everything in the first pass and
        // finds empty blocks later.
        std::vector<int16_t> block;
        for (; written < until; ++written) block.push_back(clipSample(written));
        if (!block.empty() && !clip.addSound(block.data(), block.size())) {
            ADD_FAILURE() << clip.error();
            return {};
        }
    }
    if (!clip.finish()) {
        ADD_FAILURE() << clip.error();
        return {};
    }
    return path;
}

std::string sharedClip(double seconds) {
    static TempFolder folder("coinwick-clips");
    static std::map<long, std::string> made;
    static std::mutex mutex;
    // Held while the clip is made too, so two threads asking for one length do not write the same
    // file.
    std::lock_guard<std::mutex> lock(mutex);
    // Lengths are told apart by hundredths of a second: 2 s gives key 200 and "clip-200.mkv",
    // while 1.001 s and 1.004 s share key 100 and the clip made first.
    const long key = std::lround(seconds * 100);
    auto it = made.find(key);
    if (it != made.end())
        return it->second;
    ClipSpec wanted;
    wanted.seconds = seconds;
    wanted.sampleRate = 0;
    // A failed clip is stored as an empty path, so later calls for that length return empty
    // without another try.
    return made[key] = makeClip(folder.path() + "clip-" + std::to_string(key) + ".mkv", wanted);
}

}  // namespace testkit
