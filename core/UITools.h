#pragma once
#include <string>

#include <memory>

#include "engine/base/Color.h"
#include "engine/base/Size.h"

namespace engine {
class ColorLayer;
class EditBox;
class Node;
class ScrollView;
}  // namespace engine

// The window's proportions and bar heights, read from the director on every call. The app is laid
// out for a portrait window with a 9:16 design box; windows narrower than 0.55 (width / height) are
// tall and get a taller title bar.
class UITools {
  public:
    static const std::string checkTag;
    static const std::string boxhighlightTag;
    static const std::string alertTag;

    static bool getIsTall();
    static engine::Size getScaleScreen();
    static float getTopBarHeight();
    static float getRegularBarHeight();
    static float getTopOfScreen();

    // The app's single-line edit box: Roboto at the font size cut to a whole number, centred white text,
    // grey placeholder, a capital at the start of each sentence, empty.
    static std::shared_ptr<engine::EditBox> getStandardEBConifg(const engine::Size& size,
                                                                const std::string& backgroundImage,
                                                                float fontSize);
    // The app's vertical scroll view named "scrollView", bouncing at its ends.
    static std::shared_ptr<engine::ScrollView> getStandardSVConfig(const engine::Size& viewSize,
                                                                   const engine::Size& innerSize);

    // A grey rule 1.25 high; the window's width when `width` is 0 or less.
    static std::shared_ptr<engine::ColorLayer> getHorizontalLine(float width);

    // Badges put on a node, added to `container` (the node itself, or a node in the same space as the
    // node's parent) under the badge's name. A badge that cannot be made is left out.
    static void turnGreenCheckOn(engine::Node* node, float size, engine::Node* container);
    static void turnBoxHighlightOn(engine::Node* node, const engine::Color4B& colour,
                                   const engine::Size& size, engine::Node* container);
    static void turnAlertOn(engine::Node* node, float size, engine::Node* container);
    static void turnGreenCheckOff(engine::Node* container);
    static void turnBoxHighlightOff(engine::Node* container);
    static void turnAlertOff(engine::Node* container);
};
