/*
 * Shows a list of text rows, a prompt and two option buttons, and passes itself to a callback once
 * an option is chosen or the panel is closed without one. init names the rows and tags the
 * buttons, and the setters find them again by name or tag and then restack the panel where heights
 * may have changed. Both ways of closing end in deliver, and submitted_ blocks a second answer
 * until a timer clears it. A close requested during the opening slide is kept until finishSliding.
 */
#include "ui/overlays/panels/FmtConfOB.h"

#include "core/StringTools.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"
#include "shell/SoundManager.h"
#include "ui/widgets/buttons/GenericButton.h"

using namespace engine;

namespace {

constexpr const char* kFont = "Archer-Semibold.otf";
const Color3B kFirstGreen{0, 120, 70};
const Color3B kSecondRed{224, 32, 39};

// Gives "label0", "border0" and so on. init and the setters must build the names the same way, or
// the lookups find nothing.
std::string rowName(const char* kind, size_t i) {
    return kind + std::to_string(i);
}

// The option buttons' captions: a panel always has two.
std::vector<std::string> optionLabels(std::vector<std::string> labels) {
    // Fills up to two captions: none gives "Yes!" and "Not yet!", and "OK" alone gives "OK" and
    // "Not yet!". init can therefore read entries 0 and 1 without a check.
    if (labels.empty())
        labels.push_back("Yes!");
    if (labels.size() < 2)
        labels.push_back("Not yet!");
    return labels;
}

// The rows' and prompt's size, and an option button's size, in a panel of this size.
float rowFontSize(const Size& size) {
    // texts and init share this size, so the listed texts match the labels built.
    // updatePositioning has the same 0.035 written out, so change both together.
    return 0.035f * size.height;
}

Size optionSize(const Size& size) {
    return {0.7f * size.width, 0.1f * size.height};
}

}  // namespace

// Lists the texts a panel with these arguments would draw, without building one. It has to follow
// init in fonts, sizes, wrap widths and default captions.
std::vector<Label::TextSpec> FmtConfOB::texts(const Size& size, const std::string& header,
                                              const std::vector<std::string>& infoStrs,
                                              const std::string& prompt,
                                              const std::vector<std::string>& optionStrs) {
    // init builds no labels for an empty list either.
    if (infoStrs.empty())
        return {};
    std::vector<Label::TextSpec> out{headerTextSpec(header, size),
                                     {header, kHeaderFont, headerFontSizeFor(header.size(), size.height)}};
    for (const auto& text : infoStrs)
        out.emplace_back(text, kFont, rowFontSize(size), Size(0.9f * size.width, 0), TextHAlignment::CENTER);
    out.emplace_back(prompt, kFont, rowFontSize(size), Size(0.9f * size.width, 0), TextHAlignment::CENTER);
    for (const auto& option : optionLabels(optionStrs))
        for (auto& text : GenericButton::labelTexts(option, optionSize(size))) out.push_back(std::move(text));
    return out;
}

std::shared_ptr<FmtConfOB> FmtConfOB::create(const Size& size, const std::string& id,
                                             const std::string& header,
                                             const std::vector<std::string>& infoStrs,
                                             const std::string& prompt,
                                             const std::vector<std::string>& optionStrs, const Color3B& color,
                                             Callback callback) {
    auto box = std::make_shared<FmtConfOB>();
    if (!box->init(size, id, header, infoStrs, prompt, optionStrs, color, std::move(callback)))
        return nullptr;
    return box;
}

