#include "ui/widgets/chores/ChoreButton.h"

#include <array>
#include <cstdlib>

#include "api/ChoreTransactionData.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {

constexpr std::array<const char*, 15> kKinds = {"Sweep",    "Mop",      "Vacuum",    "Bathroom",  "Bedroom",
                                                "Pet-Feed", "Pet-Walk", "Pet-Waste", "Dishes",    "Garbage",
                                                "Iron",     "Laundry",  "Windows",   "Recycling", "Other"};
const Color4B kShadow(88, 89, 91, 225);
constexpr const char* kFont = "Archer-Semibold.otf";

}  // namespace

std::shared_ptr<ChoreButton> ChoreButton::create(std::shared_ptr<const ChoreTransactionData> occurrence,
                                                 Callback cb) {
    return createNode<ChoreButton>(std::move(occurrence), std::move(cb));
}

bool ChoreButton::init(std::shared_ptr<const ChoreTransactionData> occurrence, Callback cb) {
    if (!Node::init())
        return false;
    choreData = occurrence ? std::move(occurrence) : std::make_shared<const ChoreTransactionData>();
    callback = std::move(cb);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    image = Sprite::createWithSpriteFrameName(getChoreNameFixed() + "Icon.png");
    if (!image)
        image = Sprite::create();  // missing art was logged; the ticket still carries its chore
    image->setName("image");
    const float h = image->getContentSize().height;
    image->setPosition(0, -0.6f * h / 5);
    addChild(image, 1);
    label = Label::createWithTTF(choreData->note, kFont, h > 0 ? h / 5 : 12.f);
    if (label) {
        label->setName("label");
        label->setPosition(0, h / 2);
        label->enableShadow(kShadow, Size(1, -1), 1);
        addChild(label, 1);
    }
    setContentSize(image->getContentSize());
    return true;
}

std::string ChoreButton::getChoreNameFixed() const {
    const std::string& note = choreData->note;
    for (const char* kind : kKinds) {
        if (note != kind)
            continue;
        if (note.rfind("Pet-", 0) == 0)
            return "Pet" + note.substr(4);
        return note;
    }
    return "Other";
}

void ChoreButton::fitPicture() {
    const Size own = image->getContentSize();
    const Size size = getContentSize();
    if (own.width > 0 && own.height > 0)
        image->setScale(size.width / own.width, size.height / own.height);
}

void ChoreButton::setButtonSize(const Size& size) {
    setContentSize(size);
    fitPicture();
    image->setPosition(0, -0.6f * size.height / 5);
    if (label) {
        label->setFontSize(size.height / 5);
        label->setPosition(0, size.height / 2);
    }
}

void ChoreButton::setButtonSizeNoLabel(const Size& size) {
    setContentSize(size);
    fitPicture();
    image->setPosition(0, -size.height / 5);
}

void ChoreButton::setButtonOpacity(int opacity) {
    const auto o = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
    image->setOpacity(o);
    if (label)
        label->setOpacity(o);
}

int ChoreButton::getButtonOpacity() const {
    return image->getOpacity();
}

void ChoreButton::setCrumpled(bool crumpled) {
    if (crumpled != isCrumpled)
        SoundManager::playSound("PaperCrumple.mp3");
    isCrumpled = crumpled;
    image->setSpriteFrame(crumpled ? std::string(kCrumpledFrame) : getChoreNameFixed() + "Icon.png");
    const float w = image->getContentSize().width;
    if (w > 0)
        image->setScale(getContentSize().width / w);
    image->stopActionByTag(kSpinTag);
    if (crumpled) {
        auto spin = RepeatForever::create(RotateBy::create(0.2f, 10.f));
        spin->setTag(kSpinTag);
        image->runAction(spin);
    } else {
        image->setRotation(0);
        image->stopAllActions();
    }
    if (label)
        label->setVisible(!crumpled);
}

bool ChoreButton::isPointWithinBounds(const Vec2& worldPoint) const {
    if (!image)
        return false;
    return image->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

void ChoreButton::buttonSelected() {
    if (SceneManager::getPickerOpen() || !callback)
        return;
    auto hold = self();
    auto call = callback;
    call(this);
}

std::string ChoreButton::getChoreID() const {
    return choreData->id;
}
std::string ChoreButton::getChoreName() const {
    return choreData->note;
}
std::string ChoreButton::getTimeOfDay() const {
    return choreData->timeofday;
}
std::string ChoreButton::getDay() const {
    return choreData->day;
}
std::string ChoreButton::getDate() const {
    return choreData->date;
}
float ChoreButton::getReward() const {
    return static_cast<float>(std::atof(choreData->amount.c_str()));
}
bool ChoreButton::getIsRejected() const {
    return choreData->status == "Rejected";
}
