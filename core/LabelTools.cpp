/*
 * Works on the letter sprites a label hands out by index, changing their colour, scale and
 * position. Both colour paths end in labelColorCharacters, which clips a run to the label and
 * skips indexes without a sprite. Resizing first scales the run, then walks the row from the left
 * to close or open the gaps.
 */
#include "core/LabelTools.h"

#include <algorithm>
#include <cstdint>

#include "core/NodeTools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

void LabelTools::labelColorCharacters(engine::Label* label, int start, int count,
                                      const engine::Color3B& colour) {
    if (!label || count <= 0)
        return;
    int length = label->getStringLength();
    if (start >= length)
        return;
    // Summed in 64 bits because start + count may pass INT_MAX: start 5 with count INT_MAX on a
    // 10-letter label ends at 10.
    const int64_t end = std::min<int64_t>(int64_t(start) + count, length);
    for (int64_t i = std::max(start, 0); i < end; ++i) {
        if (engine::Sprite* letter = label->getLetter(int(i)))
            letter->setColor(colour);
    }
}

void LabelTools::labelColorMulti(engine::Label* label, const std::vector<int>& starts,
                                 const std::vector<int>& counts,
                                 const std::vector<engine::Color3B>& colours) {
    if (!label)
        return;
    for (size_t i = 0; i < starts.size() && i < counts.size() && i < colours.size(); ++i) {
        if (starts[i] >= label->getStringLength())
            return;
        labelColorCharacters(label, starts[i], counts[i], colours[i]);
    }
}

void LabelTools::labelResizeCharacters(engine::Label* label, int start, int count, float height) {
    if (!label)
        return;
    int length = label->getStringLength();
    if (start >= length)
        return;
    // Measured before the scaling loop, so the blank width follows the first letter's size on
    // entry even when the run includes it.
    engine::Sprite* first = label->getLetter(0);
    const float w0 = first ? first->getBoundingBox().size.width : 0.f;
    const float blank = 0.65f * w0;

    const int64_t end = std::min<int64_t>(int64_t(start) + std::max(count, 0), length);
    for (int64_t i = std::max(start, 0); i < end; ++i) {
        engine::Sprite* letter = label->getLetter(int(i));
        if (!letter || letter->getContentSize().height <= 0.f)
            continue;
        NodeTools::scaleToHeight(*letter, height);
    }

    auto widthOf = [&](engine::Sprite* letter) {
        float w = letter ? letter->getBoundingBox().size.width : 0.f;
        return w < 0.01f * blank ? blank : w;
    };
    float prevX = first ? first->getPositionX() : 0.f;
    float prevW = widthOf(first);
    for (int i = 1; i < length; ++i) {
        engine::Sprite* letter = label->getLetter(i);
        float w = widthOf(letter);
        // Positions are treated as letter centres, so neighbours lie half of each width apart: 5,
        // then widths 10 and 6, gives 5 + 5 + 3 = 13.
        float x = prevX + prevW / 2 + w / 2;
        if (letter)
            letter->setPositionX(x);
        prevX = x;
        prevW = w;
    }
}
