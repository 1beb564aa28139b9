#pragma once
#include <functional>
#include <string>

#include "engine/platform/Image.h"

namespace engine {

// "Capture the next drawn frame": the request waits until a renderer has drawn a whole frame, then
// the frame is saved as a PNG in the writable folder and the callback runs on the engine thread with
// (succeeded, full path).
class ScreenCapture {
  public:
    using Callback = std::function<void(bool succeeded, const std::string& fullPath)>;

    // The file name is a plain name inside the writable folder; a name that would leave it fails.
    static void captureNextFrame(const std::string& fileName, Callback callback);
    static bool hasPending();
    // Called by the renderer after each frame.
    static void frameDrawn(const Image& frame);
    static void frameDrawn(const std::function<Image()>& takeFrame);
    static void clearPending();
};

}  // namespace engine
