#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/link/ALNode.h"

// The wizard's first step: the bank's sign-in form, one masked box per field the bank asks for (the
// data manager's credential descriptions). It reports once every field holds text and hands the
// entries over as guid/value pairs in guid order. What the parent types is never logged; it is wiped
// when the form is rebuilt and whenever the owner calls wipe().
class ALLoginNode : public ALNode {
  public:
    static std::shared_ptr<ALLoginNode> create(const engine::Size& size, Callback callback);
    using ALNode::init;
    virtual bool init(const engine::Size& size, Callback callback);
    // Calls back when every value in the map is filled.
    virtual void checkParams();
    // Rebuilds the form from the credentials held now; earlier entries are wiped first.
    virtual void updateView();

    void editBoxEditingDidEnd(engine::EditBox* box) override;

    std::map<std::string, std::string> getParams() const { return params_; }
    // guid 1, value 1, guid 2, value 2, ... in ascending guid order.
    std::vector<std::string> getParamsAsVec() const;
    // Zeroes every entry, in the map and in the boxes.
    void wipe();

    const std::vector<std::shared_ptr<engine::EditBox>>& getEditBoxes() const { return boxes_; }
    engine::Label* getTitleLabel() const { return title_.get(); }

  private:
    std::map<std::string, std::string> params_;
    Callback callback_;
    engine::Size size_;
    std::vector<std::shared_ptr<engine::EditBox>> boxes_;
    std::shared_ptr<engine::Label> title_;
};
