/*
 * Lays out a form with one field and one button, and runs a queued request from it by polling. The
 * end of an edit stores the text in entered_, the button queues that stored text, and a 0.2 s
 * timer then reads the data manager until it reports ready or an error. busy_ covers the time from
 * the tap to an error, so one panel has one request under way at a time.
 */
#include "ui/overlays/panels/ForgotLoginOverlayBox.h"

#include "data/DataManager.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Label.h"
#include "engine/scene/NineSlice.h"
#include "shell/SceneManager.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<ForgotLoginOverlayBox> ForgotLoginOverlayBox::create(const Size& size) {
    auto box = std::make_shared<ForgotLoginOverlayBox>();
    if (!box->init(size))
        return nullptr;
    box->addEvents();
    return box;
}

bool ForgotLoginOverlayBox::init(const Size& size) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    const float w = size.width, h = size.height;
    const float boxH = 0.13f * h;
    const Color3B brand = DataManager::getInstance()->getSkyColor();

    title_ = Label::createWithTTF("Reset Password", "Archer-Bold-Pro.otf", 0.04f * h,
                                  Size(0.7f * w, 0.04f * h), TextHAlignment::CENTER, TextVAlignment::TOP);
    title_->setTextColor(Color4B::white());
    title_->setPosition(0, 0.4f * h);
    addChild(title_, 1);

    // The bar, field and button hang below each other from the title, so moving the title moves
    // them all. With h = 600 the title is at 240, the bar at 240 - 12 - 6 = 222, the field at 222
    // - 78 = 144 and the button at 66.
    const float sepY = title_->getPositionY() - 0.02f * h - 0.01f * h;
    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h), Vec2(-0.45f * w, sepY), Color4B(brand, 255));

    // The casts drop the fraction: with h = 600, boxH is 78 and 0.3 of it, 23.4, becomes 23.
    const float fontSize = static_cast<float>(static_cast<int>(0.3f * boxH));
    auto box =
        EditBox::create(Size(0.7f * w, boxH), NineSlice::create("EditBoxBG.png", Rect(0, 0, 466, 105)));
    box->setFont(kLongTextFont, fontSize);
    box->setPlaceholderFont(kLongTextFont, fontSize);
    box->setFontColor(Color3B::white());
    box->setTextHorizontalAlignment(TextHAlignment::CENTER);
    box->setText("");
    box->setPlaceHolder("Email Address");
    box->setPlaceholderFontColor(Color3B(200, 200, 200));
    box->setInputMode(EditBox::InputMode::EMAIL_ADDRESS);
    box->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    box->setDelegate(this);
    box->setPosition(0, sepY - boxH);
    // The name matters: hideChildren and showChildren disable and enable a child called "editBox"
    // as well as hiding and showing it.
    addChild(box, 1, "editBox");
    editBox_ = box;

    reset_ = GenericButton::create("Reset!", brand, [this](Node* sender) { menuSubmitCallback(sender); });
    reset_->setButtonSize(Size(0.7f * w, boxH));
    reset_->setPosition(0, box->getPositionY() - boxH);
    addChild(reset_, 1);

    createBorderWithSizeAt(Size(0.9f * w, 0.01f * h), Vec2(-0.45f * w, -0.5f * h + 0.02f * h),
                           Color4B(brand, 255));

    // Must follow the last addChild, since it hides just the children present at this moment;
    // showChildren brings them back after the opening slide.
    hideChildren();
    return true;
}

EditBox* ForgotLoginOverlayBox::getEditBox() const {
    return editBox_.get();
}

void ForgotLoginOverlayBox::editBoxEditingDidEnd(EditBox* editBox) {
    if (!editBox)
        return;
    // The request sends this copy, so text still being edited does not count until the edit ends.
    entered_ = editBox->getText();
    if (entered_.size() >= 19)
        useLongTextFont(*editBox, 0.25f);
}

void ForgotLoginOverlayBox::editBoxTextChanged(EditBox* editBox, const std::string& text) {
    OverlayBox::editBoxTextChanged(editBox, text);
}

void ForgotLoginOverlayBox::menuSubmitCallback(Node*) {
    if (busy_)
        return;
    // Set before queueing, so a second tap queues nothing. An error clears it again; success
    // leaves it set, as the screen is being replaced.
    busy_ = true;
    DataManager::getInstance()->queueDataAction(DataQueueItem(DM_ACTION(resetPassword), {entered_}, 1));
    schedule([this](float dt) { checkMgrState(dt); }, 0.2f, "checkMgrState");
}

void ForgotLoginOverlayBox::checkMgrState(float) {
    auto hold = self();  // the switch below replaces the screen that owns the panel
    auto dm = DataManager::getInstance();
    if (dm->getDMReadyToProceed()) {
        unschedule("checkMgrState");
        title_->setString("Successfully reset!");
        title_->setTextColor(Color4B(kSuccessColor, 255));
        auto settings = Settings::shared();
        // Stored and flushed before the switch to the unlock screen, so the new value is in place
        // when that screen starts.
        settings->setBool(kRememberKey, false);
        settings->flush();
        SceneManager::runUnlock();
        return;
    }
    // Neither ready nor failed means the request is still running, and the timer simply comes
    // round again.
    if (dm->getManagerState() != DataManager::kError)
        return;
    unschedule("checkMgrState");
    busy_ = false;
    // A copy taken before clearError, because the test for an empty text below still needs it.
    const std::string error = dm->getLastError();
    dm->clearError();
    showErrorMessage(dm->getLastCode());
    // No text at all means the answer never came: the connection is gone.
    if (error.empty()) {
        SceneManager::setConnectionLost(true);
        SceneManager::displayConnectionLost();
    }
}
