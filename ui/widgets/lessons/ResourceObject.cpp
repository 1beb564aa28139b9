/*
 * Builds a resource card from the top down and opens its addresses in the browser. create runs
 * init, which lays out picture, title, description and button, and attaches the touch listener
 * once that has succeeded. The sizes come from one set of measures shared by init and texts, so
 * text specs asked for without a card match what a card draws. Button presses and touches on a
 * label both end in openAddress, which completes the stored address before handing it over.
 */
#include "ui/widgets/lessons/ResourceObject.h"

#include <cmath>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<ResourceObject> ResourceObject::create(const std::string& title,
                                                       const std::string& description,
                                                       const std::string& picture,
                                                       const std::string& buttonText,
                                                       const std::string& link) {
    // Events are attached after init, so a card whose init failed gets no listener.
    auto card = createNode<ResourceObject>(title, description, picture, buttonText, link);
    if (card)
        card->addEvents();
    return card;
}

namespace {

// A card's measures at the window's size: the type size, the picture's side, the button's width and
// the texts' width beside the picture (they end where the button under them ends, so that the card's
// drawn width holds every line).
struct Measures {
    float b, h, a, textW;
};

Measures measures() {
    const Size win = Director::getInstance()->getWinSize();
    const float b = 0.03f * win.height;
    const float h = 3.5f * b;
    const float a = 0.88f * UITools::getScaleScreen().width;
    // The text starts at h + 0.5b and the button, centred in a card of width 0.5b + a + h, ends at
    // a + 0.5h + 0.25b; the difference is this text width. With b 30, h 105 and a 880 the text is
    // 820 wide and runs from 120 to 940, and the button ends at 500 + 440 = 940 too. A change to
    // the card's width or the text's left edge in init must be repeated here.
    return {b, h, a, a - 0.5f * h - 0.25f * b};
}

}  // namespace

// The order is a contract with init, which reads the title at index 0 and the description at 1;
// the button's texts follow them.
std::vector<Label::TextSpec> ResourceObject::texts(const std::string& title, const std::string& description,
                                                   const std::string& buttonText) {
    const Measures m = measures();
    std::vector<Label::TextSpec> out{{title, "Archer-Bold-Pro.otf", m.b, Size(m.textW, 0)},
                                     {description, "Archer-Book-Pro.otf", m.b, Size(m.textW, 0)}};
    // An empty button text is replaced by the default here just as on the card itself, so the
    // specs cover the label that is really shown.
    for (auto& text :
         GenericButton::labelTexts(buttonText.empty() ? kDefaultButtonText : buttonText, Size(m.a, m.h)))
        out.push_back(std::move(text));
    return out;
}

