/*
 * Builds a store card from a frame, a picture, a name and a tilted price tag, and lays them all
 * out from one side length. init() creates the children and then calls setItemSize(), which can be
 * run again for another size. Long names are first scaled to fit, then measured on a worker whose
 * result is applied on the engine thread. A tap flips the selection, swaps the frame picture and
 * then calls the owner's callback.
 */
#include "games/kit/ClosetStoreItem.h"

#include <algorithm>
#include <cstdio>

#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "games/kit/ClosetText.h"
#include "shell/SoundManager.h"

using namespace engine;

namespace {
const char* const kClick = "menuclickv3.mp3";
const Color4B kSoldColor(250, 175, 64, 255);
}  // namespace

std::shared_ptr<ClosetStoreItem> ClosetStoreItem::create(const StoreItemInfo& info, Callback callback,
                                                         float side) {
    auto card = std::make_shared<ClosetStoreItem>();
    if (!card->init(info, std::move(callback), side))
        return nullptr;
    return card;
}

bool ClosetStoreItem::init(const StoreItemInfo& record, Callback cb, float side) {
    if (!Node::init())
        return false;
    info_ = record;
    callback_ = std::move(cb);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);

    container_ = Sprite::create(kContainer);
    // An empty sprite replaces a frame that failed to load, so later code needs no null check. The
    // tag and coin do the same, and the size checks in setItemSize() keep an empty one from
    // causing a division by zero.
    if (!container_)
        container_ = Sprite::create();
    addChild(container_, 0);

    std::shared_ptr<Sprite> sprite;
    if (info_.itemSource != 0) {
        // The service's picture_ was decoded when it arrived.
        if (info_.texture && !info_.texture->getFileName().empty())
            sprite = Sprite::createWithTexture(info_.texture->getTexture());
    } else if (!info_.displayFileName.empty()) {
        sprite = Sprite::createWithSpriteFrameName(info_.displayFileName);
    }
    if (sprite && sprite->getContentSize().width > 0 && sprite->getContentSize().height > 0) {
        picture_ = sprite;
    } else {
        // A card must still show something to tap when its picture is missing.
        log("ClosetStoreItem: no picture for %s; showing a stand-in", getItemName().c_str());
        auto stand = ColorLayer::create(Color4B(200, 200, 205, 255), 1.f, 1.f);
        stand->setAnchorPoint({0.5f, 0.5f});
        stand->setIgnoreAnchorPointForPosition(false);
        picture_ = stand;
        placeholder_ = true;
    }
    addChild(picture_, 1);

    // The name is laid out when the card has its size, at the size it is drawn.
    nameLabel_ = Label::createWithTTF("", kFont, 12.f);
    nameLabel_->setTextColor(Color4B(255, 255, 255, 255));
    addChild(nameLabel_, 1);

    // Tag, coin and price hang on one node, so its rotation tilts them together while
    // setItemSize() places them along a straight line.
    priceHolder_ = Node::create();
    priceHolder_->setAnchorPoint({0.f, 0.5f});
    priceHolder_->setRotation(65.f);
    addChild(priceHolder_, 2);

    priceTag_ = Sprite::create("ClosetStorePriceTag.png");
    if (!priceTag_)
        priceTag_ = Sprite::create();
    priceTag_->setAnchorPoint({0.f, 0.5f});
    priceHolder_->addChild(priceTag_, 2);
    coin_ = Sprite::create("snoutlycoin.png");
    if (!coin_)
        coin_ = Sprite::create();
    priceHolder_->addChild(coin_, 2);
    // Sixteen bytes hold any 32-bit int: at most eleven characters with the sign, plus the
    // terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", info_.cost);
    priceLabel_ = Label::createWithTTF(text, kFont, 12.f);
    priceLabel_->setTextColor(Color4B(0, 0, 0, 255));
    priceHolder_->addChild(priceLabel_, 3);

    if (side <= 0.f)
        side = 0.3f * UITools::getScaleScreen().width;
    // Comes last because it scales and places the children made above.
    setItemSize(Size(side, side));
    return true;
}

