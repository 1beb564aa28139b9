#pragma once
#include <memory>
#include <vector>

#include "ui/widgets/link/ALMFAQuestionInfo.h"
#include "ui/widgets/link/ALNode.h"

// A scrolling list of the bank's questions, each with a masked answer box; calls back once every
// question has an answer (and again after any later answer). Also the panel for a code to type.
class ALMFAQuestion : public ALNode {
  public:
    static std::shared_ptr<ALMFAQuestion> create(const engine::Size& size,
                                                 const std::vector<ALMFAQuestionInfo>& entries,
                                                 Callback callback);
    ~ALMFAQuestion() override;
    using ALNode::init;
    virtual bool init(const engine::Size& size, const std::vector<ALMFAQuestionInfo>& entries,
                      Callback callback);

    void editBoxEditingDidEnd(engine::EditBox* box) override;

    std::vector<ALMFAQuestionInfo> getResponses() const { return entries_; }
    // Zeroes the answers, in the entries and in the boxes.
    void wipe();

    engine::ScrollView* getScrollView() const { return scrollView_.get(); }
    engine::Node* getContentNode() const { return content_.get(); }
    const std::vector<std::shared_ptr<engine::EditBox>>& getEditBoxes() const { return boxes_; }

  private:
    std::vector<ALMFAQuestionInfo> entries_;
    Callback callback_;
    std::shared_ptr<engine::Node> content_;
    std::shared_ptr<engine::ScrollView> scrollView_;
    std::vector<std::shared_ptr<engine::EditBox>> boxes_;
};
