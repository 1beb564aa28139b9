/*
 * Opens a support email from a picture button. A press can arrive in two ways, through the menu
 * item's own callback or through handleTouchBegan when the touch falls in the wider press strip,
 * and both end in menuContactCallback. The picture's scale and the node's content size are set
 * separately in init, and the strip depends on the content size.
 */
#include "ui/widgets/host/ContactButton.h"

#include <algorithm>

#include "core/GlobalConfigs.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "shell/SceneManager.h"
#include "ui/widgets/host/DroidEmail.h"

using namespace engine;

std::shared_ptr<ContactButton> ContactButton::create(const Size& size, const std::string& font,
                                                     const Color3B& color, const std::string& header) {
    auto button = std::make_shared<ContactButton>();
    if (!button->init(size, font, color, header))
        return nullptr;
    button->addEvents();
    return button;
}

// A 400 by 200 picture asked for at a width of 100 gets a scale of 0.25, unless kMinSide / 200 is
// larger. The content size becomes 100 by 50 either way.
bool ContactButton::init(const Size& size, const std::string& font, const Color3B& color,
                         const std::string& header) {
    if (!Node::init())
        return false;
    font_ = font;
    Node::setColor(color);
    header_ = header;
    item_ = MenuItemImage::create("ContactUsUnselected.png", "ContactUsUnselected.png",
                                  [this](Node* sender) { menuContactCallback(sender); });
    if (!item_)
        return false;
    const Size own = item_->getContentSize();
    // The width asked for, but never a picture a finger cannot find: both sides at least kMinSide.
    if (own.width > 0 && own.height > 0)
        item_->setScale(std::max(size.width / own.width, kMinSide / std::min(own.width, own.height)));
    // The press strip stays measured from the width asked for.
    setContentSize({size.width, own.width > 0 ? own.height * size.width / own.width : own.height});
    item_->setPosition(0, 0);
    menu_ = Menu::create({item_});
    if (!menu_)
        return false;
    menu_->setPosition(0, 0);
    addChild(menu_, 1);
    return true;
}

std::string ContactButton::supportRecipient() {
    return SceneManager::getAppName() + " Support <" + GlobalConfigs::SUPPORT_EMAIL + ">";
}

void ContactButton::menuContactCallback(Node*) {
    // The recipient is a temporary string that lasts until this call returns, so its pointer must
    // not be kept for later.
    DroidEmail::openURLEmail(supportRecipient().c_str(), header_.c_str(), kBody);
}

// The strip is in world coordinates and starts at x 0 wherever the button stands. A content size
// of 100 by 50 with its origin at height 300 gives x 0 to 300 and y 200 to 400.
Rect ContactButton::getPressStrip() const {
    const Size& size = getContentSize();
    const Vec2 origin = convertToWorldSpace({0, 0});
    return Rect(0, origin.y - 2 * size.height, 3 * size.width, 4 * size.height);
}

ButtonBase::RefusalRules ContactButton::refusalRules() const {
    RefusalRules rules;
    rules.visibility = Visibility::WholeTree;
    return rules;
}

bool ContactButton::handleTouchBegan(Touch* touch, Event*) {
    if (refusesTouch(*touch) || !hits(getPressStrip(), touch->getLocation()))
        return false;
    // The email opens as the finger goes down, without waiting for the release.
    menuContactCallback(this);
    return true;
}
