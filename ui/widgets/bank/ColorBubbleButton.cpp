/*
 * Builds a legend row from a bubble picture and two labels, lays it out for a given size and fires
 * a callback when a touch begins and ends on it. create runs init first and addEvents only on
 * success, so a row that failed to build never listens. init and setButtonSize record the drawn
 * area in face_, and the hit area is worked out from face_ and touchHeight_ at each touch. Size
 * and touch height can therefore be set in either order with the same result.
 */
#include "ui/widgets/bank/ColorBubbleButton.h"

#include <algorithm>

#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {

constexpr const char* kRowFont = "Archer-Semibold.otf";

// Keeps the font size positive: a bubble without a picture can report height 0, and its labels are
// then made at size 1 until setButtonSize gives them a real height.
float rowFontSize(float size) {
    return size > 0 ? size : 1.f;
}

std::shared_ptr<Label> rowLabel(const std::string& text, float size) {
    auto label = Label::createWithTTF(text, kRowFont, rowFontSize(size));
    // The rows stand on the history's bright teal sky: dark letters read there, white ones do not.
    if (label)
        inkDark(*label);
    return label;
}

}  // namespace

std::shared_ptr<ColorBubbleButton> ColorBubbleButton::create(const std::string& colorName,
                                                             const PigPieItem& item, const std::string& text,
                                                             Callback callback) {
    auto button = std::make_shared<ColorBubbleButton>();
    if (!button->init(colorName, item, text, std::move(callback)))
        return nullptr;
    button->addEvents();
    return button;
}

bool ColorBubbleButton::init(const std::string& colorName, const PigPieItem& item, const std::string& text,
                             Callback callback) {
    if (!Node::init())
        return false;
    colorName_ = colorName;
    item_ = item;
    totalText_ = text;
    callback_ = std::move(callback);

    auto& cache = SpriteFrameCache::getInstance();
    cache.addSpriteFramesWithFile(kSheet);
    const std::string frame = colorName_ + "Bubble.png";
    // A colour without a frame in the sheet gets an empty sprite, because setButtonSize uses
    // bubble_ without a null check.
    bubble_ = cache.hasSpriteFrame(frame) ? Sprite::createWithSpriteFrameName(frame) : nullptr;
    if (!bubble_)
        bubble_ = Sprite::create();
    const Size own = bubble_->getContentSize();
    bubble_->setPosition(-own.width / 2, 0);
    addChild(bubble_, 1);

    nameLabel_ = rowLabel(item_.name, own.height);
    totalLabel_ = rowLabel(totalText_, own.height);
    // The layout code dereferences both labels unchecked, so a row lacking either one is refused
    // here.
    if (!nameLabel_ || !totalLabel_)
        return false;
    addChild(nameLabel_, 1);
    addChild(totalLabel_, 1);
    setContentSize(own);
    // Until setButtonSize runs the face is only the bubble, ending at the origin: a 40 by 40
    // picture covers x from -40 to 0 and y from -20 to 20.
    face_ = Rect(-own.width, -own.height / 2, own.width, own.height);
    return true;
}

std::vector<Label::TextSpec> ColorBubbleButton::textSpecs(const std::string& colorName,
                                                          const PigPieItem& item, const std::string& text,
                                                          float faceHeight) {
    // The texts are made at the bubble picture's height and then set to the face's.
    auto& cache = SpriteFrameCache::getInstance();
    const auto frame = cache.getSpriteFrameByName(colorName + "Bubble.png");
    const Size own = !frame                              ? Size()
                     : !frame->getOriginalSize().empty() ? frame->getOriginalSize()
                                                         : frame->getRect().size;
    std::vector<Label::TextSpec> texts;
    // The first size goes through rowFontSize just as init's labels do, so a missing frame gives 1
    // in both places. A face height of zero or less adds nothing, matching setButtonSize, which
    // leaves the font alone then. A 40-high picture and a 30-high face give four specs: each text
    // at 40 and at 30.
    for (float size : {rowFontSize(own.height), faceHeight}) {
        if (size <= 0)
            continue;
        texts.emplace_back(item.name, kRowFont, size);
        texts.emplace_back(text, kRowFont, size);
    }
    return texts;
}

void ColorBubbleButton::setButtonSize(const Size& size) {
    const float W = size.width, H = size.height;
    setContentSize({W, std::max(H, touchHeight_)});
    // The bubble takes a square of side H left of the origin and the texts take W to the right:
    // 200 by 40 gives x from -40 to 200.
    face_ = Rect(-H, -H / 2, W + H, H);
    const Size own = bubble_->getContentSize();
    if (own.height > 0)
        bubble_->setScale(H / own.height);
    bubble_->setPosition(-H / 2, 0);
    for (Label* label : {nameLabel_.get(), totalLabel_.get()}) {
        if (H > 0)
            label->setFontSize(H);
        // Each text box is W - H wide, held at 0 when the row is taller than wide. For 200 by 40
        // both boxes are 160 wide, the name centred at 80 and the total at 120, so the total's
        // right edge falls on W.
        label->setDimensions(W - H > 0 ? W - H : 0, H);
    }
    nameLabel_->setHorizontalAlignment(TextHAlignment::LEFT);
    nameLabel_->setPosition((W - H) / 2, 0);
    totalLabel_->setHorizontalAlignment(TextHAlignment::RIGHT);
    totalLabel_->setPosition((W - H) / 2 + H, 0);
}

void ColorBubbleButton::setTouchHeight(float height) {
    touchHeight_ = height;
    // Only the height is recomputed, and never below the face: a 30-high face becomes 44 for a
    // touch height of 44, but stays 30 for 20.
    setContentSize({getContentSize().width, std::max(face_.size.height, height)});
}

Rect ColorBubbleButton::getTouchRect() const {
    const float h = std::max(face_.size.height, touchHeight_);
    return Rect(face_.getMinX(), -h / 2, face_.size.width, h);
}

ButtonBase::RefusalRules ColorBubbleButton::refusalRules() const {
    RefusalRules rules;
    // A hidden control, or one inside a hidden panel, never takes a touch.
    rules.visibility = Visibility::WholeTree;
    return rules;
}

bool ColorBubbleButton::handleTouchBegan(Touch* touch, Event*) {
    return !refusesTouch(*touch) && hits(getTouchRect(), convertTouchToNodeSpace(*touch));
}

void ColorBubbleButton::handleTouchEnded(Touch* touch, Event*) {
    // Lifting the finger off the row drops the press without calling anything.
    if (hits(getTouchRect(), convertTouchToNodeSpace(*touch)))
        fire(callback_);
}
