#include "ui/widgets/link/ALMFAChoice.h"

#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {
std::string field(const ALMFAChoice::OptionRow& row, const char* key) {
    auto it = row.find(key);
    return it == row.end() ? std::string() : it->second;
}
}  // namespace

std::shared_ptr<ALMFAChoice> ALMFAChoice::create(const Size& size, const std::string& prompt,
                                                 const std::vector<OptionRow>& options, Callback callback) {
    return createNode<ALMFAChoice>(size, prompt, options, std::move(callback));
}

bool ALMFAChoice::init(const Size& size, const std::string& prompt, const std::vector<OptionRow>& options,
                       Callback callback) {
    if (!ALNode::init(size))
        return false;
    callback_ = std::move(callback);
    const float W = size.width;
    const float f = getFontSize();
    const float ruleBottom = addVerificationHeader();

    prompt_ = Label::createWithTTF(prompt, "Archer-Semibold.otf", f, Size(W, 0), TextHAlignment::CENTER);
    prompt_->setTextColor(Color4B(kTextColor));
    prompt_->setAnchorPoint({0.5f, 0.5f});
    const float ph = prompt_->getContentSize().height;
    prompt_->setPosition(0.5f * W, ruleBottom - 0.65f * ph);
    addChild(prompt_);
    const float promptBottom = prompt_->getPositionY() - 0.5f * ph;

    Size button = getEBSize();
    const float n = static_cast<float>(options.size());
    // The column must fit below the prompt.
    if (n > 0 && 1.25f * button.height * n > promptBottom)
        button.height = promptBottom / (1.4f * n);

    float y = promptBottom - 0.75f * button.height;
    for (const auto& row : options) {
        const std::string category = field(row, "category");
        const std::string label = field(row, "label");
        const std::string caption = category.empty() ? label : category + ": " + label;
        auto b =
            GenericButton::create(caption, kStartColor, [this](Node* sender) { buttonCallback(sender); });
        if (!b)
            continue;
        b->setButtonSize(button);
        b->setTextColor(Color4B::white());
        b->setPosition(0.5f * W, y);
        b->setName(field(row, "value"));
        addChild(b);
        buttons_.push_back(b);
        y -= 1.25f * button.height;
    }
    return true;
}

void ALMFAChoice::buttonCallback(Node* sender) {
    if (!sender)
        return;
    selected_ = sender->getName();
    UITools::turnGreenCheckOff(this);
    for (const auto& b : buttons_) {
        if (b->getName() == selected_) {
            b->setButtonColor(kSelectedColor);
            UITools::turnGreenCheckOn(b.get(), 0.05f * b->getContentSize().width, this);
        } else {
            b->setButtonColor(kUnselectedColor);
        }
    }
    if (callback_)
        callback_(this);
}
