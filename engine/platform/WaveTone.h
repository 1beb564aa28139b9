#pragma once
#include <string>
#include <vector>

namespace engine {

// A short tone as the bytes of a 16-bit mono PCM WAV file: the placeholder sounds of the build and
// the sounds of the audio tests.
class WaveTone {
  public:
    struct Shape {
        double seconds = 0.2;
        double frequency = 440.0;  // Hz at the start
        double sweep = 0.0;        // Hz added by the end (a rising or falling chirp)
        double volume = 0.4;       // 0..1
        int sampleRate = 22050;
    };

    static std::vector<char> make(const Shape& shape);
    // A shape picked from a name, so each placeholder sound is recognisably its own.
    static Shape shapeForName(const std::string& name, double seconds);
};

}  // namespace engine
