/*
 * Shows a trophy and a plaque with a text label, and turns a tap into a callback. create registers
 * for touches once init has succeeded, and setTrophyDisplaySize then does the real layout from a
 * given size. The font size depends on the length of goalInfo_, so setTrophyDisplaySize and
 * setGoalInfo have to agree on where short text ends. The origin is the middle of the lower edge,
 * for the pictures and the touch area alike.
 */
#include "ui/widgets/goals/TrophyDisplay.h"

#include "core/NodeTools.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"

using namespace engine;

namespace {

// setTrophyDisplaySize tests for fewer than 28 bytes, which is the same limit, so the two must
// change together. Bytes are not letters: in UTF-8 an accented letter takes two or more.
constexpr size_t kShortText = 27;  // bytes that still take the large font

}  // namespace

std::shared_ptr<TrophyDisplay> TrophyDisplay::create(const std::string& trophyType,
                                                     const std::string& goalInfo, Callback callback) {
    auto display = createNode<TrophyDisplay>(trophyType, goalInfo, std::move(callback));
    if (display)
        display->addEvents();
    return display;
}

bool TrophyDisplay::init(const std::string& trophyType, const std::string& goalInfo, Callback callback) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    trophyType_ = trophyType;
    goalInfo_ = goalInfo;
    callback_ = std::move(callback);
    std::string plaqueFrame = trophyType + "Plaque.png";
    // Without a goal the plaque is blank and a prompt takes the text's place. For "Saving" it
    // reads "Set a new Saving goal.", 22 bytes, which still takes the large font.
    if (goalInfo_.empty()) {
        goalInfo_ = "Set a new " + trophyType + " goal.";
        plaqueFrame = "BlankPlaque.png";
    }
    plaque_ = NodeTools::frameOrEmpty(plaqueFrame);
    trophy_ = NodeTools::frameOrEmpty(trophyType + "Trophy.png");
    if (!plaque_ || !trophy_)
        return false;
    plaque_->setAnchorPoint(Vec2(0.5f, 0.f));
    plaque_->setPosition(-0.25f * plaque_->getContentSize().width, 0);
    addChild(plaque_, 0);
    trophy_->setAnchorPoint(Vec2(0.5f, 0.f));
    trophy_->setPosition(plaque_->getPositionX() - plaque_->getContentSize().width / 2, 0);
    addChild(trophy_, 1);
    // Made here, not when sized, so the goal text can be set in any order.
    goalLabel_ = Label::createWithTTF(goalInfo_, "Archer-Semibold.otf", 12.f, Size::zero(),
                                      TextHAlignment::CENTER, TextVAlignment::CENTER);
    if (!goalLabel_)
        return false;
    goalLabel_->setTextColor(Color4B(88, 89, 91, 255));
    addChild(goalLabel_, 1);
    return true;
}

void TrophyDisplay::setTrophyDisplaySize(const Size& size) {
    const float W = size.width, H = size.height;
    setContentSize(size);
    NodeTools::stretchTo(*plaque_, 0.6f * W, 0.95f * H);
    plaque_->setPosition(0.15f * W, 0.05f * H);
    const float boxH = 0.855f * H;
    goalLabel_->setDimensions(0.51f * W, boxH);
    // With H 100 the text box is 85.5 high, so short text gets 25.65 and longer text 70 percent of
    // that, about 17.96.
    goalLabel_->setFontSize(goalInfo_.size() < 28 ? 0.3f * boxH : 0.7f * 0.3f * boxH);
    goalLabel_->setPosition(plaque_->getPositionX(), plaque_->getPositionY() + 0.95f * H / 2);
    goalLabel_->setLocalZOrder(plaque_->getLocalZOrder() + 1);
    NodeTools::stretchTo(*trophy_, 0.24f * W, H);
    // The plaque's right edge is at 0.15W + 0.3W = 0.45W. The trophy's left edge goes one full W
    // to the left of it, at -0.55W, and half its width of 0.24W puts its centre at -0.43W.
    trophy_->setPosition(plaque_->getPositionX() + 0.3f * W - W + 0.12f * W, 0);
}

void TrophyDisplay::setTrophyType(const std::string& type) {
    trophyType_ = type;
    plaque_->setSpriteFrame(type + "Plaque.png");
    trophy_->setSpriteFrame(type + "Trophy.png");
}

void TrophyDisplay::setGoalInfo(const std::string& text) {
    const float size = goalLabel_->getFontSize();
    // The font changes only when the text crosses the limit, so the old goalInfo_ must be compared
    // before it is overwritten. Growing by 0.4286 undoes the cut to 0.7: 20 becomes 14, and 14
    // returns to about 20.
    if (goalInfo_.size() <= kShortText && text.size() > kShortText)
        goalLabel_->setFontSize(size * 0.7f);
    else if (goalInfo_.size() > kShortText && text.size() <= kShortText)
        goalLabel_->setFontSize(size + size * 0.4286f);
    goalInfo_ = text;
    goalLabel_->setString(text);
}

// The match is exact, including upper and lower case.
std::string TrophyDisplay::rawTypeFor(const std::string& type) {
    if (type == "Saving")
        return "Save";
    if (type == "Spending")
        return "Spend";
    if (type == "Giving")
        return "Give";
    return "Error";
}

std::string TrophyDisplay::getRawType() const {
    return rawTypeFor(trophyType_);
}

bool TrophyDisplay::inside(const Touch& touch) const {
    const Vec2 at = convertToNodeSpace(touch.getLocation());
    const Size& s = getContentSize();
    return hits(Rect(-0.5f * s.width, 0, s.width, s.height), at);
}

bool TrophyDisplay::handleTouchBegan(Touch* touch, Event*) {
    if (SceneManager::getOverlayOpen() || refusesTouch(*touch))
        return false;
    return inside(*touch);
}

// The position is tested again on release, so a finger that slides off the display before lifting
// does not fire the callback.
void TrophyDisplay::handleTouchEnded(Touch* touch, Event*) {
    if (inside(*touch))
        fire(callback_);
}
