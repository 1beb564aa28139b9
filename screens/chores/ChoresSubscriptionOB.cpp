/*
 * Runs a slide-in panel that sends one subscription flag and then turns itself into the opposite
 * offer. The button queues an updateUser action and starts a repeating poll; the poll watches the
 * data manager, and either shows the error code and keeps the offer, or flips mode_ and slides the
 * panel in. The flag sent, the texts, the pictures and the link's visibility follow from mode_,
 * which init sets first and setSubMode changes later. A successful init must come before the other
 * member calls, because they use the child widgets directly.
 */
#include "screens/chores/ChoresSubscriptionOB.h"

#include "api/GenericData.h"
#include "api/LoginData.h"
#include "core/GlobalConfigs.h"
#include "data/DataManager.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/widgets/MenuItemLabel.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

const Color3B kAccent(127, 80, 151);
constexpr const char* kFont = "Archer-Semibold.otf";

std::shared_ptr<Label> whiteLabel(const std::string& text, const std::string& font, float size,
                                  const Size& dimensions, TextHAlignment h) {
    auto label = Label::createWithTTF(text, font, size, dimensions, h, TextVAlignment::CENTER);
    label->setTextColor(Color4B(255, 255, 255, 255));
    return label;
}

}  // namespace

std::shared_ptr<ChoresSubscriptionOB> ChoresSubscriptionOB::create(const Size& size, bool subscribed) {
    // Events are added here and not in init, so they are attached only to a panel that was really
    // built.
    auto panel = createNode<ChoresSubscriptionOB>(size, subscribed);
    if (panel)
        panel->addEvents();
    return panel;
}

bool ChoresSubscriptionOB::loginHasKey() {
    auto login = DataManager::getCurrentLogin();
    // A login with an empty key counts the same as no login: there is no report to address.
    return login && !login->hashkey.empty();
}

std::string ChoresSubscriptionOB::reportAddress(const std::string& hashkey) {
    return GlobalConfigs::SERVER_URL + "pdf/?k=" + GenericData::formEncode(hashkey);
}

bool ChoresSubscriptionOB::init(const Size& size, bool subscribed) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    // The mode, the pictures and the three texts are picked from the one flag, so the first offer
    // agrees with itself. A subscribed parent gets the offer to stop.
    mode_ = subscribed ? CSM_UNSUBSCRIBE : CSM_SUBSCRIBE;
    const char* prefix = subscribed ? kUnsubscribePrefix : kSubscribePrefix;
    const char* descriptionText = subscribed ? kUnsubscribeDescription : kSubscribeDescription;
    const char* boxText = subscribed ? kUnsubscribeBoxLabel : kSubscribeBoxLabel;
    const char* buttonText = subscribed ? kUnsubscribeButton : kSubscribeButton;

    createHeaderLabelWithBorder("Chore PDF Delivery", kAccent);
    const float w = size.width, h = size.height;
    // a is both the text size and the unit for the label heights. With h = 1000, a is 35, boxH
    // 130, the description 262.5 high and the link 87.5 high.
    const float a = 0.035f * h;
    const float boxH = 0.13f * h;
    const Size descriptionSize(0.9f * w, 7.5f * a);
    const Size buttonSize(0.7f * w, boxH);
    const Size boxLabelSize(0.9f * w - 1.1f * boxH, 3 * a);
    const Size linkSize(0.9f * w, 2.5f * a);

    auto link = whiteLabel(kLinkText, "Archer-Bold-Pro.otf", a, linkSize, TextHAlignment::CENTER);
    linkItem_ = MenuItemLabel::create(link, [this](Node* sender) { menuURLtoPDFCallback(sender); });
    linkMenu_ = Menu::create({linkItem_});
    linkMenu_->setPosition(0, 0.35f * h - 1.5f * linkSize.height);
    linkItem_->setPosition(0, 0);
    addChild(linkMenu_, 3);

    description_ = whiteLabel(descriptionText, kFont, a, descriptionSize, TextHAlignment::CENTER);
    // Continuing with h = 1000, the description stands at 350 - 170.625 = 179.375, and the box,
    // placed from it below, at 179.375 - 131.25 - 78 = -29.875. Moving the description therefore
    // moves the box and its label as well.
    description_->setPosition(0, 0.35f * h - 0.65f * descriptionSize.height);
    addChild(description_, 3);

    checkBox_ = CheckBox::create(std::string(prefix) + "Inactive.png", std::string(prefix) + "Active.png");
    if (!checkBox_)
        return false;
    // The picture is scaled to the height boxH whatever its own size: a picture 65 high with boxH
    // 130 gets scale 2. A height of zero keeps the old scale, which avoids dividing by zero.
    const float own = checkBox_->getContentSize().height;
    if (own > 0)
        checkBox_->setScale(boxH / own);
    checkBox_->setPosition(-0.5f * descriptionSize.width + 0.5f * boxH,
                           description_->getPositionY() - 0.5f * descriptionSize.height - 0.6f * boxH);
    checkBox_->addEventListener(
        [this](Node* sender, CheckBox::EventType type) { toggleSubscription(sender, type); });
    addChild(checkBox_, 3);

    boxLabel_ = whiteLabel(boxText, kFont, a, boxLabelSize, TextHAlignment::LEFT);
    boxLabel_->setPosition(checkBox_->getPositionX() + 0.5f * boxLabelSize.width + 0.55f * boxH,
                           checkBox_->getPositionY());
    addChild(boxLabel_, 3);

    button_ = GenericButton::create(buttonText, kAccent, [this](Node* sender) { submitSelection(sender); });
    if (!button_)
        return false;
    button_->setButtonSize(buttonSize);
    button_->setPosition(0, -0.3f * h);
    addChild(button_, 3);

    createBottomBorder(Color4B(127, 80, 151, 255));
    hideChildren();
    return true;
}