bool FmtConfOB::init(const Size& size, const std::string& id, const std::string& header,
                     const std::vector<std::string>& infoStrs, const std::string& prompt,
                     const std::vector<std::string>& optionStrs, const Color3B& color, Callback callback) {
    if (!OverlayBox::init(size))
        return false;
    setContentSize(size);
    buttonStrs_ = optionStrs;
    confID_ = id;
    infoStrs_ = infoStrs;
    callback_ = std::move(callback);
    // With no rows the panel is valid but has no prompt or buttons. That is why the other methods
    // check each child they look up.
    if (infoStrs_.empty()) {
        hideChildren();
        return true;
    }

    const float w = size.width, h = size.height;
    const float f = rowFontSize(size);
    panelColor_ = color;
    createHeaderLabelWithBorder(header, color);
    createBottomBorder(Color4B(color, 255));

    auto makeLabel = [&](const std::string& text) {
        auto label = Label::createWithTTF(text, kFont, f, Size(0.9f * w, 0), TextHAlignment::CENTER);
        label->setTextColor(Color4B::white());
        return label;
    };

    // y is the lower edge of what has been placed so far. With h = 1000 and a label 40 high, the
    // label goes to 350 - 26 - 17.5 = 306.5 and its border to 306.5 - 20 - 7.5 = 279, where the
    // next row starts. A wrapped label is higher and pushes the rest down.
    float y = 0.35f * h;
    for (size_t i = 0; i < infoStrs_.size(); ++i) {
        auto label = makeLabel(infoStrs_[i]);
        const float lh = label->getContentSize().height;
        label->setPosition(0, y - 0.65f * lh - 0.5f * f);
        addChild(label, 2, rowName("label", i));
        auto border = createBorderWithSizeAndTagAt(
            Size(0.9f * w, 0.75f * 0.01f * h),
            Vec2(-0.45f * w, label->getPositionY() - 0.5f * lh - 0.75f * 0.01f * h),
            Color4B(225, 225, 225, 75), rowName("border", i));
        y = border->getPositionY();
    }

    auto promptLabel = makeLabel(prompt);
    const float ph = promptLabel->getContentSize().height;
    promptLabel->setPosition(0, y - 0.65f * ph - 0.5f * f);
    addChild(promptLabel, 3, "promptText");

    const std::vector<std::string> labels = optionLabels(optionStrs);

    auto onOption = [this](Node* sender) { menuOptionCallback(sender); };
    auto first = GenericButton::create(labels[0], kFirstGreen, onOption);
    first->setButtonSize(optionSize(size));
    // The tag is cast to FCOBConfOption when the button is pressed, so tags 0 and 1 must stay in
    // step with that enum.
    first->setTag(0);
    // The button is 0.1 h tall, so its top edge is 0.015 h below the prompt.
    first->setPosition(0, promptLabel->getPositionY() - 0.5f * ph - 0.65f * 0.1f * h);
    addChild(first, 2);
    auto second = GenericButton::create(labels[1], kSecondRed, onOption);
    second->setButtonSize(optionSize(size));
    second->setTag(1);
    second->setPosition(0, first->getPositionY() - 1.25f * 0.1f * h);
    addChild(second, 2);

    hideChildren();
    return true;
}

// Null when init was given no rows.
GenericButton* FmtConfOB::getOptionButton(int tag) const {
    return getChildByTag<GenericButton>(tag);
}

void FmtConfOB::deliver() {
    // Keeps the panel alive if the callback releases its last owner, because the timer below is
    // still set on it.
    auto hold = self();
    if (callback_)
        callback_(this);
    // Answers stay blocked until the closing slide is over, with 0.1 s to spare: a slide of 0.3 s
    // gives 0.4 s. After that the panel can be opened and answered again.
    scheduleOnce([this](float dt) { clearSubmitted(dt); }, getSlideSpeed() + 0.1f, "clearSubmitted");
}

void FmtConfOB::menuOptionCallback(Node* sender) {
    if (submitted_)
        return;
    // Stored before deliver, since the callback receives only the panel and has to read the choice
    // from it. A null sender leaves the earlier choice in place.
    if (sender)
        selectedOption_ = static_cast<FCOBConfOption>(sender->getTag());
    // Without a callback the choice is kept, but the panel stays open and makes no sound.
    if (!callback_)
        return;
    SoundManager::playSound(kAnswerSound);
    // Set before the slide starts, so a second tap or a call to this class's slideIn returns at
    // once. For the same reason the close below must name the base: the override would return
    // without closing.
    submitted_ = true;
    OverlayBox::slideIn();  // the base's, so the option stays
    deliver();
}

// Closing without a button counts as an answer too: the callback runs with NoOption selected.
void FmtConfOB::slideIn() {
    if (submitted_)
        return;
    // The panel is still on its way out, so the request is only noted and finishSliding carries it
    // out.
    if (getIsOut() && getIsSliding()) {
        // Answering now would be a second answer once the panel is open and tapped.
        closeWhenOpen_ = true;
        return;
    }
    OverlayBox::slideIn();
    submitted_ = true;
    selectedOption_ = NoOption;
    deliver();
}

