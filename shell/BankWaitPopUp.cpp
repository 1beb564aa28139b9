/*
 * Builds a hidden box with a label and three pips, then slides it between two heights worked out
 * in init. popIn shows the node, starts the slide and the repeating pip step; popOut slides back
 * and hides the node only when the slide has ended. Both stop the box's running actions first, so
 * the latest call decides where the box goes.
 */
#include "shell/BankWaitPopUp.h"

#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"

using namespace engine;

namespace {
constexpr const char* kPipKey = "bankWaitPips";
const Color3B kPipOn{255, 255, 255};
const Color3B kPipOff{120, 120, 120};
}  // namespace

std::shared_ptr<BankWaitPopUp> BankWaitPopUp::create() {
    return createNode<BankWaitPopUp>();
}

bool BankWaitPopUp::init() {
    if (!Node::init())
        return false;
    const Size win = Director::getInstance()->getWinSize();
    // The box, text and pips are all fractions of b: were the scale width 1000, b would be 600,
    // the box 600 by 270, the font 48 and a pip 36.
    const float b = 0.6f * UITools::getScaleScreen().width;

    backdrop_ = ColorLayer::create(Color4B(0, 0, 0, 155), win.width, win.height);
    addChild(backdrop_, 0);

    box_ = ColorLayer::create(Color4B(88, 89, 91, 240), b, 0.45f * b);
    box_->setPosition(0.5f * (win.width - b), 0.f);
    addChild(box_, 1);

    label_ = Label::createWithTTF("Waiting on " + SceneManager::getBankBrandDisplay(), "Archer-Semibold.otf",
                                  0.08f * b, Size(0.9f * b, 0), TextHAlignment::CENTER, TextVAlignment::TOP);
    if (!label_)
        return false;
    label_->setTextColor(Color4B::white());
    label_->setAnchorPoint({0.5f, 0.5f});
    label_->setPosition(0.5f * b, 0.3f * b);
    box_->addChild(label_, 1);

    const float pip = 0.06f * b;
    for (int i = 0; i < 3; ++i) {
        auto dot = ColorLayer::create(Color4B(255, 255, 255, 255), pip, pip);
        dot->setColor(kPipOff);
        // With b = 600 the three x values are 210, 282 and 354, which leaves one pip's width
        // between neighbours and centres the row.
        dot->setPosition(0.5f * b + float(i - 1) * 2.f * pip - 0.5f * pip, 0.1f * b);
        box_->addChild(dot, 1);
        pips_.push_back(dot);
    }

    shownY_ = 0.5f * (win.height - box_->getContentSize().height);
    hiddenY_ = win.height;
    box_->setPositionY(hiddenY_);

    swallowTouchesWhileVisible();

    // The qualified call goes past BusyOverlayNode's override, so building the pop-up reports
    // nothing to the busy flag.
    Node::setVisible(false);
    return true;
}

void BankWaitPopUp::lightPip(int index) {
    // An index of -1 matches no pip, so all of them go dim.
    litPip_ = index;
    for (size_t i = 0; i < pips_.size(); ++i) pips_[i]->setColor(int(i) == index ? kPipOn : kPipOff);
}

void BankWaitPopUp::popIn() {
    // The institution may have changed since the pop-up was built (a new sign-in).
    label_->setString("Waiting on " + SceneManager::getBankBrandDisplay());
    leaving_ = false;
    setVisible(true);
    // Also drops a pending hide from popOut, which would otherwise make the box vanish after it
    // had been shown again.
    box_->stopAllActions();
    box_->setPositionY(hiddenY_);
    box_->runAction(MoveTo::create(kSlideSeconds, Vec2(box_->getPositionX(), shownY_)));
    lightPip(0);
    schedule([this](float) { lightPip((litPip_ + 1) % 3); }, kPipSeconds, kPipKey);
}

void BankWaitPopUp::popOut() {
    // Asked again while it slides out, it goes on sliding rather than starting over.
    if (!isShowing())
        return;
    // isShowing is false from here on, yet the node stays visible and goes on taking touches until
    // the hide step runs.
    leaving_ = true;
    box_->stopAllActions();
    auto hide = CallFunc::create([this] {
        leaving_ = false;
        setVisible(false);
        unschedule(kPipKey);
        lightPip(-1);
    });
    box_->runAction(
        Sequence::create(MoveTo::create(kSlideSeconds, Vec2(box_->getPositionX(), hiddenY_)), hide));
}
