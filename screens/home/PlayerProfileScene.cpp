#include "screens/home/PlayerProfileScene.h"

#include "api/LoginData.h"
#include "core/CircleMaths.h"
#include "core/UITools.h"
#include "core/WebTextureNode.h"
#include "data/DataManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/SpriteFrameCache.h"
#include "shell/SceneManager.h"
#include "shell/frame/TopAndBotBars.h"
#include "ui/widgets/buttons/GenericButton.h"
#include "ui/widgets/forms/FormBoxes.h"
#include "ui/widgets/pickers/GenericPickerButton.h"
#include "ui/widgets/selectors/GenericPagingSelector.h"
#include "ui/widgets/selectors/GenericSelectorButton.h"
#include "ui/widgets/text/TextInk.h"

using namespace engine;

namespace {

// The box picture's stretchable centre: 25-pixel caps on every side keep all four rounded corners.
const Rect kNicknameCentre(25, 25, 416, 55);

}  // namespace

const std::vector<std::string>& PlayerProfileScene::ageRanges() {
    static const std::vector<std::string> ranges = {"Pre-K", "Elementary School", "Middle School"};
    return ranges;
}

std::vector<GenericPageSelectorData> PlayerProfileScene::avatarList(bool preselect) {
    std::vector<GenericPageSelectorData> list;
    auto callback = [this](GenericSelectorButton* button) { selectAvatar(button); };
    auto manager = DataManager::getInstance();
    if (const auto login = SceneManager::getCurrentLogin()) {
        for (const auto& [avatar, picture] : login->avatars) {
            GenericPageSelectorData entry;
            entry.imageName = picture ? picture->getFileName() : "";
            entry.textureNode = picture;
            entry.caption = avatar.name;
            entry.imageKind = 0;
            entry.callback = callback;
            list.push_back(entry);
            if (preselect && avatarId_.empty())
                avatarId_ = manager->getAvatarIDIDByKey(avatar.name);
        }
    }
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("Avatar.plist");
    if (list.empty()) {
        for (int n = 1; n <= 9; ++n) {
            GenericPageSelectorData entry;
            entry.imageName = "Avatar" + std::to_string(n) + ".png";
            entry.caption = std::to_string(n);
            entry.imageKind = 1;
            entry.callback = callback;
            list.push_back(entry);
        }
    }
    return list;
}

bool PlayerProfileScene::addAvatarRow(bool preselect, int z) {
    const float W = UITools::getScaleScreen().width;
    avatarRow_ = GenericPagingSelector::create(Size(0.2f * W, 0.2f * W), avatarList(preselect));
    if (!avatarRow_)
        return false;
    avatarRow_->setPosition(0, getTopAndBot()->getTopBound() - 0.5f * avatarRow_->getContentSize().height);
    avatarRow_->setName("avatarRow");
    getFrameLayer()->addChild(avatarRow_, z);
    return true;
}

bool PlayerProfileScene::addNicknameBox(const Size& E, const std::string& text,
                                        const std::string& placeholder, int z) {
    nicknameBox_ = FormBoxes::create(E, FormBoxes::fontSizeFor(E.height), this, kNicknameCentre);
    if (!nicknameBox_)
        return false;
    const float winW = Director::getInstance()->getWinSize().width;
    const float rowY = avatarRow_ ? avatarRow_->getPositionY() - 0.5f * avatarRow_->getContentSize().height
                                  : getTopAndBot()->getTopBound();
    nicknameBox_->setPosition(0.5f * winW, rowY - 0.55f * E.height);
    nicknameBox_->setInputFlag(EditBox::InputFlag::INITIAL_CAPS_SENTENCE);
    nicknameBox_->setInputMode(EditBox::InputMode::SINGLE_LINE);
    nicknameBox_->setText(text);
    nicknameBox_->setMaxLength(12);
    nicknameBox_->setPlaceHolder(placeholder);
    nicknameBox_->setName(kNicknameBox);
    getFrameLayer()->addChild(nicknameBox_, z);
    return true;
}

std::shared_ptr<Label> PlayerProfileScene::makeNote(const std::string& text, float fontSize, const Size& box,
                                                    const Color4B& shadow, const Size& offset, int blur) {
    constexpr const char* kFont = "Archer-Semibold.otf";
    // Measured wrapped to the box's width only, so the height is the text's own.
    auto label = Label::createWithTTF(text, kFont, fontSize, Size(box.width, 0), TextHAlignment::CENTER);
    if (!label)
        return nullptr;
    float size = fontSize;
    for (int step = 0; step < 20 && box.height > 0 && label->getContentSize().height > box.height; ++step) {
        size *= 0.95f;
        label->setFontSize(size);
    }
    if (box.height > 0)
        label->setDimensions(box.width, box.height);
    label->setVerticalAlignment(TextVAlignment::TOP);
    label->setTextColor(Color4B::white());
    label->enableShadow(shadow, offset, blur);
    return label;
}

std::shared_ptr<GenericPickerButton> PlayerProfileScene::makePicker(const std::string& prompt,
                                                                    const std::string& type,
                                                                    const Size& size) {
    const std::vector<std::string> none;
    auto button = GenericPickerButton::create(prompt, type, type == "list" ? ageRanges() : none,
                                              DataManager::getInstance()->getSkyColor(), size);
    if (button) {
        button->setButtonColor(kPickerGrey);
        // White is faint on the light grey button.
        if (GenericButton* face = button->getMainButton())
            face->setTextColor(kDarkTextInk);
    }
    return button;
}

std::string PlayerProfileScene::avatarIdOf(const std::string& caption) {
    if (CircleMaths::isInteger(caption))
        return caption;
    return DataManager::getInstance()->getAvatarIDIDByKey(caption);
}

void PlayerProfileScene::selectAvatar(GenericSelectorButton* button) {
    if (!button)
        return;
    avatarId_ = avatarIdOf(button->getSelectorData().caption);
}

void PlayerProfileScene::showStoredAvatar() {
    // The row is keyed by captions (a login avatar's name), the child by the avatar's id.
    if (!avatarRow_ || avatarId_.empty())
        return;
    for (const auto& button : avatarRow_->getAllButtons()) {
        const std::string& caption = button->getSelectorData().caption;
        if (avatarIdOf(caption) == avatarId_)
            return avatarRow_->selectOption(caption);
    }
}

void PlayerProfileScene::editBoxEditingDidBegin(EditBox*) {}

void PlayerProfileScene::editBoxEditingDidEnd(EditBox* box) {
    if (!box || box->getName() != kNicknameBox)
        return;
    nickname_ = SceneManager::removeInvalidCharacters(box->getText());
    box->setText(nickname_);
}

void PlayerProfileScene::editBoxTextChanged(EditBox*, const std::string&) {}
