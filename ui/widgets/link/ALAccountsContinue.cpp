/*
 * Shows a centred message under the verification header and reports to its owner at the end of
 * init.
 */
#include "ui/widgets/link/ALAccountsContinue.h"

#include "engine/scene/Label.h"
#include "shell/SceneManager.h"

using namespace engine;

std::shared_ptr<ALAccountsContinue> ALAccountsContinue::create(const Size& size, Callback callback) {
    return createNode<ALAccountsContinue>(size, std::move(callback));
}

bool ALAccountsContinue::init(const Size& size, Callback callback) {
    if (!ALNode::init(size))
        return false;
    callback_ = std::move(callback);
    const float ruleBottom = addVerificationHeader();
    // The partner institution by its built-in name, whatever the login calls it.
    message_ = Label::createWithTTF(
        std::string("You're already connected to ") + SceneManager::kBuiltInBankBrandDisplay +
            ".\n\nClick next to use your encrypted credentials to go right to your account list.",
        "Roboto-Regular.ttf", getFontSize(), Size(getEBSize().width, 0), TextHAlignment::CENTER);
    message_->setTextColor(Color4B(kTextColor));
    message_->setAnchorPoint({0.5f, 0.5f});
    const float h = message_->getContentSize().height;
    // The centre lies 0.65 of the text's height below the header, which leaves a gap of 0.15 of
    // that height. With the header ending at 600 and a text 100 high, the centre is 535 and the
    // top 585.
    message_->setPosition(0.5f * size.width, ruleBottom - 0.65f * h);
    addChild(message_);
    // This runs before create has returned, so the callback must work with the pointer it is given
    // and not with the owner's own copy. The message is already in place by then.
    if (callback_)
        callback_(this);
    return true;
}