void ClosetStoreItem::setItemSize(const Size& size) {
    const float s = size.width;
    setContentSize(Size(s, s));

    const Size box = container_->getContentSize();
    if (box.width > 0 && box.height > 0) {
        container_->setScaleX(s / box.width);
        container_->setScaleY(s / box.height);
    }
    container_->setPosition(0, 0);

    if (placeholder_) {
        picture_->setContentSize(Size(0.6f * s, 0.6f * s));
    } else {
        const Size own = picture_->getContentSize();
        picture_->setScale(0.6f * s / std::max(own.width, own.height));
    }
    picture_->setPosition(0, -s / 16.f);

    // A long name shrinks to keep clear of the price tag hanging from the card's upper right. Every
    // card's name is laid out at one size, which the store's forty cards share; sizing a long one
    // measures it at sizes of its own, which a worker does while it is drawn scaled down to its room.
    const float room = 0.64f * s;
    ++nameSizing_;
    nameLabel_->setScale(1.f);
    nameLabel_->setFontSize(s / 8.f);
    nameLabel_->setString(info_.displayName);
    nameLabel_->setPosition(0, 0.5f * s - s / 8.f);
    // With a side of 200 the room is 128 and the font size 25. A name 160 wide is scaled to 0.8 at
    // once; the worker's font size later replaces that scale, which therefore goes back to 1.
    if (const float wide = nameLabel_->getContentSize().width; wide > room) {
        nameLabel_->setScale(room / wide);
        // The job holds the card weakly, so a pending measurement does not keep a removed card
        // alive. The worker uses only its own copies; the card is touched in the function handed
        // to the engine thread.
        std::weak_ptr<Node> weak = self();
        WorkerPool::shared().submit(
            [weak, sizing = nameSizing_, name = info_.displayName, from = s / 8.f, room] {
                const float size = Label::fontSizeForWidth(name, kFont, from, room);
                runOnEngineThread([weak, sizing, size] {
                    auto card = std::static_pointer_cast<ClosetStoreItem>(weak.lock());
                    if (!card || card->nameSizing_ != sizing)
                        return;  // gone, or sized again since
                    card->nameLabel_->setScale(1.f);
                    card->nameLabel_->setFontSize(size);
                });
                return true;
            });
    }

    priceHolder_->setPosition(0.45f * s, nameLabel_->getPositionY());
    const float tagW = priceTag_->getContentSize().width;
    if (tagW > 0)
        priceTag_->setScale(0.8f * s / tagW);
    priceTag_->setPosition(0, 0);
    // The tag's drawn height is the unit for the coin and price. If it is 40, the coin is 20 high
    // at x = 30 and the price text starts at x = 40.
    const float t = priceTag_->getContentSize().height * priceTag_->getScaleY();

    const float coinH = coin_->getContentSize().height;
    if (coinH > 0)
        coin_->setScale(0.5f * t / coinH);
    coin_->setPosition(0.75f * t, 0);

    priceLabel_->setFontSize(0.5f * t);
    priceLabel_->setPosition(0.25f * t + coin_->getPositionX() + 0.5f * priceLabel_->getContentSize().width,
                             coin_->getPositionY());
}

bool ClosetStoreItem::isItemTouched(const Vec2& point) const {
    // The frame's box is in the card's own coordinates, so converting the point also allows for
    // the scroll and tilt the rack gives the card.
    return container_->getBoundingBox().containsPoint(convertToNodeSpace(point));
}

void ClosetStoreItem::itemActivated(const Vec2&) {
    // The state flips before the callback runs, so the callback reads the new one through
    // getItemWorn().
    selected_ = !selected_;
    if (selected_)
        highlightItem();
    else
        unhighlightItem();
    if (callback_)
        callback_(this);
}

void ClosetStoreItem::setContainerFile(const std::string& file) {
    // The new picture is stretched as the old one was.
    const Size drawn(container_->getContentSize().width * container_->getScaleX(),
                     container_->getContentSize().height * container_->getScaleY());
    if (!container_->setTexture(file))
        return;
    const Size box = container_->getContentSize();
    if (box.width > 0 && box.height > 0) {
        container_->setScaleX(drawn.width / box.width);
        container_->setScaleY(drawn.height / box.height);
    }
}

void ClosetStoreItem::highlightItem() {
    SoundManager::playSound(kClick);
    setContainerFile(kContainerHighlighted);
    highlighted_ = true;
}

void ClosetStoreItem::unhighlightItem() {
    SoundManager::playSound(kClick);
    setContainerFile(kContainer);
    highlighted_ = false;
}

void ClosetStoreItem::setItemPurchased(bool bought) {
    // Passing false only clears the flag. The price and coin come back through showPriceTag(),
    // which leaves the flag alone.
    purchased_ = bought;
    if (!bought)
        return;
    priceLabel_->setString(kSold);
    priceLabel_->setTextColor(kSoldColor);
    coin_->setVisible(false);
}

void ClosetStoreItem::showPriceTag() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", info_.cost);
    priceLabel_->setString(text);
    priceLabel_->setTextColor(Color4B(0, 0, 0, 255));
    coin_->setVisible(true);
}

std::string ClosetStoreItem::getItemName() const {
    return info_.itemSource == 1 ? info_.itemName : ClosetText::itemNameOf(info_.displayName);
}
