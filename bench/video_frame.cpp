// Decoding and converting one 540x304 video frame: the VP8 decoder and the RGBA conversion of the
// video player's decoder, on a clip made here with moving content (a still slide is cheaper). The time
// per iteration is the time of one frame; the target is under 2 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/VideoDecoder.h"
#include "support/TempFolder.h"
#include "tools/lesson-video/ClipWriter.h"

namespace {

constexpr int kW = 540, kH = 304, kFps = 10, kFrames = 100;

std::string makeClip(const std::string& path) {
    lessonvideo::ClipFormat f;
    f.width = kW;
    f.height = kH;
    f.fps = kFps;
    f.sampleRate = 0;
    lessonvideo::ClipWriter clip;
    if (!clip.open(path, f))
        return {};
    std::vector<uint8_t> rgba(size_t(kW) * kH * 4);
    for (int k = 0; k < kFrames; ++k) {
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                uint8_t* p = &rgba[(size_t(y) * kW + x) * 4];
                const bool box = std::abs(x - (k * 5) % kW) < 60 && std::abs(y - kH / 2) < 60;
                p[0] = uint8_t(box ? 250 : (x + k * 3) & 255);
                p[1] = uint8_t(box ? 220 : (y * 2 + k) & 255);
                p[2] = uint8_t(box ? 40 : (x ^ y) & 255);
                p[3] = 255;
            }
        if (!clip.addFrame(rgba.data()))
            return {};
    }
    return clip.finish() ? path : std::string();
}

void BM_DecodeAndConvertFrame(benchmark::State& state) {
    testkit::TempFolder folder("coinwick-bench-video");
    const std::string path = makeClip(folder.path() + "moving.webm");
    if (path.empty()) {
        state.SkipWithError("cannot make the clip");
        return;
    }
    engine::VideoDecoder::Options o;
    o.path = path;
    o.boxWidth = kW;
    o.boxHeight = kH;
    o.wantSound = false;
    engine::VideoDecoder decoder(o);
    double t = 0;
    long frames = 0;
    for (auto _ : state) {
        if (t >= double(kFrames - 1) / kFps) {
            state.PauseTiming();
            decoder.seek(0);
            t = 0;
            decoder.waitFor(t, 0, 10);
            decoder.takeFrame(t);
            state.ResumeTiming();
        }
        t += 1.0 / kFps;
        // Waits until the worker decoded and converted the frame of t.
        while (!decoder.waitFor(t, 0, 10)) decoder.takeFrame(t);
        auto frame = decoder.takeFrame(t);
        benchmark::DoNotOptimize(frame);
        frames += frame != nullptr;
    }
    state.counters["frames"] = double(frames);
}
BENCHMARK(BM_DecodeAndConvertFrame)->Unit(benchmark::kMillisecond);

}  // namespace
