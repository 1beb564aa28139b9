// The lap scene's control toggle and the two control modes it switches between: the touch control
// with its dash button, and the stick with its jump and dash buttons.
#include "core/UITools.h"
#include "engine/base/Rect.h"
#include "engine/scene/Sprite.h"
#include "games/dash/DashScene.h"
#include "games/dash/DataStorage.h"
#include "games/dash/JoyStick.h"
#include "games/dash/ProgressMeter.h"
#include "games/dash/TouchTracking.h"
#include "ui/widgets/buttons/RepeaterButton.h"
#include "ui/widgets/buttons/SingleTouchButton.h"

using namespace engine;

namespace {
constexpr const char* kTouchToggle = "DDTouchToggle.png";
constexpr const char* kStickToggle = "DDJoystickToggle.png";
constexpr const char* kDashUp = "DDDashButtonUnselected.png";
constexpr const char* kDashDown = "DDDashButtonSelected.png";
}  // namespace

void DashScene::generateControlToggle(float) {
    // Built for touch mode: the touch picture at rest, the stick picture when pressed. For stick
    // mode the two are swapped below.
    controlToggle_ = SingleTouchButton::createWithSpriteFrame(
        kTouchToggle, kStickToggle, [this](Node* sender) { switchControls(sender); });
    if (!controlToggle_)
        return;
    controlToggle_->setName(kToggleName);
    const float side = 0.09f * scaledScreen_.width;
    controlToggle_->setButtonSize(Size(side, side));
    // The size on screen is the set size times the node's scale. Placing the centre 0.51 of it
    // from the edges leaves a hair of space: drawn 100 wide, the toggle ends 1 unit short of the
    // border.
    const Size drawn(side * controlToggle_->getScaleX(), side * controlToggle_->getScaleY());
    controlToggle_->setPosition(winSize_.width - 0.51f * drawn.width,
                                UITools::getTopOfScreen() - 0.51f * drawn.height);
    // The resting picture always shows the mode in use.
    if (DataStorage::getJoystickControls()) {
        controlToggle_->setSelectedImage(kTouchToggle);
        controlToggle_->setUnselectedImage(kStickToggle);
    }
}

void DashScene::generateTouchControls() {
    const float W = winSize_.width, H = winSize_.height, sw = scaledScreen_.width;
    // Steering needs a runner to move. Without one the dash button is still made, and dashTapped
    // ignores its taps.
    if (runner_) {
        touchTracking_ = TouchTracking::create(
            runner_, [this](Node* sender) { dashTapped(sender); },
            [this](Node* sender) { jumpTapped(sender); });
        if (touchTracking_) {
            touchTracking_->clearTouches();
            addChild(touchTracking_, kControlZ);
        }
    }
    touchDashButton_ = SingleTouchButton::createWithSpriteFrame(kDashUp, kDashDown,
                                                                [this](Node* sender) { dashTapped(sender); });
    if (touchDashButton_) {
        touchDashButton_->setName("dashButton");
        touchDashButton_->setButtonSize(Size(0.2f * sw, 0.2f * sw));
        touchDashButton_->setPosition(0.15f * W, 0.17f * H);
        addChild(touchDashButton_, kHudZ);
    }
    // Touches that begin on the dash button, the control toggle or the menu button belong to them,
    // not to the steering.
    if (touchTracking_) {
        // The same square as the dash button set above, given by its lower left corner. With W =
        // 1000, H = 1500 and sw = 1000 the button's centre is (150, 255) and the region runs from
        // (50, 155) for 200 each way. Moving or resizing the button means changing this too.
        touchTracking_->setIgnoreRegion(
            Rect(0.15f * W - 0.1f * sw, 0.17f * H - 0.1f * sw, 0.2f * sw, 0.2f * sw));
        // The toggle and the menu are looked up at the time of the touch, so a button that is
        // hidden or off the scene claims nothing.
        touchTracking_->setIgnoreTest([this](const Vec2& at) { return onHudButton(at); });
    }
}

bool DashScene::onHudButton(const Vec2& at) const {
    // The bounding box is in the parent's coordinates while the touch is in the window's, so both
    // corners are converted before the test. A node without a parent cannot be converted and
    // counts as not hit; the toggle is in that state until init adds it.
    auto inside = [&at](const Node* node) {
        if (!node || !node->isVisible() || !node->getParent())
            return false;
        const Rect box = node->getBoundingBox();
        const Vec2 low = node->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
        const Vec2 high = node->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
        return Rect(low.x, low.y, high.x - low.x, high.y - low.y).containsPoint(at);
    };
    if (inside(controlToggle_.get()))
        return true;
    // The items are tested rather than the menu node, so only the area of a button blocks the
    // steering.
    if (const Node* menu = getChildByName(kMenuName))
        for (const auto& item : menu->getChildren())
            if (inside(item.get()))
                return true;
    return false;
}

