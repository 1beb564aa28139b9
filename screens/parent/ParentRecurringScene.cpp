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
    return sceneWith<ParentRecurringScene>();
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
    headerLabel = Label::createWithTTF(kHeaderPrefix + name, kHeaderFont, f);
    if (headerLabel) {
        headerLabel->setTextColor(Color4B::white());
        headerLabel->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
        headerLabel->setPosition(0.5f * W, top - f);
        getFrameLayer()->addChild(headerLabel, kContentZ);
        auto rule = ColorLayer::create(Color4B::white(), 0.9f * w, f / 5);
        rule->setPosition(0.5f * W - 0.45f * w, headerLabel->getPositionY() - f);
        getFrameLayer()->addChild(rule, kContentZ);
    }

    loadData();

    const Size panelSize(w, top - bottom);
    const Vec2 panelAt(0.5f * W, bottom);
    editPanel = ParentRecurringOverlayBox::create(panelSize, name,
                                                  [this](Node* sender) { overlaySubmitCallback(sender); });
    newWizard = SbSParentTransOB::create(
        panelSize, [this](Node* sender) { overlayNewSubmit(sender); }, name);
    confirmPanel = ConfirmationOverlayBox::create(
        panelSize, "Confirm Action", "Are you sure you want to delete this recurring payment?", "Yes", "No",
        kBlue, [this](Node* sender) { deleteConfirmCallback(sender); });
    if (!editPanel || !newWizard || !confirmPanel)
        return false;
    editPanel->setPosition(panelAt);
    getOverlayLayer()->addChild(editPanel, kPanelZ);
    newWizard->setPosition(panelAt);
    newWizard->setMustRecur(true);
    getOverlayLayer()->addChild(newWizard, kWizardZ);
    confirmPanel->setPosition(panelAt);
    getOverlayLayer()->addChild(confirmPanel, kPanelZ);

    const float band = scapeTop - bottom;
    // A darker shade of the sky's blue: white reads on it, and the button stands off the sky.
    newButton = GenericButton::create("New Recurring", GenericButton::darkened(kBlue),
                                      [this](Node* sender) { openNewOverlay(sender); });
    if (!newButton)
        return false;
    newButton->setButtonSize(Size(0.8f * w, 0.5f * band));
    newButton->setPosition(0.5f * W, bottom + 0.5f * band);
    getFrameLayer()->addChild(newButton, kButtonZ);

    // The frame's own menus lead back; the screen keeps its back button built but out of sight.
    backButton = LabeledButton::createWithSpriteFrame("Back", "ParentBackButtonUnselected.png",
                                                      "ParentBackButtonSelected.png",
                                                      [this](Node* sender) { backMenuCallback(sender); });
    if (backButton) {
        const float side = 0.5f * band;
        backButton->setButtonSize(Size(side, side));
        backButton->setPosition(newButton->getPositionX() - 0.4f * w - 0.55f * side,
                                newButton->getPositionY() + 0.1f * side);
        backButton->setVisible(false);
        backButton->setButtonEnabled(false);
        getFrameLayer()->addChild(backButton, kButtonZ);
    }
    return true;
}

void ParentRecurringScene::loadData() {
    DataManager::getInstance()->queueDataAction(DM_ACTION(loadRecurringForPlayer), {managedName()}, 1);
    scheduleCheck();
}

// --- Responses ----------------------------------------------------------------------------------------

void ParentRecurringScene::successResponse() {
    if (deleting) {
        deleting = false;
        if (listView)
            listView->removeItemByID(selectedRecurring);
        pairs.erase(
            std::remove_if(pairs.begin(), pairs.end(),
                           [&](const PlayerRecurringData& p) { return p.record->id == selectedRecurring; }),
            pairs.end());
        SoundManager::playSound(kCoinSound);
        return;
    }
    if (addingNew) {
        if (newChain.queueNext()) {
            scheduleCheck();
            return;
        }
        addingNew = false;
    }
    updateScroller(0);
}

