/*
 * Builds one dig tile from its level-file object and keeps its parts in step afterwards. init
 * reads the fields, looks up the kind by type and level, then stacks picture, tint, decoration,
 * price, topper and edge frame as children around the tile's origin. setTileSize later refits
 * those parts to the real grid size. Border updates work from the tile's coordinates and the dug
 * state of its neighbours, so both must be set before updateBorders is called. Randomness goes
 * through the stored draw_, which makes a tile repeatable with scripted draws.
 */
#include "games/dig/SDBlock.h"

#include "core/NodeTools.h"
#include "core/UITools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Random.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/dig/SDBlockBorder.h"

using namespace engine;

SDBlock::Draw SDBlock::defaultDraw() {
    return [](int lo, int hi) { return Random::shared().nextInt(lo, hi); };
}

std::shared_ptr<SDBlock> SDBlock::create(const json::Object& tile, Draw draw) {
    return createNode<SDBlock>(tile, std::move(draw));
}

bool SDBlock::init(const json::Object& tile, Draw draw) {
    if (!Node::init())
        return false;
    // An empty function would throw when called, so it is replaced by the shared random source
    // here, before the first draw.
    draw_ = draw ? std::move(draw) : defaultDraw();
    const float side = 0.2f * UITools::getScaleScreen().width;
    const Size cell(side, side);

    const std::string topper = SDRules::readText(tile, "topper");
    // This one text serves two purposes: a sinkhole reads its link number from the front of it,
    // and the exact word "burning" turns on the red tint.
    const std::string condition = SDRules::readText(tile, "condition");
    type_ = SDRules::readText(tile, "type");
    value_ = SDRules::readInt(tile, "value");
    level_ = SDRules::readInt(tile, "level");
    kind_ = SDRules::kindFor(type_, level_);
    diggable_ = kind_.diggable;
    // A sinkhole's link number pairs it with its partner (the grid looks it up by tag).
    if (type_ == "sinkhole")
        setTag(SDRules::leadingInt(condition));

    if (type_ == "impassable") {
        pictureName_ = SDRules::stonePicture(level_);
    } else {
        const auto pictures = SDRules::ordinaryPictures(level_);
        // The modulo maps a draw onto the list: with three pictures, a draw of 7 picks index 1.
        // Stone tiles skip this draw, so a scripted sequence needs three values for an ordinary
        // tile and two for an impassable one.
        pictureName_ = pictures[size_t(draw_(0, kRandMax)) % pictures.size()];
    }
    picture_ = NodeTools::frameOrEmpty(pictureName_);
    // One factor from the width scales both directions, so a picture that is not square keeps its
    // shape and may stand taller than the cell. The zero check covers a picture without a size.
    const float ownW = picture_->getContentSize().width;
    if (ownW > 0)
        picture_->setScale(side / ownW);
    picture_->setPosition(0, 0);
    addChild(picture_, 3);
    // The scales are stored before the tint, the decoration and the dune toppers are laid out,
    // because those steps compute with them.
    scaleX_ = picture_->getScaleX();
    scaleY_ = picture_->getScaleY();
    setContentSize(cell);

    if (condition == "burning") {
        burning_ = true;
        const Size drawn(picture_->getContentSize().width * scaleX_,
                         picture_->getContentSize().height * scaleY_);
        burningTint_ = ColorLayer::create(Color4B(255, 0, 0, 100), drawn.width, drawn.height);
        // The layer is placed by its lower left corner, unlike the centred sprites, hence the
        // offset of half a cell.
        burningTint_->setPosition(-0.5f * cell.width, -0.5f * cell.height);
        addChild(burningTint_, 4);
    }

    valueLabel_ = Label::createWithTTF(SDRules::labelTextFor(kind_, value_), "Bryant-Bold.ttf",
                                       0.2f * cell.height, Size::zero(), TextHAlignment::CENTER);
    valueLabel_->setAnchorPoint({0.5f, 0.5f});
    valueLabel_->setTextColor(Color4B(kind_.labelColor));
    valueLabel_->enableOutline(Color4B(0, 0, 0, 255), 1);
    valueLabel_->setPosition(picture_->getPosition());
    addChild(valueLabel_, 5);

    if (!kind_.overlay.empty()) {
        if (!kind_.sheet.empty()) {
            // The animals run their frames on a node of their own (the sheet's batch).
            SpriteFrameCache::getInstance().addSpriteFramesWithFile(kind_.sheet);
            // The lookup comes after the sheet is loaded, since the frame names are found through
            // the cache.
            overlaySprite_ = NodeTools::frameOrEmpty(kind_.overlay);
            std::vector<std::string> frames;
            char name[96];
            for (int i = 0; i < kind_.frameCount; ++i) {
                // Frame numbers start at 0, so a count of 4 asks for 0 to 3. Names longer than 95
                // characters are cut by the buffer.
                std::snprintf(name, sizeof name, kind_.frameFormat.c_str(), i);
                frames.push_back(name);
            }
            auto animation = Animation::createWithFrameNames(frames, 0.3f);
            // Without usable frames the decoration simply stays on its still picture.
            if (animation && !animation->getFrames().empty())
                overlaySprite_->runAction(RepeatForever::create(Animate::create(animation)));
            // The wrapper node carries position and visibility while the sprite inside carries
            // scale, flips and opacity. For kinds without a sheet both pointers refer to the same
            // sprite, so code below must work either way.
            overlay_ = Node::create();
            overlay_->addChild(overlaySprite_);
        } else {
            overlaySprite_ = NodeTools::frameOrEmpty(kind_.overlay);
            overlay_ = overlaySprite_;
        }
        overlaySprite_->setFlippedX(kind_.flipX);
        overlaySprite_->setFlippedY(kind_.flipY);
        overlaySprite_->setRotation(kind_.rotation);
        overlaySprite_->setOpacity(static_cast<uint8_t>(kind_.opacity));
        overlay_->setPosition(picture_->getPosition());
        layOutOverlay(cell);
        addChild(overlay_, 4);
    }

    if (!topper.empty()) {
        topper_ = NodeTools::frameOrEmpty(topper);
        const float own = topper_->getContentSize().width;
        if (own > 0)
            topper_->setScale(cell.width / own);
        const float topperH = topper_->getContentSize().height * topper_->getScaleY();
        // The topper's centre sits 0.3 of its height above the cell's top edge, so its lowest
        // fifth overlaps the tile and it looks planted rather than floating.
        float y = picture_->getPositionY() + 0.5f * cell.height + 0.3f * topperH;
        // These two dunes stand on the picture's drawn top instead of the square cell's. A 100 by
        // 120 picture at scale 0.5 is 60 high, which puts its top at 30 rather than 25.
        if (topper == "SDdune1-4.png" || topper == "SDsnowdune1-2.png")
            y = picture_->getPositionY() + 0.5f * picture_->getContentSize().height * scaleY_ +
                0.36f * topperH;
        if (topper == "SDsnowdune1-2.png")
            y += 0.04f * cell.height;
        topper_->setPosition(picture_->getPositionX(), y);
        addChild(topper_, 7);
    }

    border_ = SDBlockBorder::create(level_);
    addChild(border_, 3);

    valueLabel_->setVisible(kind_.labelVisible);

    // The result is dropped, but the call still uses up one value, so the mirror choice below
    // depends on the draw after it. Removing it would shift scripted sequences.
    draw_(0, kRandMax);
    if (draw_(0, kRandMax) % 2 == 1)
        picture_->setFlippedX(!picture_->isFlippedX());
    return true;
}

