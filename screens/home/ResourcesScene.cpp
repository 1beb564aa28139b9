#include "screens/home/ResourcesScene.h"

#include <algorithm>

#include "api/CWResourceData.h"
#include "api/LoginData.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "shell/SceneManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/TipManager.h"
#include "ui/widgets/lessons/ResourceObject.h"

using namespace engine;

std::shared_ptr<Scene> ResourcesScene::scene() {
    return engine::sceneHolding<ResourcesScene>();
}

std::shared_ptr<ResourcesScene> ResourcesScene::create() {
    return createNode<ResourcesScene>();
}

std::vector<std::string> ResourcesScene::cardPictures() {
    std::vector<std::string> pictures;
    for (const auto& record : DataManager::getInstance()->getResources()) {
        if (!record)
            continue;
        std::string picture = ResourceObject::pictureFor(record->imagePath);
        if (std::find(pictures.begin(), pictures.end(), picture) == pictures.end())
            pictures.push_back(std::move(picture));
    }
    return pictures;
}

std::vector<Label::TextSpec> ResourcesScene::texts() {
    std::vector<Label::TextSpec> out;
    for (const auto& record : DataManager::getInstance()->getResources())
        if (record)
            for (auto& text : ResourceObject::texts(record->title, record->description, record->email))
                out.push_back(std::move(text));
    return out;
}

bool ResourcesScene::init() {
    const auto login = SceneManager::getCurrentLogin();
    const std::string nickname = login ? login->nickname : "";
    const std::string title = SceneManager::getBankBrandDisplay() + " Resources";
    const char* foreground = SceneManager::getIsCreditUnion() ? "CUForeground.png" : "BankForeground.png";
    // A darker grey sky than the bar, so the cards' white texts read on it.
    if (!StyleNode::init(Color4B(146, 148, 151, 255), Color3B(104, 106, 109), nickname, title, foreground,
                         LOGO_BOTTOM))
        return false;

    const auto records = DataManager::getInstance()->getResources();
    const Size win = Director::getInstance()->getWinSize();
    const Size scale = UITools::getScaleScreen();
    const float top = getTopAndBot()->getTopBound();
    const float scapeTop = getTopAndBot()->getTopOfScape();
    const Size S(0.9f * scale.width, 0.9f * (top - scapeTop));
    const float left = (win.width - S.width) / 2;
    const float bottom = scapeTop + (top - scapeTop) / 2 - S.height / 2;

    resourceScroller_ = ScrollView::create();
    if (!resourceScroller_)
        return false;
    resourceScroller_->setDirection(ScrollView::Direction::VERTICAL);
    resourceScroller_->setAnchorPoint({0, 0});
    resourceScroller_->setPosition(left, bottom);
    resourceScroller_->setTouchEnabled(true);
    resourceScroller_->setBounceEnabled(true);
    resourceScroller_->setEnabled(true);
    resourceScroller_->setContentSize(S);
    resourceScroller_->addEventListener(
        [this](Node* sender, ScrollView::EventType event) { scrollViewListener(sender, event); });
    resourceScroller_->setName("resourceScroller");
    getFrameLayer()->addChild(resourceScroller_, 5);

    const Size K(0.95f * S.width, 0.2f * scale.height);
    const float g = 0.05f * scale.height;
    float sum = 0;
    for (const auto& record : records) {
        if (!record)
            continue;
        auto card = ResourceObject::create(record->title, record->description, record->imagePath,
                                           record->email, record->url1);
        if (!card)
            continue;
        const float width = card->getContentSize().width;
        if (width > 0)
            card->setScale(K.width / width);
        resourceScroller_->addChild(card);
        cards_.push_back(card.get());
        sum += card->getContentSize().height * card->getScaleY() + g;
    }
    const Size inner(S.width, sum + K.height);
    resourceScroller_->setInnerContainerSize(inner);
    float y = 0.98f * inner.height;
    for (ResourceObject* card : cards_) {
        card->setPosition(0, y);
        y -= card->getContentSize().height * card->getScaleY() + g;
    }
    resourceScroller_->scrollToTop(1.f, true);

    const float ruleH = 0.005f * win.height;
    topRule_ = ColorLayer::create(Color4B::white(), S.width, ruleH);
    bottomRule_ = ColorLayer::create(Color4B::white(), S.width, ruleH);
    if (!topRule_ || !bottomRule_)
        return false;
    topRule_->setPosition(left, bottom + S.height);
    topRule_->setName("resourcesTopRule");
    bottomRule_->setPosition(left, bottom - ruleH);
    bottomRule_->setName("resourcesBottomRule");
    getFrameLayer()->addChild(topRule_, 5);
    getFrameLayer()->addChild(bottomRule_, 5);

    // From the list's foot, where its last card leaves room.
    TipManager::getInstance()->showTipWithKey(TK_ParentResources, *bottomRule_, TPUB_ABOVE);
    return true;
}

void ResourcesScene::scrollViewListener(Node*, ScrollView::EventType) {}
