/*
 * Runs the bank page: a balance strip over a scrolling transaction list, a pie chart view and a
 * transaction step view that take the same area and are switched by visibility. loadPage builds
 * the frame of the page once; the data follows in updateAll, after a worker has prepared the
 * texts. Tapping a row opens the note picker, and the chosen note is queued as a save. When the
 * save succeeds, the texts are prepared again and updateAll reads the model afresh. pageCount_
 * limits how much of the list is shown, both when preparing and when building.
 */
#include "screens/bank/BankScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "api/AccountData.h"
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/TransactionData.h"
#include "core/DateManager.h"
#include "core/GlobalConfigs.h"
#include "core/JsonFileReader.h"
#include "core/NodeTools.h"
#include "core/StringTools.h"
#include "core/TouchTarget.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/base/EngineThread.h"
#include "engine/base/Rect.h"
#include "engine/base/WorkerPool.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "screens/bank/BankStepManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/widgets/bank/ColorBubbleButton.h"
#include "ui/widgets/bank/ListMoreButton.h"
#include "ui/widgets/bank/PieChartUtils.h"
#include "ui/widgets/bank/PigPieChart.h"
#include "ui/widgets/bank/PipCounter.h"
#include "ui/widgets/bank/QuickMoneyEditBox.h"
#include "ui/widgets/bank/StepController.h"
#include "ui/widgets/bank/TransLineItem.h"
#include "ui/widgets/buttons/ControlButtonSet.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/ListPickerManager.h"
#include "ui/widgets/selectors/LabeledIconSelector.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {

const Color3B kTeal(27, 187, 194);
const Color4B kGrey(88, 89, 91, 255);

// loadPage gives the shadow this name and listViewSize looks it up by it, so both must use the
// same one.
constexpr const char* kPanelShadow = "panelShadow";

// Stretches the picture as much as the frame's own shadow, so the two match; with no frame shadow
// it keeps its natural scale.
std::shared_ptr<Sprite> shadowLike(const Sprite* frameShadow) {
    auto shadow = NodeTools::pictureOrEmpty("shadow.png");
    if (frameShadow) {
        shadow->setScaleX(frameShadow->getScaleX());
        shadow->setScaleY(frameShadow->getScaleY());
    }
    return shadow;
}

}  // namespace

std::shared_ptr<Scene> BankScene::scene() {
    return engine::sceneHolding<BankScene>();
}

std::shared_ptr<BankScene> BankScene::create() {
    return createNode<BankScene>();
}

bool BankScene::init() {
    if (!StyleNode::init())
        return false;
    // The sheet goes into the frame cache before loadPage, so its frames can be found by name
    // while the page is built.
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    rows_.clear();
    dividers_.clear();
    loadPage();
    return true;
}

std::string BankScene::currentPlayerName() const {
    auto player = DataManager::getInstance()->getCurrentPlayer();
    return player ? player->playername : "";
}

// A player counts as linked once a sync name is set; with no current player the answer is false.
// loadPage uses it to choose the title and to leave out Deposit and Withdraw for linked players.
bool BankScene::isLinked() const {
    auto player = DataManager::getInstance()->getCurrentPlayer();
    return player && !player->syncname.empty();
}

