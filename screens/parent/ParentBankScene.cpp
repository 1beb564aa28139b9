#include "screens/parent/ParentBankScene.h"

#include <algorithm>

#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/TransactionData.h"
#include "core/CircleMaths.h"
#include "core/ErrorManager.h"
#include "core/GlobalConfigs.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/widgets/TextEntry.h"
#include "shell/SceneManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/widgets/bank/ListMoreButton.h"
#include "ui/widgets/bank/PBPlayerSummary.h"
#include "ui/widgets/bank/PanelData.h"
#include "ui/widgets/bank/PanelDisplay.h"
#include "ui/widgets/bank/PipCounter.h"
#include "ui/widgets/bank/TransLineItem.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/link/ALLoginNode.h"
#include "ui/widgets/link/ALMFAImageData.h"
#include "ui/widgets/link/ALMFAQuestion.h"

using namespace engine;

namespace {
const Color4B kTeal(27, 187, 194, 255);

// Dark letters on the light bars: a shadow or an outline only blurs them.
template <typename Button>
void darkCaption(Button& button, const Color4B& color) {
    button.setLabelColor(color);
    if (Label* caption = button.getLabel()) {
        caption->disableShadow();
        caption->disableOutline();
    }
}

std::shared_ptr<Sprite> avatarFor(const PlayerData& player) {
    if (CircleMaths::isInteger(player.avatarid))
        return Sprite::createWithSpriteFrameName("Avatar" + player.avatarid + ".png");
    auto picture = DataManager::getInstance()->getAvatarTextureByIDID(player.avatarid);
    if (picture && picture->getTexture())
        return Sprite::createWithTexture(picture->getTexture());
    return nullptr;
}
}  // namespace

std::shared_ptr<Scene> ParentBankScene::scene() {
    return engine::sceneHolding<ParentBankScene>();
}

std::shared_ptr<ParentBankScene> ParentBankScene::create() {
    return createNode<ParentBankScene>();
}

ParentBankScene::~ParentBankScene() {
    wipeEntries();
}

void ParentBankScene::onExit() {
    // The page goes: nothing typed for the bank outlives it on screen.
    wipeEntries();
    StyleNode::onExit();
}

bool ParentBankScene::init() {
    if (!StyleNode::init())
        return false;
    auto& frames = SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"Avatar.plist", "BankSpriteSheet.plist", "CW_StepByStepIcons.plist", "SDLevelSelSpriteSheet.plist"})
        frames.addSpriteFramesWithFile(sheet);

    const Size win = Director::getInstance()->getWinSize();
    const Size s = UITools::getScaleScreen();
    setScapeYPos(-win.height);
    setContextBarStr("Account List");
    setContextBarIcon("", ICON_SPRITE_FRAME, ICON_PLAIN);

    const Sprite* shadow = getContextShadow();
    contentTop_ = shadow ? shadow->getBoundingBox().getMaxY() : getTopAndBot()->getTopBound();
    contentHeight_ = contentTop_ - getTopAndBot()->getBotBound();
    barHeight_ = 1.75f * UITools::getRegularBarHeight();
    cardSize_ = Size((GlobalConfigs::SYNC_ENABLED ? 0.17f : 0.257f) * s.width, 0.15f * s.height);

    buildTransactionArea();
    buildPlayerBar();
    buildWizardBar();

    const float wizardTop = getTopAndBot()->getBotBound() + barHeight_;
    const float shadowBottom = shadow ? shadow->getBoundingBox().getMinY() : contentTop_;
    panelSize_ = Size(s.width, shadowBottom - wizardTop);
    panelOrigin_ = Vec2(0.5f * (win.width - s.width), wizardTop);
    // The link's panels write the section's dark grey: they stand on a light sheet, not the teal.
    panelSheet_ = ColorLayer::create(Color4B::white(), panelSize_.width, panelSize_.height);
    if (panelSheet_) {
        panelSheet_->setPosition(panelOrigin_);
        panelSheet_->setVisible(false);
        getFrameLayer()->addChild(panelSheet_, 5);
    }
    loginPanel_ = ALLoginNode::create(panelSize_, [this](Node* sender) { updateStepCheck(sender); });
    if (loginPanel_) {
        loginPanel_->setPosition(panelOrigin_);
        loginPanel_->setVisible(false);
        getFrameLayer()->addChild(loginPanel_, 6);
    }

    updateView();

    auto dm = DataManager::getInstance();
    if (GlobalConfigs::SYNC_ENABLED && dm->getCredentialData().empty())
        dm->queueDataAction(DM_ACTION(loadCredentials), {}, 1);
    if (dm->getDetailStatus() == AL_DETAIL_MFA) {
        resumeLink_ = true;
        if (!cards_.empty())
            startLinkPlayer(cards_.front().get());
    }
    const auto login = dm->getCurrentLogin();
    if (login && !login->mx_userid.empty() && dm->getALAccounts().empty())
        queue(DM_ACTION(loadALAccounts), {});
    else if (!dm->getALAccounts().empty())
        hasLinkAccounts_ = true;
    return true;
}

