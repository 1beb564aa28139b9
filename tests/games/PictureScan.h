#pragma once
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace gametest {

// The pictures of the art list that a tree shows larger than they are drawn: every visible sprite
// whose shown size (its content size times every scale down to the window) passes the picture's own
// pixels by more than rounding. Each as "name: drawn WxH, shown WxH". Sprites of other textures (text,
// downloaded pictures) are not the art's, and a smooth fade has no detail to lose: both are left out.
std::vector<std::string> upscaledPictures(const engine::Node& root);

}  // namespace gametest