void BankScene::loadPage() {
    const Size win = Director::getInstance()->getWinSize();
    const Size scale = UITools::getScaleScreen();
    TopAndBotBars* bars = getTopAndBot();
    const float scapeTop = bars ? bars->getTopOfScape() : 0.f;
    const float botBound = bars ? bars->getBotBound() : 0.f;
    Node* content = getFrameLayer();

    const bool linked = isLinked();
    auto login = DataManager::getCurrentLogin();
    // Kept in a member because the chart view puts its own title in the bar and showBank has to
    // bring this one back.
    registerTitle_ = !linked ? kRegisterTitle : (login ? login->ysa_name : "");
    setContextBarStr(registerTitle_);

    // A shadow lying on the landscape's upper edge.
    Sprite* contextShadow = getContextShadow();
    auto scapeShadow = shadowLike(contextShadow);
    scapeShadow->setFlippedY(true);
    scapeShadow->setPosition(win.width / 2, scapeTop + scapeShadow->getBoundingBox().size.height / 2);
    content->addChild(scapeShadow, 6);

    // The content area reaches from the landscape's upper edge up to the top of the heading's
    // shadow. Without that shadow it is taken as half a window height.
    const float top = contextShadow
                          ? contextShadow->getPositionY() + contextShadow->getContentSize().height / 2
                          : scapeTop + 0.5f * win.height;
    const float cH = top - scapeTop;
    const Vec2 centre(win.width / 2, top - cH / 2);

    bankView_ = Node::create();
    bankView_->setContentSize({win.width, cH});
    bankView_->setPosition(centre);
    bankView_->setName("bankView");
    content->addChild(bankView_, 4);

    // Children are placed from the middle of bankView_, whose edges are at plus and minus half of
    // cH. The balance panel takes the top quarter and the list panel the other three. For cH = 800
    // the balance is 200 high around y = 300 and the list 600 high around y = -100, so they meet
    // at 200.
    balancePanel_ = Node::create();
    balancePanel_->setContentSize({win.width, 0.25f * cH});
    balancePanel_->setPosition(0, 0.375f * cH);
    balancePanel_->setName("balancePanel");
    bankView_->addChild(balancePanel_, 1);
    auto balanceBG = ColorLayer::create(Color4B(10, 130, 138, 255), win.width, 0.25f * cH);
    // Colour layers are placed by their lower left corner, hence half the width and half the
    // panel's height are taken off to centre it.
    balanceBG->setPosition(-win.width / 2, -0.125f * cH);
    balancePanel_->addChild(balanceBG, 0);

    auto panelShadow = shadowLike(contextShadow);
    // The shadow hangs from the balance panel's lower edge, at 0.25 of cH, down over the list.
    panelShadow->setPosition(0, 0.25f * cH - panelShadow->getBoundingBox().size.height / 2);
    panelShadow->setName(kPanelShadow);
    bankView_->addChild(panelShadow, 1);

    listPanel_ = Node::create();
    listPanel_->setContentSize({win.width, 0.75f * cH});
    listPanel_->setPosition(0, -0.125f * cH);
    listPanel_->setName("listPanel");
    bankView_->addChild(listPanel_, 0);
    auto listBG = ColorLayer::create(Color4B::white(), 0.95f * win.width, 0.75f * cH);
    listBG->setPosition(-0.475f * win.width, -0.375f * cH);
    listPanel_->addChild(listBG, 0);

    pfmView_ = Node::create();
    pfmView_->setContentSize({win.width, cH});
    pfmView_->setPosition(centre);
    pfmView_->setVisible(false);
    pfmView_->setName("pfmView");
    content->addChild(pfmView_, 6);

    transView_ = Node::create();
    transView_->setContentSize({0.98f * scale.width, cH});
    transView_->setPosition(centre);
    transView_->setVisible(false);
    transView_->setName("transView");
    // Over the frame's heading: a picker opened on a step veils the heading with the rest of the screen.
    content->addChild(transView_, 8);

    depositOptions_ = JsonFileReader::strVecFromFileAndKey(kOptionsFile, "deposit_options");
    withdrawOptions_ = JsonFileReader::strVecFromFileAndKey(kOptionsFile, "withdraw_options");

    // The widgets get callbacks that first lock a weak pointer. A callback arriving after the
    // scene is gone does nothing, and `hold` keeps the scene alive until the action returns, even
    // if the action takes it off the stage.
    std::weak_ptr<Node> weak = self();
    auto bind = [this, weak](void (BankScene::*action)(Node*)) {
        return [this, weak, action](Node* sender) {
            if (auto hold = weak.lock())
                (this->*action)(sender);
        };
    };

    notePicker_ = ListPickerManager::create(bind(&BankScene::updateCallback), kTeal, depositOptions_);
    // The page is still built without a picker; selectorCallback and updateCallback check for it
    // before use.
    if (notePicker_) {
        notePicker_->setPosition(0, 0);
        getOverlayLayer()->addChild(notePicker_, 1000);
    }

    std::vector<ControlButtonData> main;
    if (!linked) {
        main.push_back({"Deposit",
                        "DepositButtonUnselected.png",
                        "DepositButtonSelected.png",
                        {0, 0, 0},
                        bind(&BankScene::startTransaction)});
        main.push_back({"Withdraw",
                        "WithdrawButtonUnselected.png",
                        "WithdrawButtonSelected.png",
                        {0, 0, 0},
                        bind(&BankScene::startTransaction)});
    }
    main.push_back({"PFM",
                    "PieChartButtonUnselected.png",
                    "PieChartButtonSelected.png",
                    {0, 0, 0},
                    bind(&BankScene::pfmButtonCB)});
    // All three button rows stand at this one point and visibility decides which is seen. With a
    // scale height of 960 it is 0.15 * 0.55 * 960 = 79.2 above the bottom bar's bound.
    const Vec2 rowAt(win.width / 2, botBound + 0.15f * 0.55f * scale.height);
    mainButtons_ = ControlButtonSet::create(main);
    // The rows stand on the bank's light panel: dark captions read there.
    mainButtons_->setCaptionInk(kDarkTextInk);
    mainButtons_->setPosition(rowAt);
    mainButtons_->setName("mainButtons");
    content->addChild(mainButtons_, 5);
    // Both buttons call startTransaction with themselves as sender, so the tag is what tells a
    // deposit from a withdrawal.
    if (!linked) {
        if (auto* deposit = mainButtons_->getButtonByLabel("Deposit"))
            deposit->setTag(STEP_DEPOSIT);
        if (auto* withdraw = mainButtons_->getButtonByLabel("Withdraw"))
            withdraw->setTag(STEP_WITHDRAWAL);
    }

    pfmButtons_ = ControlButtonSet::create({{"Back",
                                             "BankBackButtonUnselected.png",
                                             "BankBackButtonSelected.png",
                                             {0, 0, 0},
                                             bind(&BankScene::backButtonCB)}});
    pfmButtons_->setCaptionInk(kDarkTextInk);
    pfmButtons_->setPosition(rowAt);
    pfmButtons_->setVisible(false);
    pfmButtons_->setName("pfmButtons");
    content->addChild(pfmButtons_, 5);

    stepButtons_ = ControlButtonSet::create({{"Back",
                                              "BankBackButtonUnselected.png",
                                              "BankBackButtonSelected.png",
                                              {0, 0, 0},
                                              bind(&BankScene::prevStepCallback)},
                                             {"Next",
                                              "BankNextButtonUnselected.png",
                                              "BankNextButtonSelected.png",
                                              {0, 0, 0},
                                              bind(&BankScene::nextStepCallback)}});
    stepButtons_->setCaptionInk(kDarkTextInk);
    stepButtons_->setPosition(rowAt);
    stepButtons_->setVisible(false);
    stepButtons_->setName("stepButtons");
    content->addChild(stepButtons_, 5);

    // The first update comes a second after entry; what it lays out is laid out on a worker meanwhile,
    // so that frame only places it (on a machine too busy for that, the update waits for the worker).
    prepareDataTexts([](BankScene& bank) {
        // The answer and the timer below may come in either order, and the later one runs the
        // update. If the timer fires first it only sets updateDue_, and this callback then does
        // the work. It comes back through runOnEngineThread, so the worker never touches these
        // flags.
        bank.textsReady_ = true;
        if (bank.updateDue_)
            bank.updateAll(0.f);
    });
    scheduleOnce(
        [this](float dt) {
            if (textsReady_)
                updateAll(dt);
            else
                updateDue_ = true;
        },
        1.0f, "updateAll");
}

