/*
 * Builds a panel in which two text labels act as links, and opens the matching address when a
 * touch ends on one of them. create runs init and then addEvents; init lays the items out
 * downwards, deriving each position from the item above, and hides the children last. onTouchBegan
 * decides whether the panel takes a touch, and onTouchEnded picks the address.
 */
#include "ui/overlays/panels/AgreementsOverlayBox.h"

#include "core/GlobalConfigs.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "data/DataManager.h"
#include "engine/input/Touch.h"
#include "engine/platform/Browser.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "ui/overlays/panels/CreditsOverlayBox.h"

using namespace engine;

std::shared_ptr<AgreementsOverlayBox> AgreementsOverlayBox::create(const Size& size) {
    auto box = std::make_shared<AgreementsOverlayBox>();
    if (!box->init(size))
        return nullptr;
    box->addEvents();
    return box;
}

std::string AgreementsOverlayBox::termsAddress() {
    return GlobalConfigs::docsUrl() + "/docs/Terms/?cu=true&owid=" + GlobalConfigs::OWNER_ID;
}

std::string AgreementsOverlayBox::privacyAddress() {
    return GlobalConfigs::docsUrl() + "/docs/Privacy/?cu=true&owid=" + GlobalConfigs::OWNER_ID;
}

bool AgreementsOverlayBox::init(const Size& size) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    const float w = size.width, h = size.height;
    const float a = 0.03f * h;
    const Size textBox(0.9f * w, 0.2f * h);
    const Color4B brand(DataManager::getInstance()->getSkyColor(), 255);
    const Color4B grey(CreditsOverlayBox::kSeparatorGrey, 255);
    const Size bar(0.9f * w, 0.01f * h);

    heading_ = Label::createWithTTF("Agreements", "Archer-Bold-Pro.otf", 0.06f * h);
    heading_->setTextColor(brand);
    heading_->setPosition(0, 0.4f * h);
    addChild(heading_, 1);
    createBorderWithSizeAt(bar, Vec2(-0.45f * w, 0.36f * h), brand);

    auto textLabel = [&](const std::string& text, float y) {
        return CreditsOverlayBox::addTextBox(*this, text, textBox, y);
    };
    // With h = 1000 the intro's centre is at 240, the grey bar at 130, the terms at 10 and the
    // privacy text at -190. Moving the intro moves everything below it.
    intro_ = textLabel(
        StringTools::fillName("Below are links to the agreements currently in effect for users of %s.",
                              SceneManager::kBuiltInAppName),
        0.36f * h - 0.6f * 0.2f * h);
    const float sepY = intro_->getPositionY() - 0.1f * h - 0.01f * h;
    createBorderWithSizeAt(bar, Vec2(-0.45f * w, sepY), grey);
    terms_ = textLabel("Terms of Service", sepY - 0.12f * h);
    privacy_ = textLabel("Privacy Policy", terms_->getPositionY() - 0.2f * h);
    // The privacy box's top is 0.1 h above its centre, and the bar lies three text sizes below
    // that top: for h = 1000, -190 + 100 - 90 - 10 = -190.
    createBorderWithSizeAt(bar, Vec2(-0.45f * w, privacy_->getPositionY() + 0.1f * h - 3 * a - 0.01f * h),
                           grey);

    CreditsOverlayBox::addVersionLabel(*this);
    createBottomBorder(brand);
    hideChildren();
    return true;
}

// A bounding box is in the parent's coordinates. The labels are direct children of the panel, so
// the touch is converted to the panel's own space first.
bool AgreementsOverlayBox::onLink(const Label& link, const Touch& touch) const {
    return link.getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}

bool AgreementsOverlayBox::onTouchBegan(Touch* touch, Event*) {
    // Without these checks the link boxes would still claim touches while the panel is closed or a
    // picker is open.
    if (SceneManager::getPickerOpen() || !NodeTools::isVisible(this) || !getIsOut())
        return false;
    if (inTopStrip(*touch)) {
        slideIn();
        return true;
    }
    return onLink(*terms_, *touch) || onLink(*privacy_, *touch);
}

void AgreementsOverlayBox::onTouchMoved(Touch*, Event*) {}

void AgreementsOverlayBox::onTouchEnded(Touch* touch, Event*) {
    // The lift point alone chooses the link, so a finger that slides off both boxes opens nothing.
    if (onLink(*terms_, *touch))
        Browser::shared()->openUrl(termsAddress());
    else if (onLink(*privacy_, *touch))
        Browser::shared()->openUrl(privacyAddress());
}

void AgreementsOverlayBox::slideIn() {
    OverlayBox::slideIn();
}
