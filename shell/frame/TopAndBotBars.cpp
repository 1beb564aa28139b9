#include "shell/frame/TopAndBotBars.h"

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "core/CircleMaths.h"
#include "core/NodeTools.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/frame/FrameFonts.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

std::shared_ptr<TopAndBotBars> TopAndBotBars::create(const std::string& title, const Color4B& color,
                                                     const std::string& positionWord,
                                                     const std::string& scape, const std::string& header) {
    return createNode<TopAndBotBars>(title, color, positionWord, scape, header);
}

bool TopAndBotBars::init(const std::string& title, const Color4B& color, const std::string& positionWord,
                         const std::string& scape, const std::string& header) {
    if (!Node::init())
        return false;
    SpriteFrameCache::getInstance().addSpriteFramesUnlessPresent(
        "NavigationAndBGSpriteSheet.plist",
        {"BotBorderBar.png", scape == "none" ? "ShadowForeground.png" : scape});
    sceneTitle_ = title;
    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const Size S = UITools::getScaleScreen();
    const float TB = UITools::getTopBarHeight();
    const float RB = UITools::getRegularBarHeight();
    const bool tall = UITools::getIsTall();

    topBar_ = ColorLayer::create(color, W, TB);
    topBar_->setPosition(0, H - TB);
    addChild(topBar_, 4);

    bottomBar_ = Sprite::createWithSpriteFrameName("BotBorderBar.png");
    if (!bottomBar_)
        bottomBar_ = Sprite::create();
    NodeTools::stretchTo(*bottomBar_, W, 0.07f * H);
    bottomBar_->setPosition(0.5f * W, 0.035f * H);
    addChild(bottomBar_, 2);

    Size Z(static_cast<float>(0.85 * double(S.width)), 0.1f * S.height);
    if (scape != "none") {
        scapeSprite_ = Sprite::createWithSpriteFrameName(scape);
        if (!scapeSprite_)
            scapeSprite_ = Sprite::create();
        if (scape == "ShadowForeground.png") {
            Z = Size(W, shadowScapeHeight());
            NodeTools::stretchTo(*scapeSprite_, Z.width, Z.height);
        } else {
            NodeTools::scaleToWidth(*scapeSprite_, Z.width);
            Z.height = scapeSprite_->getContentSize().height * scapeSprite_->getScaleY();
        }
        scapeSprite_->setPosition(0.5f * W, 0.07f * H + 0.5f * Z.height);
    } else {
        // Hidden, yet it still defines the top of the landscape.
        scapeSprite_ = Sprite::createWithSpriteFrameName("ShadowForeground.png");
        if (!scapeSprite_)
            scapeSprite_ = Sprite::create();
        NodeTools::scaleToWidth(*scapeSprite_, Z.width);
        Z.height = scapeSprite_->getContentSize().height * scapeSprite_->getScaleY();
        scapeSprite_->setPosition(0.5f * W, 0.07f * H + 0.4f * Z.height);
        scapeSprite_->setVisible(false);
    }
    addChild(scapeSprite_, 3);

    const float T = tall ? TB * 0.23f : TB * 0.45f;
    const float stripY = titleStripY();
    if (SceneManager::getIsParentSection()) {
        auto box = ColorLayer::create(color, W, T);
        box->setPosition(0, stripY);
        addChild(box, 1, kTitleColorBoxName);
    }
    // Dark enough under the white title on the lightest sky.
    auto strip = ColorLayer::create(Color4B(0, 0, 0, 120), W, T);
    strip->setPosition(0, stripY);
    addChild(strip, 2, kTitleStripName);

    const Label::TextSpec titled = FrameFonts::title(sceneTitle_);
    titleLabel_ = Label::createWithTTF(titled.text, titled.fontName, titled.fontSize, titled.dimensions,
                                       titled.hAlignment, titled.vAlignment);
    titleLabel_->setTextColor(Color4B::white());
    titleLabel_->setAnchorPoint({0.5f, 0.5f});
    titleLabel_->setPosition(0.5f * W, stripY + 0.5f * T);
    titleLabel_->scaleDownToWidth(0.95f * W);
    addChild(titleLabel_, 3);

    if (auto topShadow = Sprite::create("shadow.png")) {
        NodeTools::stretchTo(*topShadow, W, 0.25f * T);
        topShadow->setPosition(0.5f * W, topBar_->getPositionY() - 0.125f * T);
        addChild(topShadow, 3, "topBarShadow");
    }
    if (auto botShadow = Sprite::create("shadow.png")) {
        NodeTools::stretchTo(*botShadow, W, 0.25f * T);
        botShadow->setPosition(0.5f * W, bottomBar_->getPositionY() + 0.035f * H + 0.125f * T);
        botShadow->setFlippedY(true);
        addChild(botShadow, 0, "botBarShadow");
    }

    Size L(W, tall ? TB * 0.4f : TB * 0.7f);
    Vec2 Lp(topBar_->getPositionX() + 0.5f * W, topBar_->getPositionY() + 0.5f * RB);
    if (positionWord == "bot") {
        L.height = 0.7f * 0.07f * H;
        Lp = Vec2((tall ? 0.75f : 0.8f) * W, bottomBar_->getPositionY());
        if (!header.empty()) {
            const Label::TextSpec named = FrameFonts::header(header);
            const float Fh = named.fontSize;
            auto headerLabel = Label::createWithTTF(named.text, named.fontName, Fh);
            // White on a dark bar, dark letters on a light one.
            if (whiteIsFaintOn(color.rgb())) {
                inkDark(*headerLabel);
            } else {
                headerLabel->setTextColor(Color4B::white());
                headerLabel->enableShadow(Color4B(0, 0, 0, 255), Size(0, 0.25f), 2);
            }
            headerLabel->setAnchorPoint({0.5f, 0.5f});
            headerLabel->setPosition(0.5f * W, topBar_->getPositionY() + 0.5f * RB);
            addChild(headerLabel, 5, kHeaderName);
            if (header != "My Games") {
                const Size A(1.85f * Fh, 1.85f * Fh);
                headerLabel->setPosition(0.5f * W + 0.5f * A.height, headerLabel->getPositionY());
                const float labelWidth = headerLabel->getContentSize().width * headerLabel->getScaleX();
                generateAvatarAtLocation(
                    Vec2(headerLabel->getPositionX() - (0.5f * labelWidth + 0.85f * A.width),
                         topBar_->getPositionY() + 0.5f * RB),
                    A, header);
            }
        }
    } else if (positionWord == "top") {
        if (auto mark = Sprite::create(SceneManager::getIsCreditUnion() ? "NCUALogo.png" : "FDIClogo.png")) {
            mark->setAnchorPoint({1.f, 0.5f});
            NodeTools::scaleToHeight(*mark, 0.6f * 0.07f * H);
            mark->setPosition(0.98f * W, bottomBar_->getPositionY());
            addChild(mark, 3, kInsuranceName);
        }
    }

    std::shared_ptr<Sprite> logo;
    if (Director::getInstance()->getRunningScene()) {
        auto login = DataManager::getCurrentLogin();
        if (login && login->banklogo)
            if (auto texture = login->banklogo->getTexture())
                logo = Sprite::createWithTexture(texture);
    }
    if (!logo)
        logo = Sprite::create(SceneManager::getBankBrandDashes() + ".png");
    if (logo) {
        NodeTools::scaleToHeight(*logo, L.height);
        logo->setPosition(Lp);
        addChild(logo, 5, kLogoName);
    }
    return true;
}