namespace {

// dataTexts and the update methods take their text, font and size from the same helpers, so what
// the worker prepares is what the labels later ask for. Change a size here and not at a call, or
// the two drift apart.
Label::TextSpec balanceTagText(float panelHeight) {
    return {"Balance", "Archer-Semibold.otf", 0.18f * panelHeight};
}

Label::TextSpec balanceText(const std::string& amount, float panelHeight) {
    return {amount, "Roboto-Regular.ttf", 0.42f * panelHeight};
}

Label::TextSpec lastUpdateText(const std::string& line, float panelHeight) {
    return {line, "Roboto-Regular.ttf", 0.1f * panelHeight};
}

Label::TextSpec noneFoundText(float panelHeight) {
    return {BankScene::kNoneFound, "Archer-Semibold.otf", 0.15f * 0.5f * panelHeight};
}

std::shared_ptr<Label> labelFor(const Label::TextSpec& wanted) {
    return Label::createWithTTF(wanted.text, wanted.fontName, wanted.fontSize);
}

}  // namespace

// An empty result means there is no line to show: no player, no sync name, or syncing switched
// off. updateBalance then returns without making or changing the label. A linked player without a
// sync account passes an empty date to the formatter.
std::string BankScene::lastUpdateLine() const {
    auto player = DataManager::getInstance()->getCurrentPlayer();
    if (!player || player->syncname.empty() || !GlobalConfigs::SYNC_ENABLED)
        return {};
    const std::string lastUpdate = player->syncAccount ? player->syncAccount->lastUpdate : "";
    return "Last updated: " + DateManager::formatDateForDisplay(lastUpdate);
}