void ParentRecurringScene::errorResponse() {
    // The frame has shown the banner; what is left is to forget what was pending.
    if (deleting) {
        deleting = false;
        return;
    }
    if (addingNew) {
        addingNew = false;
        newChain.clear();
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
    if (listView) {
        listView->removeFromParentAndCleanup(true);
        listView.reset();
    }
    pairs.clear();
    const std::string name = managedName();
    for (const auto& record : DataManager::getInstance()->getAllRecursForPlayer())
        if (record)
            pairs.push_back({name, record});
    if (pairs.empty())
        return;

    std::vector<DynamicListData> rows;
    for (const auto& pair : pairs) {
        const RecurringData& r = *pair.record;
        DynamicListData row;
        row.id = r.id;
        row.firstText = convertNumStringToFreq(r.frequency);
        row.secondText = "$" + r.amount;
        row.thirdText = truncateStringTo(r.note, 6);
        row.firstButtonImage = "ParentPencilButtonUnselected.png";
        row.firstButtonPressedImage = "ParentPencilButtonSelected.png";
        row.firstAction = [this](Node* sender) { openEditOverlay(sender); };
        row.secondButtonImage = "XButtonUnselected.png";
        row.secondButtonPressedImage = "XButtonSelected.png";
        row.secondAction = [this](Node* sender) { deleteRecurringCallback(sender); };
        rows.push_back(std::move(row));
    }
    const float W = Director::getInstance()->getWinSize().width;
    const Size s = UITools::getScaleScreen();
    listView = DynamicScrollView::create(
        rows, Size(0.95f * s.width, 0.35f * s.height), Size(0.95f * s.width, 0.0555f * s.height),
        {"Freq.", "Amt.", "Memo", "Actions"}, [this](Node* sender) { openEditOverlay(sender); });
    if (!listView)
        return;
    listView->setPosition(0.5f * W - 0.475f * s.width, 0.7f * s.height - 0.35f * s.height);
    getFrameLayer()->addChild(listView, kListZ);
}

const PlayerRecurringData* ParentRecurringScene::pairWithId(const std::string& id) const {
    for (const auto& pair : pairs)
        if (pair.record && pair.record->id == id)
            return &pair;
    return nullptr;
}

std::string ParentRecurringScene::rowId(Node* row) {
    auto* item = dynamic_cast<DynamicListItem*>(row);
    return item ? item->getListData().id : std::string();
}

// --- Edit and delete ----------------------------------------------------------------------------------

void ParentRecurringScene::openEditOverlay(Node* row) {
    if (SceneManager::getOverlayOpen() || SceneManager::getPickerOpen() || busy())
        return;
    // By id: two rows may show the same texts, and a row without its payment has nothing to edit.
    const PlayerRecurringData* pair = pairWithId(rowId(row));
    if (!pair)
        return;
    const RecurringData& r = *pair->record;
    editPanel->setAmount(r.amount);
    editPanel->setNote(r.note);
    editPanel->setDate(DateManager::formatDateForDisplay(r.startdate));
    editPanel->setFrequency(convertNumStringToFreq(r.frequency));
    editPanel->setMode("edit");
    editPanel->setRecurID(r.id);
    editPanel->slideOutWithDisabledScroll(listView);
}

void ParentRecurringScene::deleteRecurringCallback(Node* row) {
    if (confirmPanel->getIsOut() || editPanel->getIsOut() || busy())
        return;
    const PlayerRecurringData* pair = pairWithId(rowId(row));
    if (!pair)
        return;
    selectedRecurring = pair->record->id;
    confirmPanel->setConfirmSubject(convertNumStringToFreq(pair->record->frequency) + " $" +
                                    pair->record->amount);
    confirmPanel->slideOut();
}

void ParentRecurringScene::deleteConfirmCallback(Node* button) {
    confirmPanel->slideIn();
    auto* pressed = dynamic_cast<GenericButton*>(button);
    if (!pressed || pressed->getText() != "Yes")
        return;
    deleting = true;
    DataManager::getInstance()->queueDataAction(DM_ACTION(removeRecur), {managedName(), selectedRecurring},
                                                1);
    scheduleCheck();
}

void ParentRecurringScene::overlaySubmitCallback(Node*) {
    // By then the panel has closed and the data manager's record holds the new values.
    scheduleOnce([this](float dt) { updateScroller(dt); }, 1.5f * editPanel->getSlideSpeed(), kRebuildKey);
}

// --- New payment and back -----------------------------------------------------------------------------

void ParentRecurringScene::openNewOverlay(Node*) {
    if (SceneManager::getOverlayOpen() || SceneManager::getPickerOpen() || busy())
        return;
    if (listView)
        newWizard->slideOutWithDisabledScroll(listView);
    else
        newWizard->slideOut();
}

void ParentRecurringScene::backMenuCallback(Node*) {
    if (!SceneManager::beginLeaving(this))
        return;
    SoundManager::playSound(kClickSound);
    if (listView)
        listView->setVisible(false);
    SceneManager::runParentManagement();
}

bool ParentRecurringScene::getLeaving() const {
    return SceneManager::isLeaving(this);
}
