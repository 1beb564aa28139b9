#pragma once
#include <memory>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Scene-graph queries, and the few ways screens make and fit pictures.
class NodeTools {
  public:
    // True when the node and each of its ancestors up to the root are visible.
    static bool isVisible(const engine::Node* node);

    // A sprite of the image file, or an empty one when the file is missing (the loader logs it), so
    // a layout can go on around it.
    static std::shared_ptr<engine::Sprite> pictureOrEmpty(const std::string& file);
    // The same for a frame of a loaded sprite sheet.
    static std::shared_ptr<engine::Sprite> frameOrEmpty(const std::string& frameName);
    // Scales a picture to the size, separately in width and height; a picture without size takes the
    // size as its content instead.
    static void stretchTo(engine::Sprite& sprite, float width, float height);
    // Scales a picture uniformly to a width or a height; a picture without size keeps its scale.
    static void scaleToWidth(engine::Sprite& sprite, float width);
    static void scaleToHeight(engine::Sprite& sprite, float height);
};