float BankScene::legendFaceHeight() {
    return 0.02f * UITools::getScaleScreen().height;
}

// Lists ahead of time the texts that updateBalance, updateList and updatePieChart will lay out. It
// repeats their choices, such as the row limit and whether "More" or the none-found line appears,
// so a change to those has to be made here too. It measures the panels, so loadPage must have
// built them first.
std::vector<Label::TextSpec> BankScene::dataTexts() const {
    auto dm = DataManager::getInstance();
    std::vector<Label::TextSpec> texts;
    const float pH = balancePanel_->getContentSize().height;
    texts.push_back(balanceTagText(pH));
    texts.push_back(balanceText(StringTools::formatDollarAmt(dm->getBankBalanceForPlayer()), pH));
    if (const std::string line = lastUpdateLine(); !line.empty())
        texts.push_back(lastUpdateText(line, pH));

    auto list = dm->getAllBankForPlayer();
    // Each tap on "More" adds one to pageCount_ and so raises the limit by kPageSize; a shorter
    // list is taken whole.
    const size_t n = std::min(list.size(), size_t(kFirstPage + kPageSize * pageCount_));
    const Size row = rowSize();
    for (size_t i = 0; i < n; ++i)
        if (list[i])
            for (auto& text : TransLineItem::textSpecs(row, *list[i])) texts.push_back(std::move(text));
    if (list.empty())
        texts.push_back(noneFoundText(listPanel_->getContentSize().height));
    else if (n < list.size())
        texts.emplace_back(ListMoreButton::kText, ListMoreButton::kFont,
                           ListMoreButton::fontSizeFor(0.38f * row.height));

    // The chart covers the entire list, not just the rows now on show.
    auto [categories, amounts] = PieChartUtils::getPieData(list);
    for (auto& text : PieChartUtils::bubbleTextSpecs(categories, amounts, legendFaceHeight()))
        texts.push_back(std::move(text));
    return texts;
}

// Lays out the coming texts on a worker, then runs `then` on the engine thread, or drops it if the
// scene has gone by that time. `then` is a plain function pointer, so a caller can't capture
// anything in it and works through the reference it is handed.
void BankScene::prepareDataTexts(void (*then)(BankScene&)) {
    std::weak_ptr<Node> weak = self();
    // dataTexts() runs here on the calling thread while the capture is built. The worker gets its
    // own list of specs and reads neither the model nor the nodes.
    WorkerPool::shared().submit([weak, then, texts = dataTexts()] {
        for (const auto& text : texts) Label::prepare(text);
        runOnEngineThread([weak, then] {
            if (auto bank = std::static_pointer_cast<BankScene>(weak.lock()))
                then(*bank);
        });
    });
}

void BankScene::updateAll(float dt) {
    updateBalance(dt);
    updateList(dt);
    updatePieChart(dt);
}

