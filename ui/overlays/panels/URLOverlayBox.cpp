/*
 * Builds the heading, paragraph and link once in init and afterwards changes only their strings.
 * The texts and the address are also kept as members, so the getters never ask a label. A tap on
 * the link runs menuURLCallback, which sets a one-shot timer that opens the address. setText and
 * setURLText write to labels made by init, so they need an init that succeeded.
 */
#include "ui/overlays/panels/URLOverlayBox.h"

#include "data/DataManager.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<URLOverlayBox> URLOverlayBox::create(const Size& size, const std::string& text,
                                                     const std::string& linkText,
                                                     const std::string& address) {
    auto box = std::make_shared<URLOverlayBox>();
    if (!box->init(size, text, linkText, address))
        return nullptr;
    return box;
}

bool URLOverlayBox::init(const Size& size, const std::string& text, const std::string& linkText,
                         const std::string& address) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    text_ = text;
    linkText_ = linkText;
    address_ = address;
    const float w = size.width, h = size.height;
    // This is both the font size and the vertical step. With h = 1000 it is 35: the paragraph box
    // is 175 tall and centred at 87.5, so it ends at 0 and the link sits at -35.
    const float o = 0.035f * h;
    const Color4B brand(DataManager::getInstance()->getSkyColor(), 255);

    auto heading = Label::createWithTTF("Notice", "Archer-Bold-Pro.otf", 0.05f * h);
    heading->setTextColor(Color4B::white());
    heading->setPosition(0, 0.425f * h);
    addChild(heading, 1);
    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h),
                           Vec2(-0.45f * w, heading->getPositionY() - 0.01f * h - 0.025f * h), brand);
    createBottomBorder(brand);

    textLabel_ = Label::createWithTTF(text, "Archer-Semibold.otf", o, Size(0.85f * w, 5 * o),
                                      TextHAlignment::LEFT, TextVAlignment::TOP);
    textLabel_->setTextColor(Color4B::white());
    textLabel_->setPosition(0, 2.5f * o);
    addChild(textLabel_, 1);

    auto linkLabel = Label::createWithTTF(linkText, "Archer-Semibold.otf", o);
    linkLabel->setTextColor(brand);
    link_ = MenuItemLabel::create(linkLabel, [this](Node* sender) { menuURLCallback(sender); });
    auto menu = Menu::create({link_});
    menu->setPosition(0, textLabel_->getPositionY() - 0.5f * textLabel_->getContentSize().height - o);
    addChild(menu, 2);

    hideChildren();
    return true;
}

// The timer reads address_ when it fires, not at the tap, so a setURL during the wait decides
// which page opens.
void URLOverlayBox::menuURLCallback(Node*) {
    SceneManager::runThinkerWheelFor(kBusySeconds);
    // The browser opens once the busy indicator has had its half second.
    scheduleOnce([this](float) { Browser::shared()->openUrl(address_); }, kBusySeconds, kOpenKey);
}

// The link was placed once from the fixed box height of 5 * o, so a longer text does not push it
// down.
void URLOverlayBox::setText(const std::string& text) {
    text_ = text;
    textLabel_->setString(text);
}

void URLOverlayBox::setURLText(const std::string& linkText) {
    linkText_ = linkText;
    link_->setString(linkText);
}
