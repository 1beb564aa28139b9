#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/link/ALNode.h"

class GenericButton;

// A column of option buttons for an OPTIONS challenge (where the bank should send a code, say); the
// answer is the chosen option's value. Every choice calls back; the last one counts.
class ALMFAChoice : public ALNode {
  public:
    using OptionRow = std::map<std::string, std::string>;  // "label", "value", "category"
    static constexpr engine::Color3B kStartColor{225, 225, 225};

    static std::shared_ptr<ALMFAChoice> create(const engine::Size& size, const std::string& prompt,
                                               const std::vector<OptionRow>& options, Callback callback);
    using ALNode::init;
    virtual bool init(const engine::Size& size, const std::string& prompt,
                      const std::vector<OptionRow>& options, Callback callback);
    virtual void buttonCallback(engine::Node* sender);
    virtual std::string getResponse() const { return selected_; }

    const std::vector<std::shared_ptr<GenericButton>>& getButtons() const { return buttons_; }
    engine::Label* getPromptLabel() const { return prompt_.get(); }

  private:
    std::string selected_;
    Callback callback_;
    std::vector<std::shared_ptr<GenericButton>> buttons_;
    std::shared_ptr<engine::Label> prompt_;
};