// Makes each label on the first call that needs it and afterwards only changes its text, so it can
// run after every save without stacking up labels.
void BankScene::updateBalance(float) {
    const Size panel = balancePanel_->getContentSize();
    const float pW = panel.width, pH = panel.height;
    if (!balancePanel_->getChildByName("balanceTagLabel")) {
        if (auto tag = labelFor(balanceTagText(pH))) {
            tag->setTextColor(Color4B::white());
            tag->setPosition(-0.28f * pW, 0);
            tag->setName("balanceTagLabel");
            balancePanel_->addChild(tag, 2);
        }
    }
    auto dm = DataManager::getInstance();
    const std::string text = StringTools::formatDollarAmt(dm->getBankBalanceForPlayer());
    if (!balanceLabel_) {
        balanceLabel_ = labelFor(balanceText(text, pH));
        if (balanceLabel_) {
            balanceLabel_->setTextColor(Color4B::white());
            balanceLabel_->setName("balanceLabel");
            balancePanel_->addChild(balanceLabel_, 2);
        }
    } else {
        balanceLabel_->setString(text);
    }
    // Taking off half the label's width holds its right edge at 0.4 of the panel's width however
    // long the amount is. In a panel 640 wide, a label 100 wide is centred at 206 and ends at 256.
    // It is set again on each update because the new text may have another width.
    if (balanceLabel_)
        balanceLabel_->setPosition(0.4f * pW - balanceLabel_->getContentSize().width / 2, 0);

    const std::string line = lastUpdateLine();
    if (line.empty())
        return;
    if (balanceUpdateLabel_) {
        balanceUpdateLabel_->setString(line);
        return;
    }
    if (auto label = labelFor(lastUpdateText(line, pH))) {
        label->setTextColor(Color4B::white());
        label->enableItalics();
        // This is 0.055 of the panel's height above its lower edge.
        label->setPosition(0, 0.055f * pH - 0.5f * pH);
        label->setName("balanceUpdateLabel");
        balancePanel_->addChild(label, 8);
        balanceUpdateLabel_ = label;
    }
}

// Finds the upper edge of the highest visible button caption, measured in the list panel's
// coordinates. The captions and the panel hang from different parents, so each point goes through
// world space. With no visible caption the result is -1e9, low enough to lose the comparison in
// listFloor.
float BankScene::captionTopInList() const {
    float top = -1e9f;
    if (!mainButtons_ || !listPanel_)
        return top;
    for (const auto& button : mainButtons_->getButtons()) {
        const Label* label = button ? button->getLabel() : nullptr;
        if (!label || !label->isVisible())
            continue;
        const Size s = label->getContentSize();
        const Vec2 world = label->convertToWorldSpace({0.f, s.height});
        top = std::max(top, listPanel_->convertToNodeSpace(world).y);
    }
    return top;
}

// The higher of the panel's foot and the captions' top. In a panel 600 high the foot is at -300;
// captions reaching up to -250 raise the floor to -250.
float BankScene::listFloor() const {
    return std::max(-0.5f * listPanel_->getContentSize().height, captionTopInList());
}

Size BankScene::listViewSize() const {
    const Size panel = listPanel_->getContentSize();
    // It starts under the balance panel's shadow: a row scrolled up is cut there, not greyed by it.
    const Node* shadow = bankView_->getChildByName(kPanelShadow);
    // For a panel of 640 by 600, a shadow 20 high and a floor at -250, the ceiling is 280 and the
    // view 608 by 530.
    const float ceiling = 0.5f * panel.height - (shadow ? shadow->getBoundingBox().size.height : 0.f);
    return Size(0.95f * panel.width, ceiling - listFloor());
}

// A row is a fifth of the view's height, so a view 530 high gives rows of 106. dataTexts and
// updateList both use this size, which keeps the prepared row texts in step with the rows built.
Size BankScene::rowSize() const {
    // A page of rows and "More" under them fit the window whole.
    const Size V = listViewSize();
    return Size(0.98f * V.width, 0.2f * V.height);
}

