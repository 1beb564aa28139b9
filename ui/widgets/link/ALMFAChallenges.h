#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/link/ALNode.h"

class ALMFAData;
class GenericButton;

// One button per pending challenge, named by its kind, to pick which to answer first. No step of the
// wizard shows it today.
class ALMFAChallenges : public ALNode {
  public:
    static std::shared_ptr<ALMFAChallenges> create(const engine::Size& size, const std::string& prompt,
                                                   const std::vector<std::shared_ptr<ALMFAData>>& challenges,
                                                   Callback callback);
    using ALNode::init;
    virtual bool init(const engine::Size& size, const std::string& prompt,
                      const std::vector<std::shared_ptr<ALMFAData>>& challenges, Callback callback);
    virtual std::shared_ptr<ALMFAData> getSelectedOption() const { return selected_; }
    virtual void buttonCallback(GenericButton* button);

  private:
    std::shared_ptr<ALMFAData> selected_;
    std::vector<std::shared_ptr<ALMFAData>> challenges_;
    Callback callback_;
};
