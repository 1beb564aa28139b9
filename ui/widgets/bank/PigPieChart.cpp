/*
 * Builds the pig-shaped pie and answers taps on it. init lays out the background, records one
 * radial slice per item and hands their angles and colours to a worker, which blends them into one
 * picture pixel by pixel. The engine thread later adds that picture between background and face,
 * so a new chart has no pie at first. Taps go through the listener to onTouchBegan, which runs one
 * of the actions prepared in init on the face child, found by its name.
 */
#include "ui/widgets/bank/PigPieChart.h"

#include <cmath>

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/IntervalActions.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Rect.h"
#include "engine/base/WorkerPool.h"
#include "engine/input/Touch.h"
#include "engine/render/Texture.h"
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
    // The height is provisional: the background's scaled height replaces it below when the picture
    // has one, and the filling and the face are sized from the result.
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
    // shows as the band between its own start and the next slice's. The slices are drawn once into
    // one picture over the filling (a pie of many fans costs more than the rest of the screen on
    // every frame); they are kept as the record of what the picture shows.
    auto filling = NodeTools::pictureOrEmpty(kFilling);
    const float fillingWidth = filling->getContentSize().width;
    float t = 100.f;
    int z = 1;
    // With shares 25.4 and 74.6 the first slice gets 100 and the second 74, so the first shows as
    // the band from 74 to 100. An item with a zero share leaves t as it was, and the next slice
    // then covers it fully.
    for (const auto& item : items_) {
        auto slice = ProgressTimer::create(NodeTools::pictureOrEmpty(kFilling));
        if (slice) {
            slice->setType(ProgressTimer::Type::RADIAL);
            if (fillingWidth > 0)
                slice->setScale(fill.width / fillingWidth);
            slice->setColor(item.color);
            slice->setName(item.name);
            slice->setPercentage(t);
            slice->setPosition(0, 0);
            slice->setLocalZOrder(z);
            slices_.push_back(slice);
        }
        // Counted even when a slice could not be made, so a slice's order stays its item's index
        // plus one.
        ++z;
        // Dropping the fraction puts each boundary on a whole percent; the part cut off widens the
        // band of the current item.
        t = static_cast<float>(static_cast<int>(t - item.total));
    }
    if (fillingWidth > 0 && !slices_.empty())
        startDrawing(*filling, fill.width / fillingWidth);

    auto face = NodeTools::frameOrEmpty(kFace);
    NodeTools::scaleToWidth(*face, 0.4f * fill.width);
    face->setPosition(0, 0);
    face->setName(kFaceName);
    // One above the highest slice order, and so above the picture, which is added at 1.
    addChild(face, int(items_.size()) + 1);

    const float third = kTrickSeconds / 3.f;
    const float half = kTrickSeconds / 2.f;
    // Every trick ends in the pose it started from: a full turn, a scale by 2/3 and then 3/2, a
    // swing ending at angle 0, a hop ending at the origin. Keep this for new tricks, or the face
    // drifts a little with each tap. onTouchBegan picks from the list by its size.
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

// Gathers on the engine thread what the worker needs, so that the worker reads no nodes.
void PigPieChart::startDrawing(const Sprite& filling, float scale) {
    std::shared_ptr<Texture> texture = filling.getTexture();
    const Rect frame = filling.getTextureRect();
    // drawSlices reads the frame as an upright block of whole pixels, so a rotated frame or one
    // under a pixel can't be drawn. The chart then stays without a pie picture.
    if (!texture || frame.size.width < 1.f || frame.size.height < 1.f || filling.isTextureRectRotated())
        return;
    std::vector<Tint> tints;
    for (const auto& slice : slices_) {
        const Color3B c = slice->getColor();
        // One percent is 3.6 degrees: a slice at 74 percent sweeps 266.4 degrees. The tints keep
        // the order of the slices, bottom first, which the blending relies on.
        tints.push_back({slice->getPercentage() * 3.6f, Color4B(c.r, c.g, c.b, slice->getOpacity())});
    }
    // Drawing the picture costs more than a frame may take as the data arrives: a worker draws it and
    // the engine thread puts it in place, unless the chart has gone by then.
    std::weak_ptr<Node> weak = self();
    // The captured texture pointer keeps the source image alive while the worker reads it. The
    // chart is held weakly, so a pending drawing doesn't prolong its life.
    WorkerPool::shared().submit([weak, texture, frame, tints = std::move(tints), scale] {
        auto picture = drawSlices(texture->getImage(), frame, tints);
        runOnEngineThread([weak, picture, scale] {
            // The weak pointer is locked here, on the engine thread, so the chart is touched on
            // that thread alone.
            auto chart = std::static_pointer_cast<PigPieChart>(weak.lock());
            if (chart && picture)
                chart->showSlices(picture, scale);
        });
        return true;
    });
}