// Brings the scrolling list in line with the model: refills the rows it has, hides the surplus,
// builds the ones still lacking and adds or removes "More". rows_ and dividers_ are filled in
// pairs, so one index means the same line in both; keep it so, as the loops bound both by the size
// of rows_.
void BankScene::updateList(float) {
    const auto list = DataManager::getInstance()->getAllBankForPlayer();
    const Size panel = listPanel_->getContentSize();
    const float LW = panel.width, LH = panel.height;
    const size_t allowed = size_t(kFirstPage + kPageSize * pageCount_);
    const size_t n = std::min(list.size(), allowed);

    auto hideFrom = [this](size_t first) {
        for (size_t j = first; j < rows_.size(); ++j) {
            rows_[j]->setVisible(false);
            // The divider's visibility also marks the row as in use: scrollViewListener won't show
            // a row whose divider is hidden.
            dividers_[j]->setVisible(false);
        }
    };
    auto dropMore = [this] {
        if (moreButton_) {
            moreButton_->removeFromParent();
            moreButton_.reset();
        }
    };

    if (list.empty()) {
        // The first pass over an empty list makes the label, clears the rows and leaves. A later
        // pass finds the label and carries on with n at 0, where the ordinary path hides the rows
        // and drops "More".
        if (auto* none = listPanel_->getChildByName("noneFoundLabel")) {
            none->setVisible(true);
        } else {
            if (auto label = labelFor(noneFoundText(LH))) {
                label->setTextColor(kGrey);
                label->setPosition(0, 0);
                label->setName("noneFoundLabel");
                listPanel_->addChild(label);
            }
            dropMore();
            hideFrom(0);
            return;
        }
    } else if (auto* none = listPanel_->getChildByName("noneFoundLabel")) {
        none->removeFromParent();
    }

    // The list ends above the control row's captions, which stand over the panel's foot: a row or the
    // "More" button scrolled there would sit under them.
    const float floor = listFloor();
    const Size V = listViewSize();
    if (!scrollView_) {
        scrollView_ = ScrollView::create();
        scrollView_->setContentSize(V);
        scrollView_->setDirection(ScrollView::Direction::VERTICAL);
        scrollView_->setAnchorPoint({0, 0});
        scrollView_->setPosition(-0.475f * LW, floor);
        scrollView_->setVisible(true);
        scrollView_->setTouchEnabled(true);
        scrollView_->setBounceEnabled(true);
        scrollView_->setEnabled(true);
        std::weak_ptr<Node> weak = self();
        scrollView_->addEventListener([this, weak](Node* sender, ScrollView::EventType type) {
            if (auto hold = weak.lock())
                scrollViewListener(sender, type);
        });
        scrollView_->setName("scrollView");
        listPanel_->addChild(scrollView_, 5);
    }

    const Size R = rowSize();
    const float pitch = R.height + 0.05f * R.height;
    // With "More" under the last row, the content ends just under it.
    const bool more = n < list.size() && n > 0;
    // With rows 100 high the pitch is 105. Ten rows with "More" need 9 * 105 + 180 = 1125; without
    // it they need 10.5 * 105 = 1102.5.
    const float content = more ? (float(n) - 1.f) * pitch + 1.8f * R.height : (float(n) + 0.5f) * pitch;
    // The inner area is never lower than the view, so a short list still starts at the top.
    const float innerHeight = std::max(content, V.height);
    scrollView_->setInnerContainerSize({V.width, innerHeight});
    // Heights grow upwards, so rows are counted down from the top of the inner area. With 1125 and
    // rows 100 high, row 0 is centred at 1065 and row 1 at 960.
    auto rowY = [&](size_t j) { return innerHeight - float(j) * pitch - 0.6f * R.height; };

    // Rows are re-pointed in place; rows beyond a shorter list are hidden until it grows again.
    const size_t built = rows_.size();
    for (size_t j = 0; j < built && j < n; ++j) {
        rows_[j]->setPosition(V.width / 2, rowY(j));
        rows_[j]->setTransData(list[j]);
        rows_[j]->setVisible(true);
        auto& divider = dividers_[j];
        divider->setPosition(0, rowY(j) - R.height / 2 - divider->getContentSize().height);
        divider->setVisible(true);
    }
    hideFrom(n);

    std::weak_ptr<Node> weak = self();
    bool madeRows = false;
    for (size_t i = built; i < n; ++i) {
        auto row = TransLineItem::create(R, list[i], [this, weak](TransLineItem* tapped) {
            if (auto hold = weak.lock())
                selectorCallback(tapped);
        });
        if (!row)
            break;
        row->setPosition(V.width / 2, rowY(i));
        scrollView_->addChild(row);
        rows_.push_back(row);
        auto divider = ColorLayer::create(kGrey, V.width, 1);
        divider->setPosition(0, rowY(i) - R.height / 2 - 1);
        scrollView_->addChild(divider);
        dividers_.push_back(divider);
        madeRows = true;
    }

    // "More" is there only while the list has entries beyond the limit. Its centre sits one button
    // height, 0.38 of a row, below the last divider, so it has to move whenever the rows do.
    if (n < list.size() && n > 0) {
        if (!moreButton_) {
            moreButton_ = ListMoreButton::create({V.width, 0.38f * R.height}, [this, weak](Node* sender) {
                if (auto hold = weak.lock())
                    extendList(sender);
            });
            if (moreButton_)
                scrollView_->addChild(moreButton_);
        }
        if (moreButton_)
            moreButton_->setPosition(V.width / 2, dividers_[n - 1]->getPositionY() - 0.38f * R.height);
    } else {
        dropMore();
    }

    // A pass that built rows, the first one included, goes to the foot of the content, where the
    // newest rows are; one that only refilled rows goes back to the top.
    if (madeRows)
        scrollView_->scrollToBottom(0.1f, false);
    else
        scrollView_->scrollToTop(0.1f, false);
}

