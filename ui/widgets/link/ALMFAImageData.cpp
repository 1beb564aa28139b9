#include "ui/widgets/link/ALMFAImageData.h"

#include <algorithm>

#include "engine/platform/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/widgets/link/ALAnswerBoxes.h"

using namespace engine;

std::shared_ptr<ALMFAImageData> ALMFAImageData::create(const Size& size,
                                                       const std::vector<ALMFAImageDataInfo>& entries,
                                                       Callback callback) {
    return createNode<ALMFAImageData>(size, entries, std::move(callback));
}

ALMFAImageData::~ALMFAImageData() {
    wipe();
}

bool ALMFAImageData::init(const Size& size, const std::vector<ALMFAImageDataInfo>& entries,
                          Callback callback) {
    if (!ALNode::init(size))
        return false;
    callback_ = std::move(callback);
    entries_ = entries;

    const float W = size.width;
    const float f = getFontSize();
    const Size eb = getEBSize();
    const float p = 1.3f * eb.height;
    const float g = 0.1f * p;
    const float ruleBottom = addVerificationHeader();
    const Size visible(W, std::max(0.f, ruleBottom));
    const float n = static_cast<float>(entries_.size());
    const float contentH = std::max((f + g + eb.height + p) * (n + 2.f), visible.height);

    scrollView_ = ALAnswerBoxes::addScrollView(*this, visible, contentH, content_);

    float y = contentH;
    const float left = 0.5f * (W - eb.width);
    const float right = 0.5f * (W + eb.width);
    for (const auto& entry : entries_) {
        auto question = Label::createWithTTF(entry.label, "Archer-Semibold.otf", f,
                                             Size(std::max(0.f, eb.width - p), 0), TextHAlignment::CENTER);
        question->setTextColor(Color4B(kTextColor));
        const float qh = question->getContentSize().height;
        question->setAnchorPoint({0.f, 0.5f});
        question->setPosition(left, y - g - 0.5f * qh);
        content_->addChild(question);
        const float questionBottom = y - g - qh;

        float pictureBottom = y - g;
        std::shared_ptr<Sprite> picture;
        if (entry.image && !entry.image->empty())
            if (auto texture = Texture::create(entry.image))
                picture = Sprite::createWithTexture(texture);
        if (picture) {
            const Size own = picture->getContentSize();
            if (own.width > 0 && own.height > 0) {
                picture->setScaleX(p / own.width);
                picture->setScaleY(p / own.height);
            }
            picture->setAnchorPoint({1.f, 1.f});
            picture->setPosition(right, y - g);
            content_->addChild(picture);
            pictureBottom = y - g - p;
        }

        auto box = ALAnswerBoxes::make(*this, entry.guid);
        if (!box)
            continue;
        box->setPosition(0.5f * W, std::min(questionBottom, pictureBottom) - 0.55f * eb.height);
        content_->addChild(box);
        boxes_.push_back(box);
        y = box->getPositionY() - 0.5f * eb.height;
    }
    return true;
}

void ALMFAImageData::editBoxEditingDidEnd(EditBox* box) {
    if (box && ALAnswerBoxes::store(entries_, *box, false) && callback_)
        callback_(this);
}

void ALMFAImageData::wipe() {
    ALAnswerBoxes::wipe(entries_, boxes_);
}
