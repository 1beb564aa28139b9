/*
 * Moves two labels with the same text leftwards inside a clipping node and sends each one behind
 * the other once it has left. init builds the clip and both copies, placeCopies sets the starting
 * line-up, and update then shifts them frame by frame. Both copies must hold the same text, since
 * the spacing rests on equal widths.
 */
#include "ui/widgets/text/MarqueeTextBox.h"

#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "engine/scene/SpriteFrameCache.h"

using namespace engine;

std::shared_ptr<MarqueeTextBox> MarqueeTextBox::create(const Size& size, const std::string& text) {
    return createNode<MarqueeTextBox>(size, text);
}

bool MarqueeTextBox::init(const Size& size, const std::string& text) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("ChoresUISpriteSheet.plist");
    text_ = text;
    setContentSize(size);
    const float W = size.width, H = size.height;

    background_ = NineSlice::createWithSpriteFrameName("KidsChoresScoreBoard.png", Rect(0, 0, 176, 43));
    if (background_) {
        background_->setAnchorPoint(Vec2::anchorMiddle());
        background_->setPreferredSize(size);
        addChild(background_, 0);
    }

    clip_ = ClippingRectangleNode::create();
    if (!clip_)
        return false;
    clip_->setContentSize(Size(0.98f * W, 0.98f * H));
    clip_->setClippingEnabled(true);
    clip_->setPosition(-0.49f * W, -0.49f * H);
    addChild(clip_, 1);

    const float fontSize = 0.75f * 0.98f * H;
    firstCopy_ = Label::createWithTTF(text_, "DigitalICG.ttf", fontSize);
    secondCopy_ = Label::createWithTTF(text_, "DigitalICG.ttf", fontSize);
    if (!firstCopy_ || !secondCopy_)
        return false;
    for (auto& copy : {firstCopy_, secondCopy_}) {
        copy->setTextColor(Color4B(140, 198, 61, 255));
        copy->setPositionY(fontSize / 2);
        clip_->addChild(copy);
        copies_.push_back(copy);
    }
    placeCopies();
    scheduleUpdate();
    return true;
}

float MarqueeTextBox::gap() const {
    return 0.33f * clip_->getContentSize().width;
}

void MarqueeTextBox::placeCopies() {
    // Label positions are centres. In a widget 300 wide the clip is 294 and the gap 97.02, so a
    // text 100 wide starts at 344, just past the right edge, and its follower at 541.02.
    firstCopy_->setPositionX(clip_->getContentSize().width + firstCopy_->getContentSize().width / 2);
    secondCopy_->setPositionX(firstCopy_->getPositionX() + firstCopy_->getContentSize().width + gap());
}

void MarqueeTextBox::setMarqueeText(const std::string& text) {
    text_ = text;
    firstCopy_->setString(text);
    secondCopy_->setString(text);
    // Runs after both strings are set, because it reads the new widths.
    placeCopies();
}

void MarqueeTextBox::update(float dt) {
    const float step = getContentSize().width * scrollSpeed_ / 100.f * dt;
    for (size_t i = 0; i < copies_.size(); ++i) {
        Label& copy = *copies_[i];
        // 1 - i picks the other label, so copies_ must hold exactly two.
        const Label& other = *copies_[1 - i];
        const float x = copy.getPositionX() - step;
        // Below minus half its width, the copy's right end has passed the clip's left edge.
        if (x < -copy.getContentSize().width / 2)
            copy.setPositionX(other.getPositionX() + other.getContentSize().width + gap());
        else
            copy.setPositionX(x);
    }
}
