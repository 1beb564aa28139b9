// The sign-up's live check, the checks of "Create my account", the registration and its answer.
#include <vector>

#include "api/SubOwnerData.h"
#include "core/ErrorManager.h"
#include "data/DataManager.h"
#include "screens/home/NewUserScene.h"
#include "shell/SceneManager.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/pickers/SelectorEditBoxButton.h"

using namespace engine;

namespace {
constexpr Color3B kRed{224, 32, 39};
const Color3B kWhite = Color3B::white();
}  // namespace

// The message is dropped silently when no error manager exists, so callers needn't check for one.
void NewUserScene::showMessage(const std::string& text) {
    if (auto* banner = getErrorMgr())
        banner->showUserMsg(text, MSG_ERROR);
}

void NewUserScene::updateSubmitBtn() {
    EditBox* emailBox = getBox("emailBox");
    EditBox* passwordBox = getBox("passwordBox");
    EditBox* confirmBox = getBox("confPasswordBox");
    EditBox* ageBox = getBox("ageBox");
    if (!emailBox || !passwordBox || !confirmBox || !ageBox || !submitButton_)
        return;
    // Starts from both digests being present. The checks below can only turn this off, never back
    // on, so one failing field keeps the button disabled whatever the later ones find.
    bool ok = !passwordDigest_.empty() && !confirmDigest_.empty();

    // An empty address keeps the button off without a message or a red box, so a form not yet
    // filled in does not complain.
    if (!email_.empty() && SceneManager::getIsValidEmailAddr(email_)) {
        emailBox->setColor(kWhite);
    } else {
        ok = false;
        if (!email_.empty()) {
            showMessage("Please enter a valid email address");
            emailBox->setColor(kRed);
        }
    }

    // Two empty digests count as equal here; the start value above already keeps the button off
    // for them. With only one typed, the button is off too, but the mismatch is reported only once
    // both exist.
    if (passwordDigest_ == confirmDigest_) {
        passwordBox->setColor(kWhite);
        confirmBox->setColor(kWhite);
    } else {
        ok = false;
        if (!passwordDigest_.empty() && !confirmDigest_.empty()) {
            passwordBox->setColor(kRed);
            confirmBox->setColor(kRed);
            showMessage("Passwords do not match");
        }
    }

    // The length has to come from the box's own text, because a digest no longer tells it. Seven
    // characters fail and eight pass.
    const std::string& password = passwordBox->getText();
    if (password.size() <= 7) {
        ok = false;
        if (!password.empty()) {
            passwordBox->setColor(kRed);
            showMessage("Password must be at least 8 characters long");
        }
    } else {
        passwordBox->setColor(kWhite);
    }

    // The agreements count only once the age is accepted, and neither of them raises a message
    // here.
    if (ageOk_) {
        ageBox->setColor(kWhite);
        ok = ok && privacyAccepted_ && termsAccepted_;
    } else {
        ok = false;
        if (!ageBox->getText().empty()) {
            ageBox->setColor(kRed);
            showMessage("Must be at least 18 years old to register");
        }
    }

    submitButton_->setButtonOpacity(ok ? 255 : 125);
    submitButton_->setButtonEnabled(ok);
}

// Each failed check returns before isSubmitting_ is set and before anything is queued, so the
// parent can correct the field and tap again.
void NewUserScene::submitNewUserCallback(Node*) {
    SoundManager::playSound(kClickSound);
    if (isSubmitting_ || SceneManager::getPickerOpen())
        return;
    setDisplayMenus(false);
    if (passwordDigest_.empty() || confirmDigest_.empty()) {
        showMessage("Please fill out all *required fields");
        return;
    }
    // A missing selector gives an empty nickname, which the fallback below turns into "Parent".
    nickname_ = nicknameSelector_ ? nicknameSelector_->getOptionSelected() : "";
    firstName_ = SceneManager::removeInvalidCharacters(firstName_);
    lastName_ = SceneManager::removeInvalidCharacters(lastName_);
    zipCode_ = SceneManager::removeInvalidCharacters(zipCode_);
    nickname_ = SceneManager::removeInvalidCharacters(nickname_);
    if (nickname_.empty() || nickname_ == kPrompt)
        nickname_ = "Parent";
    if (email_.empty() || !SceneManager::getIsValidEmailAddr(email_)) {
        showMessage("Please enter a valid email address.");
        return;
    }
    if (passwordDigest_ != confirmDigest_) {
        showMessage("Passwords do not match.");
        return;
    }
    EditBox* passwordBox = getBox("passwordBox");
    if (!passwordBox || passwordBox->getText().size() < 8) {
        showMessage("Passwords must be at least 8 characters.");
        return;
    }
    if (!privacyAccepted_) {
        showMessage("Please accept the Privacy Policy.");
        return;
    }
    if (!termsAccepted_) {
        showMessage("Please accept the Terms and Conditions.");
        return;
    }

    // Set only after the last check has passed. From here a second tap is turned away at the top
    // until errorResponse clears the flag.
    isSubmitting_ = true;
    if (zipCode_.empty())
        zipCode_ = "00000";
    // The values are passed by position, so their order matters. There are seven without a listed
    // institution and eight when its code is appended.
    std::vector<std::string> params = {nickname_, passwordDigest_, email_, firstName_,
                                       lastName_, zipCode_,        "Droid"};
    // Only an institution the service lists brings its own code; the built-in one, or none, registers
    // under the app's code.
    const std::string picked = institutionPicker_ ? institutionPicker_->getSelectedOption() : "";
    if (!picked.empty()) {
        if (auto owner = DataManager::getInstance()->getSubOwnerByDisplayName(picked))
            params.push_back(owner->code);
    }
    DataManager::getInstance()->queueDataAction(DM_ACTION(regUser), params, 1);
    scheduleCheck();
}

// isSubmitting_ stays set, so a tap during the switch to the home screen cannot register the
// parent twice.
void NewUserScene::successResponse() {
    SceneManager::runHome();
}

// Clearing the flag lets the parent submit again; the typed values and digests are left as they
// were.
void NewUserScene::errorResponse() {
    isSubmitting_ = false;
    // The frame dropped the failed registration; this drops the one queued behind it too.
    DataManager::getInstance()->clearError();
}