// Gives the decoration its first scale by the kind's rule; it needs kind_, scaleX_ and scaleY_ to
// be filled in. The claw cases make the sprite's own height half a cell: 80 high in a cell of 64
// gives 0.5 * 64 / 80 = 0.4.
void SDBlock::layOutOverlay(const Size& cell) {
    if (!overlaySprite_)
        return;
    const Size own = overlaySprite_->getContentSize();
    switch (kind_.scale) {
        case SDRules::OverlayScale::Picture:
            overlaySprite_->setScaleX(scaleX_);
            overlaySprite_->setScaleY(scaleY_);
            break;
        case SDRules::OverlayScale::HalfPicture:
            overlaySprite_->setScaleX(0.5f * scaleX_);
            overlaySprite_->setScaleY(0.5f * scaleY_);
            break;
        case SDRules::OverlayScale::ClawAcross:
        case SDRules::OverlayScale::ClawDown:
            if (own.height > 0)
                overlaySprite_->setScale(
                    0.5f * (kind_.scale == SDRules::OverlayScale::ClawAcross ? cell.height : cell.width) /
                    own.height);
            break;
        case SDRules::OverlayScale::None:
            break;
    }
}

void SDBlock::setCoordinateValues(int column, int row) {
    coordX_ = column;
    coordY_ = row;
}

