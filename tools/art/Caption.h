#pragma once
#include <mutex>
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
    // The font engine is shared by captions and pictograms; drawing on several threads takes turns here.
    static std::mutex& fontLock();
};

}  // namespace art
