#include "screens/home/EditParentScene.h"

#include <vector>

#include "api/LoginData.h"
#include "core/MD5.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "screens/home/NewUserScene.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/FormBoxes.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {
constexpr Color3B kRed{224, 32, 39};
constexpr Color3B kGreen{0, 120, 70};
const char* const kBoxes[] = {"emailBox", "oldpwBox", "passwordBox", "confPasswordBox"};
}  // namespace

std::shared_ptr<Scene> EditParentScene::scene() {
    return engine::sceneHolding<EditParentScene>();
}

std::shared_ptr<EditParentScene> EditParentScene::create() {
    return createNode<EditParentScene>();
}

bool EditParentScene::init() {
    const auto login = SceneManager::getCurrentLogin();
    const std::string loginNickname = login ? login->nickname : "";
    if (!StyleNode::init(Color4B(kOrange.r, kOrange.g, kOrange.b, 255), kOrange, loginNickname, "Edit User",
                         "HomeForeground.png", LOGO_BOTTOM))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    nickname_ = loginNickname;
    email_ = login ? login->email : "";

    const Size win = Director::getInstance()->getWinSize();
    const Size scale = UITools::getScaleScreen();
    const float top = getTopAndBot()->getTopBound();
    Node* layer = getFrameLayer();

    headerLabel_ = Label::createWithTTF(
        "Fill in the fields below to create a new account. Password must be at least 8 characters.",
        "Archer-Semibold.otf", 0.02f * win.height, Size(0.7f * scale.width, 0.08f * win.height),
        TextHAlignment::CENTER, TextVAlignment::TOP);
    if (!headerLabel_)
        return false;
    // Dark letters read on the orange sky and button; white ones do not.
    inkDark(*headerLabel_);
    headerLabel_->setName("headerLabel");
    headerLabel_->setPosition(0.5f * win.width, top - 0.04f * win.height);
    layer->addChild(headerLabel_, 6);

    const Size B(0.7f * scale.width, 0.085f * win.height);
    const float F = FormBoxes::fontSizeFor(B.height);
    auto email = FormBoxes::create(B, F, this, Rect(25, 25, 416, 55));
    if (!email)
        return false;
    email->setPosition(0.5f * win.width, headerLabel_->getPositionY() - 0.04f * win.height - B.height / 2);
    email->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    email->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    email->setText(email_);
    email->setPlaceHolder("Email");
    email->setName("emailBox");
    layer->addChild(email, 6);
    shrinkEditBoxFont(email.get());

    float y = email->getPositionY();
    const std::pair<const char*, const char*> passwords[] = {{"Current Password", "oldpwBox"},
                                                             {"New Password", "passwordBox"},
                                                             {"Confirm Password", "confPasswordBox"}};
    for (const auto& [placeholder, name] : passwords) {
        auto box = FormBoxes::create(B, F, this);
        if (!box)
            return false;
        box->setFont(FormBoxes::kPasswordFont, F);
        box->setInputMode(EditBox::InputMode::SINGLE_LINE);
        box->setInputFlag(EditBox::InputFlag::PASSWORD);
        box->setPosition(0.5f * win.width, y -= B.height);
        box->setPlaceHolder(placeholder);
        box->setName(name);
        layer->addChild(box, 6);
    }

    nicknameSelector_ =
        SelectorEditBoxButton::create(this, B, loginNickname, NewUserScene::nicknameChoices(), kOrange);
    if (!nicknameSelector_)
        return false;
    nicknameSelector_->setPosition(0.5f * win.width, y -= B.height);
    nicknameSelector_->setName("nicknameSelector");
    layer->addChild(nicknameSelector_, 100);

    saveButton_ = GenericButton::create("Save Changes!", kOrange,
                                        [this](Node* sender) { submitNewUserCallback(sender); });
    if (!saveButton_)
        return false;
    saveButton_->setButtonSize(B);
    saveButton_->setTextColor(kDarkTextInk);
    saveButton_->setPosition(0.5f * win.width, y -= B.height);
    saveButton_->setName("saveButton");
    layer->addChild(saveButton_, 6);

    scheduleUpdate();
    return true;
}