void FmtConfOB::finishSliding(float dt) {
    // The base goes first, so that getIsOut below reflects the finished slide.
    OverlayBox::finishSliding(dt);
    if (!closeWhenOpen_)
        return;
    // Cleared before the call is scheduled, so one request closes the panel once. If the panel is
    // not out by now, the request is dropped.
    closeWhenOpen_ = false;
    // On the next frame, after the children the opening shows in this one.
    if (getIsOut())
        scheduleOnce([this](float) { slideIn(); }, 0.f, "closeWhenOpen");
}

void FmtConfOB::clearSubmitted(float) {
    submitted_ = false;
}

// max counts bytes, not characters, and includes the three dots. "Hello world!" has 12 bytes; with
// max 10 it keeps 7 and becomes "Hello w...".
std::string FmtConfOB::truncateToLength(const std::string& text, size_t max) {
    if (text.size() <= max)
        return text;
    // The check avoids an unsigned wrap-around: 2 - 3 would be a huge size_t and not -1.
    const size_t keep = max > 3 ? max - 3 : 0;
    return text.substr(0, StringTools::utf8SafeCut(text, keep)) + "...";
}

// Rewrites the labels init built and adds or removes no rows. infoStrs_ keeps the full texts; just
// the labels are shortened to kRowBytes.
void FmtConfOB::setInfoStrs(const std::vector<std::string>& texts) {
    infoStrs_ = texts;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (auto* label = getChildByName<Label>(rowName("label", i)))
            label->setString(truncateToLength(texts[i], kRowBytes));
    }
    updatePositioning();
}

// Stacks everything again from 0.35 h downwards using the current heights, so call it after any
// text change. With h = 1000 a row 40 high ends at 276.5 and one 80 high at 230.5, so all that
// follows moves down by 46.
void FmtConfOB::updatePositioning() {
    const float w = getPanelSize().width, h = getPanelSize().height;
    const float f = 0.035f * h;
    float y = 0.35f * h;
    for (size_t i = 0; i < infoStrs_.size(); ++i) {
        if (auto* label = getChildByName(rowName("label", i))) {
            const float lh = label->getContentSize().height;
            label->setPosition(0, y - 0.65f * lh - 0.5f * f);
            y = label->getPositionY() - 0.5f * lh - 0.01f * h;
        }
        if (auto* border = getChildByName(rowName("border", i)))
            border->setPosition(-0.45f * w, y);
    }
    auto* prompt = getChildByName("promptText");
    if (!prompt)
        return;
    // Measured now because a new prompt may wrap to a different number of lines, and the buttons
    // hang below it.
    const float ph = prompt->getContentSize().height;
    prompt->setPosition(0, y - 0.65f * ph - 0.5f * f);
    auto* first = getOptionButton(0);
    if (!first)
        return;
    first->setPosition(0, prompt->getPositionY() - 0.5f * ph - 0.65f * first->getContentSize().height);
    if (auto* second = getOptionButton(1))
        second->setPosition(0, first->getPositionY() - 1.05f * first->getContentSize().height);
}

void FmtConfOB::setPromptStr(const std::string& text) {
    if (auto* prompt = getChildByName<Label>("promptText"))
        prompt->setString(text);
    updatePositioning();
}

// Captions are set by position: one text changes the first button alone, and an empty list changes
// nothing. The buttons keep their size, so no restacking is needed.
void FmtConfOB::setButtonStrs(const std::vector<std::string>& texts) {
    if (texts.empty())
        return;
    if (auto* first = getOptionButton(0))
        first->setText(texts[0]);
    if (texts.size() >= 2) {
        if (auto* second = getOptionButton(1))
            second->setText(texts[1]);
    }
}

// option is the button's tag, 0 for the upper and 1 for the lower; a tag without a button is
// ignored.
void FmtConfOB::setConfButtonColor(int option, const Color3B& color) {
    if (auto* button = getOptionButton(option))
        button->setButtonColor(color);
}