void ParentBankScene::buildTransactionArea() {
    const Size win = Director::getInstance()->getWinSize();
    const Size s = UITools::getScaleScreen();
    const Size area(0.98f * s.width, std::max(0.f, contentHeight_ - 2.f * barHeight_));
    transArea_ = Node::create();
    transArea_->setName("transArea");
    transArea_->setContentSize(area);
    transArea_->setPosition(0.5f * (win.width - area.width), contentTop_ - barHeight_ - area.height);
    transArea_->setVisible(false);
    getFrameLayer()->addChild(transArea_, 3);
    transArea_->addChild(ColorLayer::create(kTeal, area.width, area.height), 0);
    auto white = ColorLayer::create(Color4B::white(), 0.985f * area.width, area.height);
    white->setPosition(0.5f * (area.width - white->getContentSize().width), 0);
    transArea_->addChild(white, 1);
    if (auto strip = Sprite::create("shadow.png")) {
        const Size own = strip->getContentSize();
        if (own.width > 0 && own.height > 0)
            strip->setScaleX(win.width / own.width);
        strip->setAnchorPoint({0.5f, 1.f});
        strip->setPosition(0.5f * area.width, area.height);
        transArea_->addChild(strip, 2);
    }
}

void ParentBankScene::buildPlayerBar() {
    const Size win = Director::getInstance()->getWinSize();
    const Size s = UITools::getScaleScreen();
    const float bot = getTopAndBot()->getBotBound();
    playerBar_ = Node::create();
    playerBar_->setName("playerBar");
    playerBar_->setContentSize(Size(win.width, barHeight_));
    playerBar_->setPosition(0, bot);
    playerBar_->setVisible(false);
    getFrameLayer()->addChild(playerBar_, 6);
    playerBar_->addChild(ColorLayer::create(kTeal, win.width, barHeight_), 0);
    playerBar_->addChild(ColorLayer::create(Color4B(230, 231, 232, 255), win.width, 0.98f * barHeight_), 1);
    if (auto strip = Sprite::create("shadow.png")) {
        const Size own = strip->getContentSize();
        if (own.width > 0 && own.height > 0)
            strip->setScaleX(win.width / own.width);
        strip->setFlippedY(true);
        strip->setAnchorPoint({0.5f, 0.f});
        strip->setPosition(0.5f * win.width, barHeight_);
        playerBar_->addChild(strip, 2);
    }
    const Size button(0.25f * win.width, 0.15f * 0.85f * s.height);
    backButton_ = LabeledButton::createWithSpriteFrame("Back", "BankBackButtonUnselected.png",
                                                       "BankBackButtonSelected.png",
                                                       [this](Node* sender) { backToList(sender); });
    linkButton_ = LabeledButton::createWithSpriteFrame("Link Account", kLinkImage, kLinkImageSelected,
                                                       [this](Node* sender) { linkPopUp(sender); });
    for (auto* b : {backButton_.get(), linkButton_.get()}) {
        if (!b)
            continue;
        b->setButtonSize(button);
        darkCaption(*b, Color4B(kTextColor));
    }
    if (backButton_) {
        backButton_->setPosition(0.5f * win.width - 0.35f * win.width, 0.5f * barHeight_);
        playerBar_->addChild(backButton_, 3);
    }
    if (linkButton_) {
        linkButton_->setName("linkButton");
        linkButton_->setPosition(0.5f * win.width, 0.5f * barHeight_);
        playerBar_->addChild(linkButton_, 3);
        if (!linkAvailable())
            setLinkButtonState(false, 125);
    }
}

