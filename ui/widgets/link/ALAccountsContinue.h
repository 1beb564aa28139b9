#pragma once
#include <memory>

#include "ui/widgets/link/ALNode.h"

// Shown instead of the sign-in form when the family is already connected to the partner
// institution: "Next" goes straight to the account list. It reports complete as soon as it is built.
class ALAccountsContinue : public ALNode {
  public:
    static std::shared_ptr<ALAccountsContinue> create(const engine::Size& size, Callback callback);
    using ALNode::init;
    virtual bool init(const engine::Size& size, Callback callback);
    engine::Label* getMessageLabel() const { return message_.get(); }

  private:
    Callback callback_;
    std::shared_ptr<engine::Label> message_;
};
