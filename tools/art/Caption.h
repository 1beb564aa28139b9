#pragma once
#include <string>

#include "engine/platform/Image.h"

namespace art {

// Words drawn on a picture in the art's own font: wrapped and shrunk until they fit the box.
class Caption {
  public:
    // A coverage mask (white, alpha = ink) no larger than maxWidth x maxHeight; empty when the
    // font cannot be opened or the text is empty.
    static engine::Image render(const std::string& fontFile, const std::string& text, int maxWidth,
                                int maxHeight);
};

}  // namespace art
