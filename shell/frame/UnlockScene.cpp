#include "shell/frame/UnlockScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/CircleMaths.h"
#include "core/ErrorManager.h"
#include "core/MD5.h"
#include "core/StringTools.h"
#include "core/TouchTarget.h"
#include "core/UITools.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneHolding.h"
#include "engine/widgets/MenuItemLabel.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/overlays/panels/ForgotLoginOverlayBox.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/FormBoxes.h"
#include "ui/widgets/host/ContactButton.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {

constexpr Color3B kRed{224, 32, 39};
constexpr Color3B kGreen{0, 120, 70};

// A label that would pass the window's edges is scaled down to fit inside them.
void fitInsideWindow(Label& label, float winWidth) {
    label.scaleDownToWidth(2.f * std::min(label.getPositionX(), winWidth - label.getPositionX()));
}

}  // namespace

std::shared_ptr<Scene> UnlockScene::scene() {
    return engine::sceneHolding<UnlockScene>();
}

std::shared_ptr<UnlockScene> UnlockScene::create() {
    return createNode<UnlockScene>();
}

std::shared_ptr<EditBox> UnlockScene::makeField(const Size& size, float fontSize) {
    return FormBoxes::create(size, fontSize, this);
}

bool UnlockScene::init() {
    auto manager = DataManager::getInstance();
    const Color3B sky = manager ? manager->getSkyColor() : Color3B(0, 144, 170);
    const char* scape = SceneManager::getIsCreditUnion() ? "CUForeground.png" : "BankForeground.png";
    if (!StyleNode::init(Color4B(88, 89, 91, 255), sky, "", "Unlock", scape, LOGO_TOP))
        return false;
    if (SceneManager::isConnectionLost())
        SceneManager::addConnectionLostToNode(this);
    submitting_ = false;
    setDisplayMenus(false);

    const Size win = Director::getInstance()->getWinSize();
    const float W = win.width, H = win.height;
    const Size D = UITools::getScaleScreen();
    const float fw = 0.85f * 0.9f * D.width;
    const float fh = 0.75f * 0.12f * D.height;
    const float font = std::floor(0.4f * fh);
    Node* overlay = getOverlayLayer();

    char subject[256];
    std::snprintf(subject, sizeof subject, "Help with Unlock for %s", SceneManager::getAppName().c_str());
    if (auto contact =
            ContactButton::create(Size(0.07f * D.width, 0.2f * fh), kFont, Color3B::white(), subject)) {
        contact->setPosition(0.07f * D.width, H - 0.5f * UITools::getTopBarHeight());
        overlay->addChild(contact, 3);
    }

    loginField_ = makeField(Size(fw, fh), font);
    passwordField_ = makeField(Size(fw, fh), font);
    if (!loginField_ || !passwordField_)
        return false;
    loginField_->setPosition(0.5f * W, 0.76f * H);
    loginField_->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    loginField_->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    loginField_->setReturnType(EditBox::KeyboardReturnType::DEFAULT);
    loginField_->setPlaceHolder("Email");
    loginField_->setName("login");
    overlay->addChild(loginField_, 2);

    passwordField_->setPosition(loginField_->getPositionX(), loginField_->getPositionY() - 1.1f * fh);
    passwordField_->setInputFlag(EditBox::InputFlag::PASSWORD);
    passwordField_->setInputMode(EditBox::InputMode::SINGLE_LINE);
    passwordField_->setReturnType(EditBox::KeyboardReturnType::GO);
    passwordField_->setPlaceHolder("Password");
    passwordField_->setName("password");
    overlay->addChild(passwordField_, 2);

    statusLabel_ = Label::createWithTTF("", kFont, 0.5f * font, Size(fw, fh), TextHAlignment::LEFT,
                                        TextVAlignment::CENTER);
    statusLabel_->setTextColor(Color4B(kRed));
    statusLabel_->enableShadow(Color4B(88, 89, 91, 225), Size(1, -1), 1);
    statusLabel_->setPosition(loginField_->getPositionX(),
                              loginField_->getPositionY() + 0.5f * fh + 0.5f * font);
    statusLabel_->setVisible(false);
    overlay->addChild(statusLabel_);

    auto forgotText = Label::createWithTTF("Forgot password?", kFont, 0.75f * font);
    // Dark letters: white ones sit at the edge of readable wherever a drifting cloud passes behind them.
    inkDark(*forgotText);
    auto forgotItem = MenuItemLabel::create(forgotText, [this](Node* sender) { openForgotBox(sender); });
    // A line of small text is shorter than a finger: the link takes touches on a finger's height.
    forgotItem->setMinimumSize(Size(TouchTarget::kMinSide, TouchTarget::kMinSide));
    auto forgotMenu = Menu::create({forgotItem});
    const float linkWidth = forgotItem->getContentSize().width;
    forgotMenu->setPosition(0.5f * W + 0.45f * fw - 0.5f * linkWidth,
                            passwordField_->getPositionY() - 0.5f * fh - font);
    overlay->addChild(forgotMenu, 2);
    forgotLink_ = forgotItem;

    logInButton_ = GenericButton::create("Log In", sky, [this](Node* sender) { menuSubmitLogin(sender); });
    if (!logInButton_)
        return false;
    logInButton_->setButtonSize(Size(fw, fh));
    logInButton_->setPosition(0.5f * W, forgotMenu->getPositionY() - 0.5f * fh - font);
    logInButton_->setDarken(true);
    overlay->addChild(logInButton_, 2);

    auto signUpText = Label::createWithTTF("Don't have an account? Sign up today!", kFont, 0.75f * font);
    inkDark(*signUpText);  // as the link: the sky's clouds drift behind it
    signUpText->setPosition(0.5f * W, logInButton_->getPositionY() - 1.25f * fh);
    fitInsideWindow(*signUpText, W);
    overlay->addChild(signUpText, 2);

    signUpButton_ = GenericButton::create("Sign up", Color3B(100, 160, 67),
                                          [this](Node* sender) { menuNewUserCallback(sender); });
    if (!signUpButton_)
        return false;
    signUpButton_->setButtonSize(Size(fw, fh));
    signUpButton_->setPosition(logInButton_->getPositionX(), signUpText->getPositionY() - 0.75f * fh);
    overlay->addChild(signUpButton_, 2);

    const float topBound = getTopAndBot()->getTopBound();
    const float botBound = getTopAndBot()->getBotBound();
    forgotBox_ = ForgotLoginOverlayBox::create(Size(D.width, topBound - botBound));
    if (forgotBox_) {
        forgotBox_->setPosition(0.5f * W, botBound);
        overlay->addChild(forgotBox_, 15);
    }
    return true;
}

