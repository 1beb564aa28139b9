#pragma once
// The demo service's pictures: plain PNGs drawn here (a coloured tile with a lighter band and a border),
// never copied from anywhere.
#include <cstdint>
#include <string>

namespace demo {

class DemoPictures {
  public:
    // A width x height PNG in the colour; the seed number varies the band.
    static std::string tile(int width, int height, uint8_t r, uint8_t g, uint8_t b, int seed);
    static std::string base64(const std::string& bytes);
};

}  // namespace demo
