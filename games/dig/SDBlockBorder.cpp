/*
 * Draws the outline of a dig tile from four separate strips. init creates them hidden and tinted,
 * setBorderSize scales and places them, and setBorders decides which are seen. Until setBorderSize
 * has run, the strips lie unscaled at the origin.
 */
#include "games/dig/SDBlockBorder.h"

#include "engine/scene/Sprite.h"
#include "games/dig/SDRules.h"

using namespace engine;

std::shared_ptr<SDBlockBorder> SDBlockBorder::create(int level) {
    return createNode<SDBlockBorder>(level);
}

bool SDBlockBorder::init(int level) {
    if (!Node::init())
        return false;
    level_ = level;
    // This order fixes both the tags and the positions in the setBorders list.
    const char* sides[4] = {"Left", "Top", "Right", "Bot"};
    for (int i = 0; i < 4; ++i) {
        auto edge = Sprite::createWithSpriteFrameName(std::string("SD") + sides[i] + "Edge.png");
        // A blank sprite stands in for a missing frame, so later strips keep their index.
        if (!edge)
            edge = Sprite::create();
        edge->setTag(i + 1);
        edge->setVisible(false);
        edge->setColor(SDRules::borderTint(level));
        addChild(edge, 1);
        edges_.push_back(edge);
    }
    return true;
}

void SDBlockBorder::setBorderSize(const Size& size) {
    for (const auto& edge : edges_) {
        const Size own = edge->getContentSize();
        const bool upright = edge->getTag() == 1 || edge->getTag() == 3;
        const float along = upright ? own.height : own.width;
        // One factor scales length and thickness together: a 10 by 100 left strip on a 50 tile
        // becomes 5 by 50.
        if (along > 0)
            edge->setScale((upright ? size.height : size.width) / along);
        switch (edge->getTag()) {
            case 1:
                edge->setPosition(-0.5f * size.width, 0);
                break;
            case 2:
                edge->setPosition(0, 0.5f * size.height);
                break;
            case 3:
                edge->setPosition(0.5f * size.width, 0);
                break;
            default:
                edge->setPosition(0, -0.5f * size.height);
                break;
        }
    }
}

void SDBlockBorder::setBorders(const std::vector<std::string>& shown) {
    // A list shorter than four hides the remaining strips.
    for (size_t i = 0; i < edges_.size(); ++i) edges_[i]->setVisible(i < shown.size() && shown[i] == "true");
}
