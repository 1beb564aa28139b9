#include "ui/widgets/link/ALMFAQuestion.h"

#include <algorithm>

#include "core/UITools.h"
#include "engine/scene/Label.h"
#include "ui/widgets/link/ALAnswerBoxes.h"

using namespace engine;

std::shared_ptr<ALMFAQuestion> ALMFAQuestion::create(const Size& size,
                                                     const std::vector<ALMFAQuestionInfo>& entries,
                                                     Callback callback) {
    return createNode<ALMFAQuestion>(size, entries, std::move(callback));
}

ALMFAQuestion::~ALMFAQuestion() {
    wipe();
}

bool ALMFAQuestion::init(const Size& size, const std::vector<ALMFAQuestionInfo>& entries, Callback callback) {
    if (!ALNode::init(size))
        return false;
    callback_ = std::move(callback);
    entries_ = entries;

    const float W = size.width;
    const float f = getFontSize();
    const Size eb = getEBSize();
    const float ruleBottom = addVerificationHeader();
    const Size visible(W, std::max(0.f, ruleBottom));
    const float n = static_cast<float>(entries_.size());
    const float contentH = std::max((f + 2.f * eb.height) * (n + 2.f), visible.height);

    scrollView_ = ALAnswerBoxes::addScrollView(*this, visible, contentH, content_);

    float y = 0.98f * contentH;
    for (const auto& entry : entries_) {
        auto question =
            Label::createWithTTF(entry.label, "Archer-Semibold.otf", f, Size(W, 0), TextHAlignment::CENTER);
        question->setTextColor(Color4B(kTextColor));
        question->setAnchorPoint({0.5f, 1.f});
        question->setPosition(0.5f * W, y);
        content_->addChild(question);
        const float questionBottom = y - question->getContentSize().height;

        auto box = ALAnswerBoxes::make(*this, entry.guid);
        if (!box)
            continue;
        box->setPosition(0.5f * W, questionBottom - f - 0.5f * eb.height);
        content_->addChild(box);
        boxes_.push_back(box);
        y = box->getPositionY() - 0.75f * eb.height;
    }
    return true;
}

void ALMFAQuestion::editBoxEditingDidEnd(EditBox* box) {
    if (box && ALAnswerBoxes::store(entries_, *box, true) && callback_)
        callback_(this);
}

void ALMFAQuestion::wipe() {
    ALAnswerBoxes::wipe(entries_, boxes_);
}
