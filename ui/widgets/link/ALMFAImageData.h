#pragma once
#include <memory>
#include <vector>

#include "ui/widgets/link/ALMFAImageDataInfo.h"
#include "ui/widgets/link/ALNode.h"

// The bank's questions about pictures it sent: each row a question beside its picture over a masked
// answer box; calls back once every question has an answer.
class ALMFAImageData : public ALNode {
  public:
    static std::shared_ptr<ALMFAImageData> create(const engine::Size& size,
                                                  const std::vector<ALMFAImageDataInfo>& entries,
                                                  Callback callback);
    ~ALMFAImageData() override;
    using ALNode::init;
    virtual bool init(const engine::Size& size, const std::vector<ALMFAImageDataInfo>& entries,
                      Callback callback);

    void editBoxEditingDidEnd(engine::EditBox* box) override;

    std::vector<ALMFAImageDataInfo> getResponses() const { return entries_; }
    void wipe();

    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    engine::Node* getContentNode() const { return content_.get(); }
    const std::vector<std::shared_ptr<engine::EditBox>>& getEditBoxes() const { return boxes_; }

  private:
    std::vector<ALMFAImageDataInfo> entries_;
    Callback callback_;
    std::shared_ptr<engine::Node> content_;
    std::shared_ptr<engine::ScrollView> scrollView_;
    std::vector<std::shared_ptr<engine::EditBox>> boxes_;
};
