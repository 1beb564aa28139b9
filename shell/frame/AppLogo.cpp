#include "shell/frame/AppLogo.h"

#include "api/LoginData.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

std::shared_ptr<AppLogo> AppLogo::create() {
    return engine::createNode<AppLogo>();
}

bool AppLogo::init() {
    if (!Node::init())
        return false;
    sprite_ = engine::Sprite::create(kDefaultFile);
    // The first screen at start-up has no login to brand it yet.
    if (engine::Director::getInstance()->getRunningScene()) {
        auto login = DataManager::getCurrentLogin();
        // The family's logo was decoded when the sign-in brought it.
        if (login && login->applogo) {
            if (auto own = engine::Sprite::createWithTexture(login->applogo->getTexture()))
                sprite_ = own;
        }
    }
    if (!sprite_)
        sprite_ = engine::Sprite::create();
    sprite_->setPosition(0, 0);
    addChild(sprite_);
    setContentSize(sprite_->getContentSize());
    return true;
}