// Refits the finished tile to the grid's size, replacing the scales chosen in init. Width and
// height are stretched separately here, and the extra one percent makes neighbouring pictures
// overlap slightly so no seams show between them.
void SDBlock::setTileSize(const Size& size) {
    setContentSize(size);
    const Size own = picture_->getContentSize();
    if (own.width > 0 && own.height > 0) {
        picture_->setScaleX(1.01f * size.width / own.width);
        picture_->setScaleY(1.01f * size.height / own.height);
    }
    scaleX_ = picture_->getScaleX();
    scaleY_ = picture_->getScaleY();
    valueLabel_->setFontSize(0.25f * size.height);
    if (burningTint_) {
        burningTint_->setContentSize(size);
        burningTint_->setPosition(-0.5f * size.width, -0.5f * size.height);
    }
    if (overlaySprite_) {
        const Size o = overlaySprite_->getContentSize();
        // The claw is scaled by its height and then moved inward by half its drawn width. A 60 by
        // 80 claw on a 64 tile gets scale 0.4 and a half width of 12, so the left one is centred
        // at -32 + 12 = -20.
        if (type_ == "moletollleft" || type_ == "moletollright" || type_ == "moletolltop" ||
            type_ == "moletollbot") {
            if (o.height > 0)
                overlaySprite_->setScale(0.5f * size.width / o.height);
            // The claw hugs its edge; turned, its width runs vertically.
            const float half = 0.5f * o.width * overlaySprite_->getScaleX();
            if (type_ == "moletollleft")
                overlay_->setPosition(-0.5f * size.height + half, 0);
            else if (type_ == "moletollright")
                overlay_->setPosition(0.5f * size.height - half, 0);
            else if (type_ == "moletolltop")
                overlay_->setPosition(0, 0.5f * size.height - half);
            else
                overlay_->setPosition(0, -0.5f * size.height + half);
        } else if (type_.find("directional") != std::string::npos) {
            // Matches any type with "directional" in its name; these markings span the full tile
            // width, while the remaining decorations take 0.8 of it.
            if (o.width > 0)
                overlaySprite_->setScale(size.width / o.width);
        } else if (o.width > 0) {
            overlaySprite_->setScale(0.8f * size.width / o.width);
        }
    }
    if (topper_) {
        const float own = topper_->getContentSize().width;
        if (own > 0)
            topper_->setScale(size.width / own);
        // The height term uses the scale set just above, so rescaling has to come first.
        topper_->setPosition(picture_->getPositionX(),
                             picture_->getPositionY() + 0.5f * size.height +
                                 0.3f * topper_->getContentSize().height * topper_->getScaleY());
    }
    border_->setBorderSize(size);
}

void SDBlock::setStartingBorders(const std::vector<std::string>& shown) {
    border_->setBorders(shown);
}

// Null entries, such as places beyond the grid, are skipped. The dug flags are read at the moment
// of the call, so a tile must be marked dug before its neighbours are refreshed.
void SDBlock::updateBorders(const std::vector<std::shared_ptr<SDBlock>>& neighbours) {
    std::vector<SDRules::Neighbour> around;
    for (const auto& n : neighbours)
        if (n)
            around.push_back({n->getCoordinateX(), n->getCoordinateY(), n->isDug()});
    const auto edges = SDRules::edgesFor(coordX_, coordY_, around);
    border_->setBorders(std::vector<std::string>(edges.begin(), edges.end()));
}

bool SDBlock::typePassCheck(const Vec2& from, const Vec2& to, float dx, float dy, int) const {
    return SDRules::typePassCheck(type_, from, to, dx, dy);
}

// Picture, topper and decoration fade over the given time, while tint, price and edges vanish at
// once. The tile itself stays in the scene and its dug flag is untouched.
void SDBlock::fadeOut(float seconds) {
    for (Node* n : {static_cast<Node*>(picture_.get()), static_cast<Node*>(topper_.get()),
                    static_cast<Node*>(overlaySprite_.get())})
        if (n)
            n->runAction(FadeOut::create(seconds));
    if (burningTint_)
        burningTint_->setVisible(false);
    valueLabel_->setVisible(false);
    border_->setVisible(false);
}

// Does nothing on a tile without a decoration. The move waits 0.1 seconds and lasts 0.5, so it
// arrives at 0.6, just as the fade out begins; the decoration ends up transparent at the target.
void SDBlock::fireDecal(const Vec2& point) {
    if (!overlay_ || !overlaySprite_)
        return;
    overlay_->setVisible(true);
    overlaySprite_->setOpacity(0);
    overlaySprite_->runAction(
        Sequence::create(FadeIn::create(0.1f), DelayTime::create(0.5f), FadeOut::create(0.1f)));
    // Subtracting the tile's position turns the point into the tile's own coordinates: (300, 200)
    // for a tile at (250, 180) becomes (50, 20).
    overlay_->runAction(
        Sequence::create(DelayTime::create(0.1f), MoveTo::create(0.5f, point - getPosition())));
}

// An odd draw toggles the current mirroring, so two odd draws in a row restore the picture.
void SDBlock::flipper(int) {
    if (draw_(0, kRandMax) % 2 == 1)
        picture_->setFlippedX(!picture_->isFlippedX());
}
