// The recurring payments screen: its frame, list, edit, delete and back (a new payment's actions are
// in ParentRecurringSceneNew.cpp).
#include "screens/parent/ParentRecurringScene.h"

#include <algorithm>

#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "api/RecurringData.h"
#include "core/DateManager.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/ScapeBackgroundScroller.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/forms/ParentRecurringOverlayBox.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/overlays/transactions/SbSParentTransOB.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/buttons/LabeledButton.h"
#include "ui/widgets/lists/DynamicListItem.h"
#include "ui/widgets/lists/DynamicScrollView.h"

using namespace engine;

namespace {
constexpr const char* kForeground = "ShadowForeground.png";
constexpr const char* kHeaderFont = "Archer-Bold-Pro.otf";
constexpr int kContentZ = 4;
constexpr int kListZ = 5;
constexpr int kButtonZ = 6;
constexpr int kPanelZ = 10;
constexpr int kWizardZ = 15;
}  // namespace

std::shared_ptr<Scene> ParentRecurringScene::scene() {
    return engine::sceneHolding<ParentRecurringScene>();
}

std::shared_ptr<ParentRecurringScene> ParentRecurringScene::create() {
    return createNode<ParentRecurringScene>();
}

std::string ParentRecurringScene::managedName() const {
    const auto player = DataManager::getInstance()->getManagedPlayer();
    return player ? player->playername : std::string();
}