// Builds the stick and its two buttons. No ignored regions are set up here, since the touch
// control that would need them does not exist in this mode.
void DashScene::generateJoystickControls() {
    const float W = winSize_.width, H = winSize_.height, sw = scaledScreen_.width;
    if (runner_) {
        joyStick_ = JoyStick::create(runner_);
        if (joyStick_)
            addChild(joyStick_, kControlZ);
    }
    stickJumpButton_ =
        RepeaterButton::createWithSpriteFrame("DDJumpButtonUnselected.png", "DDJumpButtonSelected.png",
                                              [this](Node* sender) { jumpTapped(sender); });
    if (stickJumpButton_) {
        stickJumpButton_->setName("stickJumpButton");
        stickJumpButton_->setButtonSize(Size(0.2f * sw, 0.2f * sw));
        stickJumpButton_->setPosition(0.8f * W, 0.07f * H);
        addChild(stickJumpButton_, kControlZ);
    }
    stickDashButton_ = RepeaterButton::createWithSpriteFrame(kDashUp, kDashDown,
                                                             [this](Node* sender) { dashTapped(sender); });
    if (stickDashButton_) {
        stickDashButton_->setName("stickDashButton");
        stickDashButton_->setButtonSize(Size(0.2f * sw, 0.2f * sw));
        stickDashButton_->setPosition(0.9f * W, 0.17f * H);
        addChild(stickDashButton_, kControlZ);
    }
}

void DashScene::switchControls(Node*) {
    // Taps within a second of the last switch are dropped, so the controls are not torn down and
    // rebuilt in quick succession.
    if (toggleBlocked_)
        return;
    // The glow is a child of the scene, not of the button it marks, so it survives the removal of
    // the old controls and can be moved to the new button at the end.
    Sprite* glow = getGlow();
    toggleBlocked_ = true;
    const float W = winSize_.width;
    const bool toStick = !DataStorage::getJoystickControls();
    // The new mode is stored before anything is rebuilt, because currentDashButton reads it
    // further down to choose between the two buttons.
    DataStorage::setJoystickControls(toStick);
    if (toStick) {
        if (touchTracking_)
            removeChild(touchTracking_.get(), true);
        if (touchDashButton_)
            removeChild(touchDashButton_.get(), true);
        // The scene has let go of these nodes above; the members must follow. Other methods test
        // them for null, as showGameMenu does before clearing touches, and would otherwise work on
        // a control that is no longer on screen.
        touchTracking_.reset();
        touchDashButton_.reset();
        if (controlToggle_) {
            controlToggle_->setSelectedImage(kTouchToggle);
            controlToggle_->setUnselectedImage(kStickToggle);
        }
    } else {
        // The casts bring three different classes to one type so that a single loop can remove
        // them. Controls that could not be made are null and are skipped.
        for (Node* node : {static_cast<Node*>(joyStick_.get()), static_cast<Node*>(stickJumpButton_.get()),
                           static_cast<Node*>(stickDashButton_.get())})
            if (node)
                removeChild(node, true);
        joyStick_.reset();
        stickJumpButton_.reset();
        stickDashButton_.reset();
        if (controlToggle_) {
            controlToggle_->setSelectedImage(kStickToggle);
            controlToggle_->setUnselectedImage(kTouchToggle);
        }
    }
    // The meters change sides with the controls: progress beside the stick, charges opposite.
    if (progressMeter_)
        progressMeter_->setPositionX((toStick ? 0.1f : 0.9f) * W);
    // Only x changes. The icons keep their heights, and with them the order in which the charges
    // fill.
    if (dashMeter_)
        for (const auto& icon : dashMeter_->getChildren()) icon->setPositionX((toStick ? 0.9f : 0.1f) * W);
    if (toStick)
        generateJoystickControls();
    else
        generateTouchControls();
    // Runs after the new controls are built, so the button found here is the new one. Without a
    // glow or a button there is nothing to move.
    if (Node* button = currentDashButton(); glow && button)
        glow->setPosition(button->getPosition());
    scheduleOnce([this](float dt) { toggleCooldown(dt); }, kToggleBlockSeconds, "toggleCooldown");
}

void DashScene::toggleCooldown(float) {
    toggleBlocked_ = false;
}
