/*
 * Shows one chore occurrence as a picture with its name above, and turns the picture into a
 * spinning paper ball and back on request. The occurrence's note decides which sprite frame is
 * used, both at the start and when the ball is smoothed out again. Size and opacity calls act on
 * the picture and, where it exists, the label; the label may be missing, the picture may not.
 * Selecting the ticket passes it to the callback given at creation.
 */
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
    // A null occurrence becomes an empty one, so the getters can read choreData_ without a check.
    choreData_ = occurrence ? std::move(occurrence) : std::make_shared<const ChoreTransactionData>();
    callback_ = std::move(cb);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    image_ = Sprite::createWithSpriteFrameName(getChoreNameFixed() + "Icon.png");
    if (!image_)
        image_ = Sprite::create();  // missing art was logged; the ticket still carries its chore
    image_->setName("image");
    const float h = image_->getContentSize().height;
    image_->setPosition(0, -0.6f * h / 5);
    addChild(image_, 1);
    // Sizes follow the picture's height: at 100 the text is 20 high, sits at y = 50, and the
    // picture drops by 12. A picture without height gets size 12 text.
    label_ = Label::createWithTTF(choreData_->note, kFont, h > 0 ? h / 5 : 12.f);
    if (label_) {
        label_->setName("label");
        label_->setPosition(0, h / 2);
        label_->enableShadow(kShadow, Size(1, -1), 1);
        addChild(label_, 1);
    }
    setContentSize(image_->getContentSize());
    return true;
}

std::string ChoreButton::getChoreNameFixed() const {
    const std::string& note = choreData_->note;
    // The comparison is exact, including case, so "mop" ends up as "Other". "Pet-Feed" matches and
    // becomes "PetFeed", giving the frame "PetFeedIcon.png".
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
    const Size own = image_->getContentSize();
    const Size size = getContentSize();
    // Width and height scale separately, so the picture fills the size even if its proportions
    // change. An empty picture is skipped to avoid dividing by zero.
    if (own.width > 0 && own.height > 0)
        image_->setScale(size.width / own.width, size.height / own.height);
}

void ChoreButton::setButtonSize(const Size& size) {
    setContentSize(size);
    fitPicture();
    image_->setPosition(0, -0.6f * size.height / 5);
    if (label_) {
        label_->setFontSize(size.height / 5);
        label_->setPosition(0, size.height / 2);
    }
}

void ChoreButton::setButtonSizeNoLabel(const Size& size) {
    setContentSize(size);
    fitPicture();
    // The drop is a full fifth of the height here, 20 for a height of 100, against 12 in
    // setButtonSize(). The label is left as it was.
    image_->setPosition(0, -size.height / 5);
}

void ChoreButton::setButtonOpacity(int opacity) {
    // Clamping comes before the narrowing cast, since 300 would otherwise wrap round to 44.
    const auto o = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
    image_->setOpacity(o);
    if (label_)
        label_->setOpacity(o);
}

int ChoreButton::getButtonOpacity() const {
    return image_->getOpacity();
}

void ChoreButton::setCrumpled(bool crumpled) {
    // Touch moves call this repeatedly with true, so the sound is tied to an actual change.
    if (crumpled != isCrumpled_)
        SoundManager::playSound("PaperCrumple.mp3");
    isCrumpled_ = crumpled;
    image_->setSpriteFrame(crumpled ? std::string(kCrumpledFrame) : getChoreNameFixed() + "Icon.png");
    // The new frame can have another size, so the scale is worked out again, from the width alone
    // and for both axes.
    const float w = image_->getContentSize().width;
    if (w > 0)
        image_->setScale(getContentSize().width / w);
    // The old spin goes first, or repeated calls would pile up spins and turn the picture ever
    // faster. One spin makes 10 degrees in 0.2 s, a full turn in 7.2 s.
    image_->stopActionByTag(kSpinTag);
    if (crumpled) {
        auto spin = RepeatForever::create(RotateBy::create(0.2f, 10.f));
        spin->setTag(kSpinTag);
        image_->runAction(spin);
    } else {
        image_->setRotation(0);
        image_->stopAllActions();
    }
    if (label_)
        label_->setVisible(!crumpled);
}

bool ChoreButton::isPointWithinBounds(const Vec2& worldPoint) const {
    if (!image_)
        return false;
    return image_->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

void ChoreButton::buttonSelected() {
    if (SceneManager::getPickerOpen() || !callback_)
        return;
    // The callback may take the ticket out of its row, so the ticket and a copy of the callback
    // are kept alive until the call returns.
    auto hold = self();
    auto call = callback_;
    call(this);
}

std::string ChoreButton::getChoreID() const {
    return choreData_->id;
}
std::string ChoreButton::getChoreName() const {
    return choreData_->note;
}
std::string ChoreButton::getTimeOfDay() const {
    return choreData_->timeofday;
}
std::string ChoreButton::getDay() const {
    return choreData_->day;
}
std::string ChoreButton::getDate() const {
    return choreData_->date;
}
float ChoreButton::getReward() const {
    // atof reads a leading number and ignores what follows, so "2.50 each" gives 2.5.
    return static_cast<float>(std::atof(choreData_->amount.c_str()));
}
bool ChoreButton::getIsRejected() const {
    return choreData_->status == "Rejected";
}
