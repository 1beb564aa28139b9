#include "ui/widgets/link/ALLoginNode.h"

#include "api/ALCredentialData.h"
#include "api/LoginData.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/TextEntry.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<ALLoginNode> ALLoginNode::create(const Size& size, Callback callback) {
    return createNode<ALLoginNode>(size, std::move(callback));
}

bool ALLoginNode::init(const Size& size, Callback callback) {
    if (!ALNode::init(size))
        return false;
    callback_ = std::move(callback);
    size_ = size;
    updateView();
    return true;
}

void ALLoginNode::wipe() {
    for (auto& [guid, value] : params_) TextEntry::wipeString(value);
    for (const auto& box : boxes_) box->wipeText();
}

void ALLoginNode::updateView() {
    // Values typed for an earlier form are never submitted again.
    wipe();
    params_.clear();
    for (const auto& box : boxes_) box->setDelegate(nullptr);
    boxes_.clear();
    title_.reset();
    removeAllChildrenWithCleanup(true);

    const float W = size_.width, H = size_.height;
    const float f = getFontSize();
    float y = H;

    const auto login = DataManager::getInstance()->getCurrentLogin();
    if (login && login->bankcolorlogo && login->bankcolorlogo->getTexture()) {
        if (auto logo = Sprite::createWithTexture(login->bankcolorlogo->getTexture())) {
            const float own = logo->getContentSize().height;
            if (own > 0)
                logo->setScale(1.75f * f / own);
            const float h = own * logo->getScaleY();
            logo->setPosition(0.5f * W, y - 0.5f * h);
            addChild(logo);
            y -= h;
        }
    }

    title_ = Label::createWithTTF(
        "Enter your " + SceneManager::getBankBrandDisplay() + " online banking credentials",
        "Archer-Semibold.otf", f, Size(0.8f * W, 0), TextHAlignment::CENTER);
    title_->setTextColor(Color4B(kTextColor));
    title_->setAnchorPoint({0.5f, 0.5f});
    const float titleH = title_->getContentSize().height;
    title_->setPosition(0.5f * W, y - 0.65f * titleH);
    addChild(title_);
    const float titleBottom = title_->getPositionY() - 0.5f * titleH;

    const float screenW = Director::getInstance()->getWinSize().width;
    auto rule = ColorLayer::create(Color4B(kTextColor), screenW, 1.25f);
    rule->setPosition(0.5f * W - 0.5f * screenW, titleBottom);
    addChild(rule);

    const Size boxSize(0.7f * W, 0.15f * H);
    float boxY = titleBottom - boxSize.height;
    for (const auto& field : DataManager::getInstance()->getCredentialData()) {
        if (!field)
            continue;
        params_.try_emplace(field->guid, "");
        auto box = UITools::getStandardEBConifg(boxSize, getEBBackground(), f);
        if (!box)
            continue;
        box->setDelegate(this);
        // Bank sign-in fields are secrets whatever the bank calls them: always masked.
        box->setInputFlag(EditBox::InputFlag::PASSWORD);
        std::string placeholder = field->label;
        if (!placeholder.empty() && placeholder[0] >= 'a' && placeholder[0] <= 'z')
            placeholder[0] = static_cast<char>(placeholder[0] - 'a' + 'A');
        box->setPlaceHolder(placeholder);
        box->setName(field->guid);
        box->setAnchorPoint({0.5f, 0.5f});
        box->setPosition(0.5f * W, boxY);
        addChild(box);
        boxes_.push_back(box);
        boxY -= 1.05f * boxSize.height;
    }
}

void ALLoginNode::editBoxEditingDidEnd(EditBox* box) {
    if (!box)
        return;
    std::string& value = params_[box->getName()];
    TextEntry::wipeString(value);
    value = box->getText();
    checkParams();
}

void ALLoginNode::checkParams() {
    for (const auto& [guid, value] : params_)
        if (value.empty())
            return;
    if (callback_)
        callback_(this);
}

std::vector<std::string> ALLoginNode::getParamsAsVec() const {
    std::vector<std::string> out;
    out.reserve(2 * params_.size());
    for (const auto& [guid, value] : params_) {
        out.push_back(guid);
        out.push_back(value);
    }
    return out;
}
