/*
 * Shows one achievement as a card with an earned and an unearned look. init makes the lasting
 * parts, the background and the Okay button; updateAchievement drops the rest and rebuilds it from
 * achievement_. The layout is measured from the card's centre and runs downwards, with each text
 * placed from the piece above it. setVisible drives the showing: true plays the opening and, for
 * an earned card that is removed on dismissal, the celebration; false hides the card and may
 * schedule its removal.
 */
#include "ui/widgets/cards/AchievementPanel.h"

#include <cstdio>

#include "api/PlayerAchievementData.h"
#include "core/DateManager.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "engine/actions/Ease.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Files.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/text/SnoutlyPointsLabel.h"

using namespace engine;

std::shared_ptr<AchievementPanel> AchievementPanel::create(
    const std::shared_ptr<PlayerAchievementData>& data) {
    return createNode<AchievementPanel>(data);
}

bool AchievementPanel::isEarned(const PlayerAchievementData& data) {
    // The date text doubles as the earned flag: an empty text and the literal word "null" both
    // count as not earned.
    return !data.achieved.empty() && data.achieved != "null";
}

bool AchievementPanel::init(const std::shared_ptr<PlayerAchievementData>& data) {
    if (!Node::init())
        return false;
    achievement_ = data;
    setName("AchievementPanel");
    // Comes first, so that the frames looked up by name below can be found in this sheet.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    const Size screen = UITools::getScaleScreen();
    setContentSize({0.95f * screen.width, 0.6f * screen.height});
    const float W = getContentSize().width, H = getContentSize().height;

    background_ = NodeTools::frameOrEmpty(kBackground);
    NodeTools::stretchTo(*background_, W, H);
    background_->setPosition(0, 0);
    addChild(background_, 0);

    okayButton_ =
        GenericButton::create("Okay", Color3B(255, 204, 51), [this](Node* sender) { dismissPanel(sender); });
    if (!okayButton_)
        return false;
    okayButton_->setButtonSize({0.5f * W, 0.12f * H});
    // Leaves a gap of a quarter of the button's height below it: a button 60 high has its centre
    // 45 above the card's lower edge, so 15 stay free.
    okayButton_->setPosition(0, -0.5f * H + 0.75f * okayButton_->getContentSize().height);
    addChild(okayButton_, 2);
    // Needs background_, whose frame it changes without a check.
    updateAchievement();
    return true;
}

void AchievementPanel::setAchievementData(const std::shared_ptr<PlayerAchievementData>& data) {
    // Null is ignored here and the old record stays. init does accept null, which gives an
    // unearned card with empty texts and the placeholder icon.
    if (!data)
        return;
    achievement_ = data;
    updateAchievement();
}

std::shared_ptr<Sprite> AchievementPanel::makeIcon() const {
    // The picture may not be downloaded yet, or the record may have none: a placeholder stands in.
    if (achievement_ && achievement_->picture) {
        const std::string file = achievement_->picture->getFileName();
        // A file that exists but yields no sprite also falls through to the placeholder.
        if (!file.empty() && Files::shared()->exists(file))
            if (auto icon = Sprite::create(file))
                return icon;
    }
    return NodeTools::pictureOrEmpty(kPlaceholderIcon);
}

void AchievementPanel::dropContent() {
    // Only children still attached to this card are removed, but the pointers below are cleared in
    // either case, so a rebuild starts from nothing.
    for (Node* child : {static_cast<Node*>(icon_.get()), static_cast<Node*>(titleLabel_.get()),
                        static_cast<Node*>(descriptionLabel_.get()), static_cast<Node*>(pointsLabel_.get()),
                        static_cast<Node*>(dateLabel_.get()), static_cast<Node*>(completedStamp_.get())})
        if (child && child->getParent() == this)
            removeChild(child, true);
    icon_ = nullptr;
    titleLabel_ = nullptr;
    descriptionLabel_ = nullptr;
    pointsLabel_ = nullptr;
    dateLabel_ = nullptr;
    completedStamp_ = nullptr;
}