EditBox* EditParentScene::getBox(const std::string& name) const {
    return dynamic_cast<EditBox*>(getFrameLayer()->getChildByName(name));
}

void EditParentScene::update(float dt) {
    StyleNode::update(dt);
    const bool on = !SceneManager::getPickerOpen();
    for (const char* name : kBoxes)
        if (auto* box = getBox(name))
            box->setTouchEnabled(on);
}

void EditParentScene::shrinkEditBoxFont(EditBox* box) {
    if (box)
        FormBoxes::shrinkLongText(*box);
}

void EditParentScene::editBoxEditingDidBegin(EditBox*) {}
void EditParentScene::editBoxEditingDidEnd(EditBox*) {}
void EditParentScene::editBoxTextChanged(EditBox*, const std::string&) {}

void EditParentScene::editBoxReturn(EditBox* box) {
    if (!box)
        return;
    const std::string& name = box->getName();
    if (name == "emailBox") {
        email_ = SceneManager::removeInvalidCharacters(box->getText());
        box->setText(email_);
    } else if (name == "oldpwBox") {
        currentDigest_ = md5(box->getText());
    } else if (name == "passwordBox") {
        newDigest_ = md5(box->getText());
    } else if (name == "confPasswordBox") {
        confirmDigest_ = md5(box->getText());
    }
    for (const char* each : kBoxes) shrinkEditBoxFont(getBox(each));
}

void EditParentScene::showMessage(const std::string& text, const Color3B& color) {
    headerLabel_->setTextColor(Color4B(color));
    headerLabel_->setString(text);
}

void EditParentScene::submitNewUserCallback(Node*) {
    if (SceneManager::getPickerOpen() || isSubmitting_)
        return;
    SoundManager::playSound(kClickSound);
    const auto login = SceneManager::getCurrentLogin();
    if (!login)
        return;
    nickname_ = nicknameSelector_->getOptionSelected();
    if (newDigest_ != confirmDigest_) {
        showMessage("New passwords do not match!", kRed);
        return;
    }
    EditBox* passwordBox = getBox("passwordBox");
    if (!newDigest_.empty() && (!passwordBox || passwordBox->getText().size() <= 7)) {
        showMessage("Passwords must be at least 8 characters.", kRed);
        return;
    }
    if (login->md5Password != currentDigest_) {
        showMessage("Old password incorrect!", kRed);
        return;
    }
    if (email_.empty() || !SceneManager::getIsValidEmailAddr(email_)) {
        showMessage("Please enter a valid email address.", kRed);
        return;
    }
    // The kept address stays as typed, so a save repeated after an error checks the same text.
    const std::string newEmail = email_ == login->email ? "" : email_;
    nickname_ = SceneManager::removeInvalidCharacters(nickname_);
    isSubmitting_ = true;
    DataManager::getInstance()->queueDataAction(DM_ACTION(updateUser), {newEmail, newDigest_, nickname_, ""},
                                                1);
    scheduleCheck();
}

void EditParentScene::successResponse() {
    showMessage("Success!", kGreen);
    SceneManager::runParentHome();
}

void EditParentScene::errorResponse() {
    isSubmitting_ = false;
    auto manager = DataManager::getInstance();
    const std::string error = manager->getLastError();
    manager->clearError();
    const std::string duplicate =
        "Email (" + email_ + ") is already in use by another user, it must be unique.";
    if (error == duplicate)
        showMessage("Email already in use! It must be unique!", kRed);
    else if (!error.empty())
        showMessage(error, kRed);
    else
        showMessage("Unable to connect!", kRed);
}

void EditParentScene::openPersonPicker(Node*) {
    SoundManager::playSound(kClickSound);
}

void EditParentScene::closePersonPicker(Node*) {
    SoundManager::playSound(kClickSound);
}
