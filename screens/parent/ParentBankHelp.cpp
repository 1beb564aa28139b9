// The parent's bank page: help when the account list does not show the expected account.
#include "api/LoginData.h"
#include "api/PlayerData.h"
#include "data/DataManager.h"
#include "screens/parent/ParentBankScene.h"
#include "shell/SceneManager.h"
#include "ui/dialogs/ConfirmationData.h"
#include "ui/dialogs/ConfirmationDialog.h"
#include "ui/dialogs/TrilemmaDialog.h"
#include "ui/widgets/host/DroidEmail.h"

using namespace engine;

namespace {
const Color3B kHelpColor(10, 130, 138);
constexpr const char* kPartner = SceneManager::kBuiltInBankBrandDisplay;

void removeSender(Node* sender) {
    if (sender)
        sender->removeFromParent();
}
}  // namespace

std::string ParentBankScene::plainAddress(const std::string& address) {
    // The address goes between the angle brackets of a recipient line: anything that could end the
    // line or add a recipient keeps it out.
    if (address.find_first_of("\r\n,;<>") != std::string::npos)
        return {};
    return address;
}

void ParentBankScene::dontSeeAccount(Node*) {
    const auto login = DataManager::getInstance()->getCurrentLogin();
    const std::string name = childName();
    ConfirmationData data;
    data.title = "Don't see " + name + "'s account?";
    data.message =
        "Does " + name + " have a " + (login ? login->ysa_name : std::string()) + " at " + kPartner + "?";
    data.confirmText = "Yes";
    data.confirmCallback = [this](Node* sender) { doesHaveAccount(sender); };
    data.rejectText = "No";
    data.rejectCallback = [this](Node* sender) { dontHaveAccount(sender); };
    data.color = Color4B(kHelpColor);
    auto dialog = ConfirmationDialog::create(data);
    if (!dialog)
        return;
    dialog->setPosition(0, 0);
    getOverlayLayer()->addChild(dialog, 8);
    dialog->popIn(this);
}

void ParentBankScene::doesHaveAccount(Node* sender) {
    removeSender(sender);
    const auto login = DataManager::getInstance()->getCurrentLogin();
    const std::string name = childName();
    ConfirmationData data;
    data.title = name + " has an account";
    data.message = "Perhaps the incorrect " + (login ? login->ebanking_name : std::string()) +
                   " login credentials were used.\nWould you like to try again?";
    data.confirmText = "Yes";
    data.confirmCallback = [this](Node* s) { tryAgain(s); };
    data.rejectText = "No";
    data.rejectCallback = [this](Node* s) { dontHaveAccount(s); };
    data.color = Color4B(kHelpColor);
    auto dialog = TrilemmaDialog::create(
        data, std::string("Contact ") + kPartner + " for assistance", [this](Node* s) { contactFI(s); },
        kHelpColor);
    if (!dialog)
        return;
    dialog->setPosition(0, 0);
    getOverlayLayer()->addChild(dialog, 8);
    dialog->popIn(this);
}

void ParentBankScene::dontHaveAccount(Node* sender) {
    removeSender(sender);
    backToList(this);
}

void ParentBankScene::tryAgain(Node* sender) {
    removeSender(sender);
    // The login is published whole: the emptied link id means the page no longer loads the link's
    // accounts by itself.
    SceneManager::updateCurrentLogin([](LoginData& login) { login.mx_userid.clear(); });
    DataManager::getInstance()->setDetailStatus(AL_DETAIL_NONE);
    startLinkPlayer(this);
}

void ParentBankScene::contactFI(Node* sender) {
    // The third button sits in the dialog: the dialog goes, the wizard stays on the account list.
    Node* dialog = sender;
    while (dialog && !dynamic_cast<ConfirmationDialog*>(dialog)) dialog = dialog->getParent();
    removeSender(dialog ? dialog : sender);
    const auto login = DataManager::getInstance()->getCurrentLogin();
    const std::string recipient =
        std::string(kPartner) + " Support <" + plainAddress(login ? login->ysa_email : std::string()) + ">";
    const std::string subject = SceneManager::getAppName() + " YOUTH ACCOUNT SUPPORT";
    DroidEmail::openURLEmail(recipient.c_str(), subject.c_str(), "Let us know how we can help:");
}