void ParentBankScene::buildWizardBar() {
    const Size win = Director::getInstance()->getWinSize();
    wizardBar_ = Node::create();
    wizardBar_->setName("wizardBar");
    wizardBar_->setContentSize(Size(win.width, barHeight_));
    wizardBar_->setPosition(0, getTopAndBot()->getBotBound());
    wizardBar_->setVisible(false);
    getFrameLayer()->addChild(wizardBar_, 6);
    wizardBar_->addChild(ColorLayer::create(kTeal, win.width, barHeight_), 0);
    wizardBar_->addChild(ColorLayer::create(Color4B(230, 231, 232, 255), win.width, 0.98f * barHeight_), 1);

    std::vector<ControlButtonData> buttons(2);
    buttons[0].label = "Back";
    buttons[0].image = "BankBackButtonUnselected.png";
    buttons[0].selectedImage = "BankBackButtonSelected.png";
    buttons[0].callback = [this](Node* sender) { prevStepCallback(sender); };
    buttons[1].label = "Next";
    buttons[1].image = kNextImage;
    buttons[1].selectedImage = kNextImageSelected;
    buttons[1].callback = [this](Node* sender) { nextStepCallback(sender); };
    stepButtons_ = ControlButtonSet::create(buttons);
    if (stepButtons_) {
        stepButtons_->setName("stepButtons");
        // The row lays its buttons out around its own origin.
        stepButtons_->setPosition(0.5f * win.width, 0.5f * barHeight_ + 0.1f * barHeight_);
        wizardBar_->addChild(stepButtons_, 3);
        for (const char* label : {"Back", "Next"})
            if (auto* b = stepButtons_->getButtonByLabel(label))
                darkCaption(*b, Color4B(kTextColor));
    }
    pips_ = PipCounter::create(3);
    if (pips_) {
        pips_->setName("pips");
        const float w = pips_->getContentSize().width;
        if (w > 0)
            pips_->setScale(0.18f * win.width / w);
        pips_->setActivePipColor(kLinkColor);
        pips_->setPosition(0.5f * win.width, 0.25f * barHeight_);
        wizardBar_->addChild(pips_, 3);
    }
}

bool ParentBankScene::linkAvailable() const {
    return GlobalConfigs::SYNC_ENABLED && !DataManager::getInstance()->getCredentialData().empty();
}

void ParentBankScene::setLinkButtonState(bool enabled, int opacity) {
    if (!linkButton_)
        return;
    linkButton_->setButtonEnabled(enabled);
    linkButton_->setButtonOpacity(static_cast<float>(opacity));
}

void ParentBankScene::queue(DataAction action, std::vector<std::string> params, bool poll) {
    DataManager::getInstance()->queueDataAction(action, params, 1);
    for (auto& p : params) TextEntry::wipeString(p);
    if (poll)
        scheduleCheck();
}

void ParentBankScene::showBanner(const std::string& text) {
    if (auto* banner = getErrorMgr())
        banner->showUserMsg(text, MSG_ERROR);
}

