#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Size.h"
#include "engine/scene/Node.h"
#include "engine/widgets/EditBox.h"
#include "engine/widgets/ScrollView.h"

namespace engine {
class ColorLayer;
class Label;
}  // namespace engine

// The base of the account-link wizard's step panels and list rows: a node of the given size that also
// hears its edit boxes, with the text and edit-box sizes that follow from that size and the shared
// "Account verification" header. Coordinates are the panel's own, origin at its lower-left corner.
class ALNode : public engine::Node, public engine::EditBoxDelegate {
  public:
    using Callback = std::function<void(engine::Node*)>;
    static constexpr engine::Color3B kTextColor{88, 89, 91};
    static constexpr engine::Color3B kSelectedColor{10, 130, 138};
    static constexpr engine::Color3B kUnselectedColor{146, 148, 151};
    static constexpr engine::Color3B kFreshColor{225, 225, 225};
    static constexpr const char* kHeaderText = "Account verification";

    static std::shared_ptr<ALNode> create(const engine::Size& size);
    using Node::init;
    virtual bool init(const engine::Size& size);

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}
    virtual void scrollViewListener(engine::Node*, engine::ScrollView::EventType) {}

    // 0.05 of the panel's height: every panel's base text size.
    virtual float getFontSize() const;
    // 0.8 of the width by 0.15 of the height: answer boxes and, before fitting, option buttons.
    virtual engine::Size getEBSize() const;
    virtual std::string getEBBackground() const { return "EditBoxBG.png"; }

    engine::Label* getHeaderLabel() const { return header_.get(); }
    // The lower edge of the header's rule (the panel's height when there is no header).
    float getRuleBottom() const { return ruleBottom_; }

  protected:
    // The heading and the rule under it; returns the rule's lower edge.
    float addVerificationHeader();

  private:
    std::shared_ptr<engine::Label> header_;
    float ruleBottom_ = 0.f;
};
