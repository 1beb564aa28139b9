#pragma once
#include <memory>
#include <string>
#include <vector>

#include "ui/widgets/link/ALNode.h"

class ALMFAData;
class LabeledImageButton;

// A grid of picture tiles for an IMAGE_OPTIONS challenge (find the right picture); the answer is the
// chosen picture's label. Every choice calls back; the last one counts.
class ALMFAImageChoice : public ALNode {
  public:
    static std::shared_ptr<ALMFAImageChoice> create(const engine::Size& size,
                                                    std::shared_ptr<ALMFAData> challenge, Callback callback);
    using ALNode::init;
    virtual bool init(const engine::Size& size, std::shared_ptr<ALMFAData> challenge, Callback callback);
    virtual void buttonCallback(engine::Node* sender);
    std::string getResponse() const { return selected_; }

    const std::vector<std::shared_ptr<LabeledImageButton>>& getTiles() const { return tiles_; }

  private:
    std::shared_ptr<ALMFAData> challenge_;
    Callback callback_;
    std::string selected_;
    std::vector<std::shared_ptr<LabeledImageButton>> tiles_;
};