std::shared_ptr<PlayerData> ParentBankScene::managedChild() const {
    return selectedCard_ ? DataManager::getInstance()->getPlayerDataByName(selectedCard_->getName())
                         : nullptr;
}

std::string ParentBankScene::childName() const {
    return selectedCard_ ? selectedCard_->getName() : std::string();
}

// --- Views ---------------------------------------------------------------------------------------

void ParentBankScene::hideAllActiveViews() {
    for (Node* n : {childArea_.get(), transArea_.get(), playerBar_.get(), static_cast<Node*>(summary_.get()),
                    static_cast<Node*>(loginPanel_.get()), currentPanel_.get(), wizardBar_.get(),
                    static_cast<Node*>(pips_.get()), static_cast<Node*>(stepButtons_.get())})
        if (n)
            n->setVisible(false);
}

void ParentBankScene::setCurrentView(std::shared_ptr<Node> panel) {
    if (currentPanel_ && currentPanel_ != panel) {
        currentPanel_->setVisible(false);
        if (currentPanel_ == loginPanel_) {
            // The form is kept for the next sign-in; what was typed into it is not.
            loginPanel_->wipe();
        } else {
            wipePanel(currentPanel_.get());
            currentPanel_->removeFromParent();
        }
    }
    currentPanel_ = std::move(panel);
    if (currentPanel_)
        currentPanel_->setVisible(true);
    if (panelSheet_)
        panelSheet_->setVisible(currentPanel_ != nullptr);
}

void ParentBankScene::wipeEntries() {
    if (loginPanel_)
        loginPanel_->wipe();
    wipePanel(currentPanel_.get());
}

void ParentBankScene::wipePanel(Node* panel) {
    if (auto* questions = dynamic_cast<ALMFAQuestion*>(panel))
        questions->wipe();
    else if (auto* pictures = dynamic_cast<ALMFAImageData*>(panel))
        pictures->wipe();
}

void ParentBankScene::updateView() {
    setContextBarStr("Account List");
    setContextBarIcon("", ICON_SPRITE_FRAME, ICON_PLAIN);
    const Size win = Director::getInstance()->getWinSize();
    const Size s = UITools::getScaleScreen();
    const Size area(s.width, contentHeight_);
    const float listHeight = std::max(0.f, area.height - 0.5f * cardSize_.height);
    if (!childArea_) {
        childArea_ = Node::create();
        childArea_->setName("childrenArea");
        childArea_->setContentSize(area);
        childArea_->setPosition(0.5f * (win.width - area.width), getTopAndBot()->getBotBound());
        getFrameLayer()->addChild(childArea_, 3);

        hint_ = Label::createWithTTF("Tap a player's name to view details", "Archer-Semibold.otf",
                                     0.2f * cardSize_.height);
        // White, as the context bar's heading: grey is faint on the teal sky.
        hint_->setTextColor(Color4B::white());
        hint_->setAnchorPoint({0.5f, 0.5f});
        hint_->setPosition(0.5f * area.width, area.height - 0.25f * cardSize_.height);
        childArea_->addChild(hint_, 1);

        auto rule = UITools::getHorizontalLine(win.width);
        rule->setPosition(0.5f * (area.width - win.width), area.height - 0.5f * cardSize_.height);
        childArea_->addChild(rule, 1);

        childScroll_ = ScrollView::create();
        childScroll_->setName("scrollView");
        childScroll_->setDirection(ScrollView::Direction::VERTICAL);
        childScroll_->setAnchorPoint({0, 0});
        childScroll_->setPosition(0, 0);
        childScroll_->setContentSize(Size(area.width, listHeight));
        childScroll_->setTouchEnabled(true);
        childScroll_->setBounceEnabled(true);
        childScroll_->addEventListener(
            [this](Node* sender, ScrollView::EventType type) { scrollViewListener(sender, type); });
        childArea_->addChild(childScroll_, 2);
    }
    if (!cards_.empty()) {
        if (summary_) {
            summary_->removeFromParent();
            summary_.reset();
        }
        selectedCard_ = nullptr;
        for (const auto& card : cards_) childScroll_->removeChild(card.get(), true);
        cards_.clear();
    }

    const auto players = DataManager::getInstance()->getAllShownPlayersForUser();
    const float step = 1.25f * cardSize_.height;
    const float contentH = std::max(step * (static_cast<float>(players.size()) + 1.5f), listHeight);
    childScroll_->setInnerContainerSize(Size(area.width, contentH));
    float y = contentH - step;
    for (const auto& player : players) {
        if (!player)
            continue;
        const auto savings = player->getSavingsData();
        const std::string balance = savings ? savings->balance : std::string();
        const std::string goal = savings && !savings->goal.empty() ? savings->goal : "0.00";
        std::vector<PanelData> panels = {
            PanelData("Balance", StringTools::formatDollarAmt(balance), Color3B(0, 120, 70)),
            // A dark shade of the goal orange: the light one is faint on the white card.
            PanelData("Goal", StringTools::formatDollarAmt(goal), Color3B(180, 95, 6)),
        };
        if (GlobalConfigs::SYNC_ENABLED) {
            panels.push_back(player->syncname.empty()
                                 ? PanelData("No Linked", "Account", kTextColor)
                                 : PanelData("Linked Account", player->syncname, kTextColor));
        }
        auto card = PanelDisplay::create(avatarFor(*player), player->playername, panels,
                                         [this](PanelDisplay* card) { selectPlayer(card); });
        if (!card)
            continue;
        card->setContentSize(cardSize_);
        card->setName(player->playername);
        card->setPosition(0.05f * area.width, y);
        childScroll_->addChild(card);
        cards_.push_back(card);
        y -= step;
    }
    childScroll_->scrollToTop(0.5f, true);
}

