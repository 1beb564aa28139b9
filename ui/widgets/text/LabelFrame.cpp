/*
 * Stacks two labels around the node's origin and keeps each text both in a string and in its
 * label, so the setters write both. init fails unless both labels exist, which is why the setters
 * and enableShadows use them without a check.
 */
#include "ui/widgets/text/LabelFrame.h"

#include "engine/scene/Label.h"

using namespace engine;

std::shared_ptr<LabelFrame> LabelFrame::create(const std::string& topText, const std::string& botText,
                                               const Size& boxSize, float spacing) {
    return createNode<LabelFrame>(topText, botText, boxSize, spacing);
}

bool LabelFrame::init(const std::string& topText, const std::string& botText, const Size& boxSize,
                      float spacing) {
    if (!Node::init())
        return false;
    topText_ = topText;
    botText_ = botText;
    boxSize_ = boxSize;
    // The box height doubles as the font size of both labels.
    fontSize_ = boxSize.height;
    topLabel_ = Label::createWithTTF(topText, "Archer-Bold-Pro.otf", fontSize_, boxSize,
                                     TextHAlignment::CENTER, TextVAlignment::CENTER);
    botLabel_ = Label::createWithTTF(botText, "Archer-Book-Pro.otf", fontSize_, boxSize,
                                     TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!topLabel_ || !botLabel_)
        return false;
    topLabel_->setTextColor(Color4B::white());
    botLabel_->setTextColor(topLabel_->getTextColor());
    // Spacing is measured between the centres: 40 puts the lines at 20 and -20, and with boxes 30
    // high leaves 10 between them. A spacing below the box height makes the boxes overlap.
    topLabel_->setPosition(0, spacing / 2);
    botLabel_->setPosition(0, -spacing / 2);
    addChild(topLabel_, 1);
    addChild(botLabel_, 1);
    return true;
}

void LabelFrame::enableShadows(bool enabled) {
    for (auto* label : {topLabel_.get(), botLabel_.get()}) {
        if (enabled)
            label->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
        else
            label->disableEffect();
    }
}

void LabelFrame::setTopText(const std::string& text) {
    topText_ = text;
    topLabel_->setString(text);
}

void LabelFrame::setBotText(const std::string& text) {
    botText_ = text;
    botLabel_->setString(text);
}