void UnlockScene::showStatus(const std::string& text, const Color3B& color) {
    statusLabel_->setTextColor(Color4B(color));
    statusLabel_->setString(text);
    statusLabel_->setVisible(true);
}

void UnlockScene::menuSubmitLogin(Node*) {
    if (submitting_)
        return;
    if (loginText_.empty() || passwordText_.empty()) {
        showStatus(kMissing, kRed);
        return;
    }
    auto manager = DataManager::getInstance();
    if (!manager)
        return;
    submitting_ = true;
    SoundManager::playSound("menuclickv3.mp3");
    // What an ended sign-in left (its stale error, a re-login still queued) would otherwise block
    // this one or answer for it.
    const auto queue = manager->getActionQueue();
    const bool staleSignIn = std::any_of(
        queue.begin(), queue.end(), [](const DataQueueItem& item) { return item.action.name() == "login"; });
    if (staleSignIn || manager->getManagerState() == DataManager::kError)
        manager->clearActionQueue();
    manager->queueDataAction(DM_ACTION(login), {loginText_, md5(passwordText_), "Droid"}, 1);
    scheduleCheck();
}

void UnlockScene::menuNewUserCallback(Node*) {
    if (submitting_)
        return;
    SoundManager::playSound("menuclickv3.mp3");
    submitting_ = true;
    SceneManager::runNewUser();
}

void UnlockScene::openForgotBox(Node*) {
    if (!forgotBox_)
        return;
    forgotBox_->slideOut();
    std::vector<std::shared_ptr<Widget>> fields;
    for (const char* name : {"password", "login"}) {
        if (Node* child = getOverlayLayer()->getChildByName(name)) {
            if (auto field = std::dynamic_pointer_cast<Widget>(child->self())) {
                field->setEnabled(false);
                fields.push_back(field);
            }
        }
    }
    forgotBox_->setDisabledWidgets(fields);
}

void UnlockScene::editBoxEditingDidBegin(EditBox*) {
    statusLabel_->setVisible(false);
}

void UnlockScene::editBoxEditingDidEnd(EditBox*) {}

void UnlockScene::editBoxTextChanged(EditBox* box, const std::string& text) {
    if (StringTools::utf8Length(box->getText()) >= kLongText)
        box->setFont(kFieldFont, std::floor(0.3f * box->getContentSize().height));
    if (box->getName() == "login")
        loginText_ = text;
    else if (box->getName() == "password")
        passwordText_ = text;
}

void UnlockScene::editBoxReturn(EditBox* box) {
    // The box reports every end of editing here; only the return key submits.
    if (box->getName() != "password" || !box->isEndedByReturnKey())
        return;
    if (!box->getText().empty() && !loginText_.empty())
        menuSubmitLogin(box);
}

void UnlockScene::successResponse() {
    showStatus(kSuccess, kGreen);
    SceneManager::runHome();
}

void UnlockScene::errorResponse() {
    submitting_ = false;
    auto manager = DataManager::getInstance();
    if (!manager)
        return;
    // The manager's own schedules keep running: items queued behind the sign-in must not stall.
    manager->hideThinker();
    if (ErrorManager* banner = getErrorMgr()) {
        const std::string code = manager->getLastCode();
        const std::string error = manager->getLastError();
        // A request that failed without a service code reports the whole number 0: the parent then
        // reads the service's own message (a wrong password's), not a sentence for code 0.
        if (!code.empty() && !CircleMaths::isInteger(code))
            banner->showUserMsgForCode(code, MSG_ERROR);
        else if (!error.empty())
            banner->showUserMsg(error, MSG_ERROR);
        else
            banner->showUserMsgFor(error, MSG_ERROR);
    }
}