void ParentBankScene::selectPlayer(PanelDisplay* card) {
    hideAllActiveViews();
    if (!card)
        return;
    engine::log("ParentBankScene::selectPlayer-> %s", card->getName().c_str());
    selectedCard_ = card;
    auto dm = DataManager::getInstance();
    const auto player = dm->getPlayerDataByName(card->getName());

    if (!linkAvailable()) {
        setLinkButtonState(false, 55);
    } else {
        setLinkButtonState(true, 255);
        if (linkButton_ && player)
            linkButton_->setLabelText(player->syncname.empty() ? "Link Account" : "Edit Account");
    }
    if (!player)
        return;

    requestKind_ = kPlayerTransactions;
    showSummaryFor(player);
    const bool linked =
        !player->syncname.empty() && GlobalConfigs::SYNC_ENABLED && dm->getDetailStatus() != AL_DETAIL_MFA;
    const std::string account = linked ? dm->getSyncNameVec()[2] : dm->getSaveNameVec()[2];
    queue(DM_ACTION(loadTransactionsForPlayer), {player->playername, account});
}

void ParentBankScene::showSummaryFor(const std::shared_ptr<PlayerData>& player) {
    DataManager::getInstance()->setManagedPlayer(player);
    const Size win = Director::getInstance()->getWinSize();
    if (summary_)
        summary_->removeFromParent();
    summary_ =
        PBPlayerSummary::create(Size(win.width, barHeight_), player, [this](Node* s) { linkPopUp(s); });
    if (summary_) {
        // Over the context bar's shadow, in the strip just below the content's top.
        summary_->setPosition(0, contentTop_ - barHeight_);
        getFrameLayer()->addChild(summary_, 7);
    }
}

void ParentBankScene::backToList(Node*) {
    setContextBarStr("Account List");
    setContextBarIcon("", ICON_SPRITE_FRAME, ICON_PLAIN);
    if (summary_) {
        summary_->removeFromParent();
        summary_.reset();
    }
    selectedCard_ = nullptr;
    hideAllActiveViews();
    // Whatever step the wizard was on, nothing typed for the bank stays behind the list.
    wipeEntries();
    if (childArea_)
        childArea_->setVisible(true);
    updateView();
}

