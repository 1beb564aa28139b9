/*
 * Builds the form for a new child and sends its registration. init stacks the avatar row, nickname
 * box, notes, pickers and button from top to bottom, each placed from the one above. A submit
 * collects the picked values and either registers at once or first asks about a missing birthday,
 * whose answer comes back through confirmNewPlayerSubmit. isSubmitting_ is raised in
 * registerPlayer and blocks submit, confirm and back until errorResponse lowers it; after a
 * success the home screen takes over.
 */
#include "screens/home/NewPlayerScene.h"

#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/panels/ConfirmationOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/FormBoxes.h"
#include "ui/widgets/pickers/GenericPickerButton.h"

using namespace engine;

std::shared_ptr<Scene> NewPlayerScene::scene() {
    return engine::sceneHolding<NewPlayerScene>();
}

std::shared_ptr<NewPlayerScene> NewPlayerScene::create() {
    return createNode<NewPlayerScene>();
}

bool NewPlayerScene::init() {
    const Color3B sky = DataManager::getInstance()->getSkyColor();
    const bool creditUnion = SceneManager::getIsCreditUnion();
    if (!StyleNode::init(Color4B(88, 89, 91, 255), sky, "", "New Player",
                         creditUnion ? "CUForeground.png" : "BankForeground.png", LOGO_TOP))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    setDisplaySideMenu(false);

    const Size scale = UITools::getScaleScreen();
    const float W = scale.width, H = scale.height;
    const float topBound = getTopAndBot()->getTopBound();
    const float botBound = getTopAndBot()->getBotBound();
    const float winW = Director::getInstance()->getWinSize().width;

    if (!addAvatarRow(true, 6))
        return false;
    const Size E(0.7f * W, 0.09f * H);
    if (!addNicknameBox(E, "", "Nickname*", 6))
        return false;
    // The rest of the column shares the nickname box's centre, so the box has to exist before this
    // line.
    const float x = nicknameBox_->getPositionX();

    const Color4B black(0, 0, 0, 255);
    auto note = makeNote(kNote, 0.25f * E.height, E, black, Size(2, -2), 3);
    auto required = makeNote("* Required", 0.25f * E.height, Size::zero(), black, Size(2, -2), 3);
    if (!note || !required)
        return false;
    note->setPosition(x, nicknameBox_->getPositionY() - E.height);
    note->setName(kNoteLabel);
    getFrameLayer()->addChild(note, 6);
    // Kept because submitNewPlayerCallback and successResponse recolour this note and change its
    // text later.
    note_ = note;
    required->setPosition(x, note->getPositionY() - 0.625f * E.height);
    getFrameLayer()->addChild(required, 6);

    const Size P(E.width, 0.8f * E.height);
    ageButton_ = makePicker("Age Range?", "list", P);
    birthdayButton_ = makePicker("Birthday?", "birthday", P);
    if (!ageButton_ || !birthdayButton_)
        return false;
    ageButton_->setPosition(x, required->getPositionY() - 0.95f * E.height);
    ageButton_->setName("ageLabelButton");
    getOverlayLayer()->addChild(ageButton_, 1);
    // The pickers step down by 1.25 of their own height. With a screen height of 1000 a picker is
    // 72 high, so the next one sits 90 lower with a gap of 18.
    birthdayButton_->setPosition(x, ageButton_->getPositionY() - 1.25f * P.height);
    birthdayButton_->setName("bdLabelButton");
    getOverlayLayer()->addChild(birthdayButton_, 1);

    submitButton_ = GenericButton::create(creditUnion ? "Get Started!" : "Get Banking!", sky,
                                          [this](Node* sender) { submitNewPlayerCallback(sender); });
    if (!submitButton_)
        return false;
    submitButton_->setButtonSize(P);
    submitButton_->setPosition(x, birthdayButton_->getPositionY() - 1.25f * P.height);
    submitButton_->setDarken(true);
    submitButton_->setName("submitButton");
    getFrameLayer()->addChild(submitButton_, 6);

    // The panel is optional: the form is still built when it cannot be created, so its use in
    // submitNewPlayerCallback is guarded.
    confirmBox_ = ConfirmationOverlayBox::create(
        Size(W, topBound - botBound), "Empty Field: No Birthday!",
        "Would you like to provide your birthday?\nYou may receive special birthday messages!", "Yes, I will",
        "No thanks!", sky, [this](Node* sender) { confirmNewPlayerSubmit(sender); });
    if (confirmBox_) {
        confirmBox_->setPosition(0.5f * winW, botBound);
        confirmBox_->setConfirmSubject("");
        getOverlayLayer()->addChild(confirmBox_, 10);
    }
    return true;
}

void NewPlayerScene::editBoxReturn(EditBox* box) {
    if (!box)
        return;
    FormBoxes::shrinkLongText(*box);
    box->setText(SceneManager::removeInvalidCharacters(box->getText()));
}

void NewPlayerScene::submitNewPlayerCallback(Node*) {
    if (isSubmitting_ || SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    // Read anew on each submit, so a birthday picked after going back from the question replaces
    // the "0000-00-00" set by the earlier try.
    ageRange_ = ageButton_->getSelectedOption();
    birthday_ = birthdayButton_->getSelectedOption();
    if (nickname_.empty()) {
        if (note_) {
            note_->setTextColor(Color4B(kRed));
            note_->setString(kNote);
        }
    }
    // Filled in before the question opens, because confirmNewPlayerSubmit registers with the
    // fields as they stand and does not read the form again.
    if (ageRange_.empty())
        ageRange_ = kNotGiven;
    if (nickname_.empty())
        return;
    if (birthday_.empty()) {
        birthday_ = "0000-00-00";
        if (confirmBox_)
            confirmBox_->slideOut();
        return;
    }
    registerPlayer();
}

void NewPlayerScene::confirmNewPlayerSubmit(Node* sender) {
    if (isSubmitting_ || !sender)
        return;
    // "Yes, I will" (tag 1) goes back to the form; "No thanks!" (tag 0) registers without a birthday.
    if (sender->getTag() == 0) {
        birthday_ = "0000-00-00";
        registerPlayer();
    }
}

// The flag goes up before the action is queued, so a second tap cannot register the child twice.
// The arguments are name, birthday, avatar and age range, in that order.
void NewPlayerScene::registerPlayer() {
    isSubmitting_ = true;
    DataManager::getInstance()->queueDataAction(DM_ACTION(regPlayer),
                                                {nickname_, birthday_, avatarId_, ageRange_}, 1);
    scheduleCheck();
}

// isSubmitting_ stays raised on purpose here: taps that arrive before the home screen replaces the
// form are ignored.
void NewPlayerScene::successResponse() {
    if (note_) {
        note_->setTextColor(Color4B(kGreen));
        note_->setString("Success!");
    }
    SceneManager::runHome();
}

void NewPlayerScene::errorResponse() {
    // The whole queue goes, so nothing left of the failed registration answers the next submit.
    DataManager::getInstance()->clearActionQueue();
    // The form keeps what was entered, so the parent can submit again without typing it anew.
    isSubmitting_ = false;
}

// Leaving is refused while a registration waits for its answer, and while an overlay or picker is
// open.
void NewPlayerScene::backMenuCallback(Node*) {
    if (isSubmitting_ || SceneManager::getOverlayOpen() || SceneManager::getPickerOpen())
        return;
    SceneManager::runHome();
}
