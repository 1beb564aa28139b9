/*
 * Draws a bubble picture with a text label over it and switches the label between stored messages.
 * init builds both children, and the other methods then resize, retext or mirror them. The content
 * size is that of the text box, not of the bubble, and later font sizes and label shifts are
 * derived from it. The setters use both children unchecked, so they may be called only after init
 * has returned true.
 */
#include "games/kit/SpeechBubble.h"

#include <algorithm>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

float drawnWidth(const Sprite& sprite) {
    return sprite.getContentSize().width * sprite.getScaleX();
}

}  // namespace

std::shared_ptr<SpeechBubble> SpeechBubble::create(const std::vector<std::string>& messages) {
    return createNode<SpeechBubble>(messages);
}

// Counts bytes, not letters, so in UTF-8 an accented letter weighs more than a plain one. 60 bytes
// give 1, 120 bytes give 0.5.
float SpeechBubble::shrinkFactor(const std::string& message) {
    if (message.size() <= 60)
        return 1.f;
    return 60.f / float(message.size());
}

bool SpeechBubble::init(const std::vector<std::string>& messages) {
    if (!Node::init())
        return false;
    messages_ = messages;
    // Keeps the list from ever being empty, which the clamp to size - 1 in setMessageToMessageNum
    // relies on.
    if (messages_.empty())
        messages_.push_back(kNoMessages);
    current_ = 0;
    const Size design = UITools::getScaleScreen();
    const float a = 0.025f * design.height;

    bubble_ = NodeTools::pictureOrEmpty("SDspeechbub.png");
    NodeTools::stretchTo(*bubble_, 0.95f * design.width, 4 * a);
    bubble_->setPosition(0, 0.5f * a);
    // Both flips on is the state for a speaker to the right and above; setSpeakerPosition works
    // from it.
    bubble_->setFlippedX(true);
    bubble_->setFlippedY(true);
    addChild(bubble_, 0);

    const float m = a * shrinkFactor(messages_[0]);
    const Size box(0.95f * drawnWidth(*bubble_), 3 * m);
    label_ =
        Label::createWithTTF(messages_[0], kFont, m, box, TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!label_)
        return false;
    label_->setTextColor(Color4B::black());
    label_->setPosition(0, -0.1f * box.height);
    addChild(label_, 1);
    setContentSize(box);
    return true;
}

void SpeechBubble::setMessageSize(const Size& size) {
    NodeTools::stretchTo(*bubble_, size.width, size.height);
    bubble_->setPosition(0, size.height / 12);
    // For a height of 120 and a short message the font is 20 and the box 80 high; a message of 120
    // bytes halves both.
    const float m = size.height / 6 * shrinkFactor(messages_[size_t(current_)]);
    const Size box(0.93f * size.width, 4 * m);
    label_->setFontSize(m);
    label_->setDimensions(box.width, box.height);
    label_->setPosition(0, -0.1f * box.height);
    setContentSize(box);
}

void SpeechBubble::setMessageToMessageNum(int n) {
    // A negative number also goes to the end: with three messages, -1 and 7 both show number 2.
    if (n < 0 || size_t(n) >= messages_.size())
        n = int(messages_.size()) - 1;
    current_ = n;
    const std::string& message = messages_[size_t(n)];
    label_->setFontSize(0.25f * getContentSize().height * shrinkFactor(message));
    label_->setString(message);
}

void SpeechBubble::setMessageNumToMessage(int n, const std::string& text) {
    if (n >= 0 && size_t(n) < messages_.size())
        messages_[size_t(n)] = text;
    else
        messages_.push_back(text);
}

// In a bubble created without messages the first text added is number 1, as kNoMessages holds
// number 0.
void SpeechBubble::addMessage(const std::string& text) {
    messages_.push_back(text);
}

std::string SpeechBubble::getMessageAtMessageNum(int n) const {
    if (n < 0 || size_t(n) >= messages_.size())
        return kNoMessage;
    return messages_[size_t(n)];
}

void SpeechBubble::setSpeakerPosition(const std::string& side) {
    const float shift = 0.6f * getContentSize().height;
    if (side == "left") {
        bubble_->setFlippedX(false);
    } else if (side == "right") {
        bubble_->setFlippedX(true);
    } else if (side == "below") {
        // The label moves only when the flip really changes, so naming the same side twice does
        // not shift it twice.
        if (bubble_->isFlippedY()) {
            bubble_->setFlippedY(false);
            label_->setPositionY(label_->getPositionY() + shift);
        }
    } else if (side == "above") {
        if (!bubble_->isFlippedY()) {
            bubble_->setFlippedY(true);
            label_->setPositionY(label_->getPositionY() - shift);
        }
    }
}