void BankScene::extendList(Node*) {
    ++pageCount_;
    // updateList may remove the "More" button, so it runs a moment later, when that button's own
    // tap callback has returned.
    scheduleOnce([this](float dt) { updateList(dt); }, 0.01f, "extendList-updateList");
}

// Rebuilds the chart and its legend from nothing each time. The old nodes have to leave pfmView_
// first, or they would stay under the new ones. If no chart can be made, no legend is built
// either.
void BankScene::updatePieChart(float) {
    // The screen's own copy: the pie's note normalising puts changed copies into it, not the model.
    auto list = DataManager::getInstance()->getAllBankForPlayer();
    auto [categories, amounts] = PieChartUtils::getPieData(list);
    if (pieChart_) {
        pieChart_->removeFromParent();
        pieChart_.reset();
        for (auto& bubble : bubbles_) bubble->removeFromParent();
        bubbles_.clear();
    }
    pieChart_ = PigPieChart::create(categories);
    if (!pieChart_)
        return;
    std::weak_ptr<Node> weak = self();
    bubbles_ = PieChartUtils::getBubbleButtons(categories, amounts, [this, weak](Node* sender) {
        if (auto hold = weak.lock())
            bubbleButtonCallback(sender);
    });
    // Each legend row is a finger tall. Eight of those under the pie would run down to the Back
    // button, so the rows stand in two columns; the chart gives way if even those do not fit.
    const float faceH = legendFaceHeight();
    // A face is 0.02 of the scale height, 19.2 at 960, and 1.2 times that is 23.04; the touch
    // minimum takes over whenever it is larger.
    const float step = std::max(1.2f * faceH, TouchTarget::kMinSide);
    const Size view = pfmView_->getContentSize();
    // Rounds up so an odd count puts the extra row in the first column: seven bubbles stand as
    // four and three. With no bubbles it is 0, and the loop that divides by it doesn't run.
    const size_t perColumn = (bubbles_.size() + 1) / 2;
    const float legend = step * float(perColumn);
    float chartH = pieChart_->getContentSize().height;
    const float room = view.height - legend;
    // The 1.05 counts the chart plus the gap of 0.05 of its height left above it. In a view 800
    // high with a legend of 320, the room is 480; a chart of 500 needs 525, so it is scaled by 480
    // / 525 to about 457. If the legend leaves no room at all, the chart keeps its size.
    if (chartH > 0 && 1.05f * chartH > room && room > 0) {
        pieChart_->setScale(room / (1.05f * chartH));
        chartH *= pieChart_->getScale();
    }
    pieChart_->setPosition(0, view.height / 2 - 0.55f * chartH);
    pieChart_->setName("pieChart");
    pfmView_->addChild(pieChart_, 1);

    const float margin = 0.03f * view.width;
    // Three margins are taken off: left, middle and right. At 640 wide a margin is 19.2 and a
    // column 291.2, so the columns start at -300.8 and 9.6.
    const float columnW = 0.5f * (view.width - 3.f * margin);
    // The face runs from the bubble's left edge; the texts take the rest of the column.
    const Size B(columnW - faceH, faceH);
    const float firstY = pieChart_->getPositionY() - chartH / 2 - 0.5f * step;
    for (size_t i = 0; i < bubbles_.size(); ++i) {
        auto& bubble = bubbles_[i];
        // The first column fills from top to bottom before the second: with four to a column,
        // bubble 5 is in column 1, row 1.
        const size_t column = i / perColumn, row = i % perColumn;
        const float left = -0.5f * view.width + margin + float(column) * (columnW + margin);
        bubble->setTouchHeight(step);
        bubble->setButtonSize(B);
        bubble->setPosition(left + faceH, firstY - float(row) * step);
        pfmView_->addChild(bubble, 2);
    }
}

