/*
 * Fills the blank pop-up with a title, a coloured band, a body text and one button that closes it.
 * updateView can run repeatedly: a part is created the first time and afterwards only gets its
 * text and place again from data_. The parts are placed from one another, band from title and body
 * from band, so their order must stay.
 */
#include "screens/goals/InfoPopUpBox.h"

#include <algorithm>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<InfoPopUpBox> InfoPopUpBox::create(const InfoPopUpData& data) {
    return createNode<InfoPopUpBox>(data);
}

bool InfoPopUpBox::init(const InfoPopUpData& data) {
    if (!BlankPopUpBox::init())
        return false;
    data_ = data;
    updateView();
    return true;
}

void InfoPopUpBox::updateView() {
    BlankPopUpBox::updateView();
    if (!bgGray_)
        return;
    const Size G = getBGGraySize();
    const float titleSize = 0.115f * G.height;

    if (!titleLabel_) {
        titleLabel_ = Label::createWithTTF(data_.title, kFont, titleSize);
        // Without a title nothing further is built, since the places of the band and the button
        // are read from it.
        if (!titleLabel_)
            return;
        titleLabel_->setTextColor(Color4B::white());
        bgGray_->addChild(titleLabel_, 3);
    }
    titleLabel_->setString(data_.title);
    // Measured after setString, because the height and width depend on the text.
    const float titleH = titleLabel_->getContentSize().height;
    titleLabel_->setPosition(0.5f * G.width, G.height - 0.75f * titleH);

    // The band is 1.35 times the title's width but stays inside the box: in a box 600 wide, a
    // title of 200 gives 270 and one of 500 gives 588 instead of 675.
    const float bandW = std::min(titleLabel_->getContentSize().width * 1.35f, 0.98f * G.width);
    const float bandH = 0.01f * G.height;
    if (!band_) {
        band_ = ColorLayer::create(Color4B(data_.color), bandW, bandH);
        bgGray_->addChild(band_, 3);
    }
    band_->setContentSize(Size(bandW, bandH));
    band_->setColor(data_.color);
    band_->setOpacity(255);
    // The band is placed by its lower left corner, so half its width is taken off here and added
    // back for the body.
    band_->setPosition(titleLabel_->getPositionX() - 0.5f * bandW,
                       titleLabel_->getPositionY() - 0.5f * titleH - bandH);

    const Size bodySize(0.98f * G.width, 0.6f * G.height);
    if (!bodyLabel_) {
        bodyLabel_ = Label::createWithTTF(data_.body, kFont, 0.7f * titleSize, bodySize,
                                          TextHAlignment::CENTER, TextVAlignment::TOP);
        if (!bodyLabel_)
            return;
        bodyLabel_->setTextColor(Color4B::white());
        bgGray_->addChild(bodyLabel_, 3);
    }
    bodyLabel_->setString(data_.body);
    bodyLabel_->setPosition(band_->getPositionX() + 0.5f * bandW,
                            band_->getPositionY() - bodyLabel_->getContentSize().height * 0.7f);

    // The closing callback is set once at creation; later calls renew only the caption and the
    // position.
    if (!button_) {
        button_ =
            GenericButton::create(data_.buttonText, data_.color, [this](Node* sender) { popOut(sender); });
        if (!button_)
            return;
        button_->setButtonSize(Size(0.8f * G.width, 0.17f * G.height));
        button_->setTag(kButtonTag);
        bgGray_->addChild(button_, 3);
    }
    button_->setText(data_.buttonText);
    button_->setPosition(titleLabel_->getPositionX(), button_->getContentSize().height * 0.6f);
}