bool ResourceObject::init(const std::string& title, const std::string& description,
                          const std::string& picture, const std::string& buttonText,
                          const std::string& link) {
    if (!Node::init())
        return false;
    link_ = link;
    const Measures m = measures();
    const float b = m.b, h = m.h, a = m.a, textW = m.textW;

    picture_ = NodeTools::pictureOrEmpty(pictureFor(picture));
    if (!picture_)
        return false;
    NodeTools::stretchTo(*picture_, h, h);
    // Anchored by its upper-left corner at the origin, the picture hangs below y 0, as does the
    // rest of the card; y values further down are therefore negative.
    picture_->setAnchorPoint({0, 1});
    picture_->setPosition(0, 0);
    addChild(picture_);

    const auto laid = texts(title, description, buttonText);
    auto titleLabel =
        Label::createWithTTF(laid[0].text, laid[0].fontName, laid[0].fontSize, laid[0].dimensions);
    if (!titleLabel)
        return false;
    titleLabel->setAnchorPoint({0, 1});
    titleLabel->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    titleLabel->setTextColor(Color4B::white());
    titleLabel->setVerticalAlignment(TextVAlignment::TOP);
    titleLabel->setPosition(h + 0.5f * b, 0);
    titleLabel->setName("title");
    addChild(titleLabel);
    labels_.push_back(titleLabel);

    auto descLabel =
        Label::createWithTTF(laid[1].text, laid[1].fontName, laid[1].fontSize, laid[1].dimensions);
    if (!descLabel)
        return false;
    descLabel->setAnchorPoint({0, 0.5f});
    descLabel->setTextColor(Color4B::white());
    const float titleH = titleLabel->getContentSize().height;
    const float descH = descLabel->getContentSize().height;
    // The description is anchored at its middle, so going down by the title's height plus half its
    // own makes its top touch the title's bottom. With heights 30 and 60 it sits at y -60.
    descLabel->setPosition(titleLabel->getPositionX(), titleLabel->getPositionY() - (titleH + descH / 2));
    descLabel->setName("desc");
    addChild(descLabel);
    labels_.push_back(descLabel);

    actionButton_ = GenericButton::create(kDefaultButtonText, Color3B(165, 30, 36),
                                          [this](Node* sender) { gsURLCallback(sender); });
    if (!actionButton_)
        return false;
    actionButton_->setButtonSize(Size(a, h));
    // The height is read back after setButtonSize because the button's place and the card's height
    // both depend on the final size.
    const float buttonH = actionButton_->getContentSize().height;
    // Leaves a gap of 2b between the description's bottom and the button's top. Continuing the
    // example with b 30 and a button 105 high: -60 - 30 - 60 - 52.5 = -202.5.
    actionButton_->setPositionY(descLabel->getPositionY() - descH / 2 - 2 * b - buttonH / 2);
    addChild(actionButton_);

    const float width = 0.5f * b + a + h;
    // Distance from the title's top to the button's bottom. In the example the button ends at
    // -255, so this is 30 + |-30 + 255| = 255, the sum of title 30, description 60, gap 60 and
    // button 105.
    const float height = titleH + std::fabs(titleLabel->getPositionY() - titleH -
                                            (actionButton_->getPositionY() - buttonH / 2));
    setContentSize(Size(width, height));
    // The button can be centred only now that the card's width is known.
    actionButton_->setPositionX(width / 2);
    if (!buttonText.empty())
        actionButton_->setText(buttonText);
    return true;
}

void ResourceObject::addEvents() {
    // Not swallowed: a touch on the card scrolls the list behind it.
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); },
        [this](Touch* t, Event* e) { onTouchMoved(t, e); },
        [this](Touch* t, Event* e) { onTouchEnded(t, e); });
}

// The label boxes are in the card's own space, hence the conversion of the touch. With no
// more-info link set, the card takes no touch of its own.
bool ResourceObject::touchOnMoreInfo(const Touch& touch) const {
    if (moreInfoLink_.empty())
        return false;
    for (const auto& label : labels_)
        if (label && label->getName() == moreInfoLink_ &&
            label->getBoundingBox().containsPoint(convertToNodeSpace(touch.getLocation())))
            return true;
    return false;
}

bool ResourceObject::onTouchBegan(Touch* touch, Event*) {
    return touch && touchOnMoreInfo(*touch);
}

// The listener forwards moves here; the base card ignores them, and a subclass can override this.
void ResourceObject::onTouchMoved(Touch*, Event*) {}

// The place is tested again, so a finger that slid off the label before lifting opens nothing.
void ResourceObject::onTouchEnded(Touch* touch, Event*) {
    if (touch && touchOnMoreInfo(*touch))
        lmURLCallback(this);
}

std::string ResourceObject::withScheme(const std::string& address) {
    // rfind with start 0 can match only at the very beginning, which makes this a prefix test.
    return address.rfind("http", 0) == 0 ? address : "http://" + address;
}

void ResourceObject::openAddress(std::string& address) {
    // The completed address is written back to the member, so getLink and getMoreInfoLink return
    // it with the prefix from then on. Opening it again changes nothing, as it now begins with
    // "http".
    address = withScheme(address);
    // The address comes from the service: the browser opens only http and https addresses and logs
    // the one it refuses.
    Browser::shared()->openUrl(address);
}

void ResourceObject::lmURLCallback(Node*) {
    openAddress(moreInfoLink_);
}

void ResourceObject::gsURLCallback(Node*) {
    openAddress(link_);
}
