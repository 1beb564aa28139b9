#include "ui/widgets/bank/PigPieChart.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Rect.h"
#include "engine/input/Touch.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"

using namespace engine;

std::shared_ptr<PigPieChart> PigPieChart::create(const std::vector<PigPieItem>& items) {
    auto chart = createNode<PigPieChart>(items);
    if (chart)
        chart->addEvents();
    return chart;
}

bool PigPieChart::init(const std::vector<PigPieItem>& items) {
    if (!Node::init())
        return false;
    const Size scale = UITools::getScaleScreen();
    Size size(0.45f * scale.width, 0.55f * scale.width);

    background_ = NodeTools::pictureOrEmpty(kPig);
    NodeTools::scaleToWidth(*background_, size.width);
    background_->setPosition(0, 0);
    background_->setName(kBackgroundName);
    addChild(background_, 0);
    if (background_->getContentSize().height > 0)
        size.height = background_->getContentSize().height * background_->getScaleY();

    const Size fill(0.95f * size.width, 0.93f * size.height);
    items_ = items;

    // Each slice starts at the share left after the ones before it and lies above them, so item i
    // shows as the band between its own start and the next slice's.
    float t = 100.f;
    int z = 1;
    for (const auto& item : items_) {
        auto filling = NodeTools::pictureOrEmpty(kFilling);
        auto slice = ProgressTimer::create(filling);
        if (slice) {
            slice->setType(ProgressTimer::Type::RADIAL);
            const float w = filling->getContentSize().width;
            if (w > 0)
                slice->setScale(fill.width / w);
            slice->setColor(item.color);
            slice->setName(item.name);
            slice->setPercentage(t);
            slice->setPosition(0, 0);
            addChild(slice, z);
            slices_.push_back(slice);
        }
        ++z;
        t = static_cast<float>(static_cast<int>(t - item.total));
    }

    auto face = NodeTools::frameOrEmpty(kFace);
    NodeTools::scaleToWidth(*face, 0.4f * fill.width);
    face->setPosition(0, 0);
    face->setName(kFaceName);
    addChild(face, int(items_.size()) + 1);

    const float third = kTrickSeconds / 3.f;
    const float half = kTrickSeconds / 2.f;
    tricks_ = {
        RotateBy::create(kTrickSeconds, 360.f),
        Sequence::create(ScaleBy::create(half, 2.f / 3.f), ScaleBy::create(half, 1.5f)),
        Sequence::create(RotateBy::create(third, 30.f), RotateBy::create(third, -60.f),
                         RotateTo::create(third, 0.f)),
        Sequence::create(MoveBy::create(half, Vec2(0, 0.2f * fill.height)), MoveTo::create(half, Vec2(0, 0))),
    };
    setContentSize(size);
    return true;
}

void PigPieChart::addEvents() {
    listener_.attachOnce(
        this, [this](Touch* t, Event* e) { return onTouchBegan(t, e); }, [](Touch*, Event*) {});
}

void PigPieChart::onEnter() {
    listener_.reattach(this);
    Node::onEnter();
}

PigPieItem PigPieChart::getItemByName(const std::string& name) const {
    for (const auto& item : items_)
        if (item.name == name)
            return item;
    return PigPieItem{"error", {}, 0.f, Color3B(0, 0, 0)};
}

bool PigPieChart::onTouchBegan(Touch* touch, Event*) {
    if (!NodeTools::isVisible(this))
        return false;
    const double now = Clock::monotonicSeconds();
    if (lastTrickTime_ && now - *lastTrickTime_ < kTrickGapSeconds)
        return false;
    if (!background_ || !background_->getBoundingBox().containsPoint(convertTouchToNodeSpace(*touch)))
        return false;
    SoundManager::playSound("menuclickv3.mp3");
    lastTrickTime_ = now;
    const int pick = SceneManager::getRandomIntInRange(0, int(tricks_.size()) - 1);
    Node* face = getChildByName(kFaceName);
    if (!face)
        return false;
    lastTrick_ = pick;
    face->runAction(tricks_[size_t(pick)]);
    return true;
}
