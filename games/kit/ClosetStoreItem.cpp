#include "games/kit/ClosetStoreItem.h"

#include <algorithm>
#include <cstdio>

#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "engine/base/Log.h"
#include "engine/render/Font.h"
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
    info = record;
    callback = std::move(cb);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);

    container = Sprite::create(kContainer);
    if (!container)
        container = Sprite::create();
    addChild(container, 0);

    std::shared_ptr<Sprite> sprite;
    if (info.itemSource != 0) {
        // The service's picture was decoded when it arrived.
        if (info.texture && !info.texture->getFileName().empty())
            sprite = Sprite::createWithTexture(info.texture->getTexture());
    } else if (!info.displayFileName.empty()) {
        sprite = Sprite::createWithSpriteFrameName(info.displayFileName);
    }
    if (sprite && sprite->getContentSize().width > 0 && sprite->getContentSize().height > 0) {
        picture = sprite;
    } else {
        // A card must still show something to tap when its picture is missing.
        log("ClosetStoreItem: no picture for %s; showing a stand-in", getItemName().c_str());
        auto stand = ColorLayer::create(Color4B(200, 200, 205, 255), 1.f, 1.f);
        stand->setAnchorPoint({0.5f, 0.5f});
        stand->setIgnoreAnchorPointForPosition(false);
        picture = stand;
        placeholder_ = true;
    }
    addChild(picture, 1);

    // The name is laid out when the card has its size, at the size it is drawn.
    nameLabel = Label::createWithTTF("", kFont, 12.f);
    nameLabel->setTextColor(Color4B(255, 255, 255, 255));
    addChild(nameLabel, 1);

    priceHolder = Node::create();
    priceHolder->setAnchorPoint({0.f, 0.5f});
    priceHolder->setRotation(65.f);
    addChild(priceHolder, 2);

    priceTag = Sprite::create("ClosetStorePriceTag.png");
    if (!priceTag)
        priceTag = Sprite::create();
    priceTag->setAnchorPoint({0.f, 0.5f});
    priceHolder->addChild(priceTag, 2);
    coin = Sprite::create("snoutlycoin.png");
    if (!coin)
        coin = Sprite::create();
    priceHolder->addChild(coin, 2);
    char text[16];
    std::snprintf(text, sizeof text, "%d", info.cost);
    priceLabel = Label::createWithTTF(text, kFont, 12.f);
    priceLabel->setTextColor(Color4B(0, 0, 0, 255));
    priceHolder->addChild(priceLabel, 3);

    if (side <= 0.f)
        side = 0.3f * UITools::getScaleScreen().width;
    setItemSize(Size(side, side));
    return true;
}

void ClosetStoreItem::setItemSize(const Size& size) {
    const float s = size.width;
    setContentSize(Size(s, s));

    const Size box = container->getContentSize();
    if (box.width > 0 && box.height > 0) {
        container->setScaleX(s / box.width);
        container->setScaleY(s / box.height);
    }
    container->setPosition(0, 0);

    if (placeholder_) {
        picture->setContentSize(Size(0.6f * s, 0.6f * s));
    } else {
        const Size own = picture->getContentSize();
        picture->setScale(0.6f * s / std::max(own.width, own.height));
    }
    picture->setPosition(0, -s / 16.f);

    // A long name shrinks to keep clear of the price tag hanging from the card's upper right. Its
    // width at the usual size comes from the glyphs' metrics, so the name is laid out once.
    const float room = 0.64f * s;
    float nameSize = s / 8.f;
    if (auto font = FontCache::getInstance().getFont(kFont, nameSize)) {
        const float wide = float(font->measureWidth(info.displayName));
        if (wide > room)
            nameSize *= room / wide;
    }
    nameLabel->setFontSize(nameSize);
    nameLabel->setString(info.displayName);
    if (const float wide = nameLabel->getContentSize().width; wide > room)
        nameLabel->setFontSize(nameSize * room / wide);
    nameLabel->setPosition(0, 0.5f * s - s / 8.f);

    priceHolder->setPosition(0.45f * s, nameLabel->getPositionY());
    const float tagW = priceTag->getContentSize().width;
    if (tagW > 0)
        priceTag->setScale(0.8f * s / tagW);
    priceTag->setPosition(0, 0);
    const float t = priceTag->getContentSize().height * priceTag->getScaleY();

    const float coinH = coin->getContentSize().height;
    if (coinH > 0)
        coin->setScale(0.5f * t / coinH);
    coin->setPosition(0.75f * t, 0);

    priceLabel->setFontSize(0.5f * t);
    priceLabel->setPosition(0.25f * t + coin->getPositionX() + 0.5f * priceLabel->getContentSize().width,
                            coin->getPositionY());
}

bool ClosetStoreItem::isItemTouched(const Vec2& point) const {
    return container->getBoundingBox().containsPoint(convertToNodeSpace(point));
}

void ClosetStoreItem::itemActivated(const Vec2&) {
    selected = !selected;
    if (selected)
        highlightItem();
    else
        unhighlightItem();
    if (callback)
        callback(this);
}

void ClosetStoreItem::setContainerFile(const std::string& file) {
    // The new picture is stretched as the old one was.
    const Size drawn(container->getContentSize().width * container->getScaleX(),
                     container->getContentSize().height * container->getScaleY());
    if (!container->setTexture(file))
        return;
    const Size box = container->getContentSize();
    if (box.width > 0 && box.height > 0) {
        container->setScaleX(drawn.width / box.width);
        container->setScaleY(drawn.height / box.height);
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
    purchased = bought;
    if (!bought)
        return;
    priceLabel->setString(kSold);
    priceLabel->setTextColor(kSoldColor);
    coin->setVisible(false);
}

void ClosetStoreItem::showPriceTag() {
    char text[16];
    std::snprintf(text, sizeof text, "%d", info.cost);
    priceLabel->setString(text);
    priceLabel->setTextColor(Color4B(0, 0, 0, 255));
    coin->setVisible(true);
}

std::string ClosetStoreItem::getItemName() const {
    return info.itemSource == 1 ? info.itemName : ClosetText::itemNameOf(info.displayName);
}