void ChoresSubscriptionOB::setBoxImages(const std::string& prefix) {
    const std::string box = prefix + "Inactive.png";
    checkBox_->loadTextures(box, box, prefix + "Active.png", box, prefix + "Active.png");
    // The tick is cleared along with the pictures. submitSelection needs a ticked box, so a tick
    // given to the former offer cannot submit the new one.
    checkBox_->setSelected(false);
}

// Switches a built panel to the other offer. A value that is neither of the two modes is stored
// but changes no widget.
void ChoresSubscriptionOB::setSubMode(int mode) {
    mode_ = mode;
    if (mode == CSM_SUBSCRIBE) {
        description_->setVisible(true);
        description_->setString(kSubscribeDescription);
        setBoxImages(kSubscribePrefix);
        boxLabel_->setString(kSubscribeBoxLabel);
        button_->setText(kSubscribeButton);
        linkMenu_->setVisible(false);
    } else if (mode == CSM_UNSUBSCRIBE) {
        description_->setVisible(false);
        setBoxImages(kUnsubscribePrefix);
        boxLabel_->setString(kUnsubscribeBoxLabel);
        button_->setText(kUnsubscribeButton);
        if (loginHasKey())
            linkMenu_->setVisible(true);
    }
}

void ChoresSubscriptionOB::showChildren(float dt) {
    // The base class runs first so that the visibility chosen below has the last word over what it
    // shows.
    OverlayBox::showChildren(dt);
    if (mode_ == CSM_SUBSCRIBE) {
        description_->setVisible(true);
        description_->setString(kSubscribeDescription);
    } else if (mode_ == CSM_UNSUBSCRIBE) {
        description_->setVisible(false);
    }
    // The report is there only for a subscribed login that has a key.
    linkMenu_->setVisible(mode_ == CSM_UNSUBSCRIBE && loginHasKey());
}

void ChoresSubscriptionOB::toggleSubscription(Node*, CheckBox::EventType) {}

void ChoresSubscriptionOB::submitSelection(Node*) {
    if (!checkBox_->isSelected())
        return;
    // The action is queued before the poll starts, so an empty queue seen by the poll cannot mean
    // that nothing has been queued yet.
    submitSelectionAfterDelay(0);
    schedule([this](float dt) { checkSelectionState(dt); }, 0.2f, kPollKey);
}

void ChoresSubscriptionOB::submitSelectionAfterDelay(float) {
    SoundManager::playSound("menuclickv3.mp3");
    // The flag is the new state wanted, not the present one: "T" while the panel offers to
    // subscribe, "F" while it offers to stop.
    DataManager::getInstance()->queueDataAction(
        DataQueueItem(DM_ACTION(updateUser), {"", "", "", mode_ == CSM_SUBSCRIBE ? "T" : "F"}, 1));
}

// Runs every 0.2 seconds until one of the two outcomes is reached. While the manager is neither in
// error nor ready with an empty queue, it does nothing and the poll goes on.
void ChoresSubscriptionOB::checkSelectionState(float) {
    auto dm = DataManager::getInstance();
    if (dm->getManagerState() == DataManager::kError) {
        dm->getLastError();
        // The code is copied before clearError, so the message shown does not depend on what the
        // manager still holds afterwards.
        const std::string code = dm->getLastCode();
        dm->clearError();
        unschedule(kPollKey);
        showErrorMessage(code);
        return;
    }
    if (dm->getManagerState() == DataManager::kReady && dm->getActionQueueEmpty()) {
        unschedule(kPollKey);
        // Relies on the two modes being 0 and 1: 1 - 1 gives unsubscribe, 1 - 0 gives subscribe.
        // The switch comes after success, so a failed request leaves the offer as it was.
        setSubMode(1 - mode_);
        slideIn();
    }
}

void ChoresSubscriptionOB::menuURLtoPDFCallback(Node*) {
    auto login = DataManager::getCurrentLogin();
    if (!login || login->hashkey.empty())
        return;
    // The address carries the login's key: it is opened, never logged.
    Browser::shared()->openUrl(reportAddress(login->hashkey));
}