void ParentBankScene::extendList(Node*) {
    ++listPages_;
    scheduleOnce([this](float dt) { updateList(dt); }, 0.01f, "extendList-updateList");
}

void ParentBankScene::updateList(float) {
    auto dm = DataManager::getInstance();
    const auto player = dm->getManagedPlayer();
    if (!player)
        return;
    setContextBarStr(player->playername + "'s account");
    if (CircleMaths::isInteger(player->avatarid)) {
        setContextBarIcon("Avatar" + player->avatarid + ".png", ICON_SPRITE_FRAME, ICON_RINGED);
    } else if (auto picture = dm->getAvatarTextureByIDID(player->avatarid)) {
        setContextBarIcon(picture->getFileName(), ICON_IMAGE_FILE, ICON_RINGED);
    }

    const auto transactions =
        player->syncname.empty() ? dm->getAllSavingsForPlayer() : dm->getAllSyncForPlayer();
    const size_t shown = std::min(transactions.size(), size_t(4 * listPages_ + 4));
    const Size area = transArea_->getContentSize();

    auto clearRows = [&](size_t keep) {
        while (rows_.size() > keep) {
            rows_.back()->removeFromParent();
            rows_.pop_back();
        }
        while (rules_.size() > keep) {
            rules_.back()->removeFromParent();
            rules_.pop_back();
        }
    };
    if (transactions.empty()) {
        auto* none = dynamic_cast<Label*>(transArea_->getChildByName("noneFoundLabel"));
        if (!none) {
            auto label =
                Label::createWithTTF("No Transactions Found", "Archer-Semibold.otf", 0.075f * area.height);
            label->setTextColor(Color4B(kTextColor));
            label->setAnchorPoint({0.5f, 0.5f});
            label->setPosition(0.5f * area.width, 0.5f * area.height);
            label->setName("noneFoundLabel");
            transArea_->addChild(label, 5);
        }
        if (moreButton_) {
            moreButton_->removeFromParent();
            moreButton_.reset();
        }
        clearRows(0);
        return;
    }
    if (auto* none = transArea_->getChildByName("noneFoundLabel"))
        none->removeFromParent();
    if (!transScroll_) {
        transScroll_ = ScrollView::create();
        transScroll_->setName("scrollView");
        transScroll_->setDirection(ScrollView::Direction::VERTICAL);
        transScroll_->setAnchorPoint({0, 0});
        transScroll_->setPosition(0, 0);
        transScroll_->setContentSize(area);
        transScroll_->setTouchEnabled(true);
        transScroll_->setBounceEnabled(true);
        transScroll_->addEventListener(
            [this](Node* sender, ScrollView::EventType type) { scrollViewListener(sender, type); });
        transArea_->addChild(transScroll_, 4);
    }
    const Size row(0.98f * area.width, 0.2f * area.height);
    const float gap = 0.05f * row.height;
    // Room under the last row for the "More" button whole when the list goes on.
    const float moreRoom = shown < transactions.size() ? 0.4f * row.height : 0.f;
    const float contentH =
        std::max((static_cast<float>(shown) + 0.5f) * (row.height + gap) + moreRoom, area.height);
    transScroll_->setInnerContainerSize(Size(area.width, contentH));

    const size_t before = rows_.size();
    clearRows(shown);
    for (size_t i = 0; i < shown; ++i) {
        const float y = contentH - static_cast<float>(i) * (row.height + gap) - 0.6f * row.height;
        if (i < rows_.size()) {
            rows_[i]->setTransData(transactions[i]);
        } else {
            auto item = TransLineItem::create(row, transactions[i], [this](Node* s) { selectorCallback(s); });
            if (!item)
                break;
            transScroll_->addChild(item, 1);
            rows_.push_back(item);
            auto rule = ColorLayer::create(Color4B(kTextColor), area.width, 1.f);
            transScroll_->addChild(rule, 1);
            rules_.push_back(rule);
        }
        rows_[i]->setPosition(0.5f * area.width, y);
        rules_[i]->setPosition(0, y - 0.5f * row.height - 1.f);
    }
    if (rows_.size() < transactions.size()) {
        if (!moreButton_) {
            moreButton_ = ListMoreButton::create(Size(area.width, 0.38f * row.height),
                                                 [this](Node* s) { extendList(s); });
            if (moreButton_)
                transScroll_->addChild(moreButton_, 1);
        }
        if (moreButton_ && !rules_.empty())
            moreButton_->setPosition(0.5f * area.width,
                                     rules_.back()->getPositionY() - moreButton_->getContentSize().height);
    } else if (moreButton_) {
        moreButton_->removeFromParent();
        moreButton_.reset();
    }
    if (rows_.size() > before)
        transScroll_->scrollToBottom(0.1f, false);
    else
        transScroll_->scrollToTop(0.1f, false);
}