// Opens the note picker for the tapped row, with the options for its kind and its present note
// selected. The row is remembered in selectedRow_, because the picker's callback passes on only
// its sender.
void BankScene::selectorCallback(TransLineItem* row) {
    if (!row || !notePicker_)
        return;
    selectedRow_ = std::static_pointer_cast<TransLineItem>(row->self());
    notePicker_->setOptions(row->getTransType() ? withdrawOptions_ : depositOptions_);
    notePicker_->setSelectedOption(row->getTransData() ? row->getTransData()->note : "");
    notePicker_->openPicker();
}

void BankScene::updateCallback(Node*) {
    // The row is held weakly and may have gone since the picker opened; then there is nothing to
    // save.
    auto row = selectedRow_.lock();
    if (!row || !row->getTransData() || !notePicker_)
        return;
    const std::string note = notePicker_->getSelectedOption();
    // The note goes to the save queue and isn't written into the row here. The row is refilled
    // from the model by the updateAll that successResponse sets off.
    DataManager::getInstance()->queueDataAction(DM_ACTION(updateTransactionNote),
                                                {currentPlayerName(), row->getTransData()->id, note}, 1);
    scheduleCheck();
}

void BankScene::successResponse() {
    saving_ = false;
    // What the update lays out is laid out on a worker first, so the frame that builds it only places it.
    prepareDataTexts([](BankScene& bank) {
        // The lambda is kept by the scene's own timer, so it holds a plain pointer; a shared one
        // would make the scene keep itself alive until the timer fired.
        bank.scheduleOnce([raw = &bank](float dt) { raw->updateAll(dt); }, 0.01f, "success-updateAll");
    });
}

void BankScene::errorResponse() {
    // The frame has shown the banner; the child may try again.
    saving_ = false;
}

// --- Views -------------------------------------------------------------------------------------------

void BankScene::showBank(Node*) {
    setContextBarStr(registerTitle_);
    bankView_->setVisible(true);
    mainButtons_->setVisible(true);
}

// Hiding keeps the nodes in place, so an update that comes while another view is open still
// reaches them and nothing has to be rebuilt on the way back.
void BankScene::hideBank(Node*) {
    bankView_->setVisible(false);
    mainButtons_->setVisible(false);
}

void BankScene::showPFM(Node*) {
    setContextBarStr(kSpendingTitle);
    pfmButtons_->setVisible(true);
    pfmView_->setVisible(true);
}

void BankScene::hidePFM(Node*) {
    pfmButtons_->setVisible(false);
    pfmView_->setVisible(false);
}

void BankScene::showTransaction(Node*) {
    transView_->setVisible(true);
    stepButtons_->setVisible(true);
}

void BankScene::hideTransaction(Node*) {
    transView_->setVisible(false);
    stepButtons_->setVisible(false);
}

void BankScene::pfmButtonCB(Node*) {
    SoundManager::playSound(kClickSound);
    hideBank(nullptr);
    hideTransaction(nullptr);
    showPFM(nullptr);
}

// Leaves the chart for the bank view; the step view is hidden as well, so the bank is left alone
// in the shared area.
void BankScene::backButtonCB(Node*) {
    SoundManager::playSound(kClickSound);
    showBank(nullptr);
    hidePFM(nullptr);
    hideTransaction(nullptr);
}

void BankScene::bubbleButtonCallback(Node*) {}

// Shows only the rows whose centre lies inside the scroll view's rectangle. Both are compared in
// the list panel's coordinates, which is why the view's position and the inner container's offset
// are added to each row's own position. With the view at y = -250, 530 high, and an offset of
// -595, a row at 1065 comes out at 220 and is shown; one at 435 comes out at -410 and is hidden.
void BankScene::scrollViewListener(Node*, ScrollView::EventType) {
    if (!scrollView_)
        return;
    const Vec2 at = scrollView_->getPosition();
    const Size size = scrollView_->getContentSize();
    const Rect view(at.x, at.y, size.width, size.height);
    // The first event after building tests the rows without the container's offset; the next
    // corrects it.
    const Vec2 offset = firstScroll_ ? scrollView_->getInnerContainer()->getPosition() : Vec2::zero();
    for (size_t j = 0; j < rows_.size(); ++j) {
        // A row the list no longer fills (its divider hidden) stays hidden whatever the scroll.
        const Vec2 p = rows_[j]->getPosition() + at + offset;
        rows_[j]->setVisible(dividers_[j]->isVisible() && view.containsPoint(p));
    }
    firstScroll_ = true;
}
