/*
 * Builds an item's pictures by name and hands them to MenuItemSprite, which shows them. Each
 * creation runs init first, then initWithFiles, whose flag tells whether the names are sprite
 * frames or picture files. A failure of either step yields a null item.
 */
#include "engine/scene/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// A required picture that is unnamed or can't be loaded is replaced by a bare sprite, so the
// normal slot is still filled; an optional one becomes null, which lets MenuItemSprite fall back
// to the normal picture.
std::shared_ptr<Node> picture(const std::string& name, bool frame, bool required) {
    if (name.empty())
        return required ? Sprite::create() : nullptr;
    auto sprite = frame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    if (!sprite && required)
        return Sprite::create();
    return sprite;
}

}  // namespace

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                                     const std::string& selectedFile, Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                                     const std::string& selectedFile,
                                                     const std::string& disabledFile, Callback callback) {
    auto item = std::make_shared<MenuItemImage>();
    if (!item->init() ||
        !item->initWithFiles(normalFile, selectedFile, disabledFile, false, std::move(callback)))
        return nullptr;
    return item;
}

std::shared_ptr<MenuItemImage> MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                                         const std::string& selectedFrame,
                                                                         Callback callback) {
    auto item = std::make_shared<MenuItemImage>();
    if (!item->init() || !item->initWithFiles(normalFrame, selectedFrame, "", true, std::move(callback)))
        return nullptr;
    return item;
}

bool MenuItemImage::initWithFiles(const std::string& normalFile, const std::string& selectedFile,
                                  const std::string& disabledFile, bool frames, Callback callback) {
    if (!initWithNormalSprite(picture(normalFile, frames, true), picture(selectedFile, frames, false),
                              picture(disabledFile, frames, false), nullptr))
        return false;
    // The sprite init was given no callback; binding it here makes the receiver get the item as a
    // MenuItemImage.
    keepCallback<MenuItemImage>(std::move(callback));
    return true;
}

}  // namespace engine