// --- Answers -------------------------------------------------------------------------------------

void ParentBankScene::successResponse() {
    auto dm = DataManager::getInstance();
    switch (requestKind_) {
        case kLoadAccounts:
            if (!dm->getALAccounts().empty())
                hasLinkAccounts_ = true;
            break;
        case kPlayerTransactions:
            for (auto& r : rows_) r->removeFromParent();
            for (auto& r : rules_) r->removeFromParent();
            rows_.clear();
            rules_.clear();
            listPages_ = 0;
            updateList(0);
            transArea_->setVisible(true);
            playerBar_->setVisible(true);
            break;
        case kPoll:
        case kSignIn:
        case kChallenges:
        case kAnswers:
            if (requestKind_ == kSignIn && loginPanel_)
                loginPanel_->wipe();
            routeByStatus();
            break;
        case kLinkAccount:
            setCurrentView(nullptr);
            requestKind_ = kLoadAccounts;
            backToList(this);
            break;
        default:
            break;
    }
}

void ParentBankScene::routeByStatus() {
    auto dm = DataManager::getInstance();
    switch (dm->getDetailStatus()) {
        case AL_DETAIL_MFA:
            routeALChallenged();
            break;
        case AL_DETAIL_ACCOUNTS:
        case 7:
            if (resumeLink_) {
                resumeLink_ = false;
                backToList(this);
            } else {
                getAccountList();
            }
            break;
        case AL_DETAIL_FAILED:
            showBanner("Link process failed. Please login @ your official eBanking portal or contact " +
                       GlobalConfigs::SUPPORT_EMAIL);
            backToList(this);
            break;
        case AL_DETAIL_DENIED:
            showBanner(requestKind_ == kChallenges ? "Incorrect response" : "Incorrect credentials");
            backToList(this);
            break;
        case AL_DETAIL_DELAYED:
            showBanner("Link process is delayed. Try again in a couple hours.");
            backToList(this);
            break;
        default:
            backToList(this);
            break;
    }
}

void ParentBankScene::errorResponse() {
    auto dm = DataManager::getInstance();
    const bool failed = dm->getDetailStatus() == AL_DETAIL_FAILED;
    const std::string issue = "Issue communicating with " + SceneManager::getBankBrandDisplay();
    switch (requestKind_) {
        case kSignIn:
            // The form stays up with what was typed, so the parent can correct it.
            showBanner(failed ? "Incorrect Login" : issue);
            break;
        case kChallenges:
            showBanner(failed ? "Incorrect Response" : issue);
            dm->setMFAChallenges({});
            backToList(this);
            break;
        case kLinkAccount:
            showBanner("Account link issue has occurred");
            backToList(this);
            break;
        default:
            break;
    }
}
