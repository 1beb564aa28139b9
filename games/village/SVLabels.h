#pragma once
#include <memory>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/render/TextLayout.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

// The village panels' texts and pictures: labels in a box, vertically centred, in one colour.
class SVLabels {
  public:
    static constexpr engine::Color4B kBrown{104, 52, 23, 255};
    static constexpr engine::Color4B kDarkBlue{0, 6, 63, 255};
    static constexpr engine::Color4B kGreen{85, 174, 30, 255};
    static constexpr engine::Color4B kRed{198, 31, 33, 255};

    static constexpr const char* kBoldFont = "Bryant-Bold.ttf";
    static constexpr const char* kRegularFont = "Bryant-RegularAlt.ttf";
    static constexpr const char* kTitleFont = "Architex.ttf";

    static std::shared_ptr<engine::Label> text(const std::string& text, const std::string& font, float height,
                                               const engine::Size& box, engine::TextHAlignment h,
                                               const engine::Color4B& colour,
                                               engine::TextVAlignment v = engine::TextVAlignment::CENTER);

    // The width of the label's text on one line, without its box.
    static float naturalWidth(const engine::Label& label);

    // A left-aligned text whose box of `box` centred at (x, y) is cut on the right at `rightEdge`:
    // the text starts where the whole box would start it, and no empty box reaches past the edge.
    static void placeLeftWithin(engine::Label& label, float x, float y, const engine::Size& box,
                                float rightEdge);
    // The same for a right-aligned text, cut on the left at `leftEdge`.
    static void placeRightWithin(engine::Label& label, float x, float y, const engine::Size& box,
                                 float leftEdge);
};
