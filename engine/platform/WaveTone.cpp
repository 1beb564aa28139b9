/*
 * Builds a complete WAV file in memory, header first and then samples, with each number appended
 * low byte first as RIFF requires. A name can be hashed into a shape, which is then passed to the
 * generator; no state is kept between calls.
 */
#include "engine/platform/WaveTone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

void put16(std::vector<char>& out, uint16_t v) {
    out.push_back(char(v & 0xff));
    out.push_back(char(v >> 8));
}

void put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}

void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

std::vector<char> WaveTone::make(const Shape& shape) {
    const int rate = std::max(8000, shape.sampleRate);
    // At least one sample is written, even for zero or negative seconds. For example, 0.2 s at
    // 22050 Hz gives 4410 samples, 8820 data bytes and a file of 8864.
    const uint32_t samples = uint32_t(std::max(1.0, std::round(std::max(0.0, shape.seconds) * rate)));
    const uint32_t dataBytes = samples * 2;
    std::vector<char> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // This size leaves out the tag and size field before it: 44 header bytes less 8.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, uint32_t(rate));
    put32(out, uint32_t(rate) * 2);
    put16(out, 2);
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    const double pi = 3.14159265358979323846;
    const double volume = std::clamp(shape.volume, 0.0, 1.0);
    double phase = 0.0;
    for (uint32_t i = 0; i < samples; ++i) {
        double t = double(i) / samples;
        // Summing the phase step by step keeps the wave continuous while the sweep changes its
        // frequency.
        phase += 2.0 * pi * (shape.frequency + shape.sweep * t) / rate;
        // Short fades at both ends, so the tone does not click.
        double edge = std::min({1.0, t * 40.0, (1.0 - t) * 20.0});
        double v = std::sin(phase) * volume * edge;
        put16(out, uint16_t(int16_t(std::lround(v * 32767.0))));
    }
    return out;
}

WaveTone::Shape WaveTone::shapeForName(const std::string& name, double seconds) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    Shape s;
    s.seconds = seconds;
    // The same name gives the same tone: a start of 330 to 929 Hz and a sweep of -200 to 199.
    s.frequency = 330.0 + double(h % 600);
    s.sweep = double(int(h >> 12) % 400) - 200.0;
    return s;
}

}  // namespace engine