void AchievementPanel::updateAchievement() {
    // A nested call during a rebuild would drop the children the outer call is still placing. Each
    // way out below must clear the flag, or later updates would do nothing.
    if (updating_)
        return;
    updating_ = true;
    dropContent();
    const float W = getContentSize().width, H = getContentSize().height;
    const std::string name = achievement_ ? achievement_->name : std::string();
    const std::string description = achievement_ ? achievement_->description : std::string();
    const bool earned = achievement_ && isEarned(*achievement_);

    icon_ = makeIcon();
    NodeTools::scaleToHeight(*icon_, 0.2f * H);
    // With H at 500 the icon is 100 high and centred at 173, so its top is 27 below the card's
    // edge. The title's centre then falls at 173 - 75 - 35 = 63.
    const float iconY = 0.5f * H - 0.77f * 0.2f * H;
    icon_->setPosition(0, iconY);
    addChild(icon_, 1);

    titleLabel_ = Label::createWithTTF(name, kFont, 0.07f * H);
    const float titleY = iconY - 0.75f * 0.2f * H - 0.07f * H;
    if (titleLabel_) {
        titleLabel_->setTextColor(Color4B::white());
        titleLabel_->setPosition(0, titleY);
        addChild(titleLabel_, 1);
    }
    const float titleHeight = titleLabel_ ? titleLabel_->getContentSize().height : 0.f;

    descriptionLabel_ = Label::createWithTTF(description, kFont, 0.05f * H, Size(0.8f * W, 0.25f * H),
                                             TextHAlignment::CENTER, TextVAlignment::TOP);
    // Puts the top of the text box on the title's lower edge. With H at 500 and a title 40 high at
    // 63, the centre is 63 - 20 - 62.5 = -19.5.
    const float descriptionY = titleY - titleHeight / 2 - 0.125f * H;
    if (descriptionLabel_) {
        descriptionLabel_->setTextColor(Color4B::white());
        descriptionLabel_->setPosition(0, descriptionY);
        addChild(descriptionLabel_, 1);
    }

    if (!earned) {
        // Set on both paths, because the same card may have shown a record of the other kind
        // before.
        background_->setSpriteFrame(kBackground);
        icon_->setGrayScale(true);
        updating_ = false;
        return;
    }

    background_->setSpriteFrame(kBackgroundAchieved);
    char line[160];
    // A longer text is cut to 159 characters and still terminated.
    std::snprintf(line, sizeof line, "Achieved: %s",
                  DateManager::formatDateForDisplay(achievement_->achieved).c_str());
    dateLabel_ = Label::createWithTTF(line, kDateFont, 0.05f * H);
    // Half the description box and a further 0.05 H down: -19.5 - 62.5 - 25 = -107 in the example
    // above.
    const float dateY = descriptionY - 0.125f * H - 0.05f * H;
    if (dateLabel_) {
        dateLabel_->setTextColor(Color4B::white());
        dateLabel_->setPosition(0, dateY);
        addChild(dateLabel_, 1);
    }
    const float dateHeight = dateLabel_ ? dateLabel_->getContentSize().height : 0.f;

    pointsLabel_ = SnoutlyPointsLabel::create(StringTools::toInt(achievement_->reward));
    if (pointsLabel_) {
        pointsLabel_->setSPSize({0, 0.05f * H});
        if (removeOnDismiss_)
            pointsLabel_->enableAchievementGlow(Color4B(255, 204, 51, 255));
        pointsLabel_->setPosition(0, dateY - dateHeight / 2 - pointsLabel_->getContentSize().height);
        addChild(pointsLabel_, 1);
    }

    icon_->setGrayScale(false);
    completedStamp_ = NodeTools::frameOrEmpty(kStamp);
    NodeTools::scaleToWidth(*completedStamp_, 0.2f * W);
    const float titleBox = titleLabel_ ? titleLabel_->getBoundingBox().size.height : 0.f;
    // With W at 400 the stamp is 80 wide and centred at 132, so its right edge is 28 inside the
    // card. The factor 0.51 lifts it just clear of the title. Its height is read before the
    // rotation, which would enlarge the bounding box.
    completedStamp_->setPosition(
        0.5f * W - 0.85f * 0.2f * W,
        titleY + titleBox / 2 + 0.51f * completedStamp_->getBoundingBox().size.height);
    completedStamp_->setRotation(-4);  // clockwise-positive: tilts to the left
    addChild(completedStamp_, 2);
    updating_ = false;
}

void AchievementPanel::playOpen() {
    SceneManager::setOverlayOpen(true);
    setScale(0.1f);
    // The base method is called directly, because this class's setVisible(true) calls playOpen and
    // would recurse without end.
    Node::setVisible(true);
    // Swings past full size in shrinking steps and settles at 1, in 0.2 + 4 * 0.1 = 0.6 s.
    runAction(Sequence::create(EaseIn::create(ScaleTo::create(0.2f, 1.15f), 2.f), ScaleTo::create(0.1f, 0.9f),
                               ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 0.95f),
                               ScaleTo::create(0.1f, 1.0f)));
}

void AchievementPanel::playAchieved() {
    SoundManager::playSound(kTrumpets);
    if (fireworks_)
        return;  // one emitter for the card's life
    fireworks_ = ParticleSystem::createFireworks();
    // fireworks_ stays null after a failure, so the next call tries again.
    if (!fireworks_)
        return;
    const float W = getContentSize().width, H = getContentSize().height;
    fireworks_->setTexture(TextureCache::getInstance().addImage(kSparkle));
    fireworks_->setDuration(ParticleSystem::kDurationInfinity);
    fireworks_->setEmissionRate(10);
    fireworks_->setStartSize(0.05f * W);
    fireworks_->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
    fireworks_->setStartColor(Color4B(255, 204, 51, 255));
    fireworks_->setPosition(0, 0.45f * H);
    fireworks_->setName("fireworks");
    // The negative order draws the sparks behind the background, which is at 0.
    addChild(fireworks_, -1);
}

void AchievementPanel::setVisible(bool visible) {
    if (visible) {
        playOpen();
        if (removeOnDismiss_ && achievement_ && isEarned(*achievement_))
            playAchieved();
        return;
    }
    SceneManager::setOverlayOpen(false);
    Node::setVisible(false);
    // Removal waits because this call can come from the Okay button's own callback, and that
    // button is a child of the card.
    if (removeOnDismiss_)
        scheduleOnce([this](float dt) { removeOnDelay(dt); }, 0.2f, "removeOnDelay");
}

void AchievementPanel::dismissPanel(Node*) {
    setVisible(false);
}

void AchievementPanel::removeOnDelay(float) {
    // Leaving the parent may release its last owner; this pointer keeps the card alive until the
    // method returns.
    auto hold = self();
    removeFromParentAndCleanup(true);
}
