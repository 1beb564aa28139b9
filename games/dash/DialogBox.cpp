/*
 * Builds a panel with a picture, two texts and a row of buttons, all placed around the node's
 * origin in fractions of the picture's scaled size. init takes over the texts and button items and
 * creates every child. addBankStuff relies on the box size measured there, so it comes after init;
 * it shows the stored score with interest but changes nothing in DataStorage.
 */
#include "games/dash/DialogBox.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DashLabels.h"
#include "games/dash/DashStopMath.h"
#include "games/dash/DataStorage.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

std::shared_ptr<DialogBox> DialogBox::create(std::string background, std::vector<dialogItem> items,
                                             std::string title, std::string body) {
    return engine::createNode<DialogBox>(std::move(background), std::move(items), std::move(title),
                                         std::move(body));
}

bool DialogBox::init(std::string background, std::vector<dialogItem> items, std::string title,
                     std::string body) {
    if (!Node::init())
        return false;
    background_ = std::move(background);
    items_ = std::move(items);
    title_ = std::move(title);
    body_ = std::move(body);
    const engine::Size design = UITools::getScaleScreen();
    const float fontSize = 0.023f * design.height;

    auto picture = engine::Sprite::create(background_);
    if (!picture)
        picture = engine::Sprite::create();
    const engine::Size cs = picture->getContentSize();
    // The picture is scaled to 60 % of the design width: with a design width of 1000, a 300 by 200
    // picture is doubled and the box becomes 600 by 400.
    if (cs.width > 0)
        picture->setScale(0.6f * design.width / cs.width);
    // Without a picture the box takes a fixed 3:2 shape, so the texts and buttons still get a
    // usable layout.
    boxSize_ = cs.width > 0 ? engine::Size(cs.width * picture->getScaleX(), cs.height * picture->getScaleY())
                            : engine::Size(0.6f * design.width, 0.4f * design.width);
    // This is the picture's unscaled size; code that needs the panel's size as shown uses
    // boxSize_.
    setContentSize(cs);
    addChild(picture, 0);

    // The texts keep a margin inside the panel's frame rather than touching its sides.
    const engine::Size textBox(0.8f * boxSize_.width, 0.2f * boxSize_.height);
    titleLabel_ = engine::Label::createWithTTF(
        title_, kFont, fontSize, textBox, engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    titleLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    DashLabels::fitToBox(*titleLabel_, true);
    titleLabel_->setPosition(0, 0.3f * boxSize_.height);
    addChild(titleLabel_, 1);
    bodyLabel_ = engine::Label::createWithTTF(body_, kFont, fontSize, textBox, engine::TextHAlignment::CENTER,
                                              engine::TextVAlignment::CENTER);
    bodyLabel_->setTextColor(engine::Color4B(0, 0, 0, 255));
    DashLabels::fitToBox(*bodyLabel_, true);
    bodyLabel_->setPosition(0, -0.1f * boxSize_.height);
    addChild(bodyLabel_, 1);

    std::vector<std::shared_ptr<engine::MenuItem>> buttons;
    for (const auto& item : items_) {
        // Each button carries its item's own callback, and the row keeps the order of items_.
        auto button = engine::MenuItemImage::createWithSpriteFrameNames(item.unselectedImage,
                                                                        item.selectedImage, item.callback);
        // A button whose picture has no width is left unscaled.
        if (button->getContentSize().width > 0)
            NodeTools::scaleToWidth(*button, 0.3f * boxSize_.width);
        buttons.push_back(button);
    }
    buttons_ = engine::Menu::createWithArray(buttons);
    buttons_->alignItemsHorizontallyWithPadding(0.2f * boxSize_.width);
    buttons_->setPosition(0, -0.3f * boxSize_.height);
    addChild(buttons_, 2);
    return true;
}

// Shows what the bank holds once interest is added: 250 banked points give 25 interest and a total
// of 275. A fraction of a point is dropped, so 19 points earn 1.
void DialogBox::addBankStuff() {
    const int banked = DataStorage::getScore();
    const int interest = DashStopMath::interest(banked);
    auto label = SnoutlyPointsLabel::create(interest, interest + banked);
    if (!label)
        return;
    // Moves the label right by half its icon's scaled width: an icon 80 wide at scale 0.5 shifts
    // it by 20. With no child of that name the shift stays 0.
    float half = 0;
    if (auto* icon = label->getChildByName("Sprite1"))
        half = icon->getContentSize().width * icon->getScaleX() / 2;
    label->setPosition(half, 0.1f * boxSize_.height);
    addChild(label, 1);
    bankSection_ = label;
}