float TopAndBotBars::shadowScapeHeight() {
    return 0.15f * UITools::getScaleScreen().height;
}

float TopAndBotBars::titleStripY() {
    const float H = Director::getInstance()->getWinSize().height;
    const float TB = UITools::getTopBarHeight();
    return (H - TB) - (UITools::getIsTall() ? TB * 0.23f : TB * 0.45f);
}

float TopAndBotBars::bottomBarTop() {
    return 0.07f * Director::getInstance()->getWinSize().height;
}

float TopAndBotBars::getTopBound() const {
    auto strip = getChildByName(kTitleStripName);
    return strip ? strip->getPositionY() : 0.f;
}

float TopAndBotBars::getBotBound() const {
    return bottomBar_->getPositionY() + 0.5f * bottomBar_->getContentSize().height * bottomBar_->getScaleY();
}

float TopAndBotBars::getTopOfScape() const {
    return scapeSprite_->getPositionY() +
           scapeSprite_->getScaleY() * 0.5f * scapeSprite_->getContentSize().height;
}

void TopAndBotBars::setScapeHeight(float h) {
    const float own = scapeSprite_->getContentSize().height;
    if (own > 0)
        scapeSprite_->setScaleY(h / own);
    scapeSprite_->setPosition(scapeSprite_->getPositionX(),
                              0.5f * h + 0.07f * Director::getInstance()->getWinSize().height);
}

void TopAndBotBars::setScapeY(float y) {
    scapeSprite_->setPosition(scapeSprite_->getPositionX(),
                              y + 0.5f * scapeSprite_->getBoundingBox().size.height);
}

void TopAndBotBars::setScene(const std::string& title) {
    sceneTitle_ = title;
    titleLabel_->setString(title);
}

void TopAndBotBars::generateAvatarAtLocation(const Vec2& point, const Size& size, const std::string& header) {
    if (!SceneManager::getIsParentSection() && !SceneManager::getIsChildSection())
        return;
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("Avatar.plist");
    GenericSelectorData data;
    data.imageKind = GenericSelectorData::kSpriteFrame;
    auto manager = DataManager::getInstance();
    auto player = manager ? manager->getCurrentPlayer() : nullptr;
    auto parent = manager ? manager->getParentPlayer() : nullptr;
    const bool namesChild =
        player && !player->playername.empty() && header == player->playername && player != parent;
    if (!SceneManager::getIsChildSection() && !namesChild) {
        data.imageName = "AvatarParent.png";
    } else {
        const std::string avatarid = player ? player->avatarid : "";
        if (CircleMaths::isInteger(avatarid)) {
            data.imageName = "Avatar" + avatarid + ".png";
        } else {
            auto picture = manager ? manager->getAvatarTextureByIDID(avatarid) : nullptr;
            if (!picture)
                return;
            data.imageName = picture->getFileName();
            data.textureNode = picture;
            data.imageKind = GenericSelectorData::kPictureFile;
        }
    }
    data.callback = [this](Node* sender) { avatarCallback(sender); };
    auto avatar = GenericSelectorButton::create(data);
    if (!avatar)
        return;
    avatar->setButtonSizeNoLabel(size);
    avatar->setPosition(point);
    addChild(avatar, 5, kAvatarName);
}

void TopAndBotBars::avatarCallback(Node*) {}
