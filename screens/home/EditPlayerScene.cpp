#include "screens/home/EditPlayerScene.h"

#include "api/PlayerData.h"
#include "core/DateManager.h"
#include "core/StringTools.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/FormBoxes.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

std::shared_ptr<Scene> EditPlayerScene::scene() {
    return engine::sceneHolding<EditPlayerScene>();
}

std::shared_ptr<EditPlayerScene> EditPlayerScene::create() {
    return createNode<EditPlayerScene>();
}

bool EditPlayerScene::init() {
    const auto player = SceneManager::getCurrentPlayer();
    if (!StyleNode::init(Color4B(kGreenBar.r, kGreenBar.g, kGreenBar.b, 255), kGreenBar,
                         player ? player->playername : "", "Edit Player", "HomeForeground.png", LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    if (!player)
        return true;
    nickname_ = player->playername;
    birthday_ = player->birthday;
    avatarId_ = player->avatarid;
    ageRange_ = player->agerange;

    if (!addAvatarRow(false, 6))
        return false;
    showStoredAvatar();

    const Size scale = UITools::getScaleScreen();
    const Size E(0.7f * scale.width, 0.1f * scale.height);
    if (!addNicknameBox(E, player->playername, "Nickname", 6))
        return false;
    const float x = nicknameBox_->getPositionX();

    auto note = makeNote(kNote, 0.25f * E.height, E, Color4B(88, 89, 91, 225), Size(1, -1), 1);
    if (!note)
        return false;
    // Dark letters read on the light green sky.
    inkDark(*note);
    note->setPosition(x, nicknameBox_->getPositionY() - E.height);
    note->setName(kNoteLabel);
    getFrameLayer()->addChild(note, 6);

    const Size P = E;
    ageButton_ = makePicker(ageRange_.empty() ? kNotGiven : ageRange_, "list", P);
    birthdayButton_ = makePicker(convertBirthdayToDisplay(birthday_), "birthday", P);
    if (!ageButton_ || !birthdayButton_)
        return false;
    // The pickers open on what is stored, so a look and "Done!" leave the profile as it was rather
    // than writing the first row of each list.
    if (StringTools::isStrInVec(ageRange_, ageRanges()) >= 0)
        ageButton_->setSelectedOption(ageRange_);
    const std::string shownBirthday = convertBirthdayToDisplay(birthday_);
    if (shownBirthday != kNotGiven) {
        birthdayButton_->setSelectedOption(birthday_);
        birthdayButton_->getMainButton()->setText(shownBirthday);
    }
    ageButton_->setPosition(x, note->getPositionY() - 0.5f * E.height - 0.6f * P.height);
    ageButton_->setName("ageLabelButton");
    getFrameLayer()->addChild(ageButton_, 100);
    birthdayButton_->setPosition(x, ageButton_->getPositionY() - P.height);
    birthdayButton_->setName("bdLabelButton");
    getFrameLayer()->addChild(birthdayButton_, 100);

    saveButton_ = GenericButton::create("Save Changes!", kGreenBar,
                                        [this](Node* sender) { submitNewPlayerCallback(sender); });
    if (!saveButton_)
        return false;
    saveButton_->setButtonSize(E);
    saveButton_->setTextColor(kDarkTextInk);
    saveButton_->setPosition(x, birthdayButton_->getPositionY() - P.height);
    saveButton_->setName("saveButton");
    getFrameLayer()->addChild(saveButton_, 6);
    return true;
}

std::string EditPlayerScene::convertBirthdayToDisplay(const std::string& birthday) {
    if (birthday == "0000-00-00")
        return kNotGiven;
    const auto parts = StringTools::string_split(birthday, '-');
    const int month = parts.size() > 1 ? StringTools::toInt(parts[1]) : 0;
    const int day = parts.size() > 2 ? StringTools::toInt(parts[2]) : 0;
    // The month names only a month of 1 to 12; anything else is no birthday to show.
    if (month < 1 || month > 12 || day < 1)
        return kNotGiven;
    return DateManager::getMonthNameForNum(month) + ", " + std::to_string(day);
}

std::string EditPlayerScene::convertBirthdayToNum(const std::string& display) {
    return GenericPickerButton::convertBirthdayToNum(display);
}

int EditPlayerScene::getNumForMonth(const std::string& month) {
    return GenericPickerButton::getNumForMonth(month);
}

void EditPlayerScene::editBoxReturn(EditBox* box) {
    if (box)
        FormBoxes::shrinkLongText(*box);
}

void EditPlayerScene::submitNewPlayerCallback(Node*) {
    if (isSubmitting_ || SceneManager::getPickerOpen())
        return;
    SoundManager::playSound(kClickSound);
    if (avatarId_.empty())
        return;
    ageRange_ = ageButton_->getSelectedOption();
    birthday_ = birthdayButton_->getSelectedOption();
    if (nickname_.empty()) {
        nicknameBox_->setColor(kRed);
        return;
    }
    const auto player = SceneManager::getCurrentPlayer();
    if (!player)
        return;
    auto changed = [](const std::string& value, const std::string& stored) {
        return value == stored ? std::string() : value;
    };
    const std::string newName = changed(nickname_, player->playername);
    std::string ageRange = changed(ageRange_, player->agerange);
    const std::string birthday = changed(birthday_, player->birthday);
    const std::string avatarId = changed(avatarId_, player->avatarid);
    if (ageRange.empty() && player->agerange.empty())
        ageRange = kNotGiven;
    isSubmitting_ = true;
    DataManager::getInstance()->queueDataAction(
        DM_ACTION(updatePlayer), {player->playername, newName, birthday, "", avatarId, ageRange}, 1);
    scheduleCheck();
}

void EditPlayerScene::successResponse() {
    SceneManager::runPlayerHome();
}

void EditPlayerScene::errorResponse() {
    isSubmitting_ = false;
    DataManager::getInstance()->clearError();
}