// The picture has the pixel size of the filling's frame, so it takes the same scale the slices
// were given.
void PigPieChart::showSlices(const std::shared_ptr<Texture>& picture, float scale) {
    pie_ = Sprite::createWithTexture(picture);
    if (!pie_)
        return;
    pie_->setScale(scale);
    pie_->setPosition(0, 0);
    pie_->setName(kSlicesName);
    addChild(pie_, 1);
}

// Static and fed by its arguments alone, because it runs on a worker. Pixels that are transparent
// in the filling, or that no slice covers, stay transparent in the result.
std::shared_ptr<Texture> PigPieChart::drawSlices(const Image& source, const Rect& frame,
                                                 const std::vector<Tint>& tints) {
    const int w = int(frame.size.width), h = int(frame.size.height);
    Image out;
    if (!out.initWithColor(w, h, Color4B::transparent()))
        return nullptr;
    const int x0 = int(frame.origin.x), y0 = int(frame.origin.y);
    for (int y = 0; y < h; ++y) {
        // The sweep turns clockwise from twelve o'clock around the box's middle, in the box's own
        // unit square (as a radial progress does), y upwards.
        const float v = 0.5f - (float(y) + 0.5f) / float(h);
        for (int x = 0; x < w; ++x) {
            const Color4B texel = source.getPixel(x0 + x, y0 + y);
            if (texel.a == 0)
                continue;
            const float u = (float(x) + 0.5f) / float(w) - 0.5f;
            // With u as the first argument, the angle is 0 straight up and grows to the right. A
            // pixel straight left of the middle gives -90, which becomes 270; a sweep of 266.4
            // leaves it uncovered, while a sweep of 360 covers it.
            float angle = std::atan2(u, v) * 180.f / float(M_PI);
            if (angle < 0.f)
                angle += 360.f;
            // Each covering slice over the ones below, as the slices would blend drawn one by one.
            float r = 0.f, g = 0.f, b = 0.f, a = 0.f;
            for (const Tint& tint : tints) {
                if (angle >= tint.sweep)
                    continue;
                // Alpha runs from 0 to 1 here while the colours stay on 0 to 255; the final
                // setPixel scales alpha alone back up.
                const float sa = float(texel.a) * float(tint.mod.a) / (255.f * 255.f);
                const float sr = float(texel.r) * float(tint.mod.r) / 255.f;
                const float sg = float(texel.g) * float(tint.mod.g) / 255.f;
                const float sb = float(texel.b) * float(tint.mod.b) / 255.f;
                const float na = sa + a * (1.f - sa);
                // Guards the divisions below when neither this slice nor those under it add any
                // opacity.
                if (na <= 0.f)
                    continue;
                // Colours are kept unmultiplied, hence the division by the new alpha. A fully
                // opaque slice has sa 1 and simply replaces what lies below.
                r = (sr * sa + r * a * (1.f - sa)) / na;
                g = (sg * sa + g * a * (1.f - sa)) / na;
                b = (sb * sa + b * a * (1.f - sa)) / na;
                a = na;
            }
            if (a > 0.f)
                out.setPixel(x, y,
                             Color4B(uint8_t(std::lround(r)), uint8_t(std::lround(g)),
                                     uint8_t(std::lround(b)), uint8_t(std::lround(a * 255.f))));
        }
    }
    return Texture::create(std::move(out));
}

void PigPieChart::addEvents() {
    // The tap is handled completely when it begins, so the end handler is empty.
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
    // The gap is slightly longer than a trick, and the same action objects are used again and
    // again, so a trick gets time to finish before the next starts. Before the first accepted tap
    // there is no time to compare.
    if (lastTrickTime_ && now - *lastTrickTime_ < kTrickGapSeconds)
        return false;
    // Both sides are in the chart's own space, since the background is its direct child. The test
    // uses the picture's box, so its see-through corners count as the pig.
    if (!background_ || !background_->getBoundingBox().containsPoint(convertTouchToNodeSpace(*touch)))
        return false;
    SoundManager::playSound("menuclickv3.mp3");
    // Set before the face is looked up: a tap that finds no face still clicks and starts the gap,
    // but leaves the last trick unchanged.
    lastTrickTime_ = now;
    const int pick = SceneManager::getRandomIntInRange(0, int(tricks_.size()) - 1);
    Node* face = getChildByName(kFaceName);
    if (!face)
        return false;
    lastTrick_ = pick;
    face->runAction(tricks_[size_t(pick)]);
    return true;
}
