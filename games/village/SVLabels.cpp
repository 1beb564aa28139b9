/*
 * Creates coloured text labels and narrows their boxes at an edge while keeping the aligned side
 * in place.
 */
#include "games/village/SVLabels.h"

#include <algorithm>

#include "engine/scene/Label.h"

using namespace engine;

std::shared_ptr<Label> SVLabels::text(const std::string& text, const std::string& font, float height,
                                      const Size& box, TextHAlignment h, const Color4B& colour,
                                      TextVAlignment v) {
    auto label = Label::createWithTTF(text, font, height, box, h, v);
    if (label)
        label->setTextColor(colour);
    return label;
}

void SVLabels::placeLeftWithin(Label& label, float x, float y, const Size& box, float rightEdge) {
    const float left = x - 0.5f * box.width;
    // With x 300, a box 200 wide and rightEdge 350, left is 200, width 150 and the new centre 275.
    // The clamp needs a box.width of at least 1.
    const float width = std::clamp(rightEdge - left, 1.f, box.width);
    label.setDimensions(width, box.height);
    label.setPosition(left + 0.5f * width, y);
}

void SVLabels::placeRightWithin(Label& label, float x, float y, const Size& box, float leftEdge) {
    const float right = x + 0.5f * box.width;
    const float width = std::clamp(right - leftEdge, 1.f, box.width);
    label.setDimensions(width, box.height);
    label.setPosition(right - 0.5f * width, y);
}

float SVLabels::naturalWidth(const Label& label) {
    // A second label made without a box measures the text unwrapped; 0 means it could not be
    // created.
    auto plain = Label::createWithTTF(label.getString(), label.getFontName(), label.getFontSize());
    return plain ? plain->getContentSize().width : 0.f;
}
