#include "ui/widgets/forms/MultipleChoice.h"

#include "core/StringTools.h"
#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "shell/SceneManager.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

std::shared_ptr<MultipleChoice> MultipleChoice::create(const std::string& prompt,
                                                       const std::vector<std::string>& options,
                                                       const Color3B& themeColour) {
    return createNode<MultipleChoice>(prompt, options, themeColour);
}

std::shared_ptr<MultipleChoice> MultipleChoice::create(const std::string& prompt,
                                                       const std::vector<std::string>& options,
                                                       const Color3B& themeColour, Callback callback) {
    return createNode<MultipleChoice>(prompt, options, themeColour, std::move(callback));
}

bool MultipleChoice::init(const std::string& prompt, const std::vector<std::string>& options,
                          const Color3B& themeColour) {
    return init(prompt, options, themeColour, nullptr);
}

bool MultipleChoice::init(const std::string& prompt, const std::vector<std::string>& options,
                          const Color3B& themeColour, Callback callback) {
    if (!Node::init())
        return false;
    callback_ = std::move(callback);
    themeColour_ = themeColour;
    options_ = options;
    prompt_ = prompt;
    const Size screen = UITools::getScaleScreen();
    setContentSize({screen.width, 0.6f * screen.height});
    const float H = getContentSize().height;

    promptLabel_ = Label::createWithTTF(prompt, kFont, 0.08f * H, Size::zero(), TextHAlignment::CENTER);
    if (!promptLabel_)
        return false;
    promptLabel_->setTextColor(Color4B::white());
    promptLabel_->setDimensions(0.98f * screen.width, 0);
    promptLabel_->setPosition(0, promptY());
    addChild(promptLabel_, 1);
    setOptions(std::vector<std::string>(options_));
    return true;
}

float MultipleChoice::promptY() const {
    return 0.5f * getContentSize().height - promptLabel_->getContentSize().height / 2;
}

Size MultipleChoice::getButtonSize() const {
    const Size& s = getContentSize();
    const float promptHeight = promptLabel_ ? promptLabel_->getContentSize().height : 0.f;
    return {0.98f * s.width, (s.height - promptHeight) / float(options_.size() + 1)};
}

void MultipleChoice::setOptions(const std::vector<std::string>& options) {
    options_ = options;
    for (const auto& button : buttons_) button->removeFromParent();
    buttons_.clear();
    for (const auto& option : options_) {
        auto button = GenericButton::create(option, themeColour_,
                                            [this](GenericButton* chosen) { optionSelectCallback(chosen); });
        if (!button)
            continue;
        button->setButtonSize(getButtonSize());
        addChild(button, 1);
        buttons_.push_back(button);
    }
    updateButtonPositions();
}

void MultipleChoice::updateButtonPositions() {
    if (buttons_.empty())
        return;
    const float b = buttons_.front()->getContentSize().height;
    const float gap = b / float(buttons_.size());
    float y = promptY() - promptLabel_->getContentSize().height / 2 - b / 2 - gap;
    for (const auto& button : buttons_) {
        button->setPosition(0, y);
        y -= b + gap;
    }
}

void MultipleChoice::setPrompt(const std::string& text) {
    if (text == prompt_)
        return;
    prompt_ = text;
    promptLabel_->setString(text);
    promptLabel_->setPosition(0, promptY());
    setOptions(std::vector<std::string>(options_));  // the buttons share what the prompt leaves
}

void MultipleChoice::optionSelectCallback(GenericButton* chosen) {
    auto hold = self();
    if (chosen) {
        chosen->setButtonColor(selectedColour_);
        selected_ = chosen->getText();
        if (callback_) {
            auto call = callback_;
            call(this);
        }
    }
    for (const auto& button : buttons_)
        if (button.get() != chosen)
            button->setButtonColor(themeColour_);
}

void MultipleChoice::setSelected(const std::string& text) {
    if (text == selected_)
        return;
    selected_ = text;
    const auto buttons = buttons_;
    for (const auto& button : buttons) {
        if (button->getText() == selected_) {
            optionSelectCallback(button.get());
            return;
        }
        button->setButtonColor(themeColour_);
    }
}

void MultipleChoice::setThemeColor(const Color3B& colour) {
    themeColour_ = colour;
    for (const auto& button : buttons_)
        if (button->getText() != selected_)
            button->setButtonColor(colour);
}

void MultipleChoice::setSelectedColor(const Color3B& colour) {
    selectedColour_ = colour;
    if (auto* button = getButtonForStr(selected_))
        button->setButtonColor(colour);
}

void MultipleChoice::setButtonsEnabled(bool enabled) {
    for (const auto& button : buttons_) button->setButtonEnabled(enabled);
}

GenericButton* MultipleChoice::getButtonForStr(const std::string& text) const {
    for (const auto& button : buttons_)
        if (button->getText() == text)
            return button.get();
    return nullptr;
}

std::string MultipleChoice::displayedAnswer(const std::string& answer) {
    const std::string upper = StringTools::str_upper(answer);
    if (upper == "ALL" || upper == "ALL OF THESE" || upper == "ALL OF THE ABOVE")
        return kAllOfTheAbove;
    if (upper == "NONE" || upper == "NONE OF THESE" || upper == "NONE OF THE ABOVE")
        return kNoneOfTheAbove;
    return answer;
}

void MultipleChoice::shuffleAnswers() {
    std::vector<std::string> ordinary, catchAlls, result;
    for (const auto& option : options_) {
        const std::string shown = displayedAnswer(option);
        if (shown == kAllOfTheAbove) {
            // Behind a catch-all already found it takes second place.
            if (catchAlls.empty())
                catchAlls.push_back(kAllOfTheAbove);
            else
                catchAlls.insert(catchAlls.begin() + 1, kAllOfTheAbove);
        } else if (shown == kNoneOfTheAbove) {
            catchAlls.push_back(kNoneOfTheAbove);
        } else {
            ordinary.push_back(option);
        }
    }
    while (!ordinary.empty()) {
        const int index = SceneManager::getRandomIntInRange(0, int(ordinary.size()) - 1);
        result.push_back(ordinary[size_t(index)]);
        ordinary.erase(ordinary.begin() + index);
    }
    result.insert(result.end(), catchAlls.begin(), catchAlls.end());
    setOptions(result);
}