bool ParentRecurringScene::init() {
    const auto login = DataManager::getCurrentLogin();
    if (!StyleNode::init(Color4B(kBlue, 255), kBlue, login ? login->nickname : std::string(), kTitle,
                         kForeground, LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("BankSpriteSheet.plist");
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("NavigationAndBGSpriteSheet.plist");

    const float W = Director::getInstance()->getWinSize().width;
    const Size s = UITools::getScaleScreen();
    const float w = s.width, h = s.height;
    const float top = getTopAndBot()->getTopBound();
    const float bottom = getTopAndBot()->getBotBound();
    const float scapeTop = getTopAndBot()->getTopOfScape();
    const std::string name = managedName();
    getScapeBG()->setSilhouettePosition(Vec2(0.5f * W, scapeTop));

    if (auto foreground = Sprite::createWithSpriteFrameName("PayrollForeground.png")) {
        foreground->setAnchorPoint({0.5f, 0.f});
        const float natural = foreground->getContentSize().width;
        if (natural > 0)
            foreground->setScale(0.85f * w / natural);
        foreground->setPosition(0.5f * W, scapeTop);
        getFrameLayer()->addChild(foreground, kContentZ);
    }

    const float f = 0.0625f * h * 0.45f;
    headerLabel_ = Label::createWithTTF(kHeaderPrefix + name, kHeaderFont, f);
    if (headerLabel_) {
        headerLabel_->setTextColor(Color4B::white());
        headerLabel_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
        headerLabel_->setPosition(0.5f * W, top - f);
        getFrameLayer()->addChild(headerLabel_, kContentZ);
        auto rule = ColorLayer::create(Color4B::white(), 0.9f * w, f / 5);
        rule->setPosition(0.5f * W - 0.45f * w, headerLabel_->getPositionY() - f);
        getFrameLayer()->addChild(rule, kContentZ);
    }

    loadData();

    const Size panelSize(w, top - bottom);
    const Vec2 panelAt(0.5f * W, bottom);
    editPanel_ = ParentRecurringOverlayBox::create(panelSize, name,
                                                   [this](Node* sender) { overlaySubmitCallback(sender); });
    newWizard_ = SbSParentTransOB::create(
        panelSize, [this](Node* sender) { overlayNewSubmit(sender); }, name);
    confirmPanel_ = ConfirmationOverlayBox::create(
        panelSize, "Confirm Action", "Are you sure you want to delete this recurring payment?", "Yes", "No",
        kBlue, [this](GenericButton* pressed) { deleteConfirmCallback(pressed); });
    if (!editPanel_ || !newWizard_ || !confirmPanel_)
        return false;
    editPanel_->setPosition(panelAt);
    getOverlayLayer()->addChild(editPanel_, kPanelZ);
    newWizard_->setPosition(panelAt);
    newWizard_->setMustRecur(true);
    getOverlayLayer()->addChild(newWizard_, kWizardZ);
    confirmPanel_->setPosition(panelAt);
    getOverlayLayer()->addChild(confirmPanel_, kPanelZ);

    const float band = scapeTop - bottom;
    // A darker shade of the sky's blue: white reads on it, and the button stands off the sky.
    newButton_ = GenericButton::create("New Recurring", GenericButton::darkened(kBlue),
                                       [this](Node* sender) { openNewOverlay(sender); });
    if (!newButton_)
        return false;
    newButton_->setButtonSize(Size(0.8f * w, 0.5f * band));
    newButton_->setPosition(0.5f * W, bottom + 0.5f * band);
    getFrameLayer()->addChild(newButton_, kButtonZ);

    // The frame's own menus lead back; the screen keeps its back button built but out of sight.
    backButton_ = LabeledButton::createWithSpriteFrame("Back", "ParentBackButtonUnselected.png",
                                                       "ParentBackButtonSelected.png",
                                                       [this](Node* sender) { backMenuCallback(sender); });
    if (backButton_) {
        const float side = 0.5f * band;
        backButton_->setButtonSize(Size(side, side));
        backButton_->setPosition(newButton_->getPositionX() - 0.4f * w - 0.55f * side,
                                 newButton_->getPositionY() + 0.1f * side);
        backButton_->setVisible(false);
        backButton_->setButtonEnabled(false);
        getFrameLayer()->addChild(backButton_, kButtonZ);
    }
    return true;
}

void ParentRecurringScene::loadData() {
    DataManager::getInstance()->queueDataAction(DM_ACTION(loadRecurringForPlayer), {managedName()}, 1);
    scheduleCheck();
}

// --- Responses ----------------------------------------------------------------------------------------

void ParentRecurringScene::successResponse() {
    if (deleting_) {
        deleting_ = false;
        if (listView_)
            listView_->removeItemByID(selectedRecurring_);
        pairs_.erase(
            std::remove_if(pairs_.begin(), pairs_.end(),
                           [&](const PlayerRecurringData& p) { return p.record->id == selectedRecurring_; }),
            pairs_.end());
        SoundManager::playSound(kCoinSound);
        return;
    }
    if (addingNew_) {
        addingNew_ = false;
        newGroup_.clear();
    }
    updateScroller(0);
}

void ParentRecurringScene::errorResponse() {
    // The frame has shown the banner; what is left is to forget what was pending.
    if (deleting_) {
        deleting_ = false;
        return;
    }
    if (addingNew_) {
        addingNew_ = false;
        DataManager::getInstance()->dropQueuedGroup(newGroup_);
        newGroup_.clear();
        // What went through is in the data manager's records.
        updateScroller(0);
    }
}

// --- List ---------------------------------------------------------------------------------------------

std::string ParentRecurringScene::convertNumStringToFreq(const std::string& days) {
    if (days == "1")
        return "Daily";
    if (days == "7")
        return "Weekly";
    if (days == "30")
        return "Monthly";
    return "Unrecognized Freq";
}

std::string ParentRecurringScene::truncateStringTo(const std::string& text, int n) {
    if (n < 0 || size_t(n) >= text.size())
        return text;
    return text.substr(0, StringTools::utf8SafeCut(text, size_t(n))) + "...";
}

void ParentRecurringScene::updateScroller(float) {
    if (listView_) {
        listView_->removeFromParentAndCleanup(true);
        listView_.reset();
    }
    pairs_.clear();
    const std::string name = managedName();
    for (const auto& record : DataManager::getInstance()->getAllRecursForPlayer())
        if (record)
            pairs_.push_back({name, record});
    if (pairs_.empty())
        return;

    std::vector<DynamicListData> rows;
    for (const auto& pair : pairs_) {
        const RecurringData& r = *pair.record;
        DynamicListData row;
        row.id = r.id;
        row.firstText = convertNumStringToFreq(r.frequency);
        row.secondText = "$" + r.amount;
        // Whole: the row's label wraps it in its column, then makes it smaller, and cuts it only then.
        row.thirdText = r.note;
        row.firstButtonImage = "ParentPencilButtonUnselected.png";
        row.firstButtonPressedImage = "ParentPencilButtonSelected.png";
        row.firstAction = [this](DynamicListItem* item) { openEditOverlay(item); };
        row.secondButtonImage = "XButtonUnselected.png";
        row.secondButtonPressedImage = "XButtonSelected.png";
        row.secondAction = [this](DynamicListItem* item) { deleteRecurringCallback(item); };
        rows.push_back(std::move(row));
    }
    const float W = Director::getInstance()->getWinSize().width;
    const Size s = UITools::getScaleScreen();
    listView_ = DynamicScrollView::create(
        rows, Size(0.95f * s.width, 0.35f * s.height), Size(0.95f * s.width, 0.0555f * s.height),
        {"Freq.", "Amt.", "Memo", "Actions"}, [this](DynamicListItem* item) { openEditOverlay(item); });
    if (!listView_)
        return;
    listView_->setPosition(0.5f * W - 0.475f * s.width, 0.7f * s.height - 0.35f * s.height);
    getFrameLayer()->addChild(listView_, kListZ);
}

const PlayerRecurringData* ParentRecurringScene::pairWithId(const std::string& id) const {
    for (const auto& pair : pairs_)
        if (pair.record && pair.record->id == id)
            return &pair;
    return nullptr;
}

std::string ParentRecurringScene::rowId(const DynamicListItem* row) {
    return row ? row->getListData().id : std::string();
}

// --- Edit and delete ----------------------------------------------------------------------------------

void ParentRecurringScene::openEditOverlay(DynamicListItem* row) {
    if (SceneManager::getOverlayOpen() || SceneManager::getPickerOpen() || busy())
        return;
    // By id: two rows may show the same texts, and a row without its payment has nothing to edit.
    const PlayerRecurringData* pair = pairWithId(rowId(row));
    if (!pair)
        return;
    const RecurringData& r = *pair->record;
    editPanel_->setAmount(r.amount);
    editPanel_->setNote(r.note);
    editPanel_->setDate(DateManager::formatDateForDisplay(r.startdate));
    editPanel_->setFrequency(convertNumStringToFreq(r.frequency));
    editPanel_->setMode("edit");
    editPanel_->setRecurID(r.id);
    editPanel_->slideOutWithDisabledScroll(listView_);
}

void ParentRecurringScene::deleteRecurringCallback(DynamicListItem* row) {
    if (confirmPanel_->getIsOut() || editPanel_->getIsOut() || busy())
        return;
    const PlayerRecurringData* pair = pairWithId(rowId(row));
    if (!pair)
        return;
    selectedRecurring_ = pair->record->id;
    confirmPanel_->setConfirmSubject(convertNumStringToFreq(pair->record->frequency) + " $" +
                                     pair->record->amount);
    confirmPanel_->slideOut();
}

void ParentRecurringScene::deleteConfirmCallback(GenericButton* pressed) {
    confirmPanel_->slideIn();
    if (!pressed || pressed->getText() != "Yes")
        return;
    deleting_ = true;
    DataManager::getInstance()->queueDataAction(DM_ACTION(removeRecur), {managedName(), selectedRecurring_},
                                                1);
    scheduleCheck();
}

void ParentRecurringScene::overlaySubmitCallback(Node*) {
    // By then the panel has closed and the data manager's record holds the new values.
    scheduleOnce([this](float dt) { updateScroller(dt); }, 1.5f * editPanel_->getSlideSpeed(), kRebuildKey);
}

// --- New payment and back -----------------------------------------------------------------------------

void ParentRecurringScene::openNewOverlay(Node*) {
    if (SceneManager::getOverlayOpen() || SceneManager::getPickerOpen() || busy())
        return;
    if (listView_)
        newWizard_->slideOutWithDisabledScroll(listView_);
    else
        newWizard_->slideOut();
}

void ParentRecurringScene::backMenuCallback(Node*) {
    if (!SceneManager::beginLeaving(this))
        return;
    SoundManager::playSound(kClickSound);
    if (listView_)
        listView_->setVisible(false);
    SceneManager::runParentManagement();
}

bool ParentRecurringScene::getLeaving() const {
    return SceneManager::isLeaving(this);
}
