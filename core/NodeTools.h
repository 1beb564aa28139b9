#pragma once
#include <memory>
#include <string>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// Scene-graph queries, and the one recipe by which screens and widgets make and size pictures.
//
// A missing picture: Sprite::create and createWithSpriteFrameName log a name that is truly missing and
// give null. Where the picture is what the code is for (a button's face, a sprite a game moves), the
// caller checks the null and fails its init or leaves the part out. Where a layout only places the
// picture (a background, a shadow, a decoration), it asks pictureOrEmpty or frameOrEmpty, which take
// the null as an empty, size-less sprite so the layout goes on; the sizing operations below leave a
// size-less node's scale alone (stretchTo gives it the size as its content), so a missing picture is a
// gap of the right place, never a crash.
class NodeTools {
  public:
    // True when the node and each of its ancestors up to the root are visible.
    static bool isVisible(const engine::Node* node);

    // A sprite of the image file, or an empty one when the file is missing (the loader logs it).
    static std::shared_ptr<engine::Sprite> pictureOrEmpty(const std::string& file);
    // The same for a frame of a loaded sprite sheet.
    static std::shared_ptr<engine::Sprite> frameOrEmpty(const std::string& frameName);
    // Scales a node to the size, separately in width and height; a node without size takes the size
    // as its content instead.
    static void stretchTo(engine::Node& node, float width, float height);
    // Scales a node uniformly so its content is drawn `width` wide or `height` high; a node without
    // size keeps its scale.
    static void scaleToWidth(engine::Node& node, float width);
    static void scaleToHeight(engine::Node& node, float height);
};
